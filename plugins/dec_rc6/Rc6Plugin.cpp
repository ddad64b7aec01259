// The RC-6 infrared decoder plug-in: its descriptor, its labels, and the exports made from them.
#include "plugins/dec_rc6/JxRC6Analysis.h"
#include "plugins/dec_rc6/Rc6Dlg.h"
#include "plugins/dec_rc6/Rc6Settings.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

namespace {

// Turns one record code into its label. The kind is found by testing the flag bits from the
// highest down, and the value sits in the low bits: 0x01000041 gives "Control:41" in hexadecimal.
// The palette colour has to be set through cfg for each coloured kind.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    using A = JxRC6Analysis;
    const uint32_t code = uint32_t(value);
    cfg->dwLabelStyle = 0;
    if (code & A::kUnknown)
        return PutLabel(text, size, "Unknown"); // the host's colours stay
    if (code & A::kIdle) {
        PutLabel(text, size, "Idle");
        // The text is written, but the result 0 tells the host that there is no label to show for
        // idle.
        return 0;
    }
    const int bits = Rc6::FieldBits(cfg) == 16 ? 16 : 8;
    // ASCII is replaced by hexadecimal for labels; the report passes the host's radix on
    // unchanged.
    const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
    auto formatted = [&](uint32_t v) {
        char t[80];
        // The mask strips the kind bits, which lie at bit 23 and above and so never overlap a
        // 16-bit field.
        FormatValueDefault(cfg->dwFlags, v & (bits == 16 ? 0xFFFF : 0xFF), radix, bits, t, sizeof t);
        return std::string(t);
    };
    auto label = [&](Rc6::Colour colour, const std::string &t) {
        SetPaletteLabel(cfg, Rc6::ColourIndex(cfg, colour));
        return PutLabel(text, size, t);
    };
    if (code & A::kLeader)
        return label(Rc6::kLeader, "Leader");
    if (code & A::kStartBit)
        return label(Rc6::kStart, "Start");
    if (code & A::kMode)
        return label(Rc6::kMode, "Mode:" + std::to_string(code & 7));
    if (code & A::kToggle)
        return label(Rc6::kToggle, "T:" + std::to_string(code & 1));
    if (code & A::kControl)
        return label(Rc6::kControl, "Control:" + formatted(code));
    if (code & A::kInformation)
        return label(Rc6::kInformation, "Information:" + formatted(code));
    // A code without a kind: an empty label in colour 0.
    SetPaletteLabel(cfg, 0);
    return PutLabel(text, size, "");
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    return NamedInputChannelName(cfg, index, "RC-6", text, size);
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 1;
    d.secondary = -1;
    d.name = "RC-6";
    d.columnTitles = &Rc6::ColumnTitles;
    d.columnWidths = &Rc6::ColumnWidths;
    // ColumnWidths ignores its argument, so a zeroed configuration is enough to get the widths
    // here.
    const _PLUGINCFG plain{};
    d.widths.Assign(Rc6::ColumnWidths(&plain));
    d.writeDefaults = &Rc6::WriteDefaults;
    d.configDialog = &RunConfigDialog<RC6Dlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Built by describe() during static initialisation; the exports below are made from this object,
// so it must stay alive as long as the module.
PluginDescriptor kRc6Plugin = describe();

} // namespace

JX_DECODER_PLUGIN(kRc6Plugin, JxRC6Analysis, STREAMS)
