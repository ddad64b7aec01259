// The seven-segment display plug-in: its descriptor and the exports made from it, the
// outside-host entries included.
#include "plugins/dec_7segment/SevenSegDlg.h"
#include "plugins/dec_7segment/SevenSegLabels.h"
#include "plugins/dec_7segment/SevenSegSettings.h"
#include "plugins/dec_7segment/VoSevenSeg.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <cstdio>

namespace {

// Writes the assigned channel number and the input's name: input 7 on channel 7 gives "7 DP".
// Without a buffer it returns false.
bool channelName(const _PLUGINCFG *cfg, int32_t input, char *text, int32_t size)
{
    static const char *const kNames[] = {"A", "B", "C", "D", "E", "F", "G", "DP"};
    if (!text || size <= 0)
        return false;
    // An input outside 0 to 7 gets an empty name but still counts as answered.
    if (input < 0 || input > 7) {
        text[0] = 0;
        return true;
    }
    // A name too long for the buffer is cut and still ends in a zero.
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[input], kNames[input]);
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    // The point is counted even when it is not decoded.
    d.inputs = 8;
    d.secondary = 64;
    d.name = "7-Segment";
    d.columnTitles = &SevenSeg::ColumnTitles;
    d.writeDefaults = &SevenSeg::WriteDefaults;
    d.configDialog = &RunConfigDialog<SevenSegDlg>;
    d.dataConv = &SevenSeg::LabelOf;
    d.channelName = &channelName;
    return d;
}

// Filled during static initialisation, when the module is loaded.
PluginDescriptor kSevenSegPlugin = describe();

} // namespace

// Joins the descriptor to the decoder class that does the work.
JX_DECODER_PLUGIN(kSevenSegPlugin, SevenSeg::VoSevenSeg, STREAMS)
