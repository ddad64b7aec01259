// The LED controller plug-in: its descriptor and the exports made from it, the outside host's
// entries included.
#include "plugins/dec_ledctrl/LED_CtrlDlg.h"
#include "plugins/dec_ledctrl/LedCtrlLabels.h"
#include "plugins/dec_ledctrl/LedCtrlSettings.h"
#include "plugins/dec_ledctrl/VoLED_Ctrl.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"

#include <cstdio>

namespace {

bool ledChannelName(const _PLUGINCFG *cfg, int32_t, char *text, int32_t size)
{
    if (!text || size <= 0)
        return false;
    std::snprintf(text, size_t(size), "%d %s", cfg->iChannelMap[0], "DATA");
    return true;
}

PluginDescriptor describeLedCtrl()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 1;
    d.secondary = 1;
    d.name = "LED_CTRL";
    d.displayName = "LED_CTRL";
    d.columnTitles = &LedCtrl::ColumnTitles;
    d.columnWidths = &LedCtrl::ColumnWidths;
    // Zero until the first decode that gave records.
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &LedCtrl::WriteDefaults;
    d.configDialog = &RunConfigDialog<LED_CtrlDlg>;
    d.dataConv = &LedCtrl::DataConv;
    d.channelName = &ledChannelName;
    return d;
}

PluginDescriptor kLedCtrlPlugin = describeLedCtrl();

} // namespace

JX_DECODER_PLUGIN(kLedCtrlPlugin, VoLED_Ctrl, DISPLAY_NAME, STREAMS)
