/*
 * Turns one decoded record into a coloured text label, and a channel slot into a name such as "3
 * CS#". DataConv resolves the value handle to a short list, takes the record code and value word
 * from it, and switches on the record kind to choose text and colour. Both functions hand their
 * text to the caller's buffer through PutLabel or NoLabel. The label colour travels separately,
 * through SetPaletteLabel, so it has to be set before the text is returned.
 */
#include "plugins/dec_espi/EspiLabels.h"
#include "plugins/dec_espi/EspiDecoder.h"
#include "plugins/dec_espi/EspiSettings.h"
#include "plugins/dec_espi/EspiTables.h"

#include "plugins/framework/export/RecordList.h"
#include "plugins/framework/format/ChannelNames.h"
#include "plugins/framework/format/LabelText.h"
#include "plugins/framework/format/ValueFormat.h"

#include <cstdio>
#include <string>

namespace Espi {

namespace {

enum Colour { kOpcodeColour, kCycleColour, kTagColour, kLengthColour, kAddressColour, kDataColour, kResponseColour,
              kStatusColour };
constexpr int kGreen = 11, kRed = 14, kBlack = 15;

// Each element owns four bits of the packed colour setting, so the enum order above is the storage
// order: kTagColour is 2 and reads bits 8 to 11.
int colourOf(const _PLUGINCFG *cfg, int element) { return int((Colours(cfg) >> (4 * element)) & 0xF); }

// Keeps the low `bits` bits before formatting, so a tag word of 3Ah with 4 bits gives Ah. The 1u
// shift needs a width below 32; the callers here pass 4 or 8.
std::string valueText(const _PLUGINCFG *cfg, uint32_t value, int bits)
{
    // The ASCII radix would name control characters: labels show those bytes in hexadecimal.
    const uint32_t radix = cfg->dwRadix == kRadixAscii ? kRadixHex : cfg->dwRadix;
    char t[72];
    FormatValueDefault(cfg->dwFlags, value & ((1u << bits) - 1), radix, bits, t, sizeof t);
    return t;
}

} // namespace

int32_t DataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const uint32_t *list = RecordListOf<uint32_t>(cfg, value);
    if (!list) {
        SetPaletteLabel(cfg, kBlack);
        return PutLabel(text, size, "");
    }
    // list[0] is the count of entries after it. Two are needed because list[1] and list[2] are
    // read next.
    if (list[0] < 2 || list[0] > kMaxListedCodes)
        return NoLabel(text, size);
    const uint32_t code = list[1], word = list[2], kind = KindOf(code);
    const bool shortLabel = cfg->dwFlags & kCfgValueOnly;
    const std::string v = valueText(cfg, word, kind == kKindTag ? 4 : 8);
    std::string label;
    int colour = kBlack;
    // With the value-only flag the label is just the number, otherwise "ADDR (3A)". Address,
    // length and data labels go through this; the others keep their name in both modes.
    const auto shortOr = [&](const char *prefix) { return shortLabel ? v : prefix + (" (" + v + ")"); };
    switch (kind) {
    case 0: {
        const OpcodeEntry *op = FindOpcode(uint8_t(OpcodeOf(code)));
        label = op ? std::string(op->name) + "(" + v + ")" : "OPCode (" + v + ")";
        colour = colourOf(cfg, kOpcodeColour);
        break;
    }
    case 1:
    case 8: {
        // The group stored in the record code takes part in the lookup, because the value byte
        // alone does not settle which cycle type is meant.
        const CycleTypeEntry *c = FindCycleType(uint8_t(word), GroupOf(code));
        label = c ? std::string(c->name) + "(" + v + ")" : "CycType (" + v + ")";
        colour = colourOf(cfg, kCycleColour);
        break;
    }
    case 2: label = shortOr("ADDR"); colour = colourOf(cfg, kAddressColour); break;
    case 3: label = shortOr("ADDR32"); colour = colourOf(cfg, kAddressColour); break;
    case 5:
    case 10: label = "CRC (" + v + ")"; colour = kGreen; break;
    case 6: label = "TURN (" + v + ")"; break;
    case 7: label = "RESP (" + v + ")"; colour = colourOf(cfg, kResponseColour); break;
    case 11: label = "STS (" + v + ")"; colour = colourOf(cfg, kStatusColour); break;
    case 12:
        if (!(code & kCodeAlert))
            return NoLabel(text, size);
        label = "Alert";
        break;
    case 13: label = "Reserved (" + v + ")"; colour = kRed; break;
    case 14:
    case 16: label = "Index (" + v + ")"; colour = colourOf(cfg, kDataColour); break;
    case 18: label = v; break;
    case 19: label = "Msg Code (" + v + ")"; colour = colourOf(cfg, kCycleColour); break;
    case 20: label = "Msg Byte (" + v + ")"; colour = colourOf(cfg, kAddressColour); break;
    case 21:
    case 23: label = "Tag (" + v + ")"; colour = colourOf(cfg, kTagColour); break;
    case 22:
    case 24: label = shortOr("Length"); colour = colourOf(cfg, kLengthColour); break;
    case 25:
    case 26:
        // A mismatch record packs two CRC bytes in one word: 5A3Ch is shown as 5A/3C.
        label = "CRC (" + valueText(cfg, word >> 8, 8) + "/" + v + ")";
        colour = kRed;
        break;
    case 27: label = "RESET"; break;
    default:
        // Kinds above 27 show the bare value in black. Kinds 4, 9, 15 and 17 have no case of their
        // own and become "Data".
        if (kind > 27)
            label = v;
        else {
            label = shortOr("Data");
            colour = colourOf(cfg, kDataColour);
        }
        break;
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, label);
}

bool ChannelName(const _PLUGINCFG *cfg, int32_t index, char *text, int32_t size)
{
    static const char *const kNames[] = {"CS#", "SCK", "I/O 0", "I/O 1", "I/O 2", "I/O 3", "Alert", "Reset#"};
    if (index < 0 || index >= kSlotCount) {
        NoLabel(text, size);
        return false;
    }
    // Without the Alert pin, slot 6 holds Reset#.
    const int name = (!(WordA(cfg) & kAlert) && index >= kSlotAlert) ? index + 1 : index;
    // Without Alert the last slot is moved past the end of the name table, so it has no name.
    if (name >= kSlotCount) {
        NoLabel(text, size);
        return false;
    }
    char t[48];
    // The channel map is read with the slot itself, not with the shifted name number.
    std::snprintf(t, sizeof t, "%d %s", cfg->iChannelMap[index], kNames[name]);
    PutLabel(text, size, t);
    return true;
}

} // namespace Espi
