// The SD/SDIO decoder plug-in: its descriptor, channel names and the exports made from them.
#include "plugins/dec_sdio/SDIODlg.h"
#include "plugins/dec_sdio/SdioLabels.h"
#include "plugins/dec_sdio/SdioSettings.h"
#include "plugins/dec_sdio/VoSDIO.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <algorithm>
#include <cstdio>

using namespace sdio;

namespace {

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    return LabelOf(cfg, value, text, size);
}

// Writes the mapped channel number and the input's name. A null block or buffer, an index outside
// the inputs or an empty buffer returns false before anything is changed.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (!cfg || index < 0 || index >= kInputs || !text || size <= 0)
        return false;
    // The host's input count is kept within the decoder's six inputs.
    _PLUGINCFG *block = const_cast<_PLUGINCFG *>(cfg);
    // The clamp is written into the caller's block through the cast, so asking for a name can
    // lower its input count. The block must therefore be writable memory.
    block->dwInputCount = std::min<uint32_t>(block->dwInputCount, kInputs);
    std::snprintf(text, size_t(size), "%d %s", int(cfg->iChannelMap[index]), InputName(cfg, index));
    return true;
}

// Fills a descriptor by value and hands the framework plain function pointers, so a callback's
// signature must keep matching its field when either changes.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 2;
    d.secondary = -1;
    d.name = "SDIO";
    d.displayName = "SDIO/SD3.0";
    d.quickSetChannels = 2;
    d.quickSetThreshold = 750;
    d.quickSetSampleRate = 0;
    d.columnTitles = &ColumnTitles;
    d.columnWidths = &ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &WriteDefaults;
    d.configDialog = &RunConfigDialog<SDIODlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kSdioPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kSdioPlugin, VoSDIO, DISPLAY_NAME, QUICK_SET)
