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
    const uint16_t options = cfg->wDecoderFlags;
    const bool many = (options & kOptMultiple) != 0;
    if (multiple)
        *multiple = many;
    if (cfg->dwSettings[3] == kPwmMarker) {
        for (int a = 0; a < kAddresses; ++a) {
            const uint32_t word = cfg->dwSettings[4 + a / 6];
            const int slot = 5 - a % 6; // address 6w+5 in bits 0-4 .. address 6w in bits 25-29
            specs[a] = int((word >> (5 * slot)) & 31);
        }
        if (!many)
            for (int a = 1; a < kAddresses; ++a)
                specs[a] = specs[0];
    } else if ((options & kOptNewLayout) == 0) {
        const int single = (options & kOptLegacyVr125) ? 1 : (options & kOptLegacyVr126) ? 2 : 0;
        for (int a = 0; a < kAddresses; ++a)
            specs[a] = single;
    } else {
        const int width = (options & kOptLegacyWide) ? 4 : 3;
        const uint32_t mask = (1u << width) - 1;
        // Four-bit fields of addresses 6 and 7 would lie past the 32-bit word: they read 0.
        for (int a = 0; a < 8; ++a) {
            specs[a] = int((uint64_t(cfg->dwSettings[0]) >> (8 + width * a)) & mask);
            specs[8 + a] = int((uint64_t(cfg->dwSettings[2]) >> (8 + width * a)) & mask);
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
    cfg->dwSettings[3] = kPwmMarker;
    cfg->dwSettings[4] = cfg->dwSettings[5] = cfg->dwSettings[6] = 0;
    for (int a = 0; a < kAddresses; ++a)
        cfg->dwSettings[4 + a / 6] |= (uint32_t(specs[a]) & 31) << (5 * (5 - a % 6));
}

int ColourSlot(const _PLUGINCFG *cfg, int slot)
{
    if (slot == 14)
        return 14;
    if (slot < 0 || slot > 15)
        return 0;
    const uint64_t word = uint64_t(cfg->dwSettings[1]) | uint64_t(cfg->dwSettings[2]) << 32;
    return int((word >> (4 * slot)) & 0xF);
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    cfg->dwInputCount = 3;
    cfg->wDecoderFlags = 0x1001;
    cfg->iChannelMap[0] = 0;
    cfg->iChannelMap[1] = 1;
    cfg->iChannelMap[2] = 2;
    cfg->dwSettings[1] = 0x76543210u;
    // The older per-address PWM fields above the colours and the range selectors read 0: every
    // address "VR12.0 IMVP7".
    cfg->dwSettings[2] = 0x98u;
    cfg->dwSettings[0] = 0;
    cfg->dwSettings[3] = 0; // no marked PWM-spec words either
    cfg->iDlgResult = 1;
}

} // namespace Svid
