// The ISELED digital RGB LED plug-in: its descriptor, its labels, and the exports made from them.
#include "plugins/dec_digitalled/DigitalLEDDlg.h"
#include "plugins/dec_digitalled/DigitalLedSettings.h"
#include "plugins/dec_digitalled/VoDigitalLED.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>

namespace {

// The colour is looked up in the settings on each call, so a label follows the user's choice
// without a new decode.
int32_t labelled(_PLUGINCFG *cfg, int colour, char *text, int32_t size, const char *label)
{
    SetPaletteLabel(cfg, DigitalLed::ColourIndex(cfg, colour));
    return PutLabel(text, size, label);
}

// Turns one record into its label. The kind sits in bits 24 to 27 and the value below it, except
// for the 30-bit data, which needs those bits for itself.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    cfg->dwLabelStyle = 24;
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    const uint32_t code = label.code;
    char s[32];
    using namespace DigitalLed;
    // This test must come before the switch, since the data reaches into the kind bits: data of
    // 08000000 would otherwise be labelled as D15.
    if (code & VoDigitalLED::kData30) {
        std::snprintf(s, sizeof s, "D30: %08X", code & 0x3FFFFFFF);
        return labelled(cfg, kData, text, size, s);
    }
    // The value without its kind: a code ending in B000012 is labelled "Addr: 0012".
    const uint32_t v = code & 0xFFFFFF;
    switch ((code >> 24) & 0xF) {
    case 0x7: return labelled(cfg, kEoc, text, size, "EOC");
    case 0x8: std::snprintf(s, sizeof s, "D15: %04X", v); return labelled(cfg, kData, text, size, s);
    case 0x9: std::snprintf(s, sizeof s, "CRC5: %02X", v); return labelled(cfg, kCrc, text, size, s);
    case 0xA: std::snprintf(s, sizeof s, "CRC10: %03X", v); return labelled(cfg, kCrc, text, size, s);
    case 0xB: std::snprintf(s, sizeof s, "Addr: %04X", v); return labelled(cfg, kAddress, text, size, s);
    case 0xC: std::snprintf(s, sizeof s, "Instr: %02X", v); return labelled(cfg, kInstruction, text, size, s);
    case 0xD: return labelled(cfg, kFreqSync, text, size, "Freq");
    case 0xE: return labelled(cfg, kUpstream, text, size, "Upstream");
    case 0xF: return labelled(cfg, kDownstream, text, size, "Downstream");
    default:
        // Separators.
        cfg->dwLabelStyle = 0;
        // The result of PutLabel is dropped here: a separator answers 0 with style 0, while the
        // other kinds pass the result on.
        PutLabel(text, size, "Idle");
        return 0;
    }
}

// Collects what the host asks of the plug-in. The titles, widths and defaults are handed over as
// functions of DigitalLed, so they share the field layout with the dialog and the decoder.
PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 1;
    d.secondary = 1;
    d.name = "Digital LED";
    d.displayName = "ISELED Digital RGB LED";
    d.columnTitles = &DigitalLed::ColumnTitles;
    d.columnWidths = &DigitalLed::ColumnWidths;
    // Zero until the first decode that gave a result.
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &DigitalLed::WriteDefaults;
    d.configDialog = &RunConfigDialog<DigitalLEDDlg>;
    d.dataConv = &dataConv;
    d.channelName = &DataChannelName;
    return d;
}

// Built when the module's static objects are initialised; the exports below refer to this one
// object.
PluginDescriptor kDigitalLedPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kDigitalLedPlugin, VoDigitalLED, DISPLAY_NAME, STREAMS)
