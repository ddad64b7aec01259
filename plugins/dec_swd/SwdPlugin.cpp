// The SWD decoder plug-in: its descriptor, its labels, and the exports made from them.
#include "plugins/dec_swd/SwdDecoder.h"
#include "plugins/dec_swd/SwdDlg.h"
#include "plugins/dec_swd/SwdReportText.h"
#include "plugins/dec_swd/SwdSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>
#include <string>

using namespace Swd;

namespace {

// Turns one record into its on-screen label. list[0] holds the number of codes that follow and is
// checked before list[1] to list[3] are read.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    // A record is a group of three codes; a lone code (the closing one) has no label.
    const uint32_t *list = RecordListOf<uint32_t>(cfg, value);
    if (!list || list[0] < 3 || list[0] > kMaxListedCodes)
        return NoLabel(text, size);
    const uint32_t kind = list[1], first = list[2], second = list[3];
    if (kind >= kSwdKindCount || kind == kSwdIdle)
        return NoLabel(text, size);
    std::string label = kSwdKindNames[kind];
    // ASCII falls back to hex here as it does in the report, so a data label and its report line
    // use the same radix.
    const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
    switch (kind) {
    case kSwdSelect: label += second == 1 ? " : AP" : " : DP"; break;
    case kSwdMode: label += second == 1 ? " : Read" : " : Write"; break;
    // The AP kind is not in the record but comes from the decoder object, so the same codes can
    // name another register when the kind differs. The cast matters because negative first values
    // mark AP addresses.
    case kSwdAddr: label += AddressLabel(PluginObject<SwdDecoder>()->LastApKind(), int32_t(first), second); break;
    // The word arrives in two halves: first 0x1234 and second 0xABCD give 0x1234ABCD.
    case kSwdData: label += " : " + DataText(cfg->dwFlags, radix, first << 16 | (second & 0xFFFF)); break;
    case kSwdSequence:
        // This replaces the kind name instead of adding to it.
        if (second != 1)
            label = "SWD to JTAG";
        break;
    default: break;
    }
    // 15 stays for kinds not matched below. Up to kSwdDataParity the kind number doubles as the
    // colour slot, so the two numberings must stay in step.
    int colour = 15;
    if (kind <= kSwdDataParity)
        colour = ColourIndex(cfg, int(kind));
    else if (kind == kSwdSequence)
        colour = 7;
    else if (kind == kSwdLineReset)
        colour = 11;
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, label);
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // Bounds the index before it reaches iChannelMap.
    if (index < 0 || index >= kInputs) {
        NoLabel(text, size);
        return false;
    }
    char t[64];
    std::snprintf(t, sizeof t, "%s %s", InputChannelLabel(cfg, cfg->iChannelMap[index]).c_str(),
                  index == 0 ? "SWCLK" : "SWDIO");
    PutLabel(text, size, t);
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 6;
    d.secondary = -1;
    d.name = "SWD";
    d.displayName = "SWD(Serial Wire Debug)";
    d.quickSetChannels = 2;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 10000000;
    d.columnTitles = &ColumnTitles;
    d.columnWidths = &ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    // One width for each title from ColumnTitles, in the same order.
    d.widths = ColumnWidthList{60, 60, 250, 60, 180, 250, 150};
    d.writeDefaults = &WriteDefaults;
    d.configDialog = &RunConfigDialog<cJxDlgSWD>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kSwdPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kSwdPlugin, SwdDecoder, DISPLAY_NAME, QUICK_SET, STREAMS)
