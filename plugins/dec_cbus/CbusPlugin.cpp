// The MHL CBUS decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_cbus/CBUSDlg.h"
#include "plugins/dec_cbus/CbusLabels.h"
#include "plugins/dec_cbus/CbusSettings.h"
#include "plugins/dec_cbus/VoCBUS.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"

namespace {

// LabelCodeOf first turns the host's value into a record code. A value with no valid code ends in
// NoLabel, so LabelOf never sees one; Idle is a valid code that LabelOf leaves without a label.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    return Cbus::LabelOf(cfg, label.code, text, size);
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    return NamedInputChannelName(cfg, index, "MHL-CBUS", text, size);
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    // WriteDefaults also sets one input and maps it to channel 0, so the two have to change
    // together.
    d.inputs = 1;
    d.secondary = -1;
    d.name = "MHL-CBUS";
    d.columnTitles = &Cbus::ColumnTitles;
    d.columnWidths = &Cbus::ColumnWidths;
    // Zeros until a decode has given records.
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Cbus::WriteDefaults;
    d.configDialog = &RunConfigDialog<CBUSDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Filled once by describe() as the module's static objects are set up; the export macro below
// takes it by name.
PluginDescriptor kCbusPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kCbusPlugin, VoCBUS, STREAMS)
