/*
 * Turns PS/2 record codes into display text with a palette colour. A code carries its kind in the
 * bits from 20 up and its byte in the low eight. LabelOf takes either one code or the address of a
 * counted list: a lone code goes to a table keyed by kind, while a mouse or key packet, recognised
 * by its opening and closing marker codes, becomes one joined label. Key packets are named through
 * KeyName, which packs the bytes into one number and searches the tables of the packet's scan code
 * set.
 */
#include "plugins/dec_ps2/Ps2Labels.h"

#include "plugins/dec_ps2/PS2NameTables.h"
#include "plugins/dec_ps2/Ps2Settings.h"

#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>

namespace Ps2 {

namespace {

// The mask drops the kind bits, so a whole record code can be passed in as well as a bare byte.
std::string valueText(const _PLUGINCFG *cfg, uint32_t byte)
{
    char v[64];
    FormatValueDefault(cfg->dwFlags, byte & 0xff, cfg->dwRadix, 8, v, sizeof v);
    return v;
}

// The value is passed twice because some patterns print it twice. Patterns with one placeholder or
// none are fine too, as printf ignores surplus arguments.
std::string format(const char *pattern, const std::string &v)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, v.c_str(), v.c_str());
    return text;
}

// Labels one code. A kind that has no entry gives an empty label in colour 0, and value-only mode
// replaces the wording with the short form.
int32_t single(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
    const bool brief = (cfg->dwFlags & kCfgValueOnly) != 0;
    const uint32_t kind = code >> 20;
    const std::string v = valueText(cfg, code);
    const int H = HostColour(cfg), D = DeviceColour(cfg);
    // Parity and acknowledge records are shown by their lowest bit alone.
    const std::string bit = std::to_string(code & 1);
    // The host and device colours are user settings, so the constant table holds -1 and -2 in
    // their place and they are resolved at lookup.
    struct Form {
        uint32_t kind;
        const char *full;
        int colour; // -1 host, -2 device
        int shortForm; // 0 the value, 1 the bit, 2 a text of its own
        const char *shortText;
    };
    static const Form kForms[] = {
        {0xd00, "Device to Host: %s", -2, 0, nullptr}, {0xb00, "Start", 0, 2, "S"}, {0xa00, "End", 0, 2, "E"},
        {0x800, "Parity: %s", 11, 1, nullptr},         {0x700, "Parity Err: %s", 14, 1, nullptr},
        {0x600, "Ack: %s", 5, 1, nullptr},             {0x500, "Ack Err: %s", 14, 1, nullptr},
        {0x610, "ACK (%s)", -2, 0, nullptr},           {0x620, "Missing ACK (%s)", 14, 0, nullptr},
        {0x400, "Unknown Byte (%s)", 14, 0, nullptr},  {0x300, "Self-test pass (%s)", 11, 0, nullptr},
        {0x310, "Self-test fail (%s)", 14, 0, nullptr}, {0x200, "Device ID (%s): %s", -2, 0, nullptr},
        {0x210, "Device ID Byte 1: %s", -2, 0, nullptr}, {0x220, "Device ID Byte 2: %s", -2, 0, nullptr},
        {0x1f0, "Echo(%s)", -2, 0, nullptr},           {0x1f1, "Echo Missing(%s)", 14, 0, nullptr},
        {0x1e0, "Set Typematic Rate and Delay: %s", -1, 0, nullptr},
        {0x1e1, "Invalid Typematic Rate and Delay Parameter: %s", 14, 0, nullptr},
        {0x1d0, "Get Current Scan Code Set: %s", -1, 0, nullptr},
        {0x1d1, "Set Current Scan Code Set: %s", -1, 0, nullptr},
        {0x1d2, "Invalid Get/Set Current Scan Code Set: %s", 14, 0, nullptr},
        {0x1d3, "Current Scan Code Set: %s", -2, 0, nullptr}, {0x1d4, "Invalid Scan Code Set: %s", 14, 0, nullptr},
        {0x1c0, "Set LED Parameter: %s", -1, 0, nullptr}, {0x1c1, "Invalid Set LED Parameter: %s", 14, 0, nullptr},
        {0x1a0, "Resend: %s", -2, 0, nullptr},         {0x1b0, "Resend Request: %s", -2, 0, nullptr},
        {0x140, "Sample Rate: %s", -1, 0, nullptr},    {0x150, "Resolution: %s", -1, 0, nullptr},
    };
    if (kind == 0xf00) {
        cfg->dwLabelStyle = 24;
        PutLabel(text, size, "Idle");
        return 0;
    }
    std::string out;
    int colour = 0;
    // Kept out of the table because its wording depends on the decoder mode.
    if (kind == 0xc00) {
        out = brief ? v : format(ModeOf(cfg) == Mode::kOther ? "Host to Device: %s" : "Host to Device Cmd: %s", v);
        colour = H;
    } else {
        const Form *form = nullptr;
        for (const Form &f : kForms)
            if (f.kind == kind)
                form = &f;
        if (form) {
            colour = form->colour == -1 ? H : form->colour == -2 ? D : form->colour;
            if (!brief)
                out = format(form->full, form->shortForm == 1 ? bit : v);
            else
                out = form->shortForm == 0 ? v : form->shortForm == 1 ? bit : form->shortText;
        }
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, out);
}

} // namespace

std::string KeyName(uint32_t kind, const std::vector<uint8_t> &bytes)
{
    uint64_t value = 0;
    // The first byte ends up most significant: E0 then 1C gives 0xE01C. Eight bytes fill the 64
    // bits and a ninth would push the first one out, so callers stop at eight.
    for (uint8_t b : bytes)
        value = value << 8 | b;
    NameTable make, brk;
    switch (kind) {
    case 0x130: make = NameTable::kSet1Make, brk = NameTable::kSet1Break; break;
    case 0x131: make = NameTable::kSet2Make, brk = NameTable::kSet2Break; break;
    case 0x132: make = NameTable::kSet3Make, brk = NameTable::kSet3Break; break;
    default: return "";
    }
    std::string name;
    // Make codes are searched first, so a value found in both tables reads as pressed.
    if (LookupName(make, value, &name))
        return name + " pressed";
    if (LookupName(brk, value, &name))
        return name + " released";
    return "Not in Table";
}

int32_t LabelOf(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    // Without this flag the value is the code itself; with it, the value is an address and must
    // not be treated as a code.
    if (!(cfg->dwFlags & kCfgRecordList)) {
        cfg->dwLabelStyle = 24;
        return single(cfg, uint32_t(value), text, size);
    }
    // Checked before the value is turned into a pointer and read.
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid)
        return NoLabel(text, size);
    const uint32_t *list = reinterpret_cast<const uint32_t *>(uintptr_t(value));
    const uint32_t n = list[0];
    const uint32_t *codes = list + 1; // codes[0] .. codes[n - 1]
    const int D = DeviceColour(cfg);
    std::string out;
    int colour = 0;
    // The length test comes first so that the opening and closing markers are two separate
    // entries. The first byte's kind decides the heading for the whole packet.
    if (n >= 2 && codes[0] == 0x16000000 && codes[n - 1] == 0x17000000) {
        const uint32_t kind = n > 2 ? codes[1] >> 20 : 0;
        if (!(cfg->dwFlags & kCfgValueOnly))
            out = kind == 0x100 ? "Standard Mouse: " : kind == 0x110 ? "Scroll Wheel Mouse: " : kind == 0x120 ? "Five Button Mouse: " : "";
        for (uint32_t k = 1; k + 1 < n; ++k)
            out += (k > 1 ? " " : "") + valueText(cfg, codes[k]);
        colour = kind == 0xd10 ? 14 : D;
    } else if (n >= 2 && codes[0] == 0x18000000 && codes[n - 1] == 0x19000000) {
        // The count includes both markers, so more than 10 entries means more than the eight bytes
        // KeyName can hold.
        if (n > 10) {
            out = "Unknown Key Code";
            colour = 14;
        } else {
            std::vector<uint8_t> bytes;
            for (uint32_t k = 1; k + 1 < n; ++k)
                bytes.push_back(uint8_t(codes[k]));
            out = n > 2 ? KeyName(codes[1] >> 20, bytes) : "";
            colour = D;
        }
    } else if (n == 1) {
        cfg->dwLabelStyle = 24;
        return single(cfg, codes[0], text, size);
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, out);
}

} // namespace Ps2
