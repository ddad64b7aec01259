// dso::LaDecodeHandler: binding, settings, the sample callbacks and the run.
#include "libs/scopecalc/LaDecodeHandler.h"

#include "common/format/ScopeFormat.h"
#include "core/decode/DecodeRecordGroups.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeReport.h"
#include "libs/scopecalc/DecodeTextFile.h"
#include "libs/scopecalc/LaDecodeInfoLoader.h"
#include "libs/scopecalc/WfmList.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace dso {

uint32_t LaDecodeHandler::m_fForceStop = 0;

// The run the plug-in's callbacks serve; one at a time in the process.
class DecodeRun
{
public:
    _PLUGINCFG *cfg = nullptr;
    // Index of the list entry expected next. It lets a decoder that reads forward skip the binary
    // search in sampleFetch.
    int64_t hint = 0;
    const WFM_LIST *list = nullptr;
    // Time of the list's last entry; sampleFetch treats positions that start at or after it as
    // outside, unless the hint has already matched.
    uint64_t lastTimeStamp = 0;
    // Picoseconds per sample, at least 1, because sampleFetch divides by it.
    int64_t period = 1;
    LaDecodeHandler *handler = nullptr;
    DecodeTextFile *text = nullptr;
};

namespace {

std::mutex g_runMutex; // held for a whole Analysis: the callbacks have one current run
// Points to a DecodeRun on StartDecode's stack, so it is set only while that frame is alive. The
// release store pairs with the acquire loads in the callbacks, which therefore see a fully filled
// run.
std::atomic<DecodeRun *> g_currentRun{nullptr};

constexpr int kTextBytes = 128;

QString reportTime(double ps)
{
    return FormatSITime(ps, 9, true);
}

// Gives the decoder the 16-byte sample word at a position and returns the sample position of the
// next list entry, or -1 when there is none. The list stores entries by time, so a position stands
// for the span P to Q. With period 1000 and entries at 0, 3000 and 7500, position 3 covers 3000 to
// 3999, finds entry 1 and returns 7. Position 7 then matches the hint at 7500, the last entry, and
// returns -1.
int64_t sampleFetch(int64_t position, uint8_t *out)
{
    DecodeRun *run = g_currentRun.load(std::memory_order_acquire);
    if (!out)
        return -1;
    if (!run || !run->list || WfmListCount(*run->list) == 0)
        return -1;
    const WFM_LIST &list = *run->list;
    const jXListBase<uint64_t> &times = *list.pTimeStamps;
    const int64_t n = int64_t(times.GetCount());
    // The output word is 16 bytes; wider samples are cut to that and narrower ones are padded with
    // zeros in take.
    const int width = std::min<int>(list.u16SampleBytes, 16);
    const int64_t period = run->period;
    using i128 = __int128;
    // Position times period can exceed 64 bits, so the comparison is done in 128.
    const i128 P = i128(position) * period;
    const i128 Q = P + period - 1;
    // Copies entry i and moves the hint to the one after it. At the last entry the hint returns to
    // 0, ready for another pass from the start.
    auto take = [&](int64_t i) {
        std::memcpy(out, list.pSamples->GetAt(uint64_t(i) * uint64_t(list.u16SampleBytes)), size_t(width));
        std::memset(out + width, 0, size_t(16 - width));
        if (i + 1 >= n) {
            run->hint = 0;
            return int64_t(-1);
        }
        run->hint = i + 1;
        return int64_t(*times.GetAt(uint64_t(i + 1)) / uint64_t(period));
    };
    const int64_t h = run->hint;
    // The hint is used only if its entry starts inside this sample's span; otherwise the search
    // below decides.
    if (h >= 0 && h < n) {
        const i128 th = i128(*times.GetAt(uint64_t(h)));
        if (th >= P && th <= Q)
            return take(h);
    }
    if (P < 0 || P >= i128(run->lastTimeStamp)) {
        // Outside the list the whole word is zero, as the analyser host gives it.
        std::memset(out, 0, 16);
        return -1;
    }
    // The entry in effect at the sample: the last one at or before its end.
    int64_t lo = 0, hi = n;
    // After the loop lo is the index of the first entry later than Q, so the entry wanted is lo -
    // 1. The times must be in ascending order for this.
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (i128(*times.GetAt(uint64_t(mid))) <= Q)
            lo = mid + 1;
        else
            hi = mid;
    }
    // When every entry is later than Q, lo is 0 and the first entry is used.
    return take(lo > 0 ? lo - 1 : 0);
}

// Reports 1 for an empty list and also when no run is current, so a plug-in that calls outside
// Analysis is told there is no data.
uint32_t listEmpty(void *, void *, intptr_t)
{
    DecodeRun *run = g_currentRun.load(std::memory_order_acquire);
    if (!run || !run->list)
        return 1;
    return WfmListCount(*run->list) == 0 ? 1u : 0u;
}

// Collects the plug-in's report text in the run's DecodeTextFile, which loadReport maps later.
// Text that arrives with no current run is dropped.
bool textCallback(const char *bytes, uint32_t length)
{
    DecodeRun *run = g_currentRun.load(std::memory_order_acquire);
    if (run && run->text)
        run->text->Append(bytes, length);
    return false;
}

} // namespace

LaDecodeHandler::LaDecodeHandler(const QString &appFolder, const QString &tempFolder, LaDecodeInfoLoader *catalogue)
    : m_strAppFolder(appFolder), m_strTempFolder(tempFolder), m_pCatalogue(catalogue),
      m_pConverted(new QList<LA_DECODE_DATA>)
{
    // The block is a plain structure without initial values, so it is zeroed before resetBlock
    // fills in the host's fields.
    std::memset(&m_cfg, 0, sizeof m_cfg);
    resetBlock();
    m_pTextFile.reset(new DecodeTextFile(tempFolder));
}

LaDecodeHandler::~LaDecodeHandler()
{
    // Comes first because a run that is still active uses the report and the text file released
    // below.
    StopDecode();
    if (m_pReport)
        m_pReport->Clear();
    m_pReport.reset();
    m_reportView.Close();
}

// Sets the block's size and the host's callbacks. It has to follow each zeroing of the block, or
// the plug-in would receive null callbacks.
void LaDecodeHandler::resetBlock()
{
    m_cfg.dwSize = kPluginCfgSize;
    m_cfg.dwFour = 4;
    m_cfg.pfnSample = &sampleFetch;
    m_cfg.pfnDataCheck = &listEmpty;
}

_JXPLUGIN LaDecodeHandler::pluginInfo()
{
    return m_entries.Info();
}

// Binds the decoder at path. If that library is already loaded, only the two names change and the
// entries and settings stay.
void LaDecodeHandler::SetDecodeName(const QString &reportName, const QString &path, const QString &decoderName)
{
    m_strReportName = reportName;
    m_strDecodeName = decoderName;
    const QString absolute = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    if (m_library.IsLoaded() && m_library.FileName() == absolute)
        return;
    const bool hadLibrary = m_library.IsLoaded();
    if (hadLibrary) {
        // The old plug-in is notified while its code is still loaded. The entry pointers are then
        // cleared before the unload, because they point into the library.
        if (m_entries.DeleteNotify)
            m_entries.DeleteNotify(&m_cfg);
        m_entries.Clear();
        m_library.Unload();
    }
    if (!m_library.Load(absolute))
        return;
    m_entries.Bind(m_library);
    if (m_entries.SetMsgInfo)
        SetMessageInfoForDLL();
    // Defaults are requested only when one decoder replaces another, since the block then still
    // carries the previous decoder's settings.
    if (m_entries.DefaultSettings && hadLibrary)
        DefaultSetting();
    const _JXPLUGIN info = pluginInfo();
    // Decides where loadReport looks for the text: the host's file, filled through textCallback,
    // or a mapping named by szReportName.
    m_fHostText = m_entries.GetPluginInfo && (info.dwFlags & kPluginFlagReportCallback);
    m_cfg.pfnReportLine = m_fHostText ? &textCallback : nullptr;
}

void LaDecodeHandler::SetMessageInfoForDLL()
{
    if (!m_entries.SetMsgInfo)
        return;
    char folder[260] = {};
    // At most 259 bytes are taken, so the zeroed 260-byte buffer keeps its final NUL.
    const QByteArray bytes = Utf8Cut(m_strAppFolder, int(sizeof folder) - 1);
    std::memcpy(folder, bytes.constData(), size_t(bytes.size()));
    m_entries.SetMsgInfo(kMsgDataFolder, folder);
    int32_t channels[16];
    // Sends a list of 16 channels, all set to -1.
    std::fill(std::begin(channels), std::end(channels), -1);
    m_entries.SetMsgInfo(kMsgChannelList, channels);
}

// Rebuilds the block from scratch. That also wipes the wave range, channel limit and trigger time,
// so SetWaveData, SetMaxCh and SetTrigPos must come afterwards. Null params32 or channels256 leave
// their arrays zero; otherwise each must be at least as large as the array it fills.
void LaDecodeHandler::SetDecodeData(uint16_t decoderWord, uint64_t sampleRate, const uint32_t *params32,
                                    const uint32_t *channels256, uint32_t channelCount, bool analog)
{
    // The report callback was chosen when the plug-in was bound, so it is carried across the
    // zeroing.
    const PluginReportLineFn text = m_cfg.pfnReportLine;
    std::memset(&m_cfg, 0, sizeof m_cfg);
    resetBlock();
    m_cfg.pfnReportLine = text;
    if (params32)
        std::memcpy(m_cfg.dwSettings, params32, sizeof m_cfg.dwSettings);
    m_cfg.wDecoderFlags = decoderWord;
    m_cfg.u64SampleRate = sampleRate;
    if (channels256)
        std::memcpy(m_cfg.iChannelMap, channels256, sizeof m_cfg.iChannelMap);
    m_cfg.dwInputCount = channelCount;
    m_cfg.dwFlags = analog ? uint32_t(kCfgDsoChannels) : 0u;
}

void LaDecodeHandler::SetDecodeSetting(const _PLUGINCFG *cfg)
{
    // Replaces the whole block, callbacks and pointers included, so cfg should come from a block
    // that this host has set up, such as a GetDecodeSetting copy.
    if (cfg)
        std::memcpy(&m_cfg, cfg, sizeof m_cfg);
}

// Overwrites the first count channels, at most 256; later slots keep their values and dwInputCount
// is not changed. The flag set here makes the next DefaultSetting keep this map.
void LaDecodeHandler::SetDecodeChannel(const int32_t *list, int32_t count)
{
    if (!list)
        return;
    const int32_t n = std::clamp<int32_t>(count, 0, 256);
    std::memcpy(m_cfg.iChannelMap, list, size_t(n) * sizeof(int32_t));
    m_fChannelsSet = true;
}

// Returns the block's own channel map, so writes through the pointer change the settings. When the
// block has no input count yet, the plug-in's declared number of inputs is given instead.
int32_t *LaDecodeHandler::GetDecodeChannel(int32_t *count)
{
    if (count) {
        *count = int32_t(m_cfg.dwInputCount);
        if (m_library.IsLoaded() && m_cfg.dwInputCount == 0 && m_entries.GetPluginInfo)
            *count = int32_t(pluginInfo().dwInputs);
    }
    return m_cfg.iChannelMap;
}

int32_t LaDecodeHandler::GetDecodeChannel(const QString &pluginFile)
{
    return int32_t(ReadInputCountFromDLL(pluginFile));
}

// Lets the plug-in fill in its defaults, restoring a channel map set through SetDecodeChannel,
// which the plug-in may overwrite. The protection lasts for one call: the flag is then cleared, so
// a second call takes the plug-in's map.
void LaDecodeHandler::DefaultSetting()
{
    if (m_entries.DefaultSettings) {
        m_cfg.dwInputCount = 0;
        int32_t saved[256];
        if (m_fChannelsSet)
            std::memcpy(saved, m_cfg.iChannelMap, sizeof saved);
        m_entries.DefaultSettings(&m_cfg);
        if (m_fChannelsSet)
            std::memcpy(m_cfg.iChannelMap, saved, sizeof saved);
    }
    m_fChannelsSet = false;
}

bool LaDecodeHandler::ConfigDialog(QWidget *, bool start)
{
    const bool accepted = m_entries.RunDialog(m_cfg, [this] {
        if (m_entries.SetMsgInfo)
            SetMessageInfoForDLL();
    });
    if (!accepted)
        return false;
    // The decode runs on the calling thread with a null stop word, so StopDecode will not signal
    // or wait for it.
    return start ? StartDecode(nullptr, true) : true;
}

bool LaDecodeHandler::GetPluginInfo(_JXPLUGIN *info)
{
    if (!info || !m_entries.GetPluginInfo)
        return false;
    // The identity word must be in the record before the call, as the plug-in receives it as
    // input.
    info->u64Identity = kJxHostIdentityWord;
    // Only the low byte of the answer counts: 0x100 is a failure, 0x101 a success.
    return m_entries.GetPluginInfo(info) & 0xFF;
}

int32_t *LaDecodeHandler::GetDecodeTableSize()
{
    if (!m_entries.GetPluginInfo)
        return nullptr;
    return reinterpret_cast<int32_t *>(pluginInfo().u64Identity);
}

const char *LaDecodeHandler::FetchCustomizeReport(bool &)
{
    pluginInfo();
    return nullptr;
}

QString LaDecodeHandler::GetReportColumnString(_PLUGINCFG *cfg)
{
    if (!m_entries.GetReportColumnStr)
        return QString();
    char text[1024] = {};
    if (!(m_entries.GetReportColumnStr(cfg ? cfg : &m_cfg, text, int32_t(sizeof text)) & 0xFF))
        return QString();
    text[sizeof text - 1] = 0; // a plug-in may fill the buffer without its NUL
    return QString::fromLatin1(text);
}

QString LaDecodeHandler::GetDecodeChName(int channel)
{
    if (!m_entries.ChannelName)
        return QString();
    char text[kTextBytes] = {};
    if (!(m_entries.ChannelName(&m_cfg, channel, text, kTextBytes) & 0xFF))
        return QString();
    text[kTextBytes - 1] = 0;
    return QString::fromLatin1(text);
}

QString LaDecodeHandler::GetDecodeChName_Pure(int channel)
{
    const QString name = GetDecodeChName(channel);
    const int blank = name.indexOf(QLatin1Char(' '));
    // Keeps what follows the first blank: "D0 SDA" gives "SDA", and a name without a blank is
    // returned whole.
    return blank < 0 ? name : name.mid(blank + 1);
}

bool LaDecodeHandler::GetDecodeQuickSet(const QString &decoderName, DECODE_QUICKSET *quick)
{
    // Without a catalogue the plug-in name is passed as an empty string.
    return GetDecodeQuickSetFrom(decoderName, m_pCatalogue ? m_pCatalogue->GetDLLNameFromDecodeName(decoderName) : QString(),
                                 quick);
}

// Lends the list to the next run and derives the block's range from it. The handler keeps only the
// pointer, so the list must stay alive until DetachWaveData or another SetWaveData.
void LaDecodeHandler::SetWaveData(WFM_LIST *list, bool flag, uint64_t sampleRate, uint64_t reportOffset)
{
    m_pWfmList = list;
    m_fWaveFlag = flag;
    m_u64ReportOffset = reportOffset;
    m_cfg.u64SampleRate = sampleRate;
    // Whole picoseconds per sample: 1 GHz gives 1000 and 3 GHz gives 333. A zero rate, or one
    // above 1 THz, gives 0, which the next line raises to 1 so the divisions below are valid.
    const uint64_t period = sampleRate ? uint64_t(1000000000000ull) / sampleRate : 0;
    m_i64SRMul = period ? int64_t(period) : 1;
    const uint64_t n = list ? WfmListCount(*list) : 0;
    if (n > 0) {
        const uint64_t first = *list->pTimeStamps->GetAt(0);
        const uint64_t last = *list->pTimeStamps->GetAt(n - 1);
        m_i64FirstTS = int64_t(first);
        m_i64LastTS = int64_t(last);
        // The block holds sample numbers while the members hold times: at 1000 ps per sample, a
        // last time of 7500 becomes sample 7.
        m_cfg.i64First = int64_t(first / uint64_t(m_i64SRMul));
        m_cfg.u64ChangeCount = uint32_t(n); // the plug-ins read the count as 32 bits
        m_cfg.i64Last = int64_t(last / uint64_t(m_i64SRMul));
        m_cfg.i64Marks[0] = m_cfg.i64Last;
    } else {
        m_i64FirstTS = m_i64LastTS = 0;
        m_cfg.i64First = m_cfg.i64Last = m_cfg.i64Marks[0] = 0;
        m_cfg.u64ChangeCount = 0;
    }
    m_cfg.pfnSample = &sampleFetch;
}

// Runs the decoder on the calling thread and copies its records. It returns false if no plug-in is
// loaded, the list is empty, Analysis is absent, the run was stopped or nothing was decoded. With
// notify false the caller must pass the count to onThreadFinished itself, because the record
// count, report and ready flag are set there.
bool LaDecodeHandler::StartDecode(uint32_t *stop, bool notify)
{
    m_fProcessing = true;
    ClearDecodeData();
    if (!m_library.IsLoaded()) {
        m_fProcessing = false;
        return false;
    }
    if (!m_pWfmList || WfmListCount(*m_pWfmList) == 0) {
        m_u32RecordCount = 0;
        // An empty list counts as a finished decode with no records, so progress still goes to
        // 1000.
        m_fReady = true;
        emit sig_DecodeProgress(1000, 1);
        m_fProcessing = false;
        return false;
    }
    m_cfg.dwHostWord252 = 0;
    const QString file = m_library.FileName();
    const int slash = std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\')));
    // Builds a report name for this handler from the low 32 bits of its address and the plug-in's
    // file name. The prefix takes 12 of the 31 bytes allowed, leaving 19 for the file name.
    const QByteArray name = "TMP" +
                            QByteArray::number(uint32_t(reinterpret_cast<uintptr_t>(this)), 16).toUpper().rightJustified(8, '0') +
                            "_" + file.mid(slash + 1).toLatin1();
    std::memset(m_cfg.szReportName, 0, sizeof m_cfg.szReportName);
    std::memcpy(m_cfg.szReportName, name.constData(), size_t(std::min<int>(name.size(), 31)));
    // Clears bytes 296 to 335 by offset, so this line depends on the layout of _PLUGINCFG.
    std::memset(reinterpret_cast<char *>(&m_cfg) + 296, 0, 40);
    m_cfg.dwHostWord400 = 0;
    // The word may still be 1 from an earlier StopDecode and would end this run at once.
    PluginStoreStopWord(&m_fForceStop, 0);
    m_cfg.pStopWord = stop;
    PluginStoreProgress(&m_cfg, 0);
    emit sig_DecodeProgress(0, 0);
    if (!m_entries.Analysis) {
        m_fProcessing = false;
        return false;
    }

    int32_t count = 0;
    {
        // Held until the records are processed, because the callbacks find their list through the
        // one global run.
        std::lock_guard<std::mutex> lock(g_runMutex);
        DecodeRun run;
        run.cfg = &m_cfg;
        run.list = m_pWfmList;
        const uint64_t n = WfmListCount(*m_pWfmList);
        run.lastTimeStamp = *m_pWfmList->pTimeStamps->GetAt(n - 1);
        run.period = m_i64SRMul;
        run.handler = this;
        run.text = m_pTextFile.get();
        g_currentRun.store(&run, std::memory_order_release);
        m_pWfmList->pTimeStamps->BeginAccess();
        m_pWfmList->pSamples->BeginAccess();
        try {
            count = m_entries.Analysis(&m_cfg);
        } catch (...) {
            // An exception counts as no result, so EndAccess and the clearing of the current run
            // below still take place.
            count = 0;
        }
        m_pWfmList->pTimeStamps->EndAccess();
        m_pWfmList->pSamples->EndAccess();

        m_pEVData.reset();
        m_pEVBoundary.reset();
        // The old copies have just been freed, so the block must not keep pointing to them if this
        // run yields nothing.
        m_cfg.pHostCodes = nullptr;
        m_cfg.pHostPositions = nullptr;
        if (count >= 1 && m_cfg.pCodes && m_cfg.pPositions) {
            // Codes and positions are copied into arrays the handler owns, so the getters don't
            // depend on the plug-in's buffers.
            m_pEVData.reset(new uint32_t[size_t(count)]);
            m_pEVBoundary.reset(new int64_t[size_t(count)]);
            std::memcpy(m_pEVData.get(), m_cfg.pCodes, size_t(count) * sizeof(uint32_t));
            std::memcpy(m_pEVBoundary.get(), m_cfg.pPositions, size_t(count) * sizeof(int64_t));
            m_cfg.pHostCodes = m_pEVData.get();
            m_cfg.pHostPositions = m_pEVBoundary.get();
            // Done while the run is still current, so sample callbacks made from here are still
            // served.
            ProcessDecodeData(count, stop);
        }
        // Must happen before run goes out of scope, or the callbacks would hold a dangling
        // pointer.
        g_currentRun.store(nullptr, std::memory_order_release);
    }
    if (!PluginLoadStopWord(stop) && count != 0) {
        if (notify)
            onThreadFinished(nullptr, count);
        m_fProcessing = false;
        return true;
    }
    m_fProcessing = false;
    return false;
}

// Publishes a finished run: it sets the record count, loads the report, and only then raises the
// ready flag and signals completion. A count below 1, or a raised shared stop word, gives zero
// records.
void LaDecodeHandler::onThreadFinished(QObject *, int count)
{
    m_u32RecordCount = PluginLoadStopWord(&m_fForceStop) || count < 1 ? 0 : uint32_t(count);
    m_u64CvtStart = m_u64CvtEnd = 0;
    if (!m_entries.GetPluginInfo) {
        emit sig_DecodeProgress(1000, 1);
        return;
    }
    // Read after Analysis, which receives the block by pointer and can change its flags.
    m_fCustomDraw = m_cfg.dwFlags & kCfgDrawsItself;
    const _JXPLUGIN info = pluginInfo();
    if (!m_pReport) {
        m_pReport.reset(new LaDecodeReport);
        m_pReport->SetTimeText(&reportTime);
    }
    loadReport(info.dwFlags & kPluginFlagColouredReport);
    m_fReady = true;
    emit sig_DecodeProgress(1000, 1);
    m_fProcessing = false;
}

void LaDecodeHandler::loadReport(bool coloured)
{
    // The model reads a bounded, NUL-terminated copy: a plug-in may end its text with neither a
    // NUL nor a CR before the mapping or the file ends.
    const char *text = nullptr;
    qint64 size = 0;
    if (m_fHostText) {
        m_pTextFile->FinishPending();
        text = m_pTextFile->Map(&size);
    } else {
        // One byte longer than the field, so the name is terminated even if the plug-in filled the
        // field completely.
        char name[sizeof m_cfg.szReportName + 1] = {};
        std::memcpy(name, m_cfg.szReportName, sizeof m_cfg.szReportName);
        if (m_reportView.Open(name, false)) {
            text = m_reportView.Data();
            size = qint64(m_reportView.Size());
        }
    }
    // The model reads from m_reportText, so it is emptied before that buffer is replaced.
    m_pReport->Clear();
    if (!text) {
        m_reportText.clear();
        m_pReport->SetReportData(static_cast<const char *>(nullptr), coloured, m_i64SRMul,
                                 int64_t(m_u64ReportOffset), m_fHostText);
        return;
    }
    // Stops at the first NUL or at size, whichever comes first, so text without a NUL is not read
    // past its end.
    const size_t length = strnlen(text, size_t(size));
    m_reportText = QByteArray(text, int(length));
    // The text has been copied, so the mapping is no longer needed.
    m_reportView.Close();
    m_pReport->SetReportData(m_reportText.data(), coloured, m_i64SRMul, int64_t(m_u64ReportOffset), m_fHostText);
}

// Asks a run that uses the shared stop word to end, and waits for it. A run started with another
// word must be stopped by whoever owns that word.
void LaDecodeHandler::StopDecode()
{
    // Remembered now because the wait below ends only when the flag is already false.
    const bool wasRunning = m_fProcessing;
    if (m_cfg.pStopWord == &m_fForceStop) {
        PluginStoreStopWord(&m_fForceStop, 1);
        while (m_fProcessing.load(std::memory_order_acquire)) {
            // Events are processed while waiting, so the calling thread still handles signals
            // queued to it by the run.
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    }
    if (wasRunning)
        ClearDecodeData();
}

// Drops the report and marks the records as unavailable. The copied codes and positions stay
// allocated until the next run replaces them, but GetEVPSize returns 0 meanwhile.
bool LaDecodeHandler::ClearDecodeData()
{
    m_fReady = false;
    m_u32RecordCount = 0;
    m_u64CvtStart = m_u64CvtEnd = 0;
    if (m_pReport)
        m_pReport->Clear();
    m_reportView.Close();
    m_reportText.clear();
    m_pTextFile->Remove();
    // Tells the plug-in to let go of its results; StartDecode comes through here too, before each
    // run.
    if (m_entries.DeleteNotify)
        m_entries.DeleteNotify(&m_cfg);
    return true;
}

bool LaDecodeHandler::PreCheckDecodeData() const
{
    // Converting needs a finished run with records, the plug-in's DataConv entry and the copied
    // positions.
    return m_fReady && m_u32RecordCount != 0 && m_entries.DataConv && m_pEVBoundary;
}

} // namespace dso
