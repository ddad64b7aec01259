/*
 * Fills, upgrades and repacks the decoder's settings in the host's block, and supplies the column
 * texts. Channel numbers live in slots 3 to 5 of iChannelMap, and RebuildChannelList derives the
 * packed list in slots 0 to 2 from them. It must therefore run after ConvertSettings, as Decode
 * does.
 */
#include "plugins/dec_smartcard/SmartCardSettings.h"

#include "plugins/framework/format/ValueFormat.h"

namespace SmartCard {

void WriteDefaults(_PLUGINCFG *cfg)
{
    LineChannel(cfg, kClk) = 0;
    LineChannel(cfg, kData) = 1;
    LineChannel(cfg, kRst) = 2;
    Word(cfg, 0) = Word(cfg, 1) = Word(cfg, 2) = 0;
    WriteFieldDefaults(cfg, kFieldTable);
    RebuildChannelList(cfg, true, true);
    cfg->iDlgResult = 1;
}

void ConvertSettings(_PLUGINCFG *cfg)
{
    const int version = Version(cfg);
    if (version == 0) {
        WriteDefaults(cfg);
        return;
    }
    // The steps add up: version 1 passes through every one below, version 4 only through the
    // timeout and initial state.
    if (version == 1)
        Word(cfg, 2) |= kClkUsed;
    if (version <= 2)
        Word(cfg, 2) |= kRstUsed;
    // Up to version 3 the numbers are taken from slots 0 to 2, so they must be copied before a
    // rebuild overwrites those.
    if (version <= 3) {
        LineChannel(cfg, kClk) = cfg->iChannelMap[0];
        LineChannel(cfg, kData) = cfg->iChannelMap[1];
        LineChannel(cfg, kRst) = cfg->iChannelMap[2];
    }
    if (version <= 5) {
        kTimeout.set(cfg, kDefaultTimeout);
        kInitStateField.set(cfg, 0);
    }
    kVersionField.set(cfg, kVersion);
}

void RebuildChannelList(_PLUGINCFG *cfg, bool clk, bool rst)
{
    int n = 0;
    if (clk)
        cfg->iChannelMap[n++] = LineChannel(cfg, kClk);
    cfg->iChannelMap[n++] = LineChannel(cfg, kData);
    if (rst)
        cfg->iChannelMap[n++] = LineChannel(cfg, kRst);
    for (int i = n; i < 3; ++i)
        cfg->iChannelMap[i] = -1;
    cfg->dwInputCount = uint32_t(n);
}

std::string EtuToTimeText(uint32_t etu)
{
    if (etu < 1)
        return "(disabled)";
    // The default 9600 etu make 3571200 clocks, shown as 1.000 s.
    const double t = double(etu) * 372.0 / 3571200.0;
    // Locale-free: the dialog runs under the user's locale.
    if (t < 0.001)
        return "= " + FormatFixed(t * 1000000.0, 1) + " us  @ 3.58 MHz";
    if (t < 1)
        return "= " + FormatFixed(t * 1000.0, 2) + " ms  @ 3.58 MHz";
    return "= " + FormatFixed(t, 3) + " s  @ 3.58 MHz";
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *)
{
    return {"Raw", "Description", "Parity", "ETU"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *)
{
    return {60, 600, 60, 60, 0};
}

} // namespace SmartCard
