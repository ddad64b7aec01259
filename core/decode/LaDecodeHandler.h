#pragma once
// One decoder instance of a decode label: its _PLUGINCFG, the bound plug-in library, decode runs
// on a worker thread (one Analysis at a time in the program), the decoded records and their
// conversion, the replay of plug-in drawings and the decode report model.
//
// Calling order: construct and connect the signals; SetDeviceID, ShiftChannelMap,
// SetLabelTable, SetMaxCh, SetTrigPos(0), SetDecodeData, SetCursorInfo; SetDecodeName; optionally
// ApplyDecodeDataSetting, SetDecodeSetting or SetDecodeChannel; StartDecode or RunDecode.
// Everything runs on the user-interface thread except RunDecode (the caller's thread, holding
// DecodeLock).

#include "common/plugin/PluginExports.h"
#include "core/decode/DecodeHostRecords.h"
#include "core/decode/DecoderEntries.h"
#include "core/decode/PluginLibrary.h"
#include "core/decode/ReportMappingView.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class CaptureLists;
class DecodeResultBuffer;
class LaDecodeReport;
class LaDecodeThread;
class MappedFile;
class QPainter;
class jXDataStream;
template <typename T>
class jXListRAM;

// What one run produces. The run owns it until onThreadFinished adopts it, so that a later
// StartDecode can clear the handler's results while an earlier run still writes its own.
struct DecodeRunResults {
    DecodeRunResults();
    ~DecodeRunResults();
    std::unique_ptr<DecodeResultBuffer> codes;     // copy of the record codes
    std::unique_ptr<DecodeResultBuffer> positions; // copy of the sample positions
    std::unique_ptr<MappedFile> flags;             // record-flag stream, one byte per record
    std::unique_ptr<MappedFile> report;            // report lines of the report-line callback
};

// The words the worker and the user-interface thread share.
struct DecodeRunFlags {
    std::atomic<bool> busy{false};     // a decode was started and has not finished
    std::atomic<bool> running{false};  // a worker holds DecodeLock
    std::atomic<bool> indexing{false}; // the record-flag pass runs
    std::atomic<int> workers{0};       // started workers of this handler that have not ended
};

class LaDecodeHandler : public QObject
{
    Q_OBJECT
public:
    LaDecodeHandler();
    ~LaDecodeHandler() override;

    // The process-wide stop word; a stop request stops whichever decode runs.
    static uint32_t m_fForceStop;

    // Set-up and binding.
    void SetDeviceID(int32_t id) { m_iDeviceId = id; }
    void ShiftChannelMap(bool shifted, bool force);
    void SetMaxCh(int32_t n) { m_cfg.dwMaxCh = uint32_t(n); }
    void SetLabelTable(LPCHINFO table, int32_t count, int32_t own);
    void SetTrigPos(int64_t t);
    void SetDecodeData(CaptureLists *capture, void *aux, bool flag, uint64_t rate, int64_t trigger, int64_t captureTime);
    void SetCursorInfo(LPCURSOR_INFO cursors);
    void SetDecodeName(const QString &path);
    void SetDecodeChannel(const int32_t *list, int32_t n);
    void SetDecodeSetting(const _PLUGINCFG *source);
    void ApplyDecodeDataSetting(const DecodeDataSetting *setting, bool noReport);
    void LoadForeignSettings(uint16_t bits, uint64_t rate, const int32_t *words32, const int32_t *map256,
                             int32_t inputs, uint32_t flags);
    void DefaultSetting();
    bool ConfigDialog(void *parent);
    void SaveSettings(jXDataStream *stream, int32_t version) const;
    void LoadSettings(jXDataStream *stream, int32_t version);
    void SetMessageInfoForDLL();

    // Queries.
    const int32_t *GetDecodeChannel(int32_t *inputs);
    QString GetDecodeChName(int32_t n);
    QString GetReportColumnString(_PLUGINCFG *cfg);
    uint64_t GetSRMul();
    bool IsExpandable() const { return !(m_cfg.dwFlags & kCfgNoExpand); }
    uint64_t GetDecodeTableSize();
    bool IsDecodeProcessing() const { return m_flags->busy; }
    bool IsDecodeNeedDraw() const { return m_fPluginDraws; }
    bool IsReady() const { return m_fReady; }
    bool SettingsValid() const { return m_fSettingsValid; }
    uint32_t RecordCount() const { return m_u32RecordCount; }
    _PLUGINCFG &Settings() { return m_cfg; }
    const PluginTimingBlock &TimingBlock() const { return m_timing; }
    const PluginChannelDesc *ChannelTable() const { return m_pChannelTable.get(); }
    const QString &LibraryPath() const { return m_library.FileName(); }
    LaDecodeReport *Report() const { return m_pReport.get(); }
    uint32_t UniqueNumber() const { return m_u32Unique; }

    // Decode runs.
    bool StartDecode();
    bool RunDecode(bool finish);
    void StopDecode();
    bool ClearDecodeData();
    void DiscardPendingThread();

    // Decoded records.
    bool PreCheckDecodeData() const;
    // The host's copies of the last decode's arrays (null when there are none).
    const uint32_t *RecordCodes() const { return codes(); }
    const int64_t *RecordPositions() const { return positions(); }
    int64_t GetTimestamp(uint32_t i) const;
    int64_t GetDecodeFirstTS() const;
    const uint8_t *GetRecordFlags() const;
    uint64_t GetRecordFlagCount() const;
    static uint32_t FindWFMStart(const int64_t *pos, uint32_t lo, uint32_t hi, uint64_t value);
    static int32_t SearchProtocolPos(const int64_t *pos, const uint32_t *codes, int32_t end, int32_t start,
                                     int32_t *group);
    bool GetDecodeCvtRange(int64_t t0, int64_t t1, uint32_t *first, uint32_t *last);
    jXListRAM<LA_DECODE_DATA> *DecodeDataCvt(uint64_t t0, uint64_t t1);
    bool GetDecodeData(uint32_t i, LA_DECODE_DATA *out);
    bool GetDecodeData(uint32_t i, QString *text);
    QString GetDecodeData_Reduced(uint32_t i);
    bool GetDecodeGetNextText(DECODE_DATA_LITE *row);
    int64_t FindTextBoundary(uint64_t time, bool forward, const QString &text, int32_t *index, bool *found);
    const char *FetchCustomizeReport(bool *fromHostBuffer);

    // Drawing of plug-ins that draw their own row.
    void DrawPluginGraphics(QPainter *painter, QPainter *second, void *label, int32_t left, int32_t top,
                            int32_t width, int32_t height, uint64_t t0, uint64_t t1);

    // The worker's hand-over of a finished run (worker thread).
    void DepositResults(std::unique_ptr<DecodeRunResults> results);

signals:
    void sig_DecodeProgress(int iProgress, int iFlag);
    void sig_resultReady(QObject *handler, int iAnalysisCount);
    void sig_Exception(QString strException);

public slots:
    void onThreadFinished(QObject *pCurrThread, int iAnalysisCount);
    bool onDecodeProgressTimer();

private:
    friend class LaDecodeThread;
    void bindEntries();
    void clearEntries();
    bool prepareRun(bool alwaysReport);
    bool finishedEmpty();
    LaDecodeThread *makeWorker();
    void startWorker(LaDecodeThread *worker);
    void adoptFinished();
    void takeReport(uint32_t pluginFlags);
    // Converts the group of `size` records from `first`; the label in text (128 bytes).
    int32_t convertGroup(uint32_t first, int32_t size, char *text);
    int32_t groupSize(uint64_t first) const;
    const uint32_t *codes() const;
    const int64_t *positions() const;
    _JXPLUGIN pluginInfo();

    std::unique_ptr<LaDecodeReport> m_pReport;
    CaptureLists *m_pCapture = nullptr;
    void *m_pAux = nullptr;
    bool m_fCallerFlag = false;
    bool m_fPluginDraws = false;
    uint32_t m_u32RecordCount = 0;
    uint64_t m_u64CvtStart = uint64_t(-1), m_u64CvtEnd = uint64_t(-1);
    int64_t m_i64TrigPos = 0;
    std::unique_ptr<jXListRAM<LA_DECODE_DATA>> m_pConverted;
    int32_t m_iDeviceId = 0;
    ReportMappingView m_reportView;
    QByteArray m_reportCopy; // a report read from the fallback file
    bool m_fReady = false;
    bool m_fSettingsValid = false;
    bool m_fKeepSettings = false;
    bool m_fNoReport = false;
    bool m_fChannelShift = false;
    bool m_fChannelMapSet = false;
    LPCURSOR_INFO m_pCursor = nullptr;
    LPCHINFO m_pLabels = nullptr;
    int32_t m_iLabelCount = 0;
    int32_t m_iOwnLabel = 0;
    std::shared_ptr<DecodeRunFlags> m_flags;
    LaDecodeThread *m_pPending = nullptr;
    bool m_fPendingPrepare = false; // the pending worker's run is prepared when it starts
    uint64_t m_u64SRMul = 0;
    uint64_t m_u64TextReader = 0;
    std::unique_ptr<DecodeRunResults> m_results;  // the adopted results
    std::mutex m_finishedMutex;
    std::unique_ptr<DecodeRunResults> m_finished; // deposited by a worker, not yet adopted
    _PLUGINCFG m_cfg;
    PluginTimingBlock m_timing;
    int32_t m_iNoChannels = -1; // message 2: an empty channel list
    PluginLibrary m_library;
    uint32_t m_u32Unique = 0;

    DecoderEntries m_entries;

    std::unique_ptr<PluginChannelDesc[]> m_pChannelTable;
    PluginChannelDesc *m_pChannelTableAddress = nullptr; // message 8 carries this word's address
};
