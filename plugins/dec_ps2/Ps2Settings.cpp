#include "plugins/dec_ps2/Ps2Settings.h"

namespace Ps2 {

int SettingsVersion(const _PLUGINCFG *cfg)
{
    switch (cfg->wDecoderFlags >> 12) {
    case 0: return 0;
    case 8: return 1;
    case 0xa: return 2;
    default: return -1;
    }
}

void ConvertSettings(_PLUGINCFG *cfg)
{
    const int version = SettingsVersion(cfg);
    const uint16_t oldVersion = cfg->wDecoderFlags;
    const uint32_t w0 = cfg->dwSettings[kWord], w1 = cfg->dwSettings[kOldWord1], w2 = cfg->dwSettings[kOldWord2];
    cfg->wDecoderFlags = kCurrentLayout | kConfirmed;
    if (version == -1) {
        cfg->dwSettings[kWord] = kDefaultWord;
        return;
    }
    if (version == 2)
        return;
    cfg->dwSettings[kWord] = cfg->dwSettings[kOldWord1] = cfg->dwSettings[kOldWord2] = 0;
    uint32_t word = 0x140000; // Other mode, scan code set 2
    if (version == 0) {
        word |= (w2 & 0xF) | ((w2 >> 4) & 0xF) << 4 | (w0 & 0xF) << 8 | (w1 & 0xF) << 12;
        if (oldVersion & 0x4)
            word |= kMatlab;
    } else {
        word |= w1 & 0xFFFF;
        if (w0 & 0x2)
            word |= kMatlab;
    }
    cfg->dwSettings[kWord] = word;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->wDecoderFlags = kCurrentLayout;
    cfg->dwSettings[kWord] = kDefaultWord;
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
