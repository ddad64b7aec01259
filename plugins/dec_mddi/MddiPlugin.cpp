// The MDDI decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_mddi/JxMDDI_Dlg.h"
#include "plugins/dec_mddi/MddiDecoder.h"
#include "plugins/dec_mddi/MddiLabels.h"
#include "plugins/dec_mddi/MddiSettings.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <cstdio>

namespace {

int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    return Mddi::LabelOf(cfg, value, text, size);
}

// "STB", then the data lanes with the wire they are probed on ('p' or 'n').
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const kNames[] = {"STB", "D0", "D1", "D2", "D3"};
    if (index < 0 || index > 4 || !text || size <= 0)
        return false;
    if (index == 0)
        std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[0], kNames[0]);
    else
        std::snprintf(text, size_t(size), "%d %s%c", cfg->iChannelMap[index], kNames[index],
                      Mddi::D0Inverted(cfg) ? 'n' : 'p');
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 2;
    d.secondary = -1;
    d.name = "MDDI";
    d.columnTitles = &Mddi::ColumnTitles;
    d.wholeColumnTitles = true;
    d.columnWidths = &Mddi::ColumnWidths;
    d.writeDefaults = &Mddi::WriteDefaults;
    d.configDialog = &RunConfigDialog<JxMDDI_Dlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kMddiPlugin = describe();

} // namespace

// None of the optional exports: the core ones alone.
JX_PLUGIN_CORE_EXPORTS(kMddiPlugin, Mddi::MddiDecoder)
