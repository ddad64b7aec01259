#include "plugins/dec_svid/SvidSettings.h"

namespace Svid {

const char *const kPwmSpecNames[kPwmSpecs] = {
    "VR12.0 IMVP7",        "VR12.5",      "VR12.6",        "VR13(.HC), 10mV",     "IMVP8",
    "VR12.1",              "VR13, 5mV",   "IMVP9 VR or Psys dev", "VR14 5mV",     "VR14 10mV",
    "VR14 Custom",         "VR14 Psys dev", "Reserved",    "IMVP9.1 or Psys dev", "IMVP9.2 PSys dev",
    "IMVP9.2 10mV",        "IMVP9.2 5mV", "IMVP9.3 5mV",   "IMVP9.3 10mV",        "IMVP9.3 PSys dev",
};

int VidKindOf(int pwmSpec)
{
    static const int kinds[kPwmSpecs] = {0, 1, 1, 1, 2, 0, 0, 3, 0, 1, 0, 0, 0, 4, 3, 3, 4, 4, 5, 3};
    return pwmSpec >= 0 && pwmSpec < kPwmSpecs ? kinds[pwmSpec] : 0;
}

void LoadPwmSpecs(const _PLUGINCFG *cfg, int specs[kAddresses], bool *multiple)
{
    const bool many = kMultipleFlag.get(cfg);
    if (multiple)
        *multiple = many;
    if (kPwmMarkerField.get(cfg) == kPwmMarker) {
        for (int a = 0; a < kAddresses; ++a)
            specs[a] = int(kPwmSpecFields[a].Get(cfg));
        if (!many)
            for (int a = 1; a < kAddresses; ++a)
                specs[a] = specs[0];
    } else if (!kNewLayoutFlag.get(cfg)) {
        const int single = kLegacyVr125Flag.get(cfg) ? 1 : kLegacyVr126Flag.get(cfg) ? 2 : 0;
        for (int a = 0; a < kAddresses; ++a)
            specs[a] = single;
    } else {
        // The older fields are a run of like fields whose width the option word names. Four-bit
        // fields of addresses 6 and 7 would lie past the 32-bit word: they read 0.
        const int width = kLegacyWideFlag.get(cfg) ? 4 : 3;
        const uint32_t low = kOlderPwmLow.get(cfg), high = kOlderPwmHigh.get(cfg);
        for (int a = 0; a < 8; ++a) {
            const SettingsField older("older PWM field", 0, uint8_t(width * a), uint8_t(width), 0);
            specs[a] = int(older.From(low));
            specs[8 + a] = int(older.From(high));
        }
        if (!many)
            for (int a = 1; a < kAddresses; ++a)
                specs[a] = specs[0];
    }
    // An index past the table (a damaged block) reads as the first spec.
    for (int a = 0; a < kAddresses; ++a)
        if (specs[a] < 0 || specs[a] >= kPwmSpecs)
            specs[a] = 0;
}

void StorePwmSpecs(_PLUGINCFG *cfg, const int specs[kAddresses])
{
    kPwmMarkerField.set(cfg, kPwmMarker);
    // The spec words are packed from zero.
    cfg->dwSettings[4] = cfg->dwSettings[5] = cfg->dwSettings[6] = 0;
    for (int a = 0; a < kAddresses; ++a)
        kPwmSpecFields[a].Set(cfg, uint32_t(specs[a]));
}

int ColourSlot(const _PLUGINCFG *cfg, int slot)
{
    if (slot == 14)
        return 14;
    if (slot < 0 || slot > 15)
        return 0;
    if (slot < kColourRows)
        return int(kColourFields[slot].Get(cfg));
    // Slots past the rows read the nibbles above them in word 2 (the older PWM fields).
    const SettingsField nibble("colour slot", 2, uint8_t(4 * (slot - kColourRows)), 4, 0);
    return int(nibble.From(kOlderPwmHigh.get(cfg)));
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 3;
    cfg->wDecoderFlags = 0;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->iChannelMap[2] = 2;
    // The older per-address PWM fields above the colours and the range selectors read 0: every
    // address "VR12.0 IMVP7"; no marked PWM-spec words either.
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->iDlgResult = 1;
}

} // namespace Svid
