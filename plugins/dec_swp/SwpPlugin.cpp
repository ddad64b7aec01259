// The SWP decoder plug-in: its descriptor, its labels, and the exports made from them.
#include "plugins/dec_swp/SwpDlg.h"
#include "plugins/dec_swp/SwpSettings.h"
#include "plugins/dec_swp/VoSWP.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <string>

namespace {

// Turns one stored code into its label text and palette colour. The top byte of the code tells
// data and CRC bytes apart, while markers, starts and ends of frame are compared as whole codes. A
// code that fits no case gets an empty text and colour 0.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    const uint32_t code = label.code;
    using namespace Swp;
    // Formats the low 8 bits in the radix chosen in the configuration; the byte number that decode
    // puts in bits 8 to 15 stays out of the label.
    auto byte = [&] {
        char t[64];
        FormatValueDefault(cfg->dwFlags, code & 0xFF, cfg->dwRadix, 8, t, sizeof t);
        return std::string(t);
    };
    const uint32_t kind = code & 0xFF000000u;
    if (code == VoSWP::kMarker) {
        SetPaletteLabel(cfg, 0, 0);
        return PutLabel(text, size, "unknown");
    }
    std::string out;
    int colour = 0;
    if (kind == VoSWP::kS1Byte || kind == VoSWP::kS2Byte) {
        out = "Data: " + byte();
        colour = ColourIndex(cfg, kPayloadColour);
    } else if (code == VoSWP::kS1Sof || code == VoSWP::kS2Sof || code == VoSWP::kEof) {
        out = code == VoSWP::kS1Sof ? "S1_SOF" : code == VoSWP::kS2Sof ? "S2_SOF" : "EOF";
        colour = ColourIndex(cfg, kSofColour);
    } else if (kind == VoSWP::kCrcByte) {
        // A failed CRC takes the fixed colour 14, whatever colour the user picked for the CRC; the
        // LLC report uses the same index for it.
        const bool failed = code & VoSWP::kCrcError;
        out = (failed ? "CRC16_Err: " : "CRC16: ") + byte();
        colour = failed ? 14 : ColourIndex(cfg, kCrcColour);
    }
    SetPaletteLabel(cfg, colour, 24);
    return PutLabel(text, size, out);
}

// Names a channel by its place in iChannelMap, where entry 0 is S1 and entry 1 is S2.
bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const names[2] = {"S1", "S2"};
    return FormatChannelName(cfg->iChannelMap, names, 2, index, text, size);
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting;
    // Matches the two iChannelMap entries, S1 and S2, that the dialog stores and RunDecode reads.
    d.inputs = 2;
    d.secondary = -1;
    d.name = "SWP";
    d.columnTitles = &Swp::ColumnTitles;
    d.columnWidths = &Swp::ColumnWidths;
    d.widthsUpdate = ColumnWidthsUpdate::kWhenRecords;
    d.writeDefaults = &Swp::WriteDefaults;
    d.configDialog = &RunConfigDialog<SwpDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

PluginDescriptor kSwpPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kSwpPlugin, VoSWP, STREAMS)
