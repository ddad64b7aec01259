// The RC-5 infrared decoder plug-in: its descriptor, its labels, and the exports made from them.
#include "plugins/dec_rc5/JxRC5Analysis.h"
#include "plugins/dec_rc5/Rc5Dlg.h"
#include "plugins/dec_rc5/Rc5Settings.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

namespace {

// The extended command's seventh bit is in the command record itself (the complement of its
// frame's S2), so a label never depends on which labels were asked for before it.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    using A = JxRC5Analysis;
    const uint32_t code = uint32_t(value);
    cfg->dwLabelStyle = 0;
    if (code & A::kUnknown) {
        SetPaletteLabel(cfg, 0, 0);
        return PutLabel(text, size, "Unknown");
    }
    if (code & A::kIdle) {
        PutLabel(text, size, "Idle");
        return 0;
    }
    const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
    auto formatted = [&](uint32_t v, int bits) {
        char t[80];
        FormatValueDefault(cfg->dwFlags, v, radix, bits, t, sizeof t);
        return std::string(t);
    };
    auto label = [&](Rc5::Colour colour, const std::string &t) {
        SetPaletteLabel(cfg, Rc5::ColourIndex(cfg, colour));
        return PutLabel(text, size, t);
    };
    if (code & A::kS1)
        return label(Rc5::kS1, "S1");
    if (code & A::kS2)
        return label(Rc5::kS2, "S2");
    if (code & A::kToggle)
        return code & 1 ? label(Rc5::kToggle1, "T1") : label(Rc5::kToggle0, "T0");
    if (code & A::kAddress)
        return label(Rc5::kAddress, "Address:" + formatted(code & 0x1F, 5));
    if (code & A::kCommand) {
        std::string t = "Command:" + formatted(code & 0x3F, 6);
        if (Rc5::Extended(cfg))
            t += " (Ext:" + formatted(code & 0x7F, 7) + ")";
        return label(Rc5::kCommand, t);
    }
    // A code of no kind this decoder makes: an empty label.
    SetPaletteLabel(cfg, 0);
    return PutLabel(text, size, "");
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    return NamedInputChannelName(cfg, index, "RC-5", text, size);
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 1;
    d.secondary = -1;
    d.name = "RC-5";
    d.columnTitles = &Rc5::ColumnTitles;
    d.columnWidths = &Rc5::ColumnWidths;
    const _PLUGINCFG plain{};
    d.widths.Assign(Rc5::ColumnWidths(&plain));
    d.writeDefaults = &Rc5::WriteDefaults;
    d.configDialog = &RunConfigDialog<CJxPhilipRC5Dlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kRc5Plugin = describe();

} // namespace

JX_DECODER_PLUGIN(kRc5Plugin, JxRC5Analysis, STREAMS)
