// The serialized IRQ decoder plug-in: its descriptor, its labels, and the exports made from them.
#include "plugins/dec_serirq/SerirqDecoder.h"
#include "plugins/dec_serirq/SerirqDlg.h"
#include "plugins/dec_serirq/SerirqSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>
#include <string>

using namespace Serirq;

namespace {

// Turns one listed pair into its label text and palette colour. Returns 1 with an empty text when
// there is nothing to label, 0 for Idle, and otherwise what PutLabel returns.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    // Labels exist for the pairs the host groups: {2, identifier, value word}.
    const uint32_t *list = RecordListOf<uint32_t>(cfg, value);
    // The order matters: the null test comes before any read, and the count is checked before
    // list[1] is used. Identifiers above kSerirqIdle are refused as well.
    if (!list || list[0] < 2 || list[0] > kMaxListedCodes || list[1] > kSerirqIdle) {
        cfg->dwLabelStyle = 0;
        PutLabel(text, size, std::string());
        return 1;
    }
    const uint32_t id = list[1], word = list[2];
    if (id == kSerirqIdle) {
        cfg->dwLabelStyle = 0;
        PutLabel(text, size, "Idle");
        return 0;
    }
    std::string label;
    int kind;
    if (id == kSerirqStart) {
        label = "Start";
        kind = kStartColour;
    } else if (id == kSerirqStop) {
        label = "Stop";
        kind = kStopColour;
    } else {
        // The level that counts as asserted comes from the decoder object, not from cfg. Frame 3
        // reads "SMI#-A" when asserted and "SMI#" otherwise, each with its own colour.
        const bool asserted = SerirqDecoder::Asserted(word, PluginObject<SerirqDecoder>()->HighActive());
        label = std::string(FrameName(int(id))) + (asserted ? "-A" : "");
        kind = asserted ? kAssertColour : kDessertColour;
    }
    SetPaletteLabel(cfg, ColourIndex(cfg, kind));
    return PutLabel(text, size, label);
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // Keeps an index outside the two inputs away from the iChannelMap read below.
    if (index < 0 || index >= kInputs) {
        NoLabel(text, size);
        return false;
    }
    char t[64];
    std::snprintf(t, sizeof t, "%s %s", InputChannelLabel(cfg, cfg->iChannelMap[index]).c_str(), index == 0 ? "CLK" : "IRQ");
    PutLabel(text, size, t);
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = kInputs;
    d.secondary = -1;
    d.name = "Serialized IRQ";
    d.quickSetChannels = 2;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 0;
    // Titles are passed as a function, since they depend on the Advance bit in the block at the
    // time of the call.
    d.columnTitles = &ColumnTitles;
    d.columnWidths = &ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.widths = ColumnWidthList{30, 30, 30, 30, 50, 30};
    d.writeDefaults = &WriteDefaults;
    d.configDialog = &RunConfigDialog<CJxSerIRQDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kSerirqPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kSerirqPlugin, SerirqDecoder, QUICK_SET)
