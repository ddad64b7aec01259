// The DALI plug-in: its descriptor and the exports made from it, the outside host's entries
// included.
#include "plugins/dec_dali/DALIDlg.h"
#include "plugins/dec_dali/DaliLabels.h"
#include "plugins/dec_dali/DaliSettings.h"
#include "plugins/dec_dali/VoDALI.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <cstdio>

namespace {

bool daliChannelName(const _PLUGINCFG *cfg, int32_t, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[0], "DATA");
    return true;
}

PluginDescriptor describeDali()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 1;
    d.secondary = -1;
    d.name = "DALI2";
    d.displayName = "DALI";
    d.columnTitles = &Dali::ColumnTitles;
    d.columnWidths = &Dali::ColumnWidths;
    // Zero until the first decode that gave records.
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Dali::WriteDefaults;
    d.configDialog = &RunConfigDialog<DALIDlg>;
    d.dataConv = &Dali::DataConv;
    d.channelName = &daliChannelName;
    return d;
}

PluginDescriptor kDaliPlugin = describeDali();

} // namespace

JX_DECODER_PLUGIN(kDaliPlugin, VoDALI, DISPLAY_NAME, STREAMS)
