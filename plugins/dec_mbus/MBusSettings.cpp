/*
 * Keeps the decoder's settings in the host's _PLUGINCFG and supplies the titles and widths of the
 * report's columns. WriteDefaults fills a block through the field table and marks it with
 * SetOptionWord; Range and ColumnWidths read their choices from such a block.
 */
#include "plugins/dec_mbus/MBusSettings.h"

#include <cstring>

namespace MBus {

void SetOptionWord(_PLUGINCFG *cfg, uint32_t value)
{
    std::memcpy(reinterpret_cast<uint8_t *>(cfg) + offsetof(_PLUGINCFG, wDecoderFlags), &value, sizeof value);
}

uint32_t OptionWord(const _PLUGINCFG *cfg)
{
    uint32_t value = 0;
    std::memcpy(&value, reinterpret_cast<const uint8_t *>(cfg) + offsetof(_PLUGINCFG, wDecoderFlags), sizeof value);
    return value;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwSettings[0] = kDefaultsMark;
    // Cleared before the field defaults go in: in the other order the colours and the baud rate
    // would be wiped.
    cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->dwInputCount = 1;
    SetOptionWord(cfg, 1);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, DecodeRangeRule{});
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Telegram Format", "L Field(h)", "C Field(h)", "A Field(h)", "CI Field(h)", "User Data(h)", "Check Sum(h)",
            "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    return {140, 70, 100, 70, 160, AdvancedReport(cfg) ? 400 : 200, 120, 400};
}

} // namespace MBus
