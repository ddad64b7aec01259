/*
 * Loads one decoder plug-in at a time, binds its exports and runs a decode of a Capture through a
 * configuration block the host owns. Load and SetCapture come before Analysis, which publishes the
 * capture, the report sink and the stop count in a thread-local, because the plug-in's callbacks
 * get no context. Once the plug-in returns, Analysis clears that state and keeps records and
 * report whole, as a digest or as a size. The label, channel and column calls then work on the
 * same block, so they belong after the decode and before Unload.
 */
#include "testing/decodehost/DecodeHost.h"

#include "core/decode/ReportMappingView.h"
#include "testing/decodehost/OutputDigests.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The callbacks carry no context: they serve the decode running on this thread.
struct ThreadDecode {
    const Capture *capture = nullptr;
    DecodeHost::KeptReport *report = nullptr;
    uint64_t stopAfter = 0; // sample words until the stop word is set, 0 never
    uint32_t *stop = nullptr;
};
// Initial-exec: the host is linked into the test and benchmark programs, and a general-dynamic
// look-up would be a call on every fetch (which makes the fetch save registers).
thread_local ThreadDecode tls __attribute__((tls_model("initial-exec")));

// Any fetch but the next run's, and a fetch with no capture or no word.
[[gnu::noinline]] int64_t sampleElsewhere(int64_t index, uint8_t *word)
{
    // With a word but no capture the caller's 8 bytes are zeroed before -1 is returned, so it
    // cannot read a stale sample.
    if (!tls.capture || !word) {
        if (word)
            std::memset(word, 0, 8);
        return -1;
    }
    return tls.capture->Sample(index, word);
}

// The plug-in's per-change fetch, for a capture of kWidth bytes a word: nothing on the walk's
// path but the capture's own look-up (every other case is a tail call, so the path saves no
// registers). kWidth 0: any capture.
template <int kWidth>
int64_t sampleAccessAs(int64_t index, uint8_t *word)
{
    const Capture *capture = tls.capture;
    if (__builtin_expect(capture != nullptr && word != nullptr, 1)) {
        if constexpr (kWidth != 0) {
            int64_t next;
            if (__builtin_expect(capture->NextRunAs<kWidth>(index, word, &next), 1))
                return next;
        } else {
            // SampleNext answers kNotNext when the index is not in the next run; the fetch then
            // falls through to sampleElsewhere, which can serve other indices.
            const int64_t next = capture->SampleNext(index, word);
            if (__builtin_expect(next != Capture::kNotNext, 1))
                return next;
        }
    }
    return sampleElsewhere(index, word);
}

int64_t sampleAccess(int64_t index, uint8_t *word)
{
    return sampleAccessAs<0>(index, word);
}

// The fetch chosen once for a decode over the capture.
PluginSampleAccessFn sampleAccessFor(const Capture *capture)
{
    if (!capture)
        return &sampleAccess;
    // WithWidth hands the lambda the width as a type, whose value picks the template instance. The
    // width is thus tested once per decode instead of on each fetch.
    return Capture::WithWidth(capture->WordBytes(), [](auto width) -> PluginSampleAccessFn {
        return &sampleAccessAs<decltype(width)::value>;
    });
}

// The fetch of a decode that the host stops after a number of sample words.
int64_t sampleAccessCounting(int64_t index, uint8_t *word)
{
    ThreadDecode &t = tls;
    // With stopAfter 3 the third fetch sets the stop word and is still served. The counter then
    // stays at 0, and the test before the decrement keeps it from wrapping. Fetches without a
    // capture or a word are not counted.
    if (t.capture && word && t.stopAfter && --t.stopAfter == 0)
        PluginStoreStopWord(t.stop, 1);
    return sampleAccess(index, word);
}

// Answers 1 when there is nothing to decode. Outside Analysis the thread-local capture is null, so
// the answer is 1 there too.
uint32_t dataCheck(void *, void *, intptr_t)
{
    return !tls.capture || tls.capture->Empty() ? 1u : 0u;
}

bool reportLine(const char *bytes, uint32_t count)
{
    if (tls.report && bytes && count)
        tls.report->Add(bytes, count);
    return false;
}

std::atomic<uint32_t> g_instance{0};

// Empties a report buffer that nobody else holds but keeps its room: a large report would
// otherwise fault in fresh pages on every decode, and the benchmarks would time the host.
void emptyKeepingRoom(QByteArray &report)
{
    // The reserve marks the capacity as wanted; without that mark a resize to zero may give the
    // buffer back. A shared buffer is simply let go, as its other holder still needs the text.
    if (report.isDetached() && report.capacity() > 0) {
        report.reserve(report.capacity());
        report.resize(0);
    } else {
        report.clear();
    }
}

} // namespace

QByteArray ReadSharedReport(const char *name)
{
    ReportMappingView view;
    if (!view.Open(name, false))
        return QByteArray();
    // The constructor copies the bytes, so the result does not depend on the view.
    return QByteArray(view.Data(), int(view.TextLength()));
}

// Fields not set here start as zero. The block holds the address of m_stop, a member, so the host
// must stay where it was built.
DecodeHost::DecodeHost() : m_cfg(new _PLUGINCFG)
{
    std::memset(m_cfg.get(), 0, sizeof(_PLUGINCFG));
    m_cfg->dwSize = kPluginCfgSize;
    m_cfg->dwFour = 4;
    m_cfg->dwMaxCh = 16;
    m_cfg->pfnSample = &sampleAccess;
    m_cfg->pfnDataCheck = &dataCheck;
    m_cfg->pStopWord = &m_stop;
    m_folderText = m_folder.path() + QLatin1Char('/');
}

DecodeHost::~DecodeHost()
{
    // Must run while m_cfg still exists, because DeleteNotify is given the block.
    Unload();
}

QString DecodeHost::PluginPath(const QString &name)
{
    return QStringLiteral(JX_BUILD_DIR "/plugin/x64/") + name + QStringLiteral(".so");
}

void *DecodeHost::Symbol(const char *name) const
{
    return m_handle ? ::dlsym(m_handle, name) : nullptr;
}

// The plug-in loaded before is gone even when this load fails; a failure leaves the host unloaded
// with the reason in m_error.
bool DecodeHost::Load(const QString &path)
{
    Unload();
    // Local binding: two plug-ins loaded together never share framework state.
    m_handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        m_error = QString::fromLocal8Bit(::dlerror());
        return false;
    }
    // An export the plug-in lacks leaves its slot null, so a slot must be tested before it is
    // called. Only GetPluginInfo is required.
    auto bind = [this](auto &slot, const char *name) { slot = reinterpret_cast<std::decay_t<decltype(slot)>>(::dlsym(m_handle, name)); };
    bind(m_bind.GetPluginInfo, PluginExportName::GetPluginInfo);
    bind(m_bind.GetDisplayName, PluginExportName::GetDisplayName);
    bind(m_bind.GetQuickSetInfo, PluginExportName::GetQuickSetInfo);
    bind(m_bind.ConfigDialog, PluginExportName::ConfigDialog);
    bind(m_bind.DefaultSettings, PluginExportName::DefaultSettings);
    bind(m_bind.Analysis, PluginExportName::Analysis);
    bind(m_bind.DataConv, PluginExportName::DataConv);
    bind(m_bind.ChannelName, PluginExportName::ChannelName);
    bind(m_bind.GetReportColumnStr, PluginExportName::GetReportColumnStr);
    bind(m_bind.SetMsgInfo, PluginExportName::SetMsgInfo);
    bind(m_bind.DrawIt, PluginExportName::DrawIt);
    bind(m_bind.DrawItQ, PluginExportName::DrawItQ);
    bind(m_bind.DeleteNotify, PluginExportName::DeleteNotify);
    bind(m_bind.SearchPattern, PluginExportName::SearchPattern);
    bind(m_bind.ClearDataArray, PluginExportName::ClearDataArray);
    bind(m_bind.InitProc, PluginExportName::InitProc);
    bind(m_bind.DecodeProc, PluginExportName::DecodeProc);
    bind(m_bind.ReportProc, PluginExportName::ReportProc);
    if (!m_bind.GetPluginInfo) {
        m_error = QStringLiteral("not a decoder: no GetPluginInfo");
        Unload();
        return false;
    }
    const _JXPLUGIN info = Info();
    if (!info.szName[0]) {
        m_error = QStringLiteral("the plug-in refused to describe itself");
        Unload();
        return false;
    }
    m_shortName = QString::fromLatin1(info.szName, int(strnlen(info.szName, sizeof info.szName)));
    // The number is the process id times 16 plus the low four bits of a load counter, which keeps
    // hosts of one process apart: id 1000 and count 2 give 0x3E82, so TMP00003E82_ and the short
    // name. Upper-casing comes before the second arg, so the short name keeps its case. The cut at
    // 31 leaves a closing zero in the 32 bytes Analysis saves.
    const QByteArray name = QStringLiteral("TMP%1_%2")
                                .arg(uint(::getpid()) * 16u + (g_instance++ & 0xF), 8, 16, QLatin1Char('0'))
                                .toUpper()
                                .arg(m_shortName)
                                .toLatin1()
                                .left(31);
    std::memset(m_cfg->szReportName, 0, sizeof m_cfg->szReportName);
    std::memcpy(m_cfg->szReportName, name.constData(), size_t(name.size()));
    return true;
}

void DecodeHost::Unload()
{
    if (!m_handle)
        return;
    // The notice needs the plug-in's code still mapped, so it precedes dlclose. The binding is
    // reset last, as its pointers lead into the unmapped library.
    if (m_bind.DeleteNotify)
        m_bind.DeleteNotify(m_cfg.get());
    ::dlclose(m_handle);
    m_handle = nullptr;
    m_bind = PluginBinding();
}

void DecodeHost::SetCapture(const Capture *capture, uint64_t sampleRate)
{
    m_capture = capture;
    m_cfg->u64SampleRate = sampleRate;
    m_cfg->u64ChangeCount = capture ? capture->ChangeCount() : 0;
    // Mark 0 is the capture's end, from which SendMessages derives the last timestamp. The other
    // marks are left as they were.
    m_cfg->i64Marks[0] = capture ? capture->End() : 0;
    m_cfg->i64First = 0;
    m_cfg->i64Last = 0;
}

_JXPLUGIN DecodeHost::Info(bool presetIdentity)
{
    _JXPLUGIN info;
    std::memset(&info, 0, sizeof info);
    if (presetIdentity)
        info.u64Identity = kJxHostIdentityWord;
    // Only the low byte of the result counts as the answer. When it is zero, m_flags keeps its
    // earlier value.
    if (m_bind.GetPluginInfo && m_bind.GetPluginInfo(&info) & 0xFF)
        m_flags = info.dwFlags;
    return info;
}

QString DecodeHost::DisplayName()
{
    char text[80] = {};
    if (!m_bind.GetDisplayName || !m_bind.GetDisplayName(text))
        return m_shortName;
    return QString::fromLatin1(text, int(strnlen(text, sizeof text)));
}

bool DecodeHost::QuickSet(DECODE_QUICKSET *quick, bool extended)
{
    std::memset(quick, 0, sizeof *quick);
    // The channel field doubles as the request: it carries the extended mark into the call, so it
    // is set after the zeroing.
    if (extended)
        quick->dwChannels = kQuickSetExtendedRequest;
    return m_bind.GetQuickSetInfo && (m_bind.GetQuickSetInfo(quick) & 0xFF);
}

void DecodeHost::SendMessages()
{
    if (!m_bind.SetMsgInfo)
        return;
    QByteArray folder = QFile::encodeName(m_folderText);
    m_bind.SetMsgInfo(kMsgDataFolder, folder.data());
    PluginTimingBlock timing;
    std::memset(&timing, 0, sizeof timing);
    timing.dwLength = sizeof timing;
    timing.u64SampleRate = m_cfg->u64SampleRate;
    // Whole picoseconds, rounded down: 2 GHz gives 500 and 3 GHz gives 333. The floor of 1 covers
    // rates above 1 THz, and a rate of 0 also takes 1 instead of dividing by it.
    timing.u64PsPerSample = m_cfg->u64SampleRate ? std::max<uint64_t>(1000000000000ull / m_cfg->u64SampleRate, 1) : 1;
    timing.u64LastTs = uint64_t(m_cfg->i64Marks[0]) * timing.u64PsPerSample;
    timing.u64FirstSample = uint64_t(m_cfg->i64First);
    timing.u64LastSample = uint64_t(m_cfg->i64Last);
    m_bind.SetMsgInfo(kMsgTimingBlock, &timing);
    int32_t none = -1;
    m_bind.SetMsgInfo(kMsgChannelList, &none);
    if (!m_labelTable.isEmpty()) {
        // The address is sent through a member, unlike the locals above, so the word the plug-in
        // was pointed at outlives this call.
        m_labelTableAddress = uint64_t(uintptr_t(m_labelTable.constData()));
        m_bind.SetMsgInfo(kMsgChannelTable, &m_labelTableAddress);
    }
}

void DecodeHost::SetLabelTable(const QByteArray &table)
{
    // The plug-in reads all 256 entries: a shorter table is padded with end entries.
    constexpr int kTableBytes = 256 * 112;
    // A longer table is cut to 256 * 112 = 28672 bytes. An empty one stays empty, which makes
    // SendMessages leave its message out.
    m_labelTable = table.left(kTableBytes);
    if (!m_labelTable.isEmpty())
        m_labelTable.append(QByteArray(kTableBytes - m_labelTable.size(), '\0'));
}

bool DecodeHost::DefaultSettings()
{
    if (!m_bind.DefaultSettings)
        return false;
    // The messages carry the sample rate and the folder, so SetCapture belongs before this call if
    // the defaults are to follow the rate.
    SendMessages();
    m_cfg->dwInputCount = 0;
    return m_bind.DefaultSettings(m_cfg.get()) & 0xFF;
}

int DecodeHost::Analysis()
{
    m_codes.clear();
    m_positions.clear();
    m_kept.Clear();
    if (!m_bind.Analysis)
        return 0;
    if (m_bind.DeleteNotify)
        m_bind.DeleteNotify(m_cfg.get());
    const _JXPLUGIN info = Info();
    // Auto follows the plug-in's own flag. Without the callback the line pointer is null and the
    // report is read from shared memory after the decode.
    const bool callback = m_route == ReportRoute::Callback ||
                          (m_route == ReportRoute::Auto && (info.dwFlags & kPluginFlagReportCallback));
    m_cfg->pfnReportLine = callback ? &reportLine : nullptr;
    m_usedCallback = callback;
    m_cfg->dwHostWord252 = 0;
    // Saved because the field is blanked when no report is wanted; it is put back at the end for
    // the next decode.
    char name[32];
    std::memcpy(name, m_cfg->szReportName, sizeof name);
    if (!m_wantReport)
        std::memset(m_cfg->szReportName, 0, sizeof m_cfg->szReportName);
    // Clears 40 bytes by offset, 296 to 335, so these numbers must follow any change in the layout
    // of _PLUGINCFG.
    std::memset(reinterpret_cast<char *>(m_cfg.get()) + 296, 0, 336 - 296);
    m_cfg->dwHostWord400 = 0;
    // A stop asked for before this point is lost; RequestStop acts only on a decode already under
    // way.
    PluginStoreStopWord(&m_stop, 0);
    m_cfg->pStopWord = m_stopOnProgress ? reinterpret_cast<uint32_t *>(&m_cfg->iProgress) : &m_stop;
    // Progress must be zero before the plug-in starts: when it doubles as the stop word, a value
    // left from the last decode would stop this one at once.
    PluginStoreProgress(m_cfg.get(), 0);
    SendMessages();

    tls.capture = m_capture;
    tls.report = &m_kept;
    tls.stopAfter = m_stopAfter;
    tls.stop = &m_stop;
    m_cfg->pfnSample = m_stopAfter ? &sampleAccessCounting : sampleAccessFor(m_capture);
    int n = 0;
    // An exception counts as zero records and must not leave this function, or the thread-local
    // would keep pointing at this host and its capture.
    try {
        n = m_bind.Analysis(m_cfg.get());
    } catch (...) {
        n = 0;
    }
    tls.capture = nullptr;
    tls.report = nullptr;
    tls.stopAfter = 0;
    m_cfg->pfnSample = &sampleAccess;
    // Taken before the checks below, so RawCount still shows the count of a decode that is then
    // discarded.
    m_rawCount = n;

    m_cfg->pHostCodes = nullptr;
    m_cfg->pHostPositions = nullptr;
    m_recordCount = 0;
    m_recordDigest = kFnv1aBasis;
    if (n > 0 && m_cfg->pCodes && m_cfg->pPositions && m_recordsKept != Kept::Whole) {
        // Read where the plug-in published them; the later calls see no host copy.
        m_recordCount = uint64_t(n);
        if (m_recordsKept == Kept::Digest)
            m_recordDigest = RecordsDigest(m_cfg->pCodes, m_cfg->pPositions, size_t(n));
    } else if (n > 0 && m_cfg->pCodes && m_cfg->pPositions) {
        // The copies are made first and their addresses published after, as assign may move the
        // vectors' storage.
        m_codes.assign(m_cfg->pCodes, m_cfg->pCodes + n);
        m_positions.assign(m_cfg->pPositions, m_cfg->pPositions + n);
        m_cfg->pHostCodes = m_codes.data();
        m_cfg->pHostPositions = m_positions.data();
    } else {
        // A count without both arrays, or a negative one, becomes 0, so the result is never below
        // zero.
        n = 0;
    }
    // Only the host's own word is tested, so a decode stopped through its progress word is kept.
    // The report is not dropped here: what arrived before the stop remains.
    if (PluginLoadStopWord(&m_stop)) {
        // A stopped decode is discarded, as the analyser host does.
        m_codes.clear();
        m_positions.clear();
        m_recordCount = 0;
        m_recordDigest = kFnv1aBasis;
        n = 0;
    }
    // Asked again so that Flags() gives the flags as they stand after the decode.
    Info();
    if (!callback && m_wantReport) {
        ReportMappingView view;
        if (view.Open(name, false))
            m_kept.Add(view.Data(), view.TextLength());
    }
    std::memcpy(m_cfg->szReportName, name, sizeof name);
    return n;
}

void DecodeHost::KeptReport::Add(const char *bytes, size_t count)
{
    // The length grows in each mode. FNV-1a works byte by byte, so adding "ab" and then "c" gives
    // the digest of "abc", however the report was split into lines.
    length += count;
    if (kept == Kept::Whole)
        text.append(bytes, int(count));
    else if (kept == Kept::Digest)
        digest = Fnv1a(digest, bytes, count);
}

void DecodeHost::KeptReport::Clear()
{
    emptyKeepingRoom(text);
    length = 0;
    digest = kFnv1aBasis;
}

uint64_t DecodeHost::ReportLength() const
{
    return m_kept.kept == Kept::Whole ? uint64_t(m_kept.text.size()) : m_kept.length;
}

uint64_t DecodeHost::ReportDigest() const
{
    // The mode is read now, not as it was during the decode, so change it only before a decode. An
    // empty report digests to the basis, while 0 means that no digest was kept.
    switch (m_kept.kept) {
    case Kept::Whole: return Fnv1a(kFnv1aBasis, m_kept.text.constData(), size_t(m_kept.text.size()));
    case Kept::Digest: return m_kept.digest;
    case Kept::Size: break;
    }
    return 0;
}

uint64_t DecodeHost::RecordDigest() const
{
    if (m_recordsKept != Kept::Whole)
        return m_recordsKept == Kept::Digest ? m_recordDigest : 0;
    return RecordsDigest(m_codes.data(), m_positions.data(), std::min(m_codes.size(), m_positions.size()));
}

DecodeLabel DecodeHost::Label(uint64_t code, bool valueOnly)
{
    return labelOf(code, valueOnly, false);
}

// With list set, value is the address of an int32 array, not a code. The colours are preset so
// that a plug-in that sets none yields defaults, and both per-call flags are cleared again
// afterwards.
DecodeLabel DecodeHost::labelOf(uint64_t value, bool valueOnly, bool list)
{
    DecodeLabel label;
    if (!m_bind.DataConv)
        return label;
    char text[128] = {};
    m_cfg->dwLabelTextColor = 0x00FFFFFF;
    m_cfg->dwLabelFillColor = 0;
    if (valueOnly)
        m_cfg->dwFlags |= kCfgValueOnly;
    // The record-list flag says what this call's value is, whatever a stored block held.
    if (list)
        m_cfg->dwFlags |= kCfgRecordList;
    else
        m_cfg->dwFlags &= ~uint32_t(kCfgRecordList);
    label.has = m_bind.DataConv(m_cfg.get(), value, text, int32_t(sizeof text)) & 0xFF;
    m_cfg->dwFlags &= ~uint32_t(kCfgValueOnly | kCfgRecordList);
    text[sizeof text - 1] = 0;
    label.text = QString::fromLatin1(text);
    // Idle text counts as no label, though the text and colours are still returned.
    if (label.text.startsWith(QLatin1String("IDLE"), Qt::CaseInsensitive))
        label.has = false;
    label.textColor = m_cfg->dwLabelTextColor;
    label.fillColor = m_cfg->dwLabelFillColor;
    label.style = m_cfg->dwLabelStyle;
    return label;
}

size_t DecodeHost::GroupEnd(size_t first) const
{
    size_t end = first + 1;
    // Positions 5, 5, 5, 9 give the end 3 from record 0 and 4 from record 3. Forty equal positions
    // split into groups of 31 and 9.
    while (end < m_codes.size() && m_positions[end] == m_positions[first] && end - first < 31)
        ++end;
    return std::min(end, m_codes.size());
}

DecodeLabel DecodeHost::GroupLabel(size_t first, size_t end)
{
    if (end - first == 1)
        return Label(m_codes[first]);
    // The list is its count followed by the codes: 7 and 9 become 2, 7, 9. It must live until
    // labelOf returns, since only its address is passed.
    std::vector<int32_t> list(1 + (end - first));
    list[0] = int32_t(end - first);
    for (size_t k = first; k < end; ++k)
        list[1 + k - first] = int32_t(m_codes[k]);
    return labelOf(reinterpret_cast<uint64_t>(list.data()), false, true);
}

std::vector<DecodeLabel> DecodeHost::GroupedLabels()
{
    std::vector<DecodeLabel> labels;
    // Walks the kept codes, so it yields nothing unless the records are kept whole. GroupEnd moves
    // on by at least one record, which ends the loop.
    for (size_t i = 0; i < m_codes.size(); i = GroupEnd(i))
        labels.push_back(GroupLabel(i, GroupEnd(i)));
    return labels;
}

QString DecodeHost::ChannelName(int index)
{
    char text[128] = {};
    if (!m_bind.ChannelName || !(m_bind.ChannelName(m_cfg.get(), index, text, int32_t(sizeof text)) & 0xFF))
        return QString();
    text[sizeof text - 1] = 0;
    return QString::fromLatin1(text);
}

QString DecodeHost::ReportColumns()
{
    std::vector<char> text(16384, 0);
    if (!m_bind.GetReportColumnStr ||
        !(m_bind.GetReportColumnStr(m_cfg.get(), text.data(), int32_t(text.size())) & 0xFF))
        return QString();
    // The last byte is forced to zero so that a filled buffer still ends as a string.
    text.back() = 0;
    return QString::fromLatin1(text.data());
}
