// The DUZ3 decoder plug-in: its descriptor and the exports made from it. Outside hosts get four
// streams: combined positions and codes (0, 1) and display positions and codes (3, 4).
#include "plugins/dec_duz3/Duz3Decoder.h"
#include "plugins/dec_duz3/Duz3Dlg.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>

namespace {

// Turns one stored value into its label. An invalid code goes to NoLabel. Otherwise MakeLabel
// writes the text and its colour is passed on even for an idle label; the result is 0 for idle and
// 1 for the rest.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    const Duz3::Duz3Label l = Duz3::MakeLabel(cfg, label.code, text, size);
    SetPaletteLabel(cfg, l.colour);
    return l.idle ? 0 : 1;
}

// An index outside the channel slots has no name.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // Without a usable buffer nothing is written, whereas a bad index also empties the text.
    if (!text || size <= 0)
        return false;
    if (index < 0 || index >= 256) {
        text[0] = 0;
        return false;
    }
    // The first three slots have fixed names. From slot 3 on the text is the mapped channel
    // number, so slot 5 with a map entry of 12 reads "12".
    static const char *const names[3] = {"SVC", "SVD", "SVT"};
    if (index < 3)
        std::snprintf(text, size_t(size), "%s", names[index]);
    else
        std::snprintf(text, size_t(size), "%d", cfg->iChannelMap[index]);
    return true;
}

// The ten titles pair by position with the ten column widths set in describe(), so a column added
// or moved here needs the same change there.
std::vector<std::string> columnTitles(const _PLUGINCFG *)
{
    return {"DIR", "PACKET TYPE", "ADDR(h)", "CMD(TEL) TYPE", "VID/PSI(h)", "TYPE/INDEX/OFFSET(h)", "DATA", "ACK", "CRC",
            "Information"};
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 3;
    d.secondary = 3;
    d.name = "DUZ3";
    d.displayName = "DUZ3";
    d.quickSetChannels = 3;
    d.quickSetThreshold = 500;
    d.quickSetSampleRate = 500000000;
    d.columnTitles = &columnTitles;
    d.widths = ColumnWidthList{40, 135, 60, 185, 220, 280, 340, 130, 45, 100};
    d.writeDefaults = &ApplyDefaultSettings;
    d.configDialog = &RunConfigDialog<cJxDUZ3Dlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kDuz3Plugin = describe();

// Positions take 8 bytes and codes take 4. Stream 2 is left undeclared.
constexpr int32_t kStreams[4][2] = {{0, 8}, {1, 4}, {3, 8}, {4, 4}}; // stream, element bytes

} // namespace

JX_DECODER_PLUGIN(kDuz3Plugin, Duz3Decoder, DISPLAY_NAME, QUICK_SET)

JX_PLUGIN_EXPORT int32_t InitProc(void *, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] {
        if (!streams)
            return 0;
        // Declares all four streams before clearing them, so no clear call reaches a stream that
        // the host has not been told about.
        for (const auto &s : kStreams)
            streams->pfnDeclare(streams->user, s[0], s[1]);
        for (const auto &s : kStreams)
            streams->pfnClear(streams->user, s[0]);
        return 1;
    });
}

JX_PLUGIN_EXPORT int32_t DecodeProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideDecodeProc<Duz3Decoder>(cfg, streams); });
}

JX_PLUGIN_EXPORT int32_t ReportProc(_PLUGINCFG *cfg, const HostStreams *streams)
{
    return GuardedExport<int32_t>(0, [&] { return OutsideReportProc<Duz3Decoder>(cfg, streams); });
}
