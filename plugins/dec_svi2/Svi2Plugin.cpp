// The SVI2 decoder plug-in: its descriptor and the exports made from it. Outside hosts get four
// streams: report positions and codes (0, 1) and display positions and codes (3, 4).
#include "plugins/dec_svi2/CVoSVI2.h"
#include "plugins/dec_svi2/SVI2Dlg.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>
#include <cstring>

namespace {

// Makes the label for one display record. The value is either a code in its low 32 bits or, with
// kCfgRecordList set, the address of a group whose word 0 counts the codes that follow. Returns 1
// with text and palette set, or 0 when there is no coloured label.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    uint32_t code = uint32_t(value);
    if (cfg->dwFlags & kCfgRecordList) {
        // A record group: the SVD line's code at +4, the SVT line's at +8.
        const auto *group = reinterpret_cast<const uint32_t *>(uintptr_t(value));
        // The count is checked before it is used as an index; a null group, an empty one or one
        // above kMaxListedCodes gets no label.
        if (!group || group[0] < 1 || group[0] > kMaxListedCodes)
            return NoLabel(text, size);
        const uint32_t index = Svi2::kShowSvtFlag.get(cfg) ? 2 : 1;
        // The index is held to the count: with SVT shown and a group of one code, index 2 falls
        // back to group[1].
        code = group[index <= group[0] ? index : group[0]];
    }
    int colour = 0;
    const bool made = Svi2::Svi1Mode(cfg) ? Svi2::Svi1LabelText(cfg, code, text, size, &colour)
                                          : Svi2::Svi2LabelText(cfg, code, text, size, &colour);
    // The label method has already written "Idle" or an empty string, so just the palette step is
    // skipped.
    if (!made)
        return 0;
    SetPaletteLabel(cfg, colour);
    return 1;
}

// Joins the mapped channel number and the signal name: index 1 mapped to channel 5 gives "5 SVD".
// An index outside 0 to 2 empties the text and returns false.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const names[3] = {"SVC", "SVD", "SVT"};
    if (!text || size <= 0)
        return false;
    if (index < 0 || index > 2) {
        text[0] = 0;
        return false;
    }
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], names[index]);
    return true;
}

// The order must match the column numbers the report writes to, and the titles must agree with the
// separate tables in Svi2Report.cpp.
std::vector<std::string> columnTitles(const _PLUGINCFG *cfg)
{
    if (Svi2::Svi1Mode(cfg))
        return {"Constant", "VDD1", "VDD0", "VDDNB", "PSI_L", "VID", "Error"};
    return {"DIR",         "VDD1", "VDD2", "PSI0_L",    "PSI1_L",    "VID",       "TFN",       "Load Line Slope Trim",
            "Offset Trim", "SVT1", "SVT0", "VDD1 Volt", "VDD1 Curr", "VDD2 Volt", "VDD2 Curr", "Information"};
}

// Both lists hold 17 widths, more than the 7 or 16 titles. Entries pair with columns by position,
// so in SVI2 mode the 300 at index 15 belongs to "Information".
std::vector<int32_t> columnWidths(const _PLUGINCFG *cfg)
{
    if (Svi2::Svi1Mode(cfg))
        return {70, 35, 35, 80, 35, 140, 180, 70, 35, 110, 200, 160, 300, 100, 100, 100, 100};
    return {35, 35, 35, 35, 35, 120, 35, 140, 160, 35, 35, 110, 110, 110, 110, 300, 100};
}

// Titles and widths are given as functions because they depend on the analysis mode in the
// settings, which can change between decodes.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 3;
    d.secondary = 64;
    d.name = "SVI2";
    d.displayName = "SVI2";
    d.columnTitles = &columnTitles;
    d.columnWidths = &columnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kEveryDecode;
    d.widths = ColumnWidthList{70, 70, 105, 35, 35, 180, 188, 70, 35, 110, 200, 160, 300, 100, 100, 100, 100};
    d.writeDefaults = &Svi2ApplyDefaults;
    d.configDialog = &RunConfigDialog<SVI2Dlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kSvi2Plugin = describe();

// Positions take 8 bytes and codes 4. Number 2 is not used, so the stream number is not the index
// into this table.
constexpr int32_t kStreams[4][2] = {{0, 8}, {1, 4}, {3, 8}, {4, 4}}; // stream, element bytes

} // namespace

JX_DECODER_PLUGIN(kSvi2Plugin, CVoSVI2, DISPLAY_NAME, SEARCH_PATTERN)

// Three lines at 600 mV; a host that asks for presets gets the two rails.
JX_PLUGIN_EXPORT int32_t GetQuickSetInfo(DECODE_QUICKSET *quick)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!quick)
            return 0;
        // Read before dwChannels is overwritten with 3 below, since the request arrives in that
        // same field. The upper 16 bits alone are compared.
        const bool presets = (quick->dwChannels >> 16) == (kQuickSetExtendedRequest >> 16);
        quick->dwChannels = 3;
        quick->dwThreshold = 600;
        quick->u64SampleRate = 0;
        if (presets) {
            quick->iRailCount = 2;
            quick->dwAnalogValue = 2000;
            // Clearing 8 bytes first leaves the four copied letters terminated.
            std::memset(quick->szRails[0], 0, 8);
            std::memset(quick->szRails[1], 0, 8);
            std::memcpy(quick->szRails[0], "VDD1", 4);
            std::memcpy(quick->szRails[1], "VDD2", 4);
        }
        return 1;
    });
}

// Declares the four streams with their element sizes first and clears them in a second pass, so
// that no stream is cleared before it is declared. A null streams gives 0.
JX_PLUGIN_EXPORT int32_t InitProc(void *, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!streams)
            return 0;
        for (const auto &s : kStreams)
            streams->pfnDeclare(streams->user, s[0], s[1]);
        for (const auto &s : kStreams)
            streams->pfnClear(streams->user, s[0]);
        return 1;
    });
}

JX_PLUGIN_EXPORT int32_t DecodeProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideDecodeProc<CVoSVI2>(cfg, streams); });
}

JX_PLUGIN_EXPORT int32_t ReportProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideReportProc<CVoSVI2>(cfg, streams); });
}
