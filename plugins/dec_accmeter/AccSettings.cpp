/*
 * Fills a settings block with defaults and turns its settings into report column titles, widths,
 * byte texts and accelerations. Column layout follows the advanced decoding flag.
 */
#include "plugins/dec_accmeter/AccSettings.h"

#include "plugins/dec_accmeter/AccTables.h"
#include "plugins/framework/format/ValueFormat.h"

namespace Acc {

static_assert(kModelField.Highest() == uint32_t(kAccModelCount - 1), "the model field ranges over the model table");

// The range, mode and flag words are cleared first, so bits outside the field table end as zero
// there; the field defaults go on top.
void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = kInputs;
    for (int i = 0; i < kInputs; ++i)
        cfg->iChannelMap[i] = i;
    cfg->wDecoderFlags = 0;
    cfg->dwSettings[kModeWord] = 0;
    cfg->dwSettings[kRangeWord] = 0;
    // The colour word's upper half stays.
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    // Averages need advanced decoding: with it off, the average flag has no effect on the titles.
    if (!Advanced(cfg))
        return {"R/W", "M/S", "Address", "D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"};
    std::vector<std::string> titles{"R/W", "M/S", "Address", "Data", "Acc. X", "Acc. Y", "Acc. Z"};
    if (Averaging(cfg))
        titles.insert(titles.end(), {"Avr. X", "Avr. Y", "Avr. Z"});
    return titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    if (Advanced(cfg))
        return {50, 50, 200, 70, 70, 70, 70, 70, 70, 70, 70};
    return {100, 100, 100, 50, 50, 50, 50, 50, 50, 50, 50};
}

std::string ByteText(const _PLUGINCFG *cfg, uint32_t value)
{
    char text[64] = {};
    const uint32_t radix = cfg->dwRadix == 4 ? 0 : cfg->dwRadix;
    FormatValueDefault(cfg->dwFlags, value & 0xFF, radix, 8, text, 20);
    return text;
}

// Byte 0x40 becomes 0x4000 = 16384, half of full scale, so 1.0 at scale 2; byte 0x80 gives -32768,
// so -2.0.
double Acceleration(uint32_t sdo, int32_t scale)
{
    const int16_t value = int16_t(uint16_t((sdo & 0xFF) << 8));
    return double(value) / 32768.0 * double(scale);
}

} // namespace Acc
