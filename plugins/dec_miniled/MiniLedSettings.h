#pragma once
// Where the Mini/Micro LED decoder keeps its settings in the host's _PLUGINCFG.
//   408, 412, 416 (channel map 0-2): DCLK, LE and Data
//   the fields below: words 0 to 2 and the option word at 404

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace MiniLed {

enum Family : uint32_t { kUserDefined = 0, kIcnd = 1, kMbi = 2 };

using F = SettingsField;
// 0 = buffer head / tail, 1-6 = cursors T, A-E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
// x1, x2, x4, x8.
constexpr TypedField<uint32_t> kGclk{"GCLK multiplier", 0, 8, 8, 0, 0, 3};
constexpr TypedField<bool> kDdr{"DDR", 0, 16, 1, 0};
constexpr TypedField<uint32_t> kDataEdge{"data edge (1 falling)", 0, 17, 1, 0};
constexpr TypedField<uint32_t> kCommandMode{"command mode", 0, 18, 1, 0};
constexpr TypedField<uint32_t> kMsbFirstBit{"MSB first", 0, 19, 1, 0};
// The word size - 8.
constexpr TypedField<uint32_t> kWordSize{"word size", 0, 20, 5, 0, 0, 8};
constexpr TypedField<uint32_t> kMark{"settings mark", 0, 28, 4, 1, 1, 1, F::kDialogDerived};
constexpr TypedField<Family> kFamily{"driver family", 1, 0, 8, kUserDefined, kUserDefined, kMbi};
// The family's chips (none for User Defined).
constexpr TypedField<uint32_t> kChip{"chip", 1, 8, 4, 0, 0, 3, F::kDialogDerived};
// 1..31 LEDs as 0..30.
constexpr TypedField<uint32_t> kLedArray{"LED array", 1, 12, 8, 0, 0, 30};
constexpr TypedField<int> kCmdColour{"CMD colour", 1, 20, 4, 0};
constexpr TypedField<int> kLine2Colour{"Data line 2 colour", 1, 24, 4, 5};
constexpr TypedField<int> kLine1Colour{"Data line 1 colour", 1, 28, 4, 2};
// ns, us, ms, s.
constexpr TypedField<uint32_t> kDelayUnit{"delay unit", 2, 0, 4, 0, 0, 3};
// From the delay's text box.
constexpr TypedField<uint32_t> kDelayMagnitude{"delay magnitude", 2, 4, 14, 0, 0, 999, F::kDialogDerived};
constexpr TypedField<bool> kDelayNegative{"negative delay", 2, 19, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<uint32_t> kSkipCount{"DCLK edges skipped after a command", 2, 20, 8, 0, 0, 15};
constexpr TypedField<bool> kSkip{"skip data bits after a command", 2, 28, 1, 1};
constexpr TypedField<uint32_t> kOptionWord{"option word", kDecoderFlagsWord, 0, 16, 0x2001, 0x2001, 0x2001,
                                           F::kNotDefaulted | F::kDialogDerived};
constexpr SettingsField kSettingsFields[] = {
    kRangeFrom,   kRangeTo,     kGclk,        kDdr,       kDataEdge,       kCommandMode,   kMsbFirstBit,
    kWordSize,    kMark,        kFamily,      kChip,      kLedArray,       kCmdColour,     kLine2Colour,
    kLine1Colour, kDelayUnit,   kDelayMagnitude, kDelayNegative, kSkipCount, kSkip,     kOptionWord};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);
constexpr uint32_t kDefaultWord0 = DefaultWord(kSettingsFields, 0), kDefaultWord1 = DefaultWord(kSettingsFields, 1),
                   kDefaultWord2 = DefaultWord(kSettingsFields, 2);
static_assert(kDefaultWord0 == 0x10000000 && kDefaultWord1 == 0x25000000 && kDefaultWord2 == 0x10000000);

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline bool CommandMode(const _PLUGINCFG *cfg) { return kCommandMode.get(cfg) != 0; }
inline bool MsbFirst(const _PLUGINCFG *cfg) { return kMsbFirstBit.get(cfg) != 0; }
inline int WordSize(const _PLUGINCFG *cfg) { return 8 + int(std::min<uint32_t>(kWordSize.get(cfg), 8)); }
inline uint32_t FamilyOf(const _PLUGINCFG *cfg) { return kFamily.Get(cfg); }
inline int CmdColour(const _PLUGINCFG *cfg) { return kCmdColour.get(cfg); }
inline int Line2Colour(const _PLUGINCFG *cfg) { return kLine2Colour.get(cfg); }
inline int Line1Colour(const _PLUGINCFG *cfg) { return kLine1Colour.get(cfg); }

// The command name of a count in a family's table; "Reserved" where the table has no row.
const char *IcndName(uint32_t count);
const char *MbiName(uint32_t count);
// The bits a data word is shown with: its size rounded up to whole hexadecimal digits.
int ShownWidth(int wordSize);
// A data word as shown: as assembled with MSB first, else its low byte reversed.
uint32_t ShownWord(const _PLUGINCFG *cfg, uint32_t word);

void WriteDefaults(_PLUGINCFG *cfg);
// The decoded stretch: choice 0 is sample 0 and the capture end; a start not below the end swaps.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace MiniLed
