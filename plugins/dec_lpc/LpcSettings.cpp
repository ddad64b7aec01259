#include "plugins/dec_lpc/LpcSettings.h"

namespace Lpc {

uint64_t ColourWord(const _PLUGINCFG *cfg)
{
    return uint64_t(cfg->dwSettings[2]) << 32 | cfg->dwSettings[1];
}

void SetColourWord(_PLUGINCFG *cfg, uint64_t word)
{
    cfg->dwSettings[1] = uint32_t(word);
    cfg->dwSettings[2] = uint32_t(word >> 32);
}

int SlotColour(const _PLUGINCFG *cfg, int slot)
{
    return int((ColourWord(cfg) >> (4 * slot)) & 0xF);
}

void SetRangeAndMask(_PLUGINCFG *cfg, uint32_t from, uint32_t to, uint16_t mask)
{
    cfg->dwSettings[0] = (cfg->dwSettings[0] & 0xFF00u) | (from & 0xF) | (to & 0xF) << 4 | uint32_t(mask) << 16;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = kInputs;
    // Stored, bit 3 as the plug-in always wrote it, and the rising edge.
    cfg->wDecoderFlags = 0x09;
    for (int i = 0; i < kInputs; ++i)
        cfg->iChannelMap[i] = i;
    SetRangeAndMask(cfg, 0, 0, 0);
    uint64_t colours = 0;
    for (int i = 0; i <= 13; ++i)
        colours |= uint64_t(i) << (4 * i);
    SetColourWord(cfg, colours);
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Field", "#Clocks", "LAD", "Comment"};
}

} // namespace Lpc
