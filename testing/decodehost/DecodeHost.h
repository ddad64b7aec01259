#pragma once
// A headless decode host for tests: loads one decoder plug-in from build/plugin/x64 (RTLD_LOCAL),
// owns its _PLUGINCFG, serves a Capture through the sample-access callback, and drives the
// plug-in in the calling order of the analyser host: messages, DefaultSettings, GetPluginInfo,
// Analysis, the copies of the result arrays, the report (line callback or shared memory),
// DataConv, ChannelName and GetReportColumnStr.

#include "common/plugin/PluginExports.h"
#include "testing/decodehost/Capture.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <vector>

struct PluginBinding {
    PFN_GetPluginInfo GetPluginInfo = nullptr;
    PFN_GetDisplayName GetDisplayName = nullptr;
    PFN_GetQuickSetInfo GetQuickSetInfo = nullptr;
    PFN_ConfigDialog ConfigDialog = nullptr;
    PFN_DefaultSettings DefaultSettings = nullptr;
    PFN_Analysis Analysis = nullptr;
    PFN_DataConv DataConv = nullptr;
    PFN_ChannelName ChannelName = nullptr;
    PFN_GetReportColumnStr GetReportColumnStr = nullptr;
    PFN_SetMsgInfo SetMsgInfo = nullptr;
    PFN_DrawIt DrawIt = nullptr;
    PFN_DrawItQ DrawItQ = nullptr;
    PFN_DeleteNotify DeleteNotify = nullptr;
    PFN_SearchPattern SearchPattern = nullptr;
    PFN_ClearDataArray ClearDataArray = nullptr;
    PFN_InitProc InitProc = nullptr;
    PFN_DecodeProc DecodeProc = nullptr;
    PFN_ReportProc ReportProc = nullptr;
};

struct DecodeLabel {
    bool has = false;
    QString text;
    uint32_t textColor = 0;
    uint32_t fillColor = 0;
    uint32_t style = 0;
};

class DecodeHost
{
public:
    enum class ReportRoute { Auto, SharedMemory, Callback };
    // What the host keeps of a report or of the records: the whole (Report(), Codes() and
    // Positions()), or only their FNV-1a digest and size, or their size, so that a benchmark of
    // a decode of gigabytes does not hold a second copy of it.
    enum class Kept { Whole, Digest, Size };
    // What is kept of the report, filled by its lines as they come.
    struct KeptReport {
        Kept kept = Kept::Whole;
        QByteArray text;
        uint64_t length = 0;
        uint64_t digest = 0;
        void Add(const char *bytes, size_t count);
        void Clear();
    };

    DecodeHost();
    ~DecodeHost();
    DecodeHost(const DecodeHost &) = delete;
    DecodeHost &operator=(const DecodeHost &) = delete;

    // build/plugin/x64/<name>.so of this build.
    static QString PluginPath(const QString &name);
    bool Load(const QString &path);
    void Unload();
    bool Loaded() const { return m_handle != nullptr; }
    const QString &Error() const { return m_error; }
    const PluginBinding &Bind() const { return m_bind; }
    void *Symbol(const char *name) const;

    _PLUGINCFG &Cfg() { return *m_cfg; }
    // The capture to decode (kept by the caller) and its sample rate; null: no capture.
    void SetCapture(const Capture *capture, uint64_t sampleRate);
    void SetReportRoute(ReportRoute route) { m_route = route; }
    void SetWantReport(bool want) { m_wantReport = want; }
    void SetReportKept(Kept kept) { m_kept.kept = kept; }
    void SetRecordsKept(Kept kept) { m_recordsKept = kept; }

    _JXPLUGIN Info(bool presetIdentity = true);
    QString DisplayName();
    bool QuickSet(DECODE_QUICKSET *quick, bool extended);
    void SendMessages();
    bool DefaultSettings();
    // Decodes; returns the record count the plug-in reported (0 when discarded).
    int Analysis();
    // Asks the running decode to stop (the shared stop word).
    void RequestStop() { PluginStoreStopWord(&m_stop, 1); }
    // Sets the stop word once the plug-in has fetched this many sample words (0: never).
    void StopAfterSamples(uint64_t calls) { m_stopAfter = calls; }
    // From the next decode on, the stop word the plug-in polls is its own progress word: the
    // host asks to stop from the first progress the plug-in shows. A plug-in that reads a short
    // line in one batch before decoding it sees the stop only in the loops after that read. The
    // decode is kept (the host's own stop word stays clear).
    void StopOnceProgressShown(bool on) { m_stopOnProgress = on; }
    // What the plug-in returned, before the host discarded a stopped decode.
    int RawCount() const { return m_rawCount; }
    uint32_t *StopWord() { return &m_stop; }

    const std::vector<uint32_t> &Codes() const { return m_codes; }
    const std::vector<int64_t> &Positions() const { return m_positions; }
    const QByteArray &Report() const { return m_kept.text; }
    // Records of the last decode, and their digest (code, then position, each record in order;
    // 0 when only their count is kept).
    uint64_t RecordCount() const { return m_recordsKept == Kept::Whole ? m_codes.size() : m_recordCount; }
    uint64_t RecordDigest() const;
    // Bytes of the last report, in every way of keeping it.
    uint64_t ReportLength() const;
    // FNV-1a of the last report (from its text when the text is kept; 0 when only its length is).
    uint64_t ReportDigest() const;
    bool ReportViaCallback() const { return m_usedCallback; }
    uint32_t Flags() const { return m_flags; }

    // The label of one record code (the record-list flag cleared for the call).
    DecodeLabel Label(uint64_t code, bool valueOnly = false);
    // Labels as the host groups them: equal positions form one record list.
    std::vector<DecodeLabel> GroupedLabels();
    // End of the group of records that starts at `first` (equal positions, at most 31 records).
    size_t GroupEnd(size_t first) const;
    // The label of records [first, end): one code alone, or the group as a record list.
    DecodeLabel GroupLabel(size_t first, size_t end);
    QString ChannelName(int index);
    QString ReportColumns();
    const QString &DataFolder() const { return m_folderText; }
    // The data folder sent to the plug-in from the next decode on (with its closing separator).
    void SetDataFolder(const QString &folder) { m_folderText = folder; }
    // The host's label table (256 entries of 112 bytes) sent with message 8 from the next decode
    // on; an empty table sends none, as before.
    void SetLabelTable(const QByteArray &table);

private:
    DecodeLabel labelOf(uint64_t value, bool valueOnly, bool list);

    void *m_handle = nullptr;
    QString m_error;
    PluginBinding m_bind;
    std::unique_ptr<_PLUGINCFG> m_cfg;
    uint32_t m_stop = 0;
    uint64_t m_stopAfter = 0;
    bool m_stopOnProgress = false;
    int m_rawCount = 0;
    const Capture *m_capture = nullptr;
    ReportRoute m_route = ReportRoute::Auto;
    bool m_wantReport = true;
    bool m_usedCallback = false;
    uint32_t m_flags = 0;
    QString m_shortName;
    std::vector<uint32_t> m_codes;
    std::vector<int64_t> m_positions;
    Kept m_recordsKept = Kept::Whole;
    uint64_t m_recordCount = 0;
    uint64_t m_recordDigest = 0;
    KeptReport m_kept;
    QTemporaryDir m_folder;
    QString m_folderText;
    QByteArray m_labelTable;
    uint64_t m_labelTableAddress = 0;
};

// Reads a report left in shared memory by its mapping name; empty when there is none.
QByteArray ReadSharedReport(const char *name);
