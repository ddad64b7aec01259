/*
 * Reads, converts and resets the PS/2 decoder's settings block and picks report columns by mode.
 * Conversion takes the layout nibble before stamping the flags word, then fills word 0 from a copy
 * of the old block. The column functions read just the mode bits in word 0.
 */
#include "plugins/dec_ps2/Ps2Settings.h"

namespace Ps2 {

int SettingsVersion(const _PLUGINCFG *cfg)
{
    switch (kLayout.get(cfg)) {
    case 0: return 0;
    case 8: return 1;
    case 0xa: return 2;
    default: return -1;
    }
}

void ConvertSettings(_PLUGINCFG *cfg)
{
    const int version = SettingsVersion(cfg);
    // Layout 0 keeps From in word 0 and Matlab in the flags word; both are overwritten below, so
    // the old values are read from this copy.
    const _PLUGINCFG old = *cfg;
    cfg->wDecoderFlags = kCurrentLayout | kConfirmed;
    if (version == -1) {
        cfg->dwSettings[kWord] = kDefaultWord;
        return;
    }
    // The current layout keeps its settings; just the confirmed bit is added.
    if (version == 2)
        return;
    cfg->dwSettings[kWord] = cfg->dwSettings[kOldWord1] = cfg->dwSettings[kOldWord2] = 0;
    // Other mode, scan code set 2.
    kOtherMode.set(cfg, true);
    kScanSet.set(cfg, 1);
    if (version == 0) {
        kHostColour.set(cfg, kOld0FirstColour.get(&old));
        kDeviceColour.set(cfg, kOld0SecondColour.get(&old));
        kRangeFrom.set(cfg, kOld0From.get(&old));
        kRangeTo.set(cfg, kOld0To.get(&old));
        kMatlabFile.set(cfg, kOld0Matlab.get(&old));
    } else {
        // Layout 1's low half is this layout's.
        cfg->dwSettings[kWord] |= kOld1Low.get(&old);
        kMatlabFile.set(cfg, kOld1Matlab.get(&old));
    }
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = 0;
    cfg->dwSettings[kWord] = 0;
    // Supplies the layout nibble, so it must follow the clearing of the flags word.
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->dwSettings[kOldWord1] = 0;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->iDlgResult = 1;
}

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg)
{
    if (ModeOf(cfg) == Mode::kOther)
        return {"Description", "Data", "Parity", "ACK", "ASCII", "Information"};
    return {"Description", "Data", "Information"};
}

std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg)
{
    switch (ModeOf(cfg)) {
    case Mode::kKeyboard:
    case Mode::kMouse: return {200, 170, 240, 120, 120, 240};
    case Mode::kOther: return {120, 80, 80, 80, 80, 120};
    default: return {};
    }
}

} // namespace Ps2
