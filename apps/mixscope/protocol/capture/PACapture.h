#pragma once
// The capture worker of a protocol-analyser window: it lives in a capture thread the window
// made, programs every device of the window through the run time, sends the firmware
// configuration block the protocol module builds, and moves the captured data into work files
// (one per device in analyser mode, the logger part in logger mode, the device memory's
// transfer in monitor mode) until it is told to stop. Its decode worker (PACaptureUI) reads
// the work files back in a second thread.
//
// Stops: Stop(false) (the user) takes a trigger-information snapshot at the next data block of
// each device, restarts the device and drains up to the snapshot's write position; Stop(true)
// (device memory full) reads until the device reports full and halted and either its memory is
// empty or no data came for more than 5000 ms; StopAfterDrain reads until the device memory is
// empty. A user stop that no block follows, from devices quiet for more than 200 ms, ends at an
// empty read when every device's last status shows it has handed over all it wrote (a demo
// capture's at once), else after more than 5000 ms without a block. Every flag the threads share is atomic, every wait has a predicate,
// and every sleep and time stamp goes through the program's clock.
//
// A second constructor makes a file decoder that replays a saved raw stream through the module
// in chunks of 4 MiB (logger files and saved windows).

#include "apps/mixscope/services/binding/QNP_FW_TRIG_INFO.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CaptureLists;
class CaptureSummary;
class PACaptureHost;
class PACaptureUI;
class PADataModel;
class PALoggerPage;
class PAMonitorPage;
class PAProtocolSession;
class jXDataStream;
class paFileShare;
struct PADecodeControl;

class PACapture : public QObject
{
    Q_OBJECT
public:
    enum Mode { kAnalyser = 0, kLogger = 1, kMonitor = 2 };
    static constexpr int kSlotPlaces = 8;   // the end mark (-1) included: at most seven devices
    static constexpr int kChunkSize = 4194304;
    static constexpr uint32_t kModeWordStream = 0x12349878u;
    static constexpr uint32_t kModeWordMonitorStop = 0x12349876u;
    static constexpr uint32_t kModeWordMonitorTrigger = 0x12349877u;
    static constexpr int kParamBlockSize = 40960;

    // Capture: slot list ended by -1 (window order); deviceCount negative for a demo capture
    // (used negated). Opens the work files, creates the decode worker and its thread. host may
    // be null (no over-sampling option, no status item, the tuning block unchanged).
    PACapture(const int *slotList, int deviceCount, PAProtocolSession *session, QThread *captureThread, int mode,
              PALoggerPage *logger, PAMonitorPage *monitor, PACaptureHost *host = nullptr);
    // File decode: the module's reader prepared for the window's record models and sample lists.
    PACapture(PAProtocolSession *session, PADataModel *model1, CaptureLists *captureLists, PADataModel *model2);
    ~PACapture() override;

    // ---- Control (GUI thread) -------------------------------------------------------------
    void Stop(bool fDevFull);
    void StopAfterDrain();
    void StopDecode();
    // The instrument went away: a stop then ends at the next empty read, as in a demo capture,
    // for no block will come to carry the stop handshake.
    void DeviceLost() { m_fDeviceLost.store(true); }
    // Monitor mode: ends the wait for the trigger (or the stop).
    void EndMonitorWait();
    void SetRecordLimit(int n);
    void AttachModels(PADataModel *model1, PADataModel *model2, CaptureLists *captureLists,
                      CaptureSummary *summaryLists);
    // Logger read-queue budget in KiB (80 % of the available memory), before the thread starts.
    void SetLoggerBudget(int64_t kib);
    // Logger completion: whether the stop is a device-full stop.
    void SetDeviceFull(bool fDevFull);

    // ---- Queries (any thread) ---------------------------------------------------------------
    int BufferFillPercent(bool *running);
    int SummaryProgress() const;
    int MonitorProgress() const { return m_iMonitorProgress.load(); }
    int MonitorPhase() const { return m_iMonitorPhase.load(); }
    bool IsMonitorTransferring() const;
    QString PhaseText() const;
    bool DecodeIdle() const;
    bool DecodeDataEnded() const;
    bool IsForceStopping() const { return m_fForceStop.load(); }
    bool HasDecodeWorker() const;
    int Mode() const { return m_iMode; }
    // The decode worker was given sample lists to fill (the waveform of the capture).
    bool FeedsCaptureLists() const { return m_fCaptureLists; }
    // The device bytes written into logger parts so far in this capture.
    int64_t LoggedBytes() const { return m_i64LoggedBytes.load(); }
    bool IsDemo() const { return m_fDemo; }
    int DeviceCount() const { return m_iDevCount; }
    uint64_t SampleRate() const { return m_u64SampleRate.load(); }
    int64_t DeviceMemoryMiB() const { return m_i64DeviceMemoryMiB.load(); }
    // The current work-file name (the first file's).
    QString WorkFileName() const;

    // ---- Work files -----------------------------------------------------------------------
    // Creates the mode's work files and, the first time, the decode worker.
    bool OpenWorkFiles();
    // Logger mode: writes the head area over the reserved bytes and gives the part its final
    // name (false when the part was empty and removed).
    bool FinishLoggerPart();

    // ---- File decode --------------------------------------------------------------------
    void BeginFileDecode();
    // Reads up to 4 MiB from the stream into the module; true when a whole chunk was read.
    bool DecodeFileChunk(jXDataStream *stream);
    static int ChunkCount(int64_t size) { return int((size >> 22) + 1); }

public slots:
    void process();
    void CaptutrUIStopped();
    void OnPauseState();
    void OnPauseUIState();
    void RunMonitorLoop();
    void RunCaptureLoop(bool fReadData);
    void RunMonitorLoopEndProc();
    void OnWaveProgress(int iProgress);
    void onSetTotalTimeStamp(quint64 ui64Time);

    // The signals are emitted in the capture thread (sig_SetTotalTimeStamp in the decode thread):
    // a window connects them so that its handlers run in its own thread (queued), and the
    // workers wait for none of them.
signals:
    void finished();
    void AddRow(QList<QVariant> *qDataList);
    void AddRowWfm(QList<QVariant> *qWfmList, QList<QVariant> *qDecodeList);
    void BeginAdd();
    void EndAdd();
    void GenPrepareCmd(int iCount);
    void SetRunning();
    void ClearRunning();
    void DataChange();
    void sigUpdateSampleRate(quint64 i64CurSampleRate);
    void sigDataLost(qint32 iDataLost);
    void sig_Capture_LineLimit();
    void sig_SetCaptureForceStop(QNP_FW_TRIG_INFO);
    void sig_SetTotalTimeStamp(quint64);

private:
    void setUp(int slot, const uint8_t *param, const uint8_t *block, int blockLength, bool schmitt);
    bool decodeWorkerAlive() const;
    void setDecodeEndOfData(int idleSleepMs);
    void setDecodeStop(int idleSleepMs);
    void waitDecodeFinished();
    bool reserveHeadArea();
    void stampModels(bool markTime);
    // The models' live-update switch: called in the models' thread directly, else queued to it.
    void setModelsLive(bool on);
    void setCapturePriority(QThread::Priority p);
    void setDecodePriority(QThread::Priority p);
    void deleteWorkFiles();
    // The capture loop's pause: acknowledge and wait (predicate, bounded slices).
    void pausePoint();
    void readTrigInfo(int slot, QNP_FW_TRIG_INFO &info);
    // Every device's last status is valid and shows all it wrote read by the PC.
    bool devicesHandedOverAll();

    int m_iMode = kAnalyser;
    int m_iSlots[kSlotPlaces];
    int m_iDevCount = 0;
    bool m_fDemo = false;
    PAProtocolSession *m_pSession = nullptr;
    PALoggerPage *m_pLogger = nullptr;
    PAMonitorPage *m_pMonitor = nullptr;
    PACaptureHost *m_pHost = nullptr;
    QThread *m_pCaptureThread = nullptr;
    QThread *m_pDecodeThread = nullptr;   // owned: deleted once it has ended
    bool m_fDecodeStarted = false;
    std::atomic<int> m_capturePriority{int(QThread::InheritPriority)};
    std::atomic<int> m_decodePriority{int(QThread::InheritPriority)};

    // The decode worker while it runs (cleared by CaptutrUIStopped as it finishes); owned, and
    // deleted with its thread once that has ended. Its flags stay reachable through the
    // control block.
    std::atomic<PACaptureUI *> m_pCaptureUI{nullptr};
    PACaptureUI *m_pDecodeWorker = nullptr;
    std::shared_ptr<PADecodeControl> m_decode;
    PADataModel *m_pModel1 = nullptr;
    PADataModel *m_pModel2 = nullptr;
    bool m_fCaptureLists = false;

    mutable std::mutex m_filesLock;   // the work-file list, against the fill query and the decode worker
    std::vector<paFileShare *> m_files;
    QString m_strWorkFile;

    std::atomic<uint64_t> m_u64SampleRate{200000000};
    std::atomic<int64_t> m_i64DeviceMemoryMiB{0};
    std::atomic<int64_t> m_i64LoggerBudgetKiB{0};
    std::atomic<int64_t> m_i64LoggedBytes{0};
    QThread::Priority m_dataFlowPriority = QThread::HighPriority;

    std::atomic<bool> m_fForceStop{false};
    std::atomic<qint64> m_i64ForceStopAtMs{-1};   // program-clock time of the last user stop
    std::atomic<bool> m_fDeviceLost{false};
    std::atomic<bool> m_fDevFullStop{false};
    std::atomic<bool> m_fStopAfterDrain{false};
    std::atomic<bool> m_fPauseRequest{false};
    std::atomic<bool> m_fPaused{false};
    std::atomic<bool> m_fLoopEnded{false};
    std::atomic<bool> m_fWaitEnded{false};   // EndMonitorWait came (perhaps before the loop began)   // the mode's loop is over: nobody waits for it any more
    std::atomic<int> m_iMonitorPhase{0};
    std::atomic<int> m_iMonitorProgress{0};
    std::mutex m_pauseLock;
    std::condition_variable m_pauseChanged;

    // File decode.
    std::vector<uint8_t> m_fileBuffer;
    int m_iFileDecodeState = 0;
};
