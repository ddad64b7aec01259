/*
 * Turns the stored SSI settings into what the decode, the labels and the report ask for, and
 * writes the defaults that a fresh configuration starts from.
 */
#include "plugins/dec_ssi/SsiSettings.h"

#include "plugins/framework/export/DialogResult.h"

namespace Ssi {

int HighlightOf(const _PLUGINCFG *cfg, uint32_t byte)
{
    for (int k = 0; k < kHighlights; ++k)
        if (HighlightValue(cfg, k) == (byte & 0xFF))
            return k;
    return -1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, DecodeRangeRule{});
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = 0;
    cfg->dwInputCount = kInputs;
    for (int i = 0; i < kInputs; ++i)
        cfg->iChannelMap[i] = i;
    // Cleared before the field defaults go in, so that bits outside the fields are 0; word 1 then
    // becomes 0x00221142.
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = kDlgResultOk;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Event", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "ASCII"};
}

} // namespace Ssi
