#pragma once
// Where the quadrature encoder decoder keeps its settings in the host's _PLUGINCFG.
//   160: 3 inputs in index mode, else 2; 408..416: A ("QEA"), B ("QEB"), index ("INDX")
//   the fields below: the option word at 404 (written as 16 bits; the display flag 0x8000 beside
//   the plot's) and words 0 to 2
// Speeds and angles: a period of n samples is 60 / (n x P x 4 / rate) revolutions per minute, a
// count of n is 360 / (P x 4) x n degrees (P pulses per rotation, four counts a pulse).

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qei {

enum Input : int { kA = 0, kB = 1, kIndex = 2 };

using F = SettingsField;
constexpr TypedField<bool> kWrittenFlag{"settings stored", kDecoderFlagsWord, 0, 1, 1, 1, 1, F::kDialogDerived};
// The index channel is used.
constexpr TypedField<bool> kIndexModeFlag{"index mode", kDecoderFlagsWord, 1, 1, 1};
// 0 degrees at the index pulse's rising edge; kept only in index mode.
constexpr TypedField<bool> kActiveLowFlag{"index pulse active low", kDecoderFlagsWord, 2, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kDrawCurveFlag{"draw the speed and angle plot", kDecoderFlagsWord, 3, 1, 0};
// Choice 0 of the end: one sample before the capture end.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
constexpr TypedField<int> kAngleColour{"angle colour", 1, 0, 4, 0};
constexpr TypedField<int> kSpeedColour{"speed colour", 1, 4, 4, 1};
// Pulses per rotation, from the dialog's text.
constexpr TypedField<uint32_t> kPulses{"pulses per rotation", 2, 0, 32, 400, 0, ~0u};
constexpr SettingsField kSettingsFields[] = {kWrittenFlag, kIndexModeFlag, kActiveLowFlag, kDrawCurveFlag, kRangeFrom,
                                             kRangeTo,     kAngleColour,   kSpeedColour,   kPulses};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

enum Option : uint16_t {
    kWritten = uint16_t(kWrittenFlag.Mask()),
    kIndexMode = uint16_t(kIndexModeFlag.Mask()),
    kActiveLow = uint16_t(kActiveLowFlag.Mask()),
    kDrawCurve = uint16_t(kDrawCurveFlag.Mask())
};
constexpr uint16_t kDefaultOptions = uint16_t(DefaultWord(kSettingsFields, kDecoderFlagsWord));
static_assert(kDefaultOptions == (kWritten | kIndexMode));
// The defaults write nibble k = k in word 1; the dialog keeps the nibbles above the two it shows.
constexpr uint32_t kColoursUnread = 0x76543200;
constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, 1) | kColoursUnread; // angle 0, speed 1
static_assert(kDefaultColours == 0x76543210);
constexpr uint32_t kDefaultPulses = kPulses.Default();

// Record codes (read as signed).
constexpr int32_t kLeading = -1;
constexpr int32_t kIndexPulse = 0;
constexpr uint32_t kCount = 0x80000000u; // + counts since the index pulse ended
constexpr uint32_t kMaxPeriod = 0x7FFFFFFFu;

inline bool IndexMode(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & kIndexMode; }
inline uint32_t Pulses(const _PLUGINCFG *cfg) { return kPulses.get(cfg); }
inline int AngleColour(const _PLUGINCFG *cfg) { return kAngleColour.get(cfg); }
inline int SpeedColour(const _PLUGINCFG *cfg) { return kSpeedColour.get(cfg); }
// A count record (not the leading record).
inline bool IsCount(uint32_t code) { return (code & kCount) && code != uint32_t(kLeading) && code != 0xFFFFFFFEu; }

// The speed of a period of `samples` (64-bit product with the pulses): false without pulses per
// rotation, a sample rate or a positive period.
bool SpeedOf(int64_t samples, uint32_t pulses, uint64_t rate, int64_t *rpm);
// The angle of a count: false without pulses per rotation.
bool AngleOf(uint32_t count, uint32_t pulses, double *degrees);
// The speed's decimal digits into out (room for 24), their count; 0 when there is no speed.
int SpeedDigits(int64_t samples, uint32_t pulses, uint64_t rate, char *out);
// "%d" of the speed, "%.3f" of the angle; empty when there is none.
std::string SpeedText(int64_t samples, const _PLUGINCFG *cfg);
std::string AngleText(uint32_t count, const _PLUGINCFG *cfg);

SampleRange Range(const _PLUGINCFG *cfg);
void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
const int32_t *ColumnWidthTable();

} // namespace Qei
