/*
 * Turns one 32-bit record code into label text and a palette colour. The kind bits choose the
 * wording, the row bits pick the command row that names opcodes and parameters, and the top two
 * bits choose the colour. End records leave early, before a row or colour is looked up. For
 * example, 0x471E0002 has kind 7, row 30 and byte 02, so it prints row 30's name with (02) in the
 * to-device colour.
 */
#include "plugins/dec_mc_swi/McSwiLabels.h"

#include "plugins/dec_mc_swi/McSwiDecoder.h"
#include "plugins/dec_mc_swi/McSwiSettings.h"
#include "plugins/dec_mc_swi/McSwiTables.h"
#include "plugins/framework/format/LabelText.h"

#include <cstdio>
#include <string>

namespace McSwi {

namespace {

int directionColour(const _PLUGINCFG *cfg, uint32_t code)
{
    // The top two bits read 2 or 1 for a single direction; with neither or both set, bits 8-15
    // serve as the colour index.
    switch (code >> 30) {
    case 2:
        return DirectionColourIndex(cfg, kFromDeviceColour);
    case 1:
        return DirectionColourIndex(cfg, kToDeviceColour);
    default:
        return int((code >> 8) & 0xFF);
    }
}

// The format must take a string and then a number when name is given, and the number alone when it
// is null; results are cut to 95 characters.
std::string printed(const char *format, const char *name, uint32_t value)
{
    char t[96];
    if (name)
        std::snprintf(t, sizeof t, format, name, value);
    else
        std::snprintf(t, sizeof t, format, value);
    return t;
}

} // namespace

int32_t LabelOf(_PLUGINCFG *cfg, uint32_t code, char *text, int32_t size)
{
    const uint32_t kind = KindOf(code), byte = code & 0xFF;
    if (kind == 0xF) {
        cfg->dwLabelStyle = 0;
        PutLabel(text, size, "Idle");
        return 0;
    }
    const CommandRow &row = CommandRowAt(int(RowOf(code)));
    int colour = directionColour(cfg, code);
    std::string label;
    switch (kind) {
    case 0xE: label = "Wake"; break;
    case kKindReserved: label = printed("Reserved:%02X", nullptr, byte); break;
    case kKindCommand: label = printed("CMD:%02X", nullptr, byte); break;
    case kKindTransmit: label = printed("Transmit:%02X", nullptr, byte); break;
    case kKindIdle: label = printed("Idle:%02X", nullptr, byte); break;
    case kKindSleep: label = printed("Sleep:%02X", nullptr, byte); break;
    case kKindCount: label = printed("Len:%u", nullptr, byte); break;
    case kKindOpcode: label = printed("Opcode:%s(%02X)", row.name, byte); break;
    case kKindParam1: label = printed("%s:%02X", row.labels->param1, byte); break;
    case kKindParam2: label = printed("%s:%02X", row.labels->param2, byte); break;
    case kKindData: label = "D" + std::to_string(DataIndexOf(code)) + printed(": %02X", nullptr, byte); break;
    case kKindChecksumGood:
    case kKindChecksumWrong:
        label = printed("CheckSum:%02X", nullptr, byte);
        // The checksum verdict replaces the direction colour chosen above.
        colour = kind == kKindChecksumGood ? kChecksumGoodColour : kChecksumWrongColour;
        break;
    default: // kinds 0 and 1 name nothing: the caller's text stays
        SetPaletteLabel(cfg, colour);
        return 1;
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, label);
}

} // namespace McSwi
