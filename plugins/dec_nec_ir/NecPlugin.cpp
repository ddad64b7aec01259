// The NEC infrared decoder plug-in: its descriptor, its labels, and the exports made from them.
#include "plugins/dec_nec_ir/JxNECAnalysis.h"
#include "plugins/dec_nec_ir/NECDlg.h"
#include "plugins/dec_nec_ir/NecSettings.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

namespace {

// A mismatching inverted field is labelled in red.
constexpr uint32_t kMismatchText = 225;

// Turns a record code into its label text and colours. Unknown and idle are settled first; the
// other kinds go through named, or through valued when they carry a field value.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    using A = JxNECAnalysis;
    const uint32_t code = uint32_t(value);
    cfg->dwLabelStyle = 0;
    if (code & A::kUnknown) {
        SetPaletteLabel(cfg, 0, 0);
        return PutLabel(text, size, "Unknown");
    }
    if (code & A::kIdle) {
        PutLabel(text, size, "Idle");
        // Idle answers 0 although its text has been written, unlike the other kinds, which return
        // what PutLabel gives.
        return 0;
    }
    auto named = [&](Nec::Colour colour, const std::string &label) {
        SetPaletteLabel(cfg, Nec::ColourIndex(cfg, colour));
        // Done after SetPaletteLabel, so that a text colour set there cannot replace the red.
        if (code & A::kMismatch)
            cfg->dwLabelTextColor = kMismatchText;
        return PutLabel(text, size, label);
    };
    auto valued = [&](Nec::Colour colour, const char *prefix) {
        // A record does not say how wide its field is, so the width comes from the current
        // settings.
        const int bits = Nec::FieldBits(cfg);
        char formatted[80];
        // The mask strips the flag bits: in 8-bit mode 0x204000FA is formatted as 0xFA.
        FormatValueDefault(cfg->dwFlags, code & (bits == 16 ? 0xFFFF : 0xFF), cfg->dwRadix, bits, formatted,
                           sizeof formatted);
        return named(colour, std::string(prefix) + formatted);
    };
    // A code has one kind flag, and kMismatch only ever joins an inverted field, so these tests
    // can stand in any order.
    if (code & A::kLeader)
        return named(Nec::kLeader, "Leader");
    if (code & A::kRepeat)
        return named(Nec::kRepeat, "Repeat");
    if (code & A::kStop)
        return named(Nec::kStop, "Stop");
    if (code & A::kAddress)
        return valued(Nec::kAddress, "Address:");
    if (code & A::kInvAddress)
        return valued(Nec::kInvAddress, "/Address:");
    if (code & A::kCommand)
        return valued(Nec::kCommand, "Command:");
    if (code & A::kInvCommand)
        return valued(Nec::kInvCommand, "/Command:");
    // A code of no kind this decoder makes: an empty label.
    cfg->dwLabelStyle = 24;
    return PutLabel(text, size, "");
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    return NamedInputChannelName(cfg, index, "NEC IR", text, size);
}

PluginDescriptor describe()
{
    // One input and the NEC settings helpers. The column titles, widths and defaults are passed as
    // functions, so they are worked out when called rather than here.
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    d.inputs = 1;
    d.secondary = -1;
    d.name = "NEC IR";
    d.columnTitles = &Nec::ColumnTitles;
    d.columnWidths = &Nec::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Nec::WriteDefaults;
    d.configDialog = &RunConfigDialog<NECDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Filled in by describe() during static initialisation, when the plug-in is loaded.
PluginDescriptor kNecPlugin = describe();

} // namespace

// Ties the descriptor to the decoder class that does the work.
JX_DECODER_PLUGIN(kNecPlugin, JxNECAnalysis, STREAMS)
