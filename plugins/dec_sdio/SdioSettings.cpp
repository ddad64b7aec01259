/*
 * Turns the packed settings block into what the decoder and its report need: colours, sample
 * range, column headings and widths, and input names. WriteDefaults fills a block; the other
 * functions only read it and keep no state of their own. Columns follow the exact analysis value,
 * while input names follow the SPI bit first and then the no-clock bit.
 */
#include "plugins/dec_sdio/SdioSettings.h"

namespace sdio {

int ColourIndex(const _PLUGINCFG *cfg, Colour c)
{
    // A value outside the eight table entries gives 0 instead of reading past the array.
    return c >= 0 && c < 8 ? int(kColourFields[c].Get(cfg)) : 0;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = 0;
    // Zeroing must come before the field defaults, which it would otherwise wipe; it also clears
    // bits no field covers.
    Word(cfg, kColourWord) = Word(cfg, kOptionWord) = Word(cfg, kRangeWord) = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->dwInputCount = 2;
    for (int i = 0; i < kInputs; ++i)
        cfg->iChannelMap[i] = i;
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.swap = DecodeRangeRule::Swap::kWhenLess;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    switch (AnalysisOf(cfg)) {
    case kSpiAnalysis:
        return {"Event", "Argument(h)", "CRC7(h)", "Frequency", "D0(h)", "D1(h)", "D2(h)", "D3(h)", "CRC16",
                "Information"};
    case kCommandAnalysis:
        return {"Command", "Response", "Argument", "CRC (h)", "Frequency", "Timing", "Information"};
    case kDataAnalysis:
        return {"Command", "Response", "Argument / Data Block 1 (h)", "Data Block 2 (h)", "Data Block 3 (h)",
                "Data Block 4 (h)", "CRC (h)", "Frequency", "Timing", "Information"};
    // Quiet Data (2), an unset field (0) or combined bits such as 9 get no headings.
    default: return {};
    }
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    switch (AnalysisOf(cfg)) {
    case kSpiAnalysis: return {200, 200, 60, 60, 180, 180, 180, 180, 100};
    case kCommandAnalysis: return {190, 190, 170, 80, 80, 80, 250, 0, 220, 220};
    default: return {195, 195, 220, 220, 220, 220, 110, 80, 80, 80, 210, 0};
    }
}

const char *InputName(const _PLUGINCFG *cfg, int input)
{
    static const char *const kSpi[kInputs] = {"CS", "CLK", "DI", "DO", "Data2", "CS"};
    static const char *const kNoClock[kInputs] = {"CMD", "CMD", "Data0", "Data3", "Data2", "Data3"};
    static const char *const kSd[kInputs] = {"CLK", "CMD", "Data0", "Data1", "Data2", "Data3"};
    if (input < 0 || input >= kInputs)
        return "";
    // SPI is tested first, so it wins when the no-clock bit is also set.
    if (SpiMode(cfg))
        return kSpi[input];
    if (kNoClockField.get(cfg))
        return kNoClock[input];
    return kSd[input];
}

} // namespace sdio
