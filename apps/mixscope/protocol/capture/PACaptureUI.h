#pragma once
// The decode worker of a protocol capture: it runs in a thread of its own, reads the work files
// back in chunks of 4 MiB and hands them to the window's protocol module, which appends the
// records; after the capture it builds the summary of the captured samples for the waveform
// overview. Decode states: 3 first pass, 2 running, 1 draining after a stop request, 0 done.
//
// The capture worker and the window steer it through PADecodeControl, a block of flags they
// share with it (and keep after it has finished): stop, abort, pause, end of data, idle
// sleep and record limit, all atomic; a pause and its acknowledgement are waited for on a
// condition with a predicate, so no wake-up is lost and a finished worker never keeps anyone
// waiting.

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CaptureLists;
class CaptureSummary;
class PADataModel;
class PAListWaveSink;
class PAProtocolSession;
class paFileShareCommon;

struct PADecodeControl
{
    std::atomic<bool> stop{false};        // finish after draining
    std::atomic<bool> abort{false};       // finish at once
    std::atomic<bool> pauseRequest{false};
    std::atomic<bool> paused{false};      // the loop acknowledged the pause and waits
    std::atomic<bool> endOfData{false};   // the capture delivers nothing more
    std::atomic<bool> noSamples{false};
    std::atomic<bool> finished{false};    // the loop has ended (set before finished() is emitted)
    // The worker's last step in its thread: whoever deletes the worker after the thread has
    // ended reads it first, so that every access the thread made is ordered before the delete
    // (the thread's own end is not seen by the race checker through Qt).
    std::atomic<bool> exited{false};
    std::atomic<int> idleSleepMs{20};
    std::atomic<int64_t> recordLimit{-1}; // -1 without limit
    std::atomic<bool> deviceFill{false};  // device memory full (trigger information)
    std::atomic<int> lastFillPercent{0};
    int firstSlot = -1;                   // run-time slot of the first device

    std::mutex mutex;                     // guards the waits below and the work-file pointers
    std::condition_variable changed;      // any of the flags above changed
    // The work files (not owned; the capture worker owns them and replaces them at a logger
    // split), one per device; under the mutex.
    paFileShareCommon *files[8] = {};

    // Toggles the pause request: resuming wakes the loop; pausing waits until the loop has
    // acknowledged (or ended). False when the worker has already finished.
    bool TogglePause();
    void Wake();
    void SetFiles(paFileShareCommon *const *workFiles, int count);
    // Trigger information of the first device: fills the device-fill flag and percentage
    // ((W - R) mod 65536 of 65536); true when the device memory reads empty.
    bool ReadDeviceFill();
};

class PACaptureUI : public QObject
{
    Q_OBJECT
public:
    static constexpr int kChunkSize = 4194304;
    static constexpr int kMaxSlots = 8;   // places of the slot list, the end mark included

    // Slot list ended by -1 (at most seven devices); one work file per listed device.
    PACaptureUI(const int *slotList, PAProtocolSession *session, int chunkSize,
                paFileShareCommon *const *workFiles, int mode);
    ~PACaptureUI() override;

    std::shared_ptr<PADecodeControl> Control() const { return m_control; }

    // The window's record models (either may be null) and sample lists; before the thread runs.
    void AttachModels(PADataModel *model1, PADataModel *model2, CaptureLists *captureLists,
                      CaptureSummary *summaryLists);
    bool HasModels() const { return m_pModel1 || m_pModel2; }
    PADataModel *Model(int i) const { return i == 0 ? m_pModel1 : m_pModel2; }

    bool ReadDeviceFill() { return m_control->ReadDeviceFill(); }
    int DeviceCount() const { return m_iCount; }

    // Progress of the summary build, 0 to 100, shared by every capture of the process.
    static int SummaryProgress();
    // Builds the summary (groups of 10000 samples: first time stamp, OR and AND of the bytes).
    static void BuildSummaryLists(CaptureLists *captureLists, CaptureSummary *summaryLists);

signals:
    void finished();
    void sig_CaptureUI_LineLimit();
    void sig_WaveProgress(int iProgress);
    void sig_SetTotalTimeStamp(quint64 ui64Time);

public slots:
    void processReadAndUI();
    void OnPauseState();

private:
    // One pass of the loop's hand-over: the chunks of every device, interleaved in 8-byte units
    // when there are several.
    void decodeChunks(const std::vector<int64_t> &counts, int state);
    int64_t recordCount() const;

    std::shared_ptr<PADecodeControl> m_control;
    int m_iSlots[kMaxSlots];
    int m_iCount = 0;
    PAProtocolSession *m_pSession;
    int m_iChunkSize;
    int m_iMode;
    PADataModel *m_pModel1 = nullptr;
    PADataModel *m_pModel2 = nullptr;
    CaptureLists *m_pCaptureLists = nullptr;
    CaptureSummary *m_pSummaryLists = nullptr;
    std::unique_ptr<PAListWaveSink> m_pWaveSink;   // over the capture lists while the loop runs
    std::vector<std::vector<uint8_t>> m_buffers;
};
