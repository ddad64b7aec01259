// The HDMI CEC decoder plug-in: its descriptor and the exports made from it.
#include "plugins/dec_cec/CECDlg.h"
#include "plugins/dec_cec/CecLabels.h"
#include "plugins/dec_cec/CecSettings.h"
#include "plugins/dec_cec/JxCEC_Analysis.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

namespace {

// The host's value is first resolved to a record code; when that fails, NoLabel answers and
// LabelOf is not called.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    return Cec::LabelOf(cfg, label.code, text, size);
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // 256 bounds the index into iChannelMap. A refused call returns before anything is written to
    // the text.
    if (!text || size <= 0 || index < 0 || index >= 256)
        return false;
    const std::string name = InputChannelLabel(cfg, cfg->iChannelMap[index]) + " Data";
    CopyText(text, size_t(size), name.c_str());
    return true;
}

// Gathers the constants and callbacks that tie the settings, the dialog and the labels to the
// host's exports.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 1;
    d.secondary = -1;
    d.name = "HDMI-CEC";
    d.displayName = "CEC";
    d.columnTitles = &Cec::ColumnTitles;
    d.columnWidths = &Cec::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Cec::WriteDefaults;
    d.configDialog = &RunConfigDialog<CECDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Initialised while the module loads, so describe() should keep to constants and function
// addresses: objects of other source files may not be constructed yet.
PluginDescriptor kCecPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kCecPlugin, JxCEC_Analysis, DISPLAY_NAME, STREAMS)
