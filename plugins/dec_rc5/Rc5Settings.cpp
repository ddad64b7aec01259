/*
 * Supplies the RC-5 decoder's default configuration, its decode range, the report's columns and
 * the names of the addressed systems. All but the defaults only read what they are given.
 */
#include "plugins/dec_rc5/Rc5Settings.h"

namespace Rc5 {

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 1;
    cfg->wDecoderFlags = 0;
    cfg->iChannelMap[0] = 0;
    Word(cfg, 0) = Word(cfg, 1) = Word(cfg, 2) = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

SampleRange Range(const _PLUGINCFG *cfg)
{
    DecodeRangeRule rule;
    // Replaces the rule's own choice for this end; the resolved range then bounds the decode
    // passes.
    rule.end0 = DecodeRangeRule::End0::kCaptureEndLess1;
    return ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    std::vector<std::string> titles{"Status", "S1", "S2", "Toggle", "Address", "Command"};
    if (Extended(cfg))
        titles.push_back("Command Ext");
    return titles;
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    // Covers the extended layout in both modes, so the seventh width, 90, is there even when
    // ColumnTitles gives six titles.
    return {110, 30, 30, 60, 70, 70, 90, 0};
}

const char *SystemName(uint32_t address)
{
    static const char *const kNames[32] = {
        " (TV1)",      " (TV2)",   " (Teletext)",   " (Video)",     " (LV1)",      " (VCR1)",    " (VCR2)",
        " (Experimental)", " (Sat1)", " (Camera)",  " (Sat2)",      "",            " (CDV)",     " (Camcorder)",
        "",            "",         " (Pre-amp)",    " (Tuner)",     " (Recorder1)", " (Pre-amp)", " (CD Player)",
        " (Phono)",    " (SatA)",  " (Recorder2)",  "",             "",            " (CDR)",     "",
        "",            " (Lighting)", " (Lighting)", " (Phone)",
    };
    // The mask keeps the index inside the table: 33 reads entry 1.
    return kNames[address & 31];
}

} // namespace Rc5
