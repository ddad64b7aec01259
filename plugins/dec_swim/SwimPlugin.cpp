// The SWIM decoder plug-in: its descriptor, its labels, and the exports made from them.
#include "plugins/dec_swim/JxSWIMDlg.h"
#include "plugins/dec_swim/SwimSettings.h"
#include "plugins/dec_swim/VoSWIM.h"

#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>

namespace {

// Eight entries, because the lookup masks the command value with 7.
const char *const kCommandNames[8] = {"SRST", "ROTF", "WOTF", "Reserved", "Reserved", "Reserved", "Reserved",
                                      "Reserved"};

// Turns one decoded code into label text and colour. The top byte of the code tells the kind of
// byte, bits 20 to 23 which part of it (header, value, parity, acknowledge), and the low byte
// holds the value. Each branch fills out and picks a colour; a colour still at -1 at the end means
// that nothing matched.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    const uint32_t code = label.code;
    using namespace Swim;
    // Tested on the whole code before it is split into kind and field.
    if (code == VoSWIM::kMark) {
        cfg->dwLabelStyle = 0;
        PutLabel(text, size, "IDLE");
        return 0;
    }
    const uint32_t kind = code & 0xFF000000u, field = code & 0x00F00000u;
    char out[64] = "";
    int colour = -1;
    // With kind and field both zero, the code stands for a reset pulse. The 2 and 1.5 kHz pulses
    // share one colour, the 1 and 0.75 kHz pulses the other.
    if (kind == 0 && field == 0) {
        switch (code) {
        case VoSWIM::kPulse2k: std::snprintf(out, sizeof out, "2KHz"); colour = ColourIndex(cfg, kPulse2kColour); break;
        case VoSWIM::kPulse1k5: std::snprintf(out, sizeof out, "1.5KHz"); colour = ColourIndex(cfg, kPulse2kColour); break;
        case VoSWIM::kPulse1k: std::snprintf(out, sizeof out, "1KHz"); colour = ColourIndex(cfg, kPulse1kColour); break;
        case VoSWIM::kPulse0k75: std::snprintf(out, sizeof out, "0.75KHz"); colour = ColourIndex(cfg, kPulse1kColour); break;
        default: break;
        }
    } else if (field == VoSWIM::kHeaderField) {
        // Any kind other than command, length and data is labelled as an address.
        const char *name = kind == VoSWIM::kCommand ? "CMD"
                           : kind == VoSWIM::kLength ? "Length"
                           : kind == VoSWIM::kDataByte ? "Data"
                                                       : "Address";
        std::snprintf(out, sizeof out, "%s", name);
        colour = ColourIndex(cfg, kHeaderColour);
    } else if (field == VoSWIM::kValueField) {
        const unsigned v = code & 0xFF;
        // A command value of 1 gives "ROTF(1)", a length of 16 gives "16(10)", decimal first and
        // then hex.
        if (kind == VoSWIM::kCommand)
            std::snprintf(out, sizeof out, "%s(%01X)", kCommandNames[v & 7], v & 7);
        else if (kind == VoSWIM::kLength)
            std::snprintf(out, sizeof out, "%u(%02X)", v, v);
        else
            std::snprintf(out, sizeof out, "%02X", v);
        colour = ColourIndex(cfg, kind == VoSWIM::kDataByte ? kDataColour : kCommandColour);
    } else if (field == VoSWIM::kParityField) {
        // Bit 0 is the parity bit shown. Bit 1 selects the fixed colour 11; when it is clear, the
        // label takes the configured parity error colour.
        std::snprintf(out, sizeof out, "Parity(%u)", code & 1);
        colour = code & 2 ? 11 : ColourIndex(cfg, kParityColour);
    } else if (field == VoSWIM::kAckField) {
        // Any nonzero low byte counts as ACK; only NACK uses a configurable colour.
        const bool ack = code & 0xFF;
        std::snprintf(out, sizeof out, "%s", ack ? "ACK(1)" : "NACK(0)");
        colour = ack ? 11 : ColourIndex(cfg, kNackColour);
    }
    if (colour < 0) {
        // Nothing this decoder writes: the text stays as passed.
        SetPaletteLabel(cfg, 0, 24);
        return 1;
    }
    SetPaletteLabel(cfg, colour, 24);
    return PutLabel(text, size, out);
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const names[2] = {"Swim", "Rst"};
    return FormatChannelName(cfg->iChannelMap, names, 2, index, text, size);
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 2;
    d.secondary = 2;
    d.name = "SWIM";
    d.displayName = "SWIM";
    d.quickSetChannels = 2;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 50000000;
    d.columnTitles = &Swim::ColumnTitles;
    d.columnWidths = &Swim::ColumnWidths;
    // The initial widths come from the same function the host calls later, here without a
    // configuration, so ColumnWidths() has to accept a null pointer.
    d.widths.Assign(Swim::ColumnWidths(nullptr));
    d.writeDefaults = &Swim::WriteDefaults;
    d.configDialog = &RunConfigDialog<JxSWIMDlg>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Built once during static initialisation and handed to the export macro below.
PluginDescriptor kSwimPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kSwimPlugin, VoSWIM, DISPLAY_NAME, QUICK_SET, STREAMS)
