// The MMC/eMMC decoder plug-in: its descriptor, channel names and the exports made from them.
#include "plugins/dec_mmc/MMCDlg.h"
#include "plugins/dec_mmc/MmcLabels.h"
#include "plugins/dec_mmc/MmcSettings.h"
#include "plugins/dec_mmc/VoMMC.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <cstdio>

using namespace mmc;

namespace {

// Gives LabelOf the function address that the descriptor stores, and passes its result through
// unchanged.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    return LabelOf(cfg, value, text, size);
}

// The index is checked before it reaches iChannelMap. Text that does not fit is cut but still
// terminated, and the result is true even then.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (index < 0 || index >= kInputs || !text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "%d %s", int(cfg->iChannelMap[index]), SlotName(cfg, index));
    return true;
}

// Fills the descriptor with constants and function addresses and reads no configuration; the
// callbacks receive theirs on each call.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = kInputs;
    d.secondary = -1;
    d.name = "MMC";
    d.displayName = "MMC/eMMC";
    d.quickSetChannels = 2;
    d.quickSetThreshold = 800;
    d.quickSetSampleRate = 0;
    d.columnTitles = &ColumnTitles;
    d.columnWidths = &ColumnWidths;
    // Zeros until a decode has stored records.
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &WriteDefaults;
    d.configDialog = &RunConfigDialog<MMCDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Built while the module's statics are initialised, so describe should not come to depend on
// another file's dynamically initialised objects.
PluginDescriptor kMmcPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kMmcPlugin, VoMMC, DISPLAY_NAME, QUICK_SET)
