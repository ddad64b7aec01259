/*
 * Holds the J1850 default timings and manufacturer rows, and derives the decode range, column
 * titles and column widths from the stored settings words. Decode and report both go through Range
 * and ManufacturerRow, so they agree on the samples covered and on what an NB value means. Titles
 * and widths depend on the PWM flag and are built anew at each call.
 */
#include "plugins/dec_j1850/J1850Settings.h"

namespace J1850 {

// Nanoseconds, in the order of the decode's VPW enum; RunDecode divides by 1000, so 64000 becomes
// 64 µs.
const int32_t kVpwDefaults[kVpwTimingWords] = {64000, 128000, 200000, 280000, 300000, 300000};
const int32_t kPwmDefaults[kPwmTimingWords] = {8000, 16000, 24000, 48000, 72000, 96000, 32000, 40000, 120000};

const Manufacturer ManufacturerTable[kManufacturers] = {{"GM", 1}, {"Chrysler", 0}};

const Manufacturer &ManufacturerRow(int32_t row)
{
    return ManufacturerTable[row >= 0 && row < kManufacturers ? row : 0];
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    // The whole word is cleared first, so flag bits that belong to no field end up zero as well.
    cfg->dwSettings[kFlagsWord] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    // The PWM-only words stay as they are.
    for (int k = 0; k < kVpwTimingWords; ++k)
        kTimingFields[k].Set(cfg, uint32_t(kVpwDefaults[k]));
    cfg->iChannelMap[0] = 0;
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    uint32_t from = kRangeFrom.get(cfg), to = kRangeTo.get(cfg);
    // The dialog writes 0-6 only; a higher choice is taken as the buffer's end.
    if (from > 6)
        from = 0;
    if (to > 6)
        to = 0;
    DecodeRangeRule rule;
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
    return ResolveDecodeRange(cfg, from, to, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    if (Pwm(cfg))
        return {"SOF/BRK", "Data", "Data CRC", "IFR", "IFR CRC", "Information"};
    return {"SOF/BRK", "Data", "Data CRC", "NB", "IFR", "IFR CRC", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    if (Pwm(cfg))
        return {170, 250, 80, 250, 80, 250, 250};
    return {170, 250, 80, 270, 250, 80, 250};
}

} // namespace J1850
