// The PECI vocabulary (command names, completion codes, package-configuration indexes, machine
// check registers), the temperature rule and the waveform labels.
#include "plugins/dec_peci/PeciSettings.h"
#include "plugins/dec_peci/VoPECI.h"

#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace Peci {

// Turns PECI codes and numbers into text. The lookup functions in namespace Peci return constant
// strings, or null for a number they do not know, so a caller must test the result first;
// PeciMsrName builds its text instead. TemperatureFromRaw measures down from m_tjmax, which the
// report code updates, so its result depends on what was read before. LabelText splits one code
// word into kind, value, command and byte index, asks writeLabel or readLabel for a prefix, and
// passes on the finished label and its colour.
const char *CommandName(uint32_t command, bool packetLayout)
{
    switch (command) {
    case 0x01: return "GetTemp(01)";
    case 0x02: return "GetTemp(02)";
    case 0x61: return "RdPCIConfig(61)";
    case 0x62: return "RdPCIConfig(62)";
    case 0xA1: return "RdPkgConfig(A1)";
    case 0xA2: return "RdPkgConfig(A2)";
    case 0xA5: return "WrPkgConfig(A5)";
    case 0xA6: return "WrPkgConfig(A6)";
    case 0xB1: return "RdIAMSR(B1)";
    case 0xB2: return "RdIAMSR(B2)";
    case 0xC1:
    case 0xC2: return packetLayout ? "RdEndPointConfig(C1)" : nullptr;
    case 0xC5: return packetLayout ? "WrEndPointConfig(C5)" : nullptr;
    case 0xE1: return "RdPCIConfigLocal(E1)";
    case 0xE2: return "RdPCIConfigLocal(E2)";
    case 0xE5: return "WrPCIConfigLocal(E5)";
    case 0xE6: return "WrPCIConfigLocal(E6)";
    case 0xF7: return "GetDIB(F7)";
    default: return nullptr;
    }
}

// Null means there is no text for this pair, and the field report then shows an empty status. Two
// groups of commands share the codes except 0x82, which has a text for the second group alone; a
// command outside both, such as 0x61, gets null whatever the code.
const char *PeciCompletionText(uint32_t command, uint32_t code)
{
    const bool first = command == 0xA1 || command == 0xA2 || command == 0xA5 || command == 0xA6;
    const bool second = command == 0xB1 || command == 0xB2 || command == 0xE1 || command == 0xE2 ||
                        command == 0xE5 || command == 0xE6;
    if (!first && !second)
        return nullptr;
    switch (code) {
    case 0x40: return "Command passed, data is vaild.";
    case 0x80:
        return "Response timeout, The processor is not able to generate the required response in a timely fashion. "
               "Retry is appropriate.";
    case 0x81:
        return "Response timeout, The processor is not able to allocate resources for servicing the command at this "
               "time. Retry is appropriate.";
    case 0x82:
        return second ? "The processor hardware resources required to service this command are in a low power state. "
                        "Retry is appropriate."
                      : nullptr;
    case 0x90: return "Unknown/Invalid/Illegal Request";
    case 0x91:
        return "PECI control hardware, firmware or associated logic error. The processor is unable to process the "
               "request.";
    default: return nullptr;
    }
}

// The array position is the index itself, so blank strings must hold the places of indexes without
// a text. The field report prints a blank and the null for 40 and above alike.
const char *PeciPkgConfigName(uint32_t index)
{
    // Index 5's quotation marks are the double-byte characters the texts were written with.
    static const char *const names[40] = {
        "Package Identifier Read", "", "Package Temperature Read", "Accumulated Energy Status Read", "",
        "\xA1\xA7Wake on PECI\xA1\xA8 Mode bit Write / Read", "Efficient Performance Indicator Read", "",
        "Package Power Limit Performance Status Read", "Per Core DTS Temperature Read", "Thermal Margin Read", "",
        "", "", "", "", "Temperature Target Read", "Current Limit Read", "", "",
        "Package Thermal Status Read / Clear", "Thermal Averaging Constant Write / Read", "", "", "",
        "Power Limit for the VCC Power Plane Write / Read", "Package Power Limits For Multiple Turbo Modes",
        "Package Power Limits For Multiple Turbo Modes", "Package Power SKU Read", "Package Power SKU Read",
        "Package Power SKU Unit Read", "Accumulated Run Time Read", "Thermally Constrained Time Read",
        "ACPI P-T Notify Write & Read", "", "", "", "", "", "Caching Agent TOR Read",
    };
    return index < 40 ? names[index] : nullptr;
}

// The text is expected with the high byte in front, so the first digit found becomes bits 15 to
// 12. "0401" gives 0x401, offset 1 from 0x400, hence bank 0 and part 1: "MC0_STATUS". Null or
// empty text leaves address 0, which is "Reserved".
std::string PeciMsrName(const char *text)
{
    // Up to five characters, blanks skipped, other characters ignored; missing digits are 0.
    uint32_t digits[4] = {0, 0, 0, 0};
    int n = 0;
    // Here i counts the characters looked at and n the digits stored. Five characters leave room
    // for one blank between two bytes, as in "04 01", and n < 4 keeps the writes inside digits.
    for (int i = 0; text && text[i] && i < 5 && n < 4; ++i) {
        const char c = text[i];
        if (c == ' ')
            continue;
        if (c >= '0' && c <= '9')
            digits[n++] = uint32_t(c - '0');
        else if (c >= 'A' && c <= 'F')
            digits[n++] = uint32_t(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digits[n++] = uint32_t(c - 'a' + 10);
    }
    const uint32_t address = digits[0] << 12 | digits[1] << 8 | digits[2] << 4 | digits[3];
    char name[32];
    if (address >= 0x280 && address <= 0x28A) {
        std::snprintf(name, sizeof name, "MC%u_CTL2", address - 0x280);
        return name;
    }
    // Four addresses a bank for 11 banks, so the last one is 0x42B: offset 43 is bank 10,
    // remainder 3, "MC10_MISC".
    if (address >= 0x400 && address < 0x400 + 4 * 11) {
        static const char *const parts[4] = {"_CTL", "_STATUS", "_ADDR", "_MISC"};
        std::snprintf(name, sizeof name, "MC%u%s", (address - 0x400) / 4, parts[(address - 0x400) % 4]);
        return name;
    }
    return "Reserved";
}

} // namespace Peci

using namespace Peci;

// The raw value counts 1/64 degree steps below m_tjmax. With m_tjmax at 100, raw 0xFD80 negates to
// 0x0280, or 640, and 640 / 64 = 10 gives 90 degrees.
double VoPECI::TemperatureFromRaw(uint32_t raw) const
{
    raw &= 0xFFFF;
    // Bit 15 marks a negative 16-bit value. The mask drops that bit and the ones above it that the
    // 32-bit negation sets; 0x8000 itself becomes 0, which yields m_tjmax.
    const uint32_t m = (raw & 0x8000) ? (uint32_t(-int32_t(raw)) & 0x7FFF) : raw;
    return m_tjmax - double(m) / 64.0;
}

namespace {

// Index 0 is the command byte itself, and its prefix ends in an open bracket that LabelText closes
// after the value. An empty result leaves the byte with a bare value; a command without a case
// gets "Reserved:" at any index.
std::string writeLabel(uint32_t command, uint32_t index)
{
    static const char *const c1[16] = {"CMD RdEndPointConfig(", "Host ID[7:1] & Retry[0]:", "MessageType:",
                                       "EndPointID:", "RSVD:", "RSVD:", "AddressType:", "Segment[7:0]:",
                                       "PCI Configuration Address[7:0]:", "PCI Configuration Address[15:8]:",
                                       "PCI Configuration Address[23:16]:", "PCI Configuration Address[31:24]:",
                                       "Data[7:0]:", "Data[15:8]:", "Data[23:16]:", "Data[31:24]:"};
    static const char *const c2[10] = {"CMD RdEndPointConfig(", "Host ID[7:1] & Retry[0]:", "MessageType:",
                                       "EndPointID:", "RSVD:", "BAR#:", "AddressType:", "Segment[7:0]:",
                                       "Device[7:3] & Function[2:0]:", "Bus:"};
    static const char *const c5[10] = {"CMD WrEndPointConfig(", "HostId[7:1] & Retry[0]:", "MessageType:",
                                       "EndPointID:", "Rsvd:", "Bar ID:", "AddressType:", "Segment:",
                                       "Device[7:3]&Function[2:0]:", "Bus:"};
    char t[64];
    switch (command) {
    case 0x01: return index == 0 ? "CMD GetTemp(" : "";
    case 0xF7: return index == 0 ? "CMD GetDIB(" : "";
    case 0xA1:
    case 0xA5: {
        static const char *const a[4] = {"Host ID & Retry:", "Index:", "Parameter:", ""};
        if (index == 0)
            return command == 0xA1 ? "CMD RdPkgConfig(" : "CMD WrPkgConfig(";
        if (index <= 3)
            return a[index - 1];
        return command == 0xA5 && index == 5 ? "Data:" : "";
    }
    case 0xB1: {
        static const char *const b[4] = {"CMD RdIAMSR(", "Host ID[7:0] & Retry[0]:", "Processor ID:", "MSR Addr:"};
        return index < 4 ? b[index] : "";
    }
    case 0xC1: return index < 16 ? c1[index] : "";
    case 0xC2:
        if (index < 10)
            return c2[index];
        // Bytes 10 to 17 are numbered from 0, so byte 12 is "Address[2]:".
        if (index <= 17) {
            std::snprintf(t, sizeof t, "Address[%u]:", index - 10);
            return t;
        }
        return "";
    case 0xC5:
        if (index < 10)
            return c5[index];
        if (index <= 17) {
            std::snprintf(t, sizeof t, "Address[%u]:", index - 10);
            return t;
        }
        // Eight bits a byte, counted from byte 18: byte 19 gives "Register Value[15:8]:" and byte
        // 25 "Register Value[63:56]:".
        if (index <= 25) {
            std::snprintf(t, sizeof t, "Register Value[%u:%u]:", (index - 18) * 8 + 7, (index - 18) * 8);
            return t;
        }
        return "";
    default: return "Reserved:";
    }
}

// Index 0 is the first byte of the answer. Where that is the completion code, data starts at index
// 1, so for command 0xC1 index 1 is "Data[0]:".
std::string readLabel(uint32_t command, uint32_t index)
{
    char t[32];
    switch (command) {
    case 0x01: return index == 0 ? "Temp[7:0]:" : index == 1 ? "Temp[15:8]:" : "";
    case 0xA1: return index == 0 ? "Completion Code:" : index <= 4 ? "Data:" : "";
    case 0xA5:
    case 0xC5: return index == 0 ? "Completion Code:" : "";
    case 0xB1: return index == 0 ? "Completion Code:" : index == 1 ? "Data:" : "";
    case 0xC1:
        if (index == 0)
            return "Completion Code:";
        if (index <= 8) {
            std::snprintf(t, sizeof t, "Data[%u]:", index - 1);
            return t;
        }
        return "";
    case 0xF7: return index == 0 ? "Device Info:" : index == 1 ? "Revision Number:" : index <= 7 ? "Reserved:" : "";
    default: return "";
    }
}

} // namespace

// Returns false for a gap or an unknown kind, before text is written. The low byte of code is the
// value. Data bytes keep the command in bits 8 to 15 and the byte index in bits 16 to 23, while an
// FCS code uses bit 8 as its pass flag, so the kind must be settled before those bits are read.
bool VoPECI::LabelText(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
    cfg->dwLabelStyle = 24;
    const uint32_t kind = KindOf(code);
    if (kind == kPeciGap)
        return false;
    const bool brief = (cfg->dwFlags & kCfgValueOnly) != 0;
    char v[64];
    FormatValueDefault(cfg->dwFlags, code & 0xFF, cfg->dwRadix, 8, v, sizeof v);
    std::string label;
    Colour colour = kDataColour;
    bool error = false;
    switch (kind) {
    case kPeciSync:
        label = "SYNC";
        colour = kSyncColour;
        break;
    case kPeciAddress:
        label = std::string(brief ? "" : "ADDR:") + v;
        colour = kAddressColour;
        break;
    case kPeciWriteLength:
        label = std::string(brief ? "" : "WrLenL:") + v;
        colour = kLengthColour;
        break;
    case kPeciReadLength:
        label = std::string(brief ? "" : "RdLen:") + v;
        colour = kLengthColour;
        break;
    case kPeciWriteFcs:
    case kPeciReadFcs:
    case kPeciPingFcs:
        // A set bit 8 means the check passed. The error mark is added in the values-only form too.
        error = (code & 0x100) == 0;
        label = std::string(brief ? "" : kind == kPeciPingFcs ? "CMD Ping and FCS:" : "FCS:") + v;
        if (error)
            label += "(Error)";
        colour = kFcsColour;
        break;
    case kPeciWriteByte: {
        const uint32_t index = (code >> 16) & 0xFF, command = (code >> 8) & 0xFF;
        const std::string prefix = writeLabel(command, index);
        // The command byte keeps its CMD label in the values-only form.
        const bool cmd = prefix.compare(0, 4, "CMD ") == 0;
        // With v as "A1", command 0xA1 at index 0 becomes "CMD RdPkgConfig(A1)". The closing
        // bracket depends on the CMD prefix, so a "Reserved:" label stays without one.
        label = (brief && !cmd ? std::string() : prefix) + v;
        if (index == 0 && cmd)
            label += ")";
        break;
    }
    case kPeciReadByte:
        label = (brief ? std::string() : readLabel((code >> 8) & 0xFF, (code >> 16) & 0xFF)) + v;
        break;
    default:
        return false;
    }
    PutLabel(text, size, label);
    SetPaletteLabel(cfg, error ? 14 : ColourOf(cfg, colour));
    return true;
}
