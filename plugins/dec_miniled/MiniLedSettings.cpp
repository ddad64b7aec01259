/*
 * Gives the decoder, the report and the labels one shared reading of the settings block: command
 * names, how a data word is shown, the decoded range and the table layout. The functions keep no
 * state and take what they need from their arguments, so titles and widths follow the mode and
 * family stored at the time of the call. WriteDefaults is the one that writes to the block.
 */
#include "plugins/dec_miniled/MiniLedSettings.h"

#include <algorithm>

namespace MiniLed {

const char *IcndName(uint32_t count)
{
    static const char *const names[16] = {"UNKNOWN", "DATA_LATCH", "UNKNOWN", "VSYNC",   "UNKNOWN", "WR_CFG",
                                          "UNKNOWN", "RD_CFG",     "UNKNOWN", "SOFT_RST", "UNKNOWN", "EN_OP",
                                          "DIS_OP",  "UNKNOWN",    "PRE_ACT", "UNKNOWN"};
    return count < 16 ? names[count] : "Reserved";
}

// In this family commandPass counts both DCLK edges, so three full clocks give 6. Counts without a
// case, such as 8 or 27 to 36, read "Reserved".
const char *MbiName(uint32_t count)
{
    switch (count) {
    case 0: return "UNKNOWN";
    case 1: return "Individual Latch";
    case 2: return "VSYNC ";
    case 3: return "VSYNC";
    case 4: return "Write Global Configuration 1*";
    case 5: return "Write Global Configuration 2*";
    case 6: return "Write Global Configuration 3*";
    case 7: return "Write Global Configuration 4*";
    case 9: return "Write Global Configuration 6*";
    case 10: return "Write Global Configuration 7*";
    case 11: return "EN_OP";
    case 12: return "DIS_OP";
    case 13: return "Confirm Command";
    case 14: return "Write Configuration R1*";
    case 15: return "Write Configuration R2*";
    case 16: return "Write Configuration R3*";
    case 17: return "Write Configuration R4*";
    case 18: return "Write Configuration G1*";
    case 19: return "Write Configuration G2*";
    case 20: return "Write Configuration G3*";
    case 21: return "Write Configuration G4*";
    case 22: return "Write Configuration B1*";
    case 23: return "Write Configuration B2*";
    case 24: return "Write Configuration B3*";
    case 25: return "Write Configuration B4*";
    case 26: return "Software Reset";
    case 37: return "Compulsory Open Error Detection";
    case 63: return "Hardware Reset";
    default: return "Reserved";
    }
}

int ShownWidth(int wordSize) { return wordSize <= 8 ? 8 : wordSize <= 12 ? 12 : 16; }

uint32_t ShownWord(const _PLUGINCFG *cfg, uint32_t word)
{
    if (MsbFirst(cfg))
        return word;
    // Bit k moves to bit 7 - k for the low eight bits: 0x13 becomes 0xC8.
    uint32_t reversed = 0;
    for (int k = 0; k < 8; ++k)
        if (word & (1u << k))
            reversed |= 0x80u >> k;
    return reversed;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 3;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->iChannelMap[2] = 2;
    // Clearing first leaves 0 in the bits that no field covers, such as 25 to 27 of word 0.
    Word(cfg, 0) = Word(cfg, 1) = Word(cfg, 2) = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    // Written into the block as the defaults have it; the host sets the capture's rate before
    // every decode.
    cfg->u64SampleRate = 2000000;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    if (CommandMode(cfg))
        return {"Command"};
    // writeReport addresses these columns by number: 0 is the offset, 1 to 16 the words, 17 the
    // delay, so the order has to stay.
    std::vector<std::string> titles{"Offset"};
    for (int k = 0; k < 16; ++k)
        titles.push_back("D" + std::to_string(k));
    titles.push_back("Information");
    return titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    if (CommandMode(cfg) && FamilyOf(cfg) == kUserDefined)
        return {150, 0};
    std::vector<int32_t> widths{150};
    widths.insert(widths.end(), 16, 50);
    widths.push_back(200);
    widths.push_back(0);
    return widths;
}

} // namespace MiniLed
