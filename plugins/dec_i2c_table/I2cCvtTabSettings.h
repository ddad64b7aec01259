#pragma once
// Where the I2C conversion-table decoder keeps its settings in the host's _PLUGINCFG.
//   408 / 412: SCL ("CLK") / SDA ("DATA") channel
//   the fields below: words 0-5 and 404

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace I2cCvt {

// The colour fields of word 1, from bit 28 down.
enum Colour { kAddress, kDataWrite, kDataRead, kStart, kRestart, kStop, kAck, kNack };

// 1 in a block of settings.
constexpr TypedField<uint32_t> kMarkField{"settings mark", 0, 24, 8, 1, 1, 1, SettingsField::kDialogDerived};
// 0 the capture's start / end, k = 1..6 the trigger cursor and cursors A to E.
constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 20, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 16, 4, 0, 0, 6};
constexpr SettingsField kColourSlots[8] = {
    {"Address colour", 1, 28, 4, 5},  {"Data Write colour", 1, 24, 4, 4}, {"Data Read colour", 1, 20, 4, 6},
    {"Start colour", 1, 16, 4, 12},   {"Re-Start colour", 1, 12, 4, 8},   {"Stop colour", 1, 8, 4, 10},
    {"ACK colour", 1, 4, 4, 11},      {"NACK colour", 1, 0, 4, 14}};
// The dialog stores no glitch suppression.
constexpr TypedField<bool> kGlitchOnField{"glitch suppression", 2, 0, 1, 0, 0, 1, SettingsField::kDialogDerived};
// Its line in the table list; the dialog keeps it only with the table in use.
constexpr TypedField<uint32_t> kTableIndexField{"conversion table line", 2, 20, 8, 0, 0, 255, SettingsField::kDialogDerived};
constexpr TypedField<bool> kTableOnField{"conversion table in use", 2, 31, 1, 0, 0, 1, SettingsField::kDialogDerived};
// Bits 28-31, the table bit among them.
constexpr TypedField<uint32_t> kGlitchWidthField{"suppression width - 1 (samples)", 2, 28, 4, 0, 0, 15,
                                                 SettingsField::kOtherReading};
// The clock-stretch threshold: whole microseconds, fraction, its exponent.
constexpr TypedField<uint32_t> kStretchWhole{"clock-stretch whole microseconds", 3, 0, 32, 0, 0, ~0u,
                                             SettingsField::kNotDefaulted};
constexpr TypedField<uint32_t> kStretchFraction{"clock-stretch fraction", 4, 0, 32, 0, 0, ~0u, SettingsField::kNotDefaulted};
constexpr TypedField<uint32_t> kStretchExponent{"clock-stretch fraction exponent", 5, 0, 32, 0, 0, ~0u,
                                                SettingsField::kNotDefaulted};
// The dialog writes 0x2080 (clearing the clock-stretch mode of bit 3).
constexpr TypedField<uint32_t> kOptionWord{"option word", kDecoderFlagsWord, 0, 16, 0x2080, 0x2080, 0x2080,
                                           SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr TypedField<bool> kClockStretchField{"clock-stretch mode", kDecoderFlagsWord, 3, 1, 0, 0, 1,
                                              SettingsField::kOtherReading};
constexpr SettingsField kFields[] = {
    kMarkField,      kRangeFrom,      kRangeTo,        kColourSlots[0], kColourSlots[1],  kColourSlots[2],
    kColourSlots[3], kColourSlots[4], kColourSlots[5], kColourSlots[6], kColourSlots[7],  kGlitchOnField,
    kTableIndexField, kTableOnField,  kGlitchWidthField, kStretchWhole, kStretchFraction, kStretchExponent,
    kOptionWord,     kClockStretchField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kMark = kMarkField.At(1);
constexpr uint32_t kDefaultWord1 = DefaultWord(kFields, 1);
static_assert(kDefaultWord1 == 0x546C8ABE);
constexpr uint32_t kTableOn = kTableOnField.Mask();
constexpr uint16_t kFlagClockStretch = uint16_t(kClockStretchField.Mask());

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int(kColourSlots[which].Get(cfg)); }
inline bool Marked(const _PLUGINCFG *cfg) { return kMarkField.get(cfg) == 1; }
inline uint32_t StartChoice(const _PLUGINCFG *cfg) { return kRangeFrom.get(cfg); }
inline uint32_t EndChoice(const _PLUGINCFG *cfg) { return kRangeTo.get(cfg); }
inline bool TableOn(const _PLUGINCFG *cfg) { return kTableOnField.get(cfg); }
inline int TableIndex(const _PLUGINCFG *cfg) { return int(kTableIndexField.get(cfg)); }
inline bool ClockStretch(const _PLUGINCFG *cfg) { return kClockStretchField.get(cfg); }
// Glitch width in samples, 0 when suppression is off.
inline int64_t GlitchWidth(const _PLUGINCFG *cfg)
{
    return kGlitchOnField.get(cfg) ? int64_t(kGlitchWidthField.get(cfg)) + 1 : 0;
}

// The channels, range, colours and table words of the defaults (no dialog result).
void WriteDefaultWords(_PLUGINCFG *cfg);
// DefaultSettings: the words above, the input count and the dialog result 1.
void WriteDefaults(_PLUGINCFG *cfg);
// The clock-stretch threshold in samples.
double StretchThreshold(const _PLUGINCFG *cfg);
// The report's columns after "Clock".
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace I2cCvt
