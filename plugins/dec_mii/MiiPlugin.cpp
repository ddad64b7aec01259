// The MII / RMII / GMII / RGMII decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_mii/MiiDlg.h"
#include "plugins/dec_mii/MiiLabels.h"
#include "plugins/dec_mii/MiiSettings.h"
#include "plugins/dec_mii/VoMII.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"

namespace {

// The role of an input for the interface and direction of the block; none past the role list.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    const std::vector<const char *> &roles = Mii::Roles(Mii::InterfaceOf(cfg), Mii::ReceiveOf(cfg));
    return FormatChannelName(cfg->iChannelMap, roles.data(), int32_t(roles.size()), index, text, size);
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 8;
    d.secondary = 64;
    d.name = "MII / RMII";
    d.displayName = "MII / RMII / RGMII / GMII";
    d.columnTitles = &Mii::ColumnTitles;
    d.columnWidths = &Mii::ColumnWidths;
    d.widths.Assign(Mii::InitialColumnWidths());
    d.writeDefaults = &Mii::WriteDefaults;
    d.configDialog = &RunCheckingConfigDialog<CJxMIIDlg, NoDisplayRule::kCancelAny>;
    d.dataConv = &Mii::DataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kMiiPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kMiiPlugin, VoMII, DISPLAY_NAME, STREAMS, SEARCH_PATTERN)
