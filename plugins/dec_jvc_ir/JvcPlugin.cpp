// The JVC infrared decoder plug-in: its descriptor, its labels, and the exports made from them.
#include "plugins/dec_jvc_ir/JvcDlg.h"
#include "plugins/dec_jvc_ir/JvcSettings.h"
#include "plugins/dec_jvc_ir/VoJVC.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>

namespace {

// A counted list is labelled by its last code.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    cfg->dwLabelStyle = 24;
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    const uint32_t code = label.code, byte = code & 0xFF;
    char formatted[16];
    std::snprintf(formatted, sizeof formatted, "%u(%02X)", byte, byte);
    switch (code >> 28) {
    case 0xF:
        SetPaletteLabel(cfg, Jvc::ColourIndex(cfg, Jvc::kStart));
        return PutLabel(text, size, "Start");
    case 0x3:
        SetPaletteLabel(cfg, Jvc::ColourIndex(cfg, Jvc::kAddress));
        return PutLabel(text, size, formatted);
    case 0x2:
        SetPaletteLabel(cfg, Jvc::ColourIndex(cfg, Jvc::kCommand));
        return PutLabel(text, size, formatted);
    case 0x6:
        SetPaletteLabel(cfg, Jvc::ColourIndex(cfg, Jvc::kStop));
        return PutLabel(text, size, "Stop");
    default:
        // Fillers (and any code this decoder never makes) have no label.
        return NoLabel(text, size);
    }
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 1;
    d.secondary = 1;
    d.name = "JVC IR";
    d.displayName = "JVC IR";
    d.columnTitles = &Jvc::ColumnTitles;
    d.columnWidths = &Jvc::ColumnWidths;
    // Zero until the first decode that gave a result.
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Jvc::WriteDefaults;
    d.configDialog = &RunConfigDialog<JVCDlg>;
    d.dataConv = &dataConv;
    d.channelName = &DataChannelName;
    return d;
}

PluginDescriptor kJvcPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kJvcPlugin, VoJVC, DISPLAY_NAME, STREAMS)
