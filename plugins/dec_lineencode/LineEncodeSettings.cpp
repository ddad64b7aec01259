/*
 * Holds the code names the dialog lists and writes the encoder's default settings.
 */
#include "plugins/dec_lineencode/LineEncodeSettings.h"

namespace LineEncode {

// Indexed by Code, so the order must match the enum: entry 6, "AMI(B8ZS)", is kAmiB8zs.
const char *const kCodeNames[kCodeCount] = {
    "NRZI(Transition occurs for a one)", "NRZI(Transition occurs for a zero)", "Manchester (Thomas)",
    "Manchester (IEEE802.3)", "Differential Manchester", "AMI(Standard)", "AMI(B8ZS)", "AMI(HDB3)", "Pseudoternary",
    "MLT-3", "CMI", "Biphase MarkEncode", "Miller", "Modified Miller"};

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwFlags = kCfgDrawsItself;
    cfg->dwInputCount = 1;
    cfg->iChannelMap[0] = 0;
    // Clears whole words first, so bits outside every field, such as option bits 9 to 15, are 0.
    for (int word : {kRangeWord, kOptionWord, kRateWord})
        cfg->dwSettings[word] = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *) { return {}; }

} // namespace LineEncode
