// The USB 1.1 decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_usb/UsbDecoder.h"
#include "plugins/dec_usb/UsbDlg.h"
#include "plugins/dec_usb/UsbLabels.h"
#include "plugins/dec_usb/UsbModule.h"
#include "plugins/dec_usb/UsbSettings.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>

using namespace Usb;

namespace {

// Joins the assigned channel number and the line's name: input 0 on channel 3 gives "3 D+". An
// index outside the inputs goes to NoLabel and returns false, which also keeps iChannelMap from
// being read out of range.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    if (index < 0 || index >= kInputs) {
        NoLabel(text, size);
        return false;
    }
    char t[64];
    std::snprintf(t, sizeof t, "%d %s", cfg->iChannelMap[index], index == 0 ? "D+" : "D-");
    PutLabel(text, size, t);
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 2;
    d.secondary = 64;
    d.name = "USB1.1";
    d.columnTitles = &ColumnTitles;
    d.columnWidths = &ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.widths = ColumnWidthList{60, 110, 160, 70, 75, 50, 175, 100, 60, 130, 290,
                               40, 40, 40, 40, 40, 40, 40, 130, 200, 40, 40};
    d.writeDefaults = &WriteDefaults;
    d.configDialog = &RunConfigDialog<CUsbDlg>;
    d.dataConv = &UsbDataConv;
    d.channelName = &channelName;
    return d;
}

// Filled during static initialisation, so other static initialisers must not rely on it. It is not
// const because UsbPlugin hands out a writable reference.
PluginDescriptor kUsbPlugin = describe();

} // namespace

PluginDescriptor &UsbPlugin()
{
    return kUsbPlugin;
}

// Lets DsoAnalysis run this plug-in's decoder on its own settings block, with the same descriptor
// the macro below is given.
int32_t UsbAnalysis(_PLUGINCFG *cfg)
{
    return RunAnalysis(kUsbPlugin, *PluginObject<CVoUsb>(), cfg);
}

JX_DECODER_PLUGIN(kUsbPlugin, CVoUsb, STREAMS)
