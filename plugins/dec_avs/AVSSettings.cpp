/*
 * Reads the AVSBus decoder's version and sample range out of the settings words, writes the
 * default settings, and supplies column titles and widths to match the version, the line shown and
 * the detail flag.
 */
#include "plugins/dec_avs/AVSSettings.h"

namespace AVS {

int VersionOf(uint32_t word)
{
    if (kVersionSetField.from(word)) {
        // The field is three bits wide, so 4 to 7 can turn up; they name no version and count as
        // 1.4.
        const int v = int(kVersionCode.From(word));
        return v <= kV20 ? v : kV14;
    }
    return kV20Field.from(word) ? kV20 : kV14;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 3;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->iChannelMap[2] = 2;
    // Neither version bit is set in this word, so VersionOf gives 1.4 for it.
    cfg->dwSettings[0] = kDefaultWord;
    cfg->dwSettings[1] = 0;
    cfg->dwSettings[2] = kDefaultColours;
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    if (IsV20(cfg))
        return {"Frame#", "Cmd", "TargetAddr", "CmdDataType", "Select", "Data", "Response", "Status", "CRC", "Spec"};
    if (ShowsSData(cfg))
        return {"SlaveAck", "StatusResponse", "CmdData", "CRC", "Information"};
    return {"Cmd", "CmdGroup", "CmdDataType", "Select", "CmdData", "CRC", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    if (ShowsSData(cfg))
        return {110, 110, 160, 80, 200};
    if (Detail(cfg))
        return {110, 110, 300, 110, 160, 80, 200};
    return {60, 110, 110, 60, 160, 80, 200};
}

} // namespace AVS
