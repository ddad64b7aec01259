#pragma once
// Where the J1850 decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel of the J1850 line
//   the fields below: words 0-11 and 404

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace J1850 {

constexpr int kColourWord = 0, kFlagsWord = 1, kManufacturerWord = 2, kFirstTimingWord = 3;
constexpr int kTimingWords = 9, kVpwTimingWords = 6, kPwmTimingWords = 9;

// The colour fields, in nibble order.
enum Colour : int { kSofColour, kDataColour, kEodColour, kNbColour, kIfrColour, kEofColour, kIfsColour, kBrkColour };

constexpr SettingsField kColourSlots[8] = {
    {"SOF colour", kColourWord, 0, 4, 6}, {"Data colour", kColourWord, 4, 4, 10}, {"EOD colour", kColourWord, 8, 4, 3},
    {"NB colour", kColourWord, 12, 4, 4}, {"IFR colour", kColourWord, 16, 4, 9}, {"EOF colour", kColourWord, 20, 4, 5},
    {"IFS colour", kColourWord, 24, 4, 0}, {"BRK colour", kColourWord, 28, 4, 15}};
constexpr TypedField<uint32_t> kRangeFrom{"\"From\"", kFlagsWord, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"\"To\"", kFlagsWord, 4, 4, 0, 0, 6};
constexpr TypedField<bool> kLsbFirstField{"LSB first", kFlagsWord, 8, 1, 0};
// Clear: VPW.
constexpr TypedField<bool> kPwmField{"PWM", kFlagsWord, 9, 1, 0};
constexpr TypedField<bool> kInvertField{"the waveform inverted", kFlagsWord, 10, 1, 0};
// 0 GM, 1 Chrysler; VPW only.
constexpr TypedField<uint32_t> kManufacturerField{"manufacturer row", kManufacturerWord, 0, 32, 0, 0, 1,
                                                  SettingsField::kDialogDerived};
// The timing values in nanoseconds, by method (the defaults write the VPW ones, kVpwDefaults; the
// dialog stores the shown method's).
constexpr uint8_t kTiming = SettingsField::kNotDefaulted | SettingsField::kDialogDerived;
constexpr SettingsField kTimingFields[kTimingWords] = {
    {"timing 0", kFirstTimingWord + 0, 0, 32, 0, 0, ~0u, kTiming}, {"timing 1", kFirstTimingWord + 1, 0, 32, 0, 0, ~0u, kTiming},
    {"timing 2", kFirstTimingWord + 2, 0, 32, 0, 0, ~0u, kTiming}, {"timing 3", kFirstTimingWord + 3, 0, 32, 0, 0, ~0u, kTiming},
    {"timing 4", kFirstTimingWord + 4, 0, 32, 0, 0, ~0u, kTiming}, {"timing 5", kFirstTimingWord + 5, 0, 32, 0, 0, ~0u, kTiming},
    {"timing 6", kFirstTimingWord + 6, 0, 32, 0, 0, ~0u, kTiming}, {"timing 7", kFirstTimingWord + 7, 0, 32, 0, 0, ~0u, kTiming},
    {"timing 8", kFirstTimingWord + 8, 0, 32, 0, 0, ~0u, kTiming}};
// The dialog or DefaultSettings wrote the words.
constexpr TypedField<uint32_t> kWrittenFlag{"written", kDecoderFlagsWord, 0, 16, 1, 1, 1, SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {
    kColourSlots[0],  kColourSlots[1],  kColourSlots[2],  kColourSlots[3],  kColourSlots[4],  kColourSlots[5],
    kColourSlots[6],  kColourSlots[7],  kRangeFrom,       kRangeTo,         kLsbFirstField,   kPwmField,
    kInvertField,     kManufacturerField, kTimingFields[0], kTimingFields[1], kTimingFields[2], kTimingFields[3],
    kTimingFields[4], kTimingFields[5], kTimingFields[6], kTimingFields[7], kTimingFields[8], kWrittenFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kDefaultColours = DefaultWord(kFields, kColourWord); // SOF 6, Data 10, EOD 3, NB 4, IFR 9, EOF 5, IFS 0, BRK 15
static_assert(kDefaultColours == 0xF05943A6);
constexpr uint32_t kLsbFirst = kLsbFirstField.Mask(), kPwm = kPwmField.Mask(), kInvert = kInvertField.Mask();

// The timing words' defaults in nanoseconds: VPW Short Pulse, Long Pulse, SOF/EOD, EOF, BRK, IFS;
// PWM Active Phase "1", Active Phase "0", Bit Time, SOF/EOD, EOF, IFS, Active SOF, Active BRK,
// BRK To IFS.
extern const int32_t kVpwDefaults[kVpwTimingWords];
extern const int32_t kPwmDefaults[kPwmTimingWords];

// The manufacturer table: the NB value that announces an in-frame response with a CRC byte.
struct Manufacturer {
    const char *strName;
    uint8_t bCrcNb;
};
constexpr int kManufacturers = 2;
extern const Manufacturer ManufacturerTable[kManufacturers];
// The row of a stored manufacturer word: a value that names no row reads as the first.
const Manufacturer &ManufacturerRow(int32_t row);

inline uint32_t Flags(const _PLUGINCFG *cfg) { return cfg->dwSettings[kFlagsWord]; }
inline bool Pwm(const _PLUGINCFG *cfg) { return kPwmField.get(cfg); }
inline int ColourIndex(const _PLUGINCFG *cfg, int field) { return field >= 0 && field < 8 ? int(kColourSlots[field].Get(cfg)) : 0; }
inline int32_t ManufacturerIndex(const _PLUGINCFG *cfg) { return int32_t(kManufacturerField.get(cfg)); }
inline int32_t TimingWord(const _PLUGINCFG *cfg, int k) { return int32_t(kTimingFields[k].Get(cfg)); }

void WriteDefaults(_PLUGINCFG *cfg);
// The range both passes walk: start choice 0 is sample 0, end choice 0 the capture's last
// sample, choices 1-6 the trigger and cursors A-E, choices 7-15 read as 0; exchanged when the
// start is not below the end.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace J1850
