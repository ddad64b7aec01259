/*
 * Turns a stored record code into the text and palette colour of its label, and supplies the
 * address, acknowledge and opcode names that the report prints too. LabelOf switches on the code's
 * top byte, takes the payload from the low bits, and reads colours and radix from the settings at
 * call time. Whether headers and opcodes appear as names depends on one shared flag, which
 * JxCEC_Analysis::RunDecode sets before it decodes, so labels keep that decode's format even after
 * the setting changes.
 */
#include "plugins/dec_cec/CecLabels.h"

#include "plugins/dec_cec/CecSettings.h"
#include "plugins/dec_cec/JxCEC_Analysis.h"

#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <atomic>
#include <cstdio>

namespace Cec {

namespace {

const char *const kAddresses[16] = {"TV (0)",       "Recording Device 1 (1)", "Recording Device 2 (2)",
                                    "STB1 (3)",     "DVD1 (4)",               "Audio System (5)",
                                    "STB2 (6)",     "STB3 (7)",               "DVD2 (8)",
                                    "Recording Device 3 (9)", "Reserved (10)", "Reserved (11)",
                                    "Reserved (12)", "Reserved (13)",          "Free Use (14)",
                                    "Broadcast (15)"};
const char *const kAcks[3] = {"ACK OK", "NOT ACK", "UNKNOW ACK"};

struct Opcode {
    uint8_t value;
    const char *name;
};
const Opcode kOpcodes[] = {
    {0x04, "Image View On"},
    {0x05, "Tuner Step Increment"},
    {0x06, "Tuner Step Decrement"},
    {0x07, "Tuner Device Status"},
    {0x08, "Give Tuner Device Status"},
    {0x09, "Record On"},
    {0x0A, "Record Status"},
    {0x0B, "Record Off"},
    {0x0D, "Text View On"},
    {0x0F, "Record TV Screen"},
    {0x1A, "Give Deck Status"},
    {0x1B, "Deck Status"},
    {0x32, "Set Menu Language"},
    {0x36, "Standby"},
    {0x41, "Play"},
    {0x42, "Deck Control"},
    {0x44, "User Control Pressed"},
    {0x45, "User Control Released"},
    {0x46, "Give OSD Name"},
    {0x47, "Set OSD Name"},
    {0x64, "Set OSD String"},
    {0x80, "Routing Change"},
    {0x81, "Routing Information"},
    {0x82, "Active Source"},
    {0x83, "Give Physical Address"},
    {0x84, "Report Physical Address"},
    {0x85, "Request Active Source"},
    {0x86, "Set Stream Path"},
    {0x87, "Device Vendor ID"},
    {0x89, "Vendor Command"},
    {0x8A, "Vendor Remote Button Down"},
    {0x8B, "Vendor Remote Button Up"},
    {0x8C, "Give Device Vendor ID"},
    {0x8D, "Menu Request"},
    {0x8E, "Menu Status"},
    {0x8F, "Give Device Power Status"},
    {0x90, "Report Power Status"},
    {0x91, "Get Menu Language"},
    {0x93, "Select Digital Service"},
};

// The flag is read and written on its own and guards no other data, so relaxed ordering is enough.
std::atomic<bool> g_advanced{false};

std::string byteText(const _PLUGINCFG *cfg, uint32_t byte)
{
    char text[64];
    // An ASCII radix is replaced by hex, so a byte without a printable form still shows as a
    // number.
    const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
    FormatValueDefault(cfg->dwFlags, byte, radix, 8, text, sizeof text);
    return text;
}

} // namespace

const char *AddressName(uint32_t address)
{
    // The mask keeps the index inside the 16 entries: 0x14 reads entry 4.
    return kAddresses[address & 0xF];
}

const char *AckName(uint32_t value)
{
    return value < 3 ? kAcks[value] : "";
}

const char *OpcodeName(uint32_t opcode)
{
    // A linear scan, so the table's order does not matter. Callers must test for nullptr before
    // making a string of the result; LabelOf and the report fall back to UndefinedOpcode.
    for (const Opcode &o : kOpcodes)
        if (o.value == opcode)
            return o.name;
    return nullptr;
}

std::string UndefinedOpcode(uint32_t opcode)
{
    char text[64];
    // Zero-padded to 20 digits: 0xA0 prints as eighteen zeros and A0, 39 characters in all, well
    // within the buffer.
    std::snprintf(text, sizeof text, "Undefined OPCode (%020X)", opcode);
    return text;
}

std::string HeaderNames(uint32_t header)
{
    // 0x40 gives "DVD1 (4) -> TV (0)".
    return std::string(AddressName((header >> 4) & 0xF)) + " -> " + AddressName(header & 0xF);
}

void RememberLabelFormat(bool advanced)
{
    g_advanced.store(advanced, std::memory_order_relaxed);
}

bool LabelFormatAdvanced()
{
    return g_advanced.load(std::memory_order_relaxed);
}

int32_t LabelOf(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
    std::string label;
    int colour = 0;
    // The shift drops the payload, so header code 0x40000140 compares as 0x40.
    switch (code >> 24) {
    case kAck >> 24:
        label = AckName(code & 3);
        // A nonzero acknowledge value takes palette entry 14 in place of the configured ACK
        // colour.
        colour = (code & 3) != 0 ? 14 : ColourIndex(cfg, kAckColour);
        break;
    case kEom >> 24:
        label = "EOM = " + std::to_string(code & 1);
        colour = ColourIndex(cfg, kEomColour);
        break;
    case kByte >> 24: {
        const uint32_t byte = code & 0xFF;
        const bool advanced = LabelFormatAdvanced();
        // The header bit is tested before the opcode bit. An opcode block is named only while the
        // remembered format is "Advanced"; otherwise it falls through to the "Data" text and
        // colour.
        if ((code & kHeaderBlock) && !advanced) {
            label = "Header : " + byteText(cfg, byte);
            colour = ColourIndex(cfg, kHeaderColour);
        } else if (code & kHeaderBlock) {
            label = HeaderNames(byte);
            colour = ColourIndex(cfg, kHeaderColour);
        } else if (advanced && (code & kOpcodeBlock)) {
            const char *name = OpcodeName(byte);
            label = name ? name : UndefinedOpcode(byte);
            colour = ColourIndex(cfg, kOpcodeColour);
        } else {
            label = "Data : " + byteText(cfg, byte);
            colour = ColourIndex(cfg, kDataColour);
        }
        break;
    }
    case kStart >> 24:
        label = "Start";
        colour = ColourIndex(cfg, kStartColour);
        break;
    case kBroken >> 24:
        label = "UNKNOWN";
        colour = 15;
        break;
    case kIdle >> 24:
        label = "IDLE";
        colour = 15;
        break;
    // The end record 0xFFFFFFFF shifts to 0xFF, matches no kind and leaves the label empty.
    default:
        colour = 0;
        break;
    }
    SetPaletteLabel(cfg, colour);
    // Bit 27 is set in the idle and end codes: their text is still written, but the result is 0.
    if (code & 0x08000000u) {
        PutLabel(text, size, label);
        return 0;
    }
    return PutLabel(text, size, label);
}

} // namespace Cec
