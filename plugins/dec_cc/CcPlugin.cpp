// The closed-caption decoder plug-in: its descriptor and the exports made from it, the
// outside-host entries included.
#include "plugins/dec_cc/CcLabels.h"
#include "plugins/dec_cc/CcSettings.h"
#include "plugins/dec_cc/VoCC.h"
#include "plugins/dec_cc/cJxDlgCC.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <cstdio>

namespace {

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    return Cc::LabelOf(cfg, value, text, size);
}

// Gives the same text whatever the configuration or channel number; a short buffer gets a cut but
// terminated name.
bool channelName(const _PLUGINCFG *, int32_t, char *text, int32_t size)
{
    // A negative size must stop here, because the cast to size_t below would turn it into a huge
    // length.
    if (!text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "CC");
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 1;
    d.secondary = -1;
    d.name = "Closed Caption";
    d.quickSetChannels = 1;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 50000000;
    d.columnTitles = &Cc::ColumnTitles;
    // One width for each of the three titles ColumnTitles returns; keep the two lists the same
    // length.
    d.widths = ColumnWidthList{100, 100, 100};
    d.writeDefaults = &Cc::WriteDefaults;
    d.configDialog = &RunConfigDialog<cJxDlgCC>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Filled by describe() during static initialisation, so describe() must not depend on objects that
// other source files initialise dynamically.
PluginDescriptor kCcPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kCcPlugin, Cc::VoCC, QUICK_SET, STREAMS)
