/*
 * Supplies the default settings, clearing the three setting words before the field table fills in
 * its own bits, resolves the stored range choices to samples, and names the report columns in the
 * order the report numbers them.
 */
#include "plugins/dec_qi/QiSettings.h"

namespace Qi {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    cfg->wDecoderFlags = 0;
    cfg->dwSettings[0] = cfg->dwSettings[1] = cfg->dwSettings[2] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    rule.start0 = DecodeRangeRule::Start0::kSample1;
    rule.end0 = DecodeRangeRule::End0::kCaptureEnd;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Header(h)", "Message(h)", "CheckSum(h)", "Error"};
}

} // namespace Qi
