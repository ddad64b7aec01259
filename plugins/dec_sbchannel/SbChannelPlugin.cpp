// The USB4/Thunderbolt 3 sideband plug-in: its descriptor, the labels of the records and the
// exports made from them.
#include "plugins/dec_sbchannel/SbChannelDlg.h"
#include "plugins/dec_sbchannel/SbChannelSettings.h"
#include "plugins/dec_sbchannel/VoSBChannel.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

namespace {

using namespace SbChannel;

// Turns one record code into its label text and colours. The low byte is the kind and the next one
// the data: 0xFE06 is kind 6, a DLE, with byte 0xFE. Returns 0 for idle and 1 for a coloured
// label.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const uint32_t code = uint32_t(value);
    const uint32_t kind = KindOf(code), v = ByteOf(code);
    cfg->dwLabelStyle = 24;
    // Idle leaves before the colour lookup, so the fill and text colours in the block keep their
    // earlier values.
    if (kind == kIdle) {
        cfg->dwLabelStyle = 0;
        PutLabel(text, size, "IDLE");
        return 0;
    }
    char byte[128];
    FormatValueDefault(cfg->dwFlags, v, cfg->dwRadix, 8, byte, sizeof byte);
    const char *form = "%s";
    // Slot 5 and the bare byte serve the kinds that set nothing else, such as payload bytes, whose
    // kind may have a symbol count added and so cannot be matched by one case.
    int slot = 5;
    std::string label;
    switch (kind) {
    case kDle: form = "DLE(%s)", slot = 0; break;
    case kLse: form = "LSE(%s)", slot = 1; break;
    case kClse: form = "CLSE(%s)", slot = 2; break;
    case kAtCommand: form = "AT-cmd(%s)", slot = 3; break;
    case kAtResponse: form = "AT-resp(%s)", slot = 3; break;
    case kRtAddressed: form = "RT-add(%s)", slot = 4; break;
    case kRtBroadcast: form = "RT-bcst(%s)", slot = 4; break;
    case kRtResponse: form = "RT-resp(%s)", slot = 4; break;
    case kDle2: form = "DLE2(%s)", slot = 0; break;
    case kLcrc: form = "LCRC(%s)", slot = 6; break;
    case kHcrc: form = "HCRC(%s)", slot = 6; break;
    case kNoMeaning: form = "%s", slot = 0; break;
    case kEtx: form = "ETX(%s)", slot = 7; break;
    case kLengthWnR: form = "LEN & WNR(%s)"; break;
    default: break;
    }
    // The value-only flag drops the wrapping text but not the colour, which still follows the
    // kind.
    if (cfg->dwFlags & kCfgValueOnly) {
        label = byte;
    } else if (kind == kRegister) {
        label = std::string(RegisterName(RulesOf(cfg), v)) + "(" + byte + ")";
    } else {
        const std::string f(form);
        // Each form holds exactly one %s, so the search cannot fail. For "LSE(%s)" it is found at
        // 4: the label is "LSE(", the byte, then the rest from 6, ")".
        const size_t at = f.find("%s");
        label = f.substr(0, at) + byte + f.substr(at + 2);
    }
    const int colour = SlotColour(cfg, slot);
    cfg->dwLabelFillColor = CColorPicker::GetColor(colour);
    cfg->dwLabelTextColor = CColorPicker::GetTextColor(colour);
    PutLabel(text, size, label);
    return 1;
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // The index is checked before it reaches the channel map. Index 0 is named SBTX and the others
    // SBRX; channel 3 at index 0 gives "3 SBTX".
    if (index < 0 || index > 255 || !text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[index], index == 0 ? "SBTX" : "SBRX");
    return true;
}

// The order must match the Column enum and kTitles of the report, which number the same nine
// columns.
std::vector<std::string> columnTitles(const _PLUGINCFG *)
{
    return {"Channel", "Transaction Type", "Reg", "Len", "WnR", "Payload(h)", "ASCII", "C(E)LSE / CRC", "Information"};
}

std::vector<int32_t> columnWidths(const _PLUGINCFG *) { return {70, 150, 200, 70, 70, 500, 110, 110, 300, 0}; }

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    // Two inputs agree with the count WriteDefaults() stores; the dialog lowers the stored count
    // to 1 when SB RX is off.
    d.inputs = 2;
    d.secondary = 2;
    d.name = "USB4/TBT3 SB";
    d.displayName = "USB4/TBT3 SB Channel";
    d.quickSetChannels = 1;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 50000000;
    d.columnTitles = &columnTitles;
    d.columnWidths = &columnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kEveryDecode;
    d.widths = ColumnWidthList{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    d.writeDefaults = &SbChannel::WriteDefaults;
    d.configDialog = &RunConfigDialog<cJxSBChannelDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kSbChannelPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kSbChannelPlugin, VoSBChannel, DISPLAY_NAME, QUICK_SET, STREAMS)
