// The LIN decoder plug-in: its descriptor, its labels and channel names, and the exports made
// from them.
#include "plugins/dec_lin/LinDlg.h"
#include "plugins/dec_lin/LinSettings.h"
#include "plugins/dec_lin/VoLIN.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>
#include <string>

namespace {

// The top four bits of the code choose the text and the low byte carries the value: kind C with
// low byte 3C gives "PID:3C", kind A with 05 gives "05". The colours go back to the host through
// the label fields of cfg, so each kind sets them before its text.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    const uint32_t code = label.code;
    cfg->dwLabelStyle = 0;
    auto colour = [&](int index) {
        cfg->dwLabelFillColor = CColorPicker::GetColor(index);
        cfg->dwLabelTextColor = CColorPicker::GetTextColor(index);
    };
    // The style has been reset by now, but the colour fields keep what they held.
    if (!label.valid)
        return NoLabel(text, size);
    char t[32];
    switch (code >> 28) {
    case 0xF:
        colour(Lin::ColourIndex(cfg, Lin::kBreak));
        return PutLabel(text, size, "Break");
    case 0xE:
        colour(Lin::ColourIndex(cfg, Lin::kDelimiter));
        return PutLabel(text, size, "Break Delimiter");
    case 0xD:
        colour(Lin::ColourIndex(cfg, Lin::kSync));
        return PutLabel(text, size, "SYNC");
    case 0xC:
        colour(Lin::ColourIndex(cfg, Lin::kIdentifier));
        std::snprintf(t, sizeof t, "PID:%02X", code & 0xFF);
        return PutLabel(text, size, t);
    case 0xB:
        // Idle has its text written but returns 0 instead of PutLabel's result, unlike the other
        // kinds.
        colour(0);
        PutLabel(text, size, "Idle");
        return 0;
    case 0xA:
        colour(Lin::ColourIndex(cfg, Lin::kData));
        std::snprintf(t, sizeof t, "%02X", code & 0xFF);
        return PutLabel(text, size, t);
    case 0x9:
        colour(Lin::ColourIndex(cfg, Lin::kChecksum));
        return PutLabel(text, size, "CheckSum");
    case 0x8:
        // The error colour is the fixed pair 14, not one of the user's colour settings; the report
        // uses the same pair for a wrong checksum.
        colour(14);
        return PutLabel(text, size, "CheckSum_Error");
    case 0x7:
        colour(Lin::ColourIndex(cfg, Lin::kWakeUp));
        return PutLabel(text, size, "Wakeup");
    default:
        colour(0);
        return PutLabel(text, size, "Unknown");
    }
}

// The index is an input of the decoder, not a channel number: with iChannelMap[0] = 5, index 0
// gives "5 Tx", and any other valid index gets "Rx". An index outside the table empties the text;
// without a buffer nothing is written.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    // Only the entries of the channel table exist.
    if (index < 0 || index >= int32_t(sizeof cfg->iChannelMap / sizeof cfg->iChannelMap[0])) {
        text[0] = 0;
        return false;
    }
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], index == 0 ? "Tx" : "Rx");
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 1;
    d.secondary = 1;
    d.name = "LIN";
    d.displayName = "LIN";
    d.quickSetChannels = 1;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 50000000;
    d.columnTitles = &Lin::ColumnTitles;
    d.columnWidths = &Lin::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kEveryDecode;
    // ColumnWidths ignores the settings it is given, so a zeroed block is enough to fill the
    // initial widths.
    const _PLUGINCFG plain{};
    d.widths.Assign(Lin::ColumnWidths(&plain));
    d.writeDefaults = &Lin::WriteDefaults;
    d.configDialog = &RunConfigDialog<CLINDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kLinPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kLinPlugin, VoLIN, DISPLAY_NAME, QUICK_SET)
