// LaDecodeHandler: construction, binding of a plug-in, settings and the host's messages.
#include "core/decode/LaDecodeHandler.h"

#include "core/data/CaptureLists.h"
#include "core/data/MappedFile.h"
#include "core/data/jXListRAM.h"
#include "common/stream/jXDataStream.h"
#include "core/decode/DecodeResultBuffer.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeReport.h"
#include "core/decode/LaDecodeThread.h"
#include "core/settings/Folders.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <chrono>
#include <cstring>
#include <thread>

// A static member, so one word serves all handlers in the process.
uint32_t LaDecodeHandler::m_fForceStop = 0;

namespace {
// Each handler takes the next number, atomically, so handlers built on different threads differ.
// Its low 20 bits are combined with the process id: id 1 and number 3 give 4096 ^ 3 = 4099.
std::atomic<uint32_t> g_handlerNumber{0};
constexpr int kChannelTableEntries = 256;
} // namespace

DecodeRunResults::DecodeRunResults()
    : codes(new DecodeResultBuffer), positions(new DecodeResultBuffer), flags(new MappedFile(4096)),
      report(new MappedFile(40960))
{
}

// Defined here, where the included headers make the buffer and file types complete.
DecodeRunResults::~DecodeRunResults() = default;

LaDecodeHandler::LaDecodeHandler()
    : m_pConverted(new jXListRAM<LA_DECODE_DATA>()), m_flags(std::make_shared<DecodeRunFlags>()),
      m_results(new DecodeRunResults)
{
    // The whole block is zeroed first, then given its size and callbacks. LoadForeignSettings
    // rebuilds the same fields and must be kept in step with this.
    std::memset(&m_cfg, 0, sizeof m_cfg);
    m_cfg.dwSize = kPluginCfgSize;
    m_cfg.pfnSample = &DecodeSampleAccess;
    m_cfg.pfnDataCheck = &DecodeDataCheck;
    m_cfg.dwFour = 4;
    std::memset(&m_timing, 0, sizeof m_timing);
    m_timing.dwLength = sizeof m_timing;
    // Unique among the handlers alive at one time: the report mapping names differ.
    m_u32Unique = (uint32_t(QCoreApplication::applicationPid()) << 12) ^ (g_handlerNumber++ & 0xFFFFFu);
}

// Waits without a time limit, looking once a millisecond, so a worker that does not end holds up
// the thread destroying the handler.
LaDecodeHandler::~LaDecodeHandler()
{
    DiscardPendingThread();
    StopDecode();
    // A worker whose result was already handled here may still be leaving the signal it sent
    // this handler (or, with a host's own stop word, still decoding into it): the handler
    // outlives every worker it started.
    while (m_flags->workers > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LaDecodeHandler::clearEntries()
{
    m_entries.Clear();
}

void LaDecodeHandler::bindEntries()
{
    m_entries.Bind(m_library);
}

_JXPLUGIN LaDecodeHandler::pluginInfo()
{
    return m_entries.Info();
}

void LaDecodeHandler::ShiftChannelMap(bool shifted, bool force)
{
    // Moves the map between two numberings 32 apart: channel 35 becomes 3 when shifted and 35
    // again when shifted back. Repeating the current state changes nothing. With force the state
    // is only recorded, for a map that already uses the new numbering.
    if (shifted != m_fChannelShift && !force)
        for (int32_t &entry : m_cfg.iChannelMap)
            entry += shifted ? -32 : 32;
    m_fChannelShift = shifted;
    if (shifted)
        m_cfg.dwMaxCh = 32;
}

void LaDecodeHandler::SetLabelTable(LPCHINFO table, int32_t count, int32_t own)
{
    // The table is kept by address and read again by SetMessageInfoForDLL, so it must outlive its
    // use here or be replaced by another call.
    m_pLabels = table;
    m_iLabelCount = count;
    m_iOwnLabel = own;
    if (table && own >= 0 && own < count) {
        m_cfg.dwRadix = table[own].uiValueType;
        m_cfg.dwLabelColor = table[own].uiColor;
    }
}

void LaDecodeHandler::SetTrigPos(int64_t t)
{
    m_i64TrigPos = t;
    m_cfg.i64TriggerTs = t;
    m_timing.u64TriggerTs = uint64_t(t);
    // Timestamps are in picoseconds, so dividing by 1000000 gives microseconds. A start of 5 ms, a
    // first stamp of 2000000 and t = 9000000 give 5000 + 7 = 5007. The signed arithmetic lets a
    // trigger lie before the first stamp. Without a start time the field is left alone.
    if (m_timing.u64StartMs != 0)
        m_timing.u64TriggerUs = uint64_t(int64_t(m_timing.u64StartMs) * 1000 + (t - int64_t(m_timing.u64FirstTs)) / 1000000);
    if (m_entries.SetMsgInfo)
        SetMessageInfoForDLL();
}

void LaDecodeHandler::SetDecodeData(CaptureLists *capture, void *aux, bool flag, uint64_t rate, int64_t trigger,
                                    int64_t captureTime)
{
    m_pCapture = capture;
    m_pAux = aux;
    m_fCallerFlag = flag;
    m_i64TrigPos = trigger;
    m_cfg.u64SampleRate = rate;
    // A rate of 0 has no sample time: one picosecond, as for rates beyond 10^12.
    m_u64SRMul = rate ? uint64_t(1e12 / double(rate)) : 1;
    // A rate of 10^8 gives 10000 ps per sample, while 3 * 10^12 gives 0.33, which is cut to 0. It
    // must be at least 1, as the timestamps below are divided by it.
    if (m_u64SRMul == 0)
        m_u64SRMul = 1;
    // No capture is treated like an empty one, and the range fields are then set to 0.
    const uint64_t count = capture ? capture->EntryCount() : 0;
    // Starts from zeros so that no time of an earlier capture remains when this one has no entries
    // or no capture time.
    std::memset(&m_timing, 0, sizeof m_timing);
    m_timing.dwLength = sizeof m_timing;
    m_timing.u64SampleRate = rate;
    m_timing.u64PsPerSample = m_u64SRMul;
    m_timing.u64StartMs = uint64_t(captureTime);
    m_timing.u64TriggerTs = uint64_t(trigger);
    if (count > 0) {
        const uint64_t first = capture->TimeStamp(0), last = capture->TimeStamp(count - 1);
        // Converts picoseconds to sample numbers: at 10000 ps per sample a stamp of 1000000 is
        // sample 100.
        m_cfg.i64First = int64_t(first / m_u64SRMul);
        m_cfg.i64Last = int64_t(last / m_u64SRMul);
        m_cfg.u64ChangeCount = count;
        m_cfg.i64Marks[0] = int64_t(last / m_u64SRMul);
        m_timing.u64FirstTs = first;
        m_timing.u64LastTs = last;
        // A capture time of 0 counts as unknown and leaves the three microsecond fields at 0.
        // Otherwise milliseconds times 1000 are added to the picosecond distance divided by
        // 1000000.
        if (captureTime != 0) {
            m_timing.u64StartUs = uint64_t(captureTime * 1000);
            m_timing.u64EndUs = uint64_t(captureTime * 1000 + (int64_t(last) - int64_t(first)) / 1000000);
            m_timing.u64TriggerUs = uint64_t(captureTime * 1000 + (trigger - int64_t(first)) / 1000000);
        }
        m_timing.u64FirstSample = uint64_t(m_cfg.i64First);
        m_timing.u64LastSample = uint64_t(m_cfg.i64Last);
    } else {
        m_cfg.i64First = m_cfg.i64Last = 0;
        m_cfg.u64ChangeCount = 0;
        m_cfg.i64Marks[0] = 0;
    }
    m_cfg.pfnSample = &DecodeSampleAccess;
    // Comes last, so that the plug-in is handed the finished timing block.
    if (m_entries.SetMsgInfo)
        SetMessageInfoForDLL();
}

void LaDecodeHandler::SetCursorInfo(LPCURSOR_INFO cursors)
{
    // The pointer is kept because ConfigDialog applies the same cursors again; passing null ends
    // that and leaves the marks unchanged.
    m_pCursor = cursors;
    if (!cursors)
        return;
    const uint64_t m = GetSRMul();
    // Mark 1 is the trigger cursor and marks 2 to 6 are positions 0 to 4, as sample numbers: 50000
    // ps at 10000 ps per sample is 5. Mark 0 belongs to SetDecodeData.
    m_cfg.i64Marks[1] = int64_t(uint64_t(cursors->i64Position[kCursorTrigger]) / m);
    for (int k = 0; k < 5; ++k)
        m_cfg.i64Marks[2 + k] = int64_t(uint64_t(cursors->i64Position[k]) / m);
}

uint64_t LaDecodeHandler::GetSRMul()
{
    // Callers divide by the result, so 0 is never returned.
    if (m_u64SRMul == 0)
        m_u64SRMul = 1;
    return m_u64SRMul;
}

void LaDecodeHandler::SetDecodeName(const QString &path)
{
    // Choosing the loaded library again keeps its settings and sends it no notice.
    if (m_library.IsLoaded() && m_library.FileName() == path)
        return;
    const bool hadLibrary = m_library.IsLoaded();
    if (hadLibrary) {
        // The order matters: the plug-in is notified while its code is still loaded, and the entry
        // points are cleared before unloading so that none points into code that is gone.
        if (m_entries.DeleteNotify)
            m_entries.DeleteNotify(&m_cfg);
        clearEntries();
        m_library.Unload();
    }
    m_library.Load(path);
    bindEntries();
    if (m_entries.SetMsgInfo)
        SetMessageInfoForDLL();
    // Only a change from one library to another asks for the defaults at this point; a first load
    // does not.
    if (m_entries.DefaultSettings && hadLibrary)
        DefaultSetting();
    // Settings loaded before the library was chosen keep their valid mark through one change. The
    // flag is then used up, and the next change drops the mark.
    if (m_fKeepSettings)
        m_fKeepSettings = false;
    else
        m_fSettingsValid = false;
    // Cleared first, so that the callback is present only when the new plug-in's flags ask for it.
    m_cfg.pfnReportLine = nullptr;
    if (m_entries.GetPluginInfo) {
        const _JXPLUGIN info = pluginInfo();
        if (info.dwFlags & kPluginFlagReportCallback)
            m_cfg.pfnReportLine = &DecodeReportLine;
    }
}

void LaDecodeHandler::SetMessageInfoForDLL()
{
    if (!m_entries.SetMsgInfo)
        return;
    if (m_iDeviceId >= 200 && m_iDeviceId <= 227)
        m_entries.SetMsgInfo(kMsgDeviceFamily, nullptr);

    // Replacing the table frees the former one. The plug-in is given the address of
    // m_pChannelTableAddress, a member, so that address stays valid after this method returns.
    m_pChannelTable.reset(new PluginChannelDesc[kChannelTableEntries]);
    std::memset(m_pChannelTable.get(), 0, sizeof(PluginChannelDesc) * kChannelTableEntries);
    m_pChannelTableAddress = m_pChannelTable.get();
    // The table holds 255 channel entries and the end entry; labels beyond that are left out.
    constexpr int kLast = kChannelTableEntries - 1;
    // Counts the entries filled. A label that is neither signal nor group does not advance it, so
    // its copied name is overwritten by the next label or cleared at the end.
    int e = 0;
    for (int32_t l = 0; m_pLabels && l < m_iLabelCount && e < kLast; ++l) {
        const CHINFO &label = m_pLabels[l];
        std::memcpy(m_pChannelTable[e].szLabel, label.szName, sizeof label.szName);
        const int32_t *list = label.piChannel;
        if (label.iType == kLabelSignal) {
            m_pChannelTable[e].iChannel = list ? list[0] : 0;
            m_pChannelTable[e].iKind = 1;
            ++e;
        } else if (label.iType == kLabelGroup) {
            const int32_t n = label.iChCount;
            // A group of channels 8, 9, 10 becomes three entries of kinds 2, 3 and 9999, with the
            // name on the first. A group of one gets kind 2, because k == 0 is tested first.
            for (int32_t k = 0; k < n && e < kLast; ++k) {
                m_pChannelTable[e].iChannel = list ? list[k] : 0;
                m_pChannelTable[e].iKind = k == 0 ? 2 : (k == n - 1 ? 9999 : 3);
                ++e;
            }
        }
    }
    // The end entry; a name copied for a label without entries goes with it.
    std::memset(&m_pChannelTable[e], 0, sizeof(PluginChannelDesc));

    // At most 259 bytes are copied into 260 zeros, which leaves a NUL. The array lives only as
    // long as this call.
    char folder[260] = {};
    const QByteArray working = Utf8Cut(WorkingFolder(), 259);
    std::memcpy(folder, working.constData(), size_t(working.size()));
    m_entries.SetMsgInfo(kMsgDataFolder, folder);
    m_entries.SetMsgInfo(kMsgChannelTable, &m_pChannelTableAddress);
    m_entries.SetMsgInfo(kMsgTimingBlock, &m_timing);
    // The plug-in gets the member's address, so the value is set afresh before each message.
    m_iNoChannels = -1;
    m_entries.SetMsgInfo(kMsgChannelList, &m_iNoChannels);
}

void LaDecodeHandler::SetDecodeChannel(const int32_t *list, int32_t n)
{
    // At most 256 entries are taken, and a shorter list leaves the rest of the map as it was.
    for (int32_t k = 0; list && k < std::min(n, 256); ++k)
        m_cfg.iChannelMap[k] = list[k];
    // Makes the next DefaultSetting keep this map instead of the plug-in's own.
    m_fChannelMapSet = true;
}

void LaDecodeHandler::DefaultSetting()
{
    if (m_entries.DefaultSettings) {
        m_cfg.dwInputCount = 0;
        int32_t saved[256];
        const bool keepMap = m_fChannelMapSet;
        // The plug-in writes its defaults over the whole block, so a map set by the caller is
        // saved and put back. The flag is cleared afterwards: a second call takes the plug-in's
        // map.
        if (keepMap)
            std::memcpy(saved, m_cfg.iChannelMap, sizeof saved);
        m_entries.DefaultSettings(&m_cfg);
        if (keepMap)
            std::memcpy(m_cfg.iChannelMap, saved, sizeof saved);
        m_fChannelMapSet = false;
    }
    m_fSettingsValid = true;
}

void LaDecodeHandler::ApplyDecodeDataSetting(const DecodeDataSetting *setting, bool noReport)
{
    // The defaults go in first and the setting is laid over them. With a null setting the defaults
    // are all that changes.
    if (m_entries.DefaultSettings)
        m_entries.DefaultSettings(&m_cfg);
    if (!setting)
        return;
    if (setting->hasSettings)
        std::memcpy(m_cfg.dwSettings, setting->settings, sizeof m_cfg.dwSettings);
    // With default flags 1 and decoderBits 4, mode 1 gives 4 and mode 2 gives 5; any other mode
    // leaves 1.
    if (setting->bitsMode == 1)
        m_cfg.wDecoderFlags = setting->decoderBits;
    else if (setting->bitsMode == 2)
        m_cfg.wDecoderFlags = uint16_t(m_cfg.wDecoderFlags | setting->decoderBits);
    // Only the first 128 entries are replaced; the rest keep what the defaults left there.
    for (int k = 0; k < 128; ++k)
        m_cfg.iChannelMap[k] = setting->channels[k];
    m_fNoReport = noReport;
    m_cfg.dwInputCount = uint32_t(int32_t(setting->inputCount));
    m_fSettingsValid = true;
}

void LaDecodeHandler::SetDecodeSetting(const _PLUGINCFG *source)
{
    if (!source)
        return;
    // Copies the user's choices only; the callbacks, capture range and marks stay this handler's
    // own.
    m_cfg.wDecoderFlags = source->wDecoderFlags;
    m_cfg.u64SampleRate = source->u64SampleRate;
    std::memcpy(m_cfg.dwSettings, source->dwSettings, sizeof m_cfg.dwSettings);
    std::memcpy(m_cfg.iChannelMap, source->iChannelMap, sizeof m_cfg.iChannelMap);
    m_cfg.dwInputCount = source->dwInputCount;
    m_cfg.dwFlags = source->dwFlags;
    // The keep flag lets these settings stay valid when SetDecodeName next loads a library.
    m_fSettingsValid = m_fKeepSettings = true;
}

void LaDecodeHandler::LoadForeignSettings(uint16_t bits, uint64_t rate, const int32_t *words32, const int32_t *map256,
                                          int32_t inputs, uint32_t flags)
{
    // This also clears the capture range, marks, label colour and report callback, which stay
    // empty until their own setters fill them again. A null words32 or map256 leaves zeros in its
    // place.
    std::memset(&m_cfg, 0, sizeof m_cfg);
    m_cfg.dwSize = kPluginCfgSize;
    m_cfg.pfnSample = &DecodeSampleAccess;
    m_cfg.pfnDataCheck = &DecodeDataCheck;
    m_cfg.dwFour = 4;
    m_cfg.wDecoderFlags = bits;
    m_cfg.u64SampleRate = rate;
    if (words32)
        std::memcpy(m_cfg.dwSettings, words32, sizeof m_cfg.dwSettings);
    if (map256)
        std::memcpy(m_cfg.iChannelMap, map256, sizeof m_cfg.iChannelMap);
    m_cfg.dwInputCount = uint32_t(inputs);
    m_cfg.dwFlags = flags;
    m_fSettingsValid = m_fKeepSettings = true;
}

bool LaDecodeHandler::ConfigDialog(void *)
{
    // The plug-in receives current channel and timing data just before its dialog opens, and only
    // if it has a dialog.
    const bool accepted = m_entries.RunDialog(m_cfg, [this] {
        if (m_entries.SetMsgInfo)
            SetMessageInfoForDLL();
    });
    if (!accepted)
        return false;
    m_fSettingsValid = true;
    // The dialog had the whole block to write to, so the cursor marks are computed again before
    // decoding.
    if (m_pCursor)
        SetCursorInfo(m_pCursor);
    return StartDecode();
}

void LaDecodeHandler::SaveSettings(jXDataStream *stream, int32_t version) const
{
    *stream << qint16(m_cfg.wDecoderFlags) << qint64(m_cfg.u64SampleRate);
    // The order, widths and version limits here must match LoadSettings exactly, or every later
    // value is read from the wrong place.
    for (uint32_t word : m_cfg.dwSettings)
        *stream << qint32(word);
    for (int32_t entry : m_cfg.iChannelMap)
        *stream << qint32(entry);
    // Versions 102 to 104 carry the input count without the flags; from 105 on both are present.
    if (version > 101)
        *stream << qint64(int32_t(m_cfg.dwInputCount));
    if (version > 104)
        *stream << qint32(m_cfg.dwFlags);
}

void LaDecodeHandler::LoadSettings(jXDataStream *stream, int32_t version)
{
    // Values are read into signed locals of the widths SaveSettings wrote and then converted back.
    qint16 bits = 0;
    qint64 rate = 0;
    *stream >> bits >> rate;
    m_cfg.wDecoderFlags = uint16_t(bits);
    m_cfg.u64SampleRate = uint64_t(rate);
    for (uint32_t &word : m_cfg.dwSettings) {
        qint32 v = 0;
        *stream >> v;
        word = uint32_t(v);
    }
    for (int32_t &entry : m_cfg.iChannelMap) {
        qint32 v = 0;
        *stream >> v;
        entry = v;
    }
    // For an older stream the count and flags in the block stay as they were.
    if (version > 101) {
        qint64 inputs = 0;
        *stream >> inputs;
        m_cfg.dwInputCount = uint32_t(inputs);
    }
    if (version > 104) {
        qint32 flags = 0;
        *stream >> flags;
        m_cfg.dwFlags = uint32_t(flags);
    }
    m_fSettingsValid = m_fKeepSettings = true;
}

const int32_t *LaDecodeHandler::GetDecodeChannel(int32_t *inputs)
{
    if (inputs) {
        *inputs = int32_t(m_cfg.dwInputCount);
        // A count of 0 means none was set, so the plug-in's own number of inputs is used.
        if (*inputs == 0 && m_entries.GetPluginInfo)
            *inputs = int32_t(pluginInfo().dwInputs);
    }
    // Points into this handler's block, so later changes to the map show through it.
    return m_cfg.iChannelMap;
}

QString LaDecodeHandler::GetDecodeChName(int32_t n)
{
    if (!m_entries.ChannelName)
        return QString();
    // The plug-in is told 128 of the 129 bytes, which leaves the last one as a NUL.
    char text[129] = {};
    if (!(m_entries.ChannelName(&m_cfg, n, text, 128) & 0xFF))
        return QString();
    const QString all = QString::fromLatin1(text, int(strnlen(text, 128)));
    // Drops everything up to the first blank: "A0 SDA in" gives "SDA in", and a name without a
    // blank is returned whole.
    const int blank = all.indexOf(QLatin1Char(' '));
    return blank < 0 ? all : all.mid(blank + 1);
}

QString LaDecodeHandler::GetReportColumnString(_PLUGINCFG *cfg)
{
    if (!m_entries.GetReportColumnStr)
        return QString();
    char text[1025] = {};
    // A null cfg stands for the handler's own block.
    if (!(m_entries.GetReportColumnStr(cfg ? cfg : &m_cfg, text, 1024) & 0xFF))
        return QString();
    return QString::fromUtf8(text, int(strnlen(text, 1024)));
}

uint64_t LaDecodeHandler::GetDecodeTableSize()
{
    if (!m_entries.GetPluginInfo)
        return 0;
    // The field has two uses: it carries the host's identity word into the call, and whatever the
    // plug-in leaves there is returned as the size.
    return pluginInfo().u64Identity;
}
