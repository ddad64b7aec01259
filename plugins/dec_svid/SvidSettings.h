#pragma once
// Where the SVID plug-in keeps its settings in _PLUGINCFG, its defaults and the PWM-spec table.
//
// 160 channels in use (3 with Alert#, 2 without); 404 the option word (below); 408/412/416 SClk,
// SData, Alert; 1688 bits 0-3 From, 4-7 To, bits 8 up the older per-address PWM fields of
// addresses 0-7; 1692/1696 ten colour nibbles (bits 8 up of 1696: older PWM fields of 8-15);
// 1700 0xF3A7 when the three PWM-spec words at 1704, 1708, 1712 are valid.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Svid {

// Option-word bits.
enum : uint16_t {
    kOptValid = 0x0001,
    kOptNoAlert = 0x0002,
    kOptFastShift = 2,          // bits 2-5: fast slew-rate choice
    kOptLegacyVr125 = 0x0040,   // older single PWM choice: VR12.5
    kOptDropEnd = 0x0080,
    kOptCheckClock = 0x0100,
    kOptLegacyVr126 = 0x0200,   // older single PWM choice: VR12.6
    kOptSlowShift = 10,         // bits 10-11: slow-rate divider choice
    kOptNewLayout = 0x1000,
    kOptMultiple = 0x2000,
    kOptLegacyWide = 0x4000,    // older per-address fields of four bits
    kOptCheckPreamble = 0x8000,
};
constexpr uint32_t kPwmMarker = 0xF3A7;
constexpr int kAddresses = 16;
constexpr int kPwmSpecs = 20;
constexpr int kColourRows = 10;

inline int FastChoice(uint16_t options) { return (options >> kOptFastShift) & 0xF; }
inline int SlowChoice(uint16_t options) { return (options >> kOptSlowShift) & 0x3; }

// The PWM-spec texts of the dialog and the VID-table kind the voltage rules use.
extern const char *const kPwmSpecNames[kPwmSpecs];
int VidKindOf(int pwmSpec);

// The sixteen per-address PWM specs the block names, by the rules of its layout; *multiple
// receives option bit 13.
void LoadPwmSpecs(const _PLUGINCFG *cfg, int specs[kAddresses], bool *multiple);
// The three PWM-spec words with their marker.
void StorePwmSpecs(_PLUGINCFG *cfg, const int specs[kAddresses]);

// The colour index of colour slot n: slot 14 is the error colour, others nibble n of the two
// colour words.
int ColourSlot(const _PLUGINCFG *cfg, int slot);

// DefaultSettings: channels 0, 1, 2, channels in use 3, option word 0x1001, colour row n = n,
// range selectors 0, result word 1.
void WriteDefaults(_PLUGINCFG *cfg);

} // namespace Svid
