// The label texts and colours of the SoundWire records (DataConv): a long form with the field's
// name and a short form with the value alone; a group's last code sets the colours.
#include "plugins/dec_soundwire/SoundWireLabels.h"
#include "plugins/dec_soundwire/VoSoundWire.h"

#include "plugins/framework/format/LabelText.h"

#include <cstdio>
#include <string>

using namespace SoundWire;

namespace {

// The pattern must consume exactly one 32-bit argument. Text beyond 63 characters is cut off by
// snprintf.
std::string format(const char *pattern, uint32_t value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The parts of one code's label. AppendLabel joins or drops them according to the requested form.
struct Piece {
    bool known = true;
    std::string prefix; // written with a copy in the long form
    std::string value;  // appended in both forms
    int colour = 0;
};

// Splits a code into its kind (top byte) and its value (low 24 bits) and picks the text parts and
// colour from them. It never touches the caller's text, so AppendLabel can reject an unknown kind
// before anything has changed.
Piece describe(uint32_t code)
{
    const uint32_t kind = code >> 24, v = code & 0xFFFFFF;
    Piece p;
    auto plain = [&](const char *prefix, const char *valuePattern, int colour) {
        p.prefix = prefix;
        p.value = format(valuePattern, v);
        p.colour = colour;
    };
    switch (kind) {
    case kPreq: plain("PREQ: ", "%d", 6); break;
    case kOpcode:
        p.prefix = v == 0 ? "Ping " : v == 2 ? "RD " : v == 3 ? "WR " : "Reserved ";
        p.value = format("(%01X)", v);
        p.colour = v == 0 ? 2 : v == 2 ? 3 : v == 3 ? 4 : 0;
        break;
    case kReserved: plain("Reserved: ", "%d", 0); break;
    case kSsp: plain("SSP: ", "%d", 10); break;
    case kBreq: plain("BREQ: ", "%d", 6); break;
    case kBrel: plain("BREL: ", "%d", 6); break;
    // This kind, the dynamic sync, the control word end and the no-sync kind get a colour here and
    // no text. AppendLabel writes whatever wording they have in its own switch.
    case kStaticSync: p.colour = v == 0xB1 ? 11 : 14; break;
    case kPhySync: plain("PHY: ", "%d", 7); break;
    case kDynamicSync: p.colour = 9; break;
    case kDevAddr: plain("DevAddr: ", "%01Xh", 5); break;
    case kCwEnd: p.colour = 15; break;
    case kNoSync: p.colour = 0; break;
    case kRegData: plain("RegData: ", "%02Xh", 10); break;
    case kRegAddr: plain("RegAddr: ", "%04Xh", 12); break;
    // Just the lowest bit is shown. For parity the value can carry a second bit, which the report
    // compares with the first.
    case kPar: p.prefix = "PAR: "; p.value = format("%d", v & 1); p.colour = 1; break;
    case kNak: p.prefix = "NAK: "; p.value = format("%d", v & 1); p.colour = 1; break;
    case kAck: p.prefix = "ACK: "; p.value = format("%d", v & 1); p.colour = 1; break;
    default:
        if (kind >= kSlaveStatFirst && kind <= kSlaveStatLast) {
            p.prefix = format("Slv_Stat_%02d:", uint32_t(SlaveStatDevice(kind)));
            p.value = format("%d", v);
            p.colour = 13;
        } else {
            p.known = false;
        }
    }
    return p;
}

} // namespace

namespace SoundWire {

// When the code is unknown, both the text and the colour keep what earlier codes of the group gave
// them.
bool AppendLabel(uint32_t code, bool shortForm, std::string &text, int *colour)
{
    const uint32_t kind = code >> 24, v = code & 0xFFFFFF;
    Piece p = describe(code);
    if (!p.known)
        return false;
    *colour = p.colour;
    // The kinds whose short form is not the long form's value.
    switch (kind) {
    // The short form turns the usual rule round: it appends the name and leaves out the number. A
    // value of 2 reads "RD " in short form and "RD (2)" in long form.
    case kOpcode:
        if (shortForm)
            text += p.prefix;
        else
            text = p.prefix + p.value;
        return true;
    case kStaticSync:
        if (shortForm)
            text += v == 0xB1 ? "OK" : "Err";
        else
            text = format(v == 0xB1 ? "Static: OK(%02Xh)" : "Static: Error(%02Xh)", v);
        return true;
    // Shows the index that DynamicSyncIndex finds for the value. The long form adds the raw value
    // in hex, which takes two arguments and so cannot go through format.
    case kDynamicSync: {
        const uint32_t position = uint32_t(DynamicSyncIndex(v));
        if (shortForm) {
            text += format("%d", position);
        } else {
            char line[64];
            std::snprintf(line, sizeof line, "Dynamic: %d(%Xh)", position, v);
            text = line;
        }
        return true;
    }
    // Adds no text but still succeeds, so the colour counts and the text of the codes before it
    // stays, even in the long form.
    case kCwEnd: return true;
    case kNoSync:
        if (shortForm)
            text += "NONE SYNC";
        else
            text = "NONE SYNC";
        return true;
    default: break;
    }
    // In a group of codes the long form ends with the last text alone, while the short form
    // collects them. PREQ 1 followed by SSP 0 gives "SSP: 0" in long form and "10" in short form.
    if (!shortForm)
        text = p.prefix;
    text += p.value;
    return true;
}

int32_t DataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    cfg->dwLabelStyle = 24;
    const bool shortForm = cfg->dwFlags & kCfgValueOnly;
    std::vector<uint32_t> codes;
    if (cfg->dwFlags & kCfgRecordList) {
        // In list mode the value is an address: the first element holds the count and the codes
        // follow it. A null address, a count of zero or one above kMaxListedCodes gets no label.
        const uint32_t *list = reinterpret_cast<const uint32_t *>(uintptr_t(value));
        if (!list || list[0] < 1 || list[0] > kMaxListedCodes) {
            cfg->dwLabelStyle = 0;
            return NoLabel(text, size);
        }
        codes.assign(list + 1, list + 1 + list[0]);
    } else {
        codes.push_back(uint32_t(value));
    }
    std::string label;
    int colour = 0;
    for (uint32_t code : codes) {
        if (!AppendLabel(code, shortForm, label, &colour)) {
            // What was made so far stays in the caller's text.
            cfg->dwLabelStyle = 0;
            PutLabel(text, size, label);
            return 0;
        }
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, label);
}

} // namespace SoundWire
