/*
 * Turns the decoder's 32-bit record codes into text, with the top four bits of a code giving its
 * kind. DataConv unpacks a waveform record, chooses a text and a palette index by kind and decode
 * mode, and writes the label. CommandText and FieldText build the longer texts and pass their
 * numbers through Value, which prefers the format saved by RememberLastDecode to the one in the
 * block it is given.
 */
#include "plugins/dec_ulpi/UlpiLabels.h"

#include "plugins/dec_ulpi/UlpiSettings.h"

#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"
#include "plugins/framework/usb/UsbPid.h"

#include <cstdio>

namespace Ulpi {

namespace {

// Indexed by the three type bits, 24 to 26, of a command code.
const char *const kTypeNames[8] = {"RSVD", "NOOP", "NOPID", "PID", "EXTW", "REGW", "EXTR", "REGR"};

struct LastDecode {
    bool known = false;
    uint32_t radix = 0, flags = 0;
};
// A single copy serves all callers, so a later decode replaces the format kept from an earlier
// one.
LastDecode g_last;

std::string hex(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%Xh", v);
    return text;
}

} // namespace

void RememberLastDecode(const _PLUGINCFG *cfg)
{
    if (!cfg)
        return;
    g_last.known = true;
    g_last.radix = cfg->dwRadix;
    g_last.flags = cfg->dwFlags;
}

std::string Value(const _PLUGINCFG *cfg, uint32_t value, int bits)
{
    // Until a decode has been remembered, the caller's own block supplies the format, so cfg must
    // not be null then.
    const uint32_t radix = g_last.known ? g_last.radix : cfg->dwRadix;
    const uint32_t flags = g_last.known ? g_last.flags : cfg->dwFlags;
    char text[96];
    FormatValueDefault(flags, value, radix, bits, text, sizeof text);
    return text;
}

std::string CommandText(const _PLUGINCFG *cfg, uint32_t code)
{
    const uint32_t type = (code >> 24) & 7;
    const std::string name = kTypeNames[type];
    // PID, REGW and REGR also show their low six bits as a value: a REGR byte of 0xCA gives 0x0A,
    // followed by (CAh). The other types show the hexadecimal code only.
    if (type == 3 || type == 5 || type == 7)
        return name + ": " + Value(cfg, code & 0x3F, 6) + "(" + hex(code & 0xFFFF) + ")";
    return name + ": (" + hex(code & 0xFFFF) + ")";
}

std::string FieldText(const _PLUGINCFG *cfg, uint32_t code, bool labelForm)
{
    const uint32_t field = (code >> 20) & 0xF;
    // In label form, a record whose bits 24-27 are not 3 is a plain data byte, whatever its field
    // number says.
    const bool named = ((code >> 24) & 0xF) == 3;
    if (labelForm && !named)
        return Value(cfg, code & 0xFF, 8);
    switch (field) {
    case 0x2:
        // The low four bits name the PID and the next four are printed as its value: 0x69 has 9,
        // which is IN, and 6.
        return std::string(labelForm ? "PID_" : "") + UsbPid::CodeName(uint8_t(code & 15)) + ": " +
               Value(cfg, (code >> 4) & 0xF, 4);
    case 0x6: return "CRC16: " + Value(cfg, code & 0xFFFF, 16);
    case 0x8: return "CRC5: " + Value(cfg, code & 0x1F, 5);
    case 0xA: return "FN: " + Value(cfg, code & 0x7FF, 11);
    case 0xC: return "ENDP: " + Value(cfg, code & 0xF, 4);
    case 0xE: return "ADDR: " + Value(cfg, code & 0xFF, 8);
    default: return Value(cfg, code & 0xFF, 8);
    }
}

int32_t DataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    cfg->dwLabelStyle = 24;
    const LabelCode label = LabelCodeOf(cfg, value);
    const uint32_t code = label.code;
    const uint32_t kind = code >> 28;
    std::string out;
    // Stays negative unless a branch recognises the record, which is how the end of the function
    // tells that there is nothing to show.
    int index = -1;
    if (label.valid && kind == 0x8) {
        out = "STARTUP";
        index = 5;
    } else if (label.valid && UsbMode(cfg)) {
        switch (kind) {
        case 0x9: out = "EOP"; index = ItemColour(cfg, 4); break;
        case 0xF: out = "SYNC"; index = ItemColour(cfg, 0); break;
        case 0xE: {
            out = FieldText(cfg, code, true);
            const uint32_t field = (code >> 20) & 0xF;
            const bool named = ((code >> 24) & 0xF) == 3;
            // Plain bytes take the Data colour, a PID takes item 1 and both CRC fields take item
            // 3; frame number, endpoint and address share the Data colour.
            index = ItemColour(cfg, !named ? 2 : field == 0x2 ? 1 : (field == 0x6 || field == 0x8) ? 3 : 2);
            break;
        }
        default: break;
        }
    } else if (label.valid) {
        switch (kind) {
        case 0xD: out = "TURN"; index = ItemColour(cfg, 0); break;
        case 0xE:
            out = Value(cfg, code & 0xFFFF, 8);
            // Bit 20 gives the direction: set for transmitted data, clear for received data.
            index = ItemColour(cfg, (code >> 20 & 1) ? 2 : 4);
            break;
        case 0xF:
            if (code >> 20 & 1) {
                out = CommandText(cfg, code);
                index = ItemColour(cfg, 1);
            } else {
                out = hex(code & 0xFFFF);
                index = ItemColour(cfg, 3);
            }
            break;
        default: break;
        }
    }
    if (index < 0) {
        // A record that shows nothing.
        PutLabel(text, size, "Idle");
        cfg->dwLabelStyle = 0;
        return 0;
    }
    SetPaletteLabel(cfg, index);
    return PutLabel(text, size, out);
}

} // namespace Ulpi
