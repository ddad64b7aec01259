// The DDC/EDID decoder plug-in: its descriptor, its labels, and the exports made from them
// (with the outside host's stream entries).
#include "plugins/dec_edid/EdidSettings.h"
#include "plugins/dec_edid/HDMI_EDID_DLG.h"
#include "plugins/dec_edid/HdmiEdidDecoder.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/export/ConfigDialogShell.h"
#include "plugins/framework/export/DecoderPluginExports.h"
#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

namespace {

// Words the byte after a special first byte, chosen by the kind in bits 8-11. After a general
// call, 6 and 4 have fixed meanings and an odd byte carries a hardware address in its upper seven
// bits: 0x15 gives A.
std::string secondByte(uint32_t value)
{
    const uint32_t b = value & 0xFF;
    char t[96];
    switch ((value >> 8) & 0xF) {
    case 0:
        if (b == 6)
            return "Reset and write programmable part of slave address by hardware.";
        if (b == 4)
            return "Write programmable part of slave address by hardware.";
        if (b & 1) {
            std::snprintf(t, sizeof t, "Hardware general call: Addr = %X", unsigned(b >> 1));
            return t;
        }
        return "Reserved";
    case 1: return "Start Byte";
    case 2: return "CBus Address";
    case 3: return "HS Mode";
    case 4: std::snprintf(t, sizeof t, "Address %03X", unsigned(b)); return t;
    default: return "First Byte Format Error!";
    }
}

// Makes the label for one decoded element. The value leads to a list whose first entry is the
// number of codes, followed by the kind, a zero and the element's value. Colours come from the
// host's block at each call, so a changed setting shows without a new decode.
int32_t dataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    cfg->dwLabelStyle = 0;
    // Only the host's record form carries a whole element.
    if (!(cfg->dwFlags & kCfgRecordList))
        return NoLabel(text, size);
    const uint32_t *list = RecordListOf<uint32_t>(cfg, value);
    // The count is checked before any code is read, so an empty or oversized list gets no label.
    if (!list || list[0] < 1 || list[0] > kMaxListedCodes)
        return NoLabel(text, size);
    const uint32_t count = list[0];
    const uint32_t kind = list[1];
    // A group that is not three codes long has no value to show. The closing idle code stands
    // alone and is still named.
    if (count != 3) {
        if (kind == HdmiEdidDecoder::kIdle)
            PutLabel(text, size, "Idle");
        else
            NoLabel(text, size);
        return 0;
    }
    // Readable only because the count is known to be 3.
    const uint32_t v = list[3];
    auto drawn = [&](Ddc::Colour colour, const std::string &t) {
        SetPaletteLabel(cfg, Ddc::ColourIndex(cfg, colour));
        return PutLabel(text, size, t);
    };
    char t[64];
    const bool eightBit = (Ddc::Options(cfg) & Ddc::kEightBit) != 0;
    switch (kind) {
    case 0: return drawn(Ddc::kStart, "S");
    case 1: return drawn(Ddc::kStop, "Stop");
    case 2:
        // In 8-bit mode the address byte holds the direction in bit 0, so 0xA1 shows as "Rd:A1".
        // In 7-bit mode the value is already shifted, and the direction has an element and label
        // of its own.
        if (eightBit)
            std::snprintf(t, sizeof t, "%s:%02X", (v & 1) ? "Rd" : "Wr", unsigned(v & 0xFF));
        else
            std::snprintf(t, sizeof t, "Addr:%02X", unsigned(v & 0xFF));
        return drawn(Ddc::kAddress, t);
    case 3: {
        static const char *const names[5] = {"General Call", "Start Byte", "CBUS Address", "HS Mode", "Address 10Bits"};
        // The bound keeps a kind above 4 from reading past the five names.
        return drawn(Ddc::kAddress, v < 5 ? names[v] : "First Byte Format Error!");
    }
    case 4:
        // When the host wants only the value, the byte is formatted in its radix without the kind
        // in bits 8-11, instead of the long sentence.
        if (cfg->dwFlags & kCfgValueOnly) {
            FormatValueDefault(cfg->dwFlags, v & 0xFF, cfg->dwRadix, 8, t, sizeof t);
            return drawn(Ddc::kAddress, t);
        }
        return drawn(Ddc::kAddress, secondByte(v));
    case 5: return drawn(Ddc::kReadWrite, (v & 1) ? "Rd" : "Wr");
    case 6: return v == 0 ? drawn(Ddc::kAck, "A") : drawn(Ddc::kNack, "NA");
    case 7: std::snprintf(t, sizeof t, "%02X", unsigned(v & 0xFF)); return drawn(Ddc::kData, t);
    case 9: return drawn(Ddc::kAddress, "CBUS Data Bits");
    case 10: PutLabel(text, size, "Idle"); return 0;
    default:
        // Kinds 0 to 7, 9 and 10 have their own cases, so what gets past this test is 8, the
        // repeated start, drawn in the start colour.
        if (kind > 10) {
            SetPaletteLabel(cfg, 15);
            return PutLabel(text, size, "Unknown");
        }
        return drawn(Ddc::kStart, "Sr");
    }
}

bool channelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    // Tested before anything is written: even the empty text for an unknown index needs room for
    // one character.
    if (size <= 0)
        return true;
    if (index != 0 && index != 1) {
        text[0] = 0;
        return true;
    }
    std::snprintf(text, size_t(size), "%s %s", InputChannelLabel(cfg, cfg->iChannelMap[index]).c_str(), index == 0 ? "SCL" : "SDA");
    return true;
}

PluginDescriptor describe()
{
    PluginDescriptor d;
    d.flags = kPluginFlagsReporting | kPluginFlagBit6;
    d.inputs = 6;
    d.secondary = -1;
    d.name = "DDC(EDID)";
    d.displayName = "DDC(EDID)";
    d.quickSetChannels = 2;
    d.quickSetThreshold = 1600;
    d.quickSetSampleRate = 10000000;
    d.columnTitles = &Ddc::ColumnTitles;
    d.wholeColumnTitles = true;
    d.clockTitle = "clock";
    d.columnWidths = &Ddc::ColumnWidths;
    // The widths are wanted before a host has passed a block, so a zero-filled one is used to ask
    // for them.
    const _PLUGINCFG plain{};
    d.widths.Assign(Ddc::ColumnWidths(&plain));
    d.writeDefaults = &Ddc::WriteDefaults;
    d.configDialog = &RunConfigDialog<HDMI_EDID_DLG>;
    d.dataConv = &dataConv;
    d.channelName = &channelName;
    return d;
}

// Initialised when the module is loaded, so describe must not depend on anything a host sets up
// later.
PluginDescriptor kEdidPlugin = describe();

} // namespace

JX_DECODER_PLUGIN(kEdidPlugin, HdmiEdidDecoder, QUICK_SET, STREAMS)
