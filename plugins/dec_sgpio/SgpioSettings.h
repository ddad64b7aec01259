#pragma once
// Where the SGPIO decoder keeps its settings in the host's _PLUGINCFG.
//   160: inputs in use, 4 with both data lines, else 3
//   408 SClock, 412 SLoad, 416 SDataOut (or the only data line), 420 SDataIn (with both lines)
//   the fields below: bit 0 of 404 and words 0 (range), 1 (colours) and 2 (mode)

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Sgpio {

constexpr int kRangeWord = 0, kColourWord = 1, kModeWord = 2;
using F = SettingsField;
constexpr TypedField<bool> kWritten{"settings written", kDecoderFlagsWord, 0, 1, 1, 1, 1, F::kDialogDerived};
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", kRangeWord, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", kRangeWord, 4, 4, 0, 0, 6};
// The data lines: neither bit set reads as both.
constexpr TypedField<bool> kOutEnabledBit{"SDataOut enabled", kRangeWord, 8, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kInEnabledBit{"SDataIn enabled", kRangeWord, 9, 1, 0, 0, 1, F::kDialogDerived};
// Drive bits shown most significant first.
constexpr TypedField<bool> kMsbFirstBit{"MSB first", kRangeWord, 12, 1, 0};
constexpr TypedField<int> kLoadColour{"Load/Start colour", kColourWord, 0, 4, 3};
constexpr TypedField<int> kOutColour{"SDataOut colour", kColourWord, 4, 4, 1};
constexpr TypedField<int> kInColour{"SDataIn colour", kColourWord, 8, 4, 4};
// 8 or 16 (any other value shows as 8).
constexpr TypedField<int> kWordBits{"word length", kModeWord, 0, 8, 16, 8, 16, F::kDialogDerived};
constexpr TypedField<bool> kDisplayInBit{"SDataIn displayed", kModeWord, 8, 1, 0};
constexpr TypedField<bool> kUserDataBit{"User Defined Data", kModeWord, 9, 1, 0};
constexpr TypedField<bool> kStartLowBit{"packets start at SLoad low", kModeWord, 10, 1, 1};
// Latched on the falling clock edge.
constexpr TypedField<bool> kLoadFallingBit{"SLoad falling", kModeWord, 11, 1, 0};
constexpr TypedField<bool> kOutFallingBit{"SDataOut falling", kModeWord, 12, 1, 1};
constexpr TypedField<bool> kInFallingBit{"SDataIn falling", kModeWord, 13, 1, 0};
constexpr SettingsField kSettingsFields[] = {
    kWritten,   kRangeFrom, kRangeTo,  kOutEnabledBit, kInEnabledBit,  kMsbFirstBit,    kLoadColour,   kOutColour,
    kInColour,  kWordBits,  kDisplayInBit, kUserDataBit, kStartLowBit, kLoadFallingBit, kOutFallingBit, kInFallingBit};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint32_t kOutEnabled = kOutEnabledBit.Mask(), kInEnabled = kInEnabledBit.Mask(), kMsbFirst = kMsbFirstBit.Mask();
constexpr uint32_t kDisplayIn = kDisplayInBit.Mask(), kUserData = kUserDataBit.Mask(), kStartLow = kStartLowBit.Mask(),
                   kLoadFalling = kLoadFallingBit.Mask(), kOutFalling = kOutFallingBit.Mask(),
                   kInFalling = kInFallingBit.Mask();
constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, kColourWord),
                   kDefaultMode = DefaultWord(kSettingsFields, kModeWord);
static_assert(kDefaultColours == 0x413 && kDefaultMode == 0x1410);

inline bool UserMode(const _PLUGINCFG *cfg) { return kUserDataBit.get(cfg); }
inline bool DisplayIn(const _PLUGINCFG *cfg) { return kDisplayInBit.get(cfg); }
inline int WordBits(const _PLUGINCFG *cfg) { return kWordBits.get(cfg); }
// 1 SDataOut only, 2 SDataIn only, 3 both (also when neither bit is set).
inline int DataLines(const _PLUGINCFG *cfg)
{
    const int m = (kOutEnabledBit.get(cfg) ? 1 : 0) | (kInEnabledBit.get(cfg) ? 2 : 0);
    return m == 0 ? 3 : m;
}
inline int LoadColour(const _PLUGINCFG *cfg) { return kLoadColour.get(cfg); }
inline int OutColour(const _PLUGINCFG *cfg) { return kOutColour.get(cfg); }
inline int InColour(const _PLUGINCFG *cfg) { return kInColour.get(cfg); }

void WriteDefaults(_PLUGINCFG *cfg);
// The report's columns after "Clock" for the mode and data lines in use.
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

// The value in upper-case hexadecimal with at least ceil(bits / 4) digits; ...H appends "h".
std::string FormatHexDigits(int bits, uint32_t value);
std::string FormatHexDigitsH(int bits, uint32_t value);

} // namespace Sgpio
