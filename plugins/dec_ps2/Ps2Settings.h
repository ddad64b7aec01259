#pragma once
// Where the PS/2 decoder keeps its settings in the host's _PLUGINCFG.
//   408 Clock channel, 412 Data channel
//   the fields below: the version word at 404 and word 0; words 1 and 2 (1692, 1696) are 0 in
//   this layout, the older layouts kept settings there

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ps2 {

constexpr int kWord = 0, kOldWord1 = 1, kOldWord2 = 2;

using F = SettingsField;
constexpr TypedField<bool> kConfirmedFlag{"confirmed in the dialog", kDecoderFlagsWord, 0, 1, 0, 0, 1, F::kDialogDerived};
// 0xa this layout, 8 layout 1, 0 layout 0.
constexpr TypedField<uint32_t> kLayout{"layout", kDecoderFlagsWord, 12, 4, 0xa, 0xa, 0xa, F::kDialogDerived};
constexpr TypedField<int> kHostColour{"host colour", kWord, 0, 4, 6};
constexpr TypedField<int> kDeviceColour{"device colour", kWord, 4, 4, 4};
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", kWord, 8, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", kWord, 12, 4, 0, 0, 6};
// One of the three modes (the dialog shows the first set and stores only it).
constexpr TypedField<bool> kKeyboardMode{"Keyboard", kWord, 16, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kMouseMode{"Mouse", kWord, 17, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kOtherMode{"Other (raw frames)", kWord, 18, 1, 1, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kMatlabFile{"Export Matlab File", kWord, 19, 1, 0};
// 0-2 = sets 1-3.
constexpr TypedField<int> kScanSet{"scan code set", kWord, 20, 2, 2, 0, 2};
// 0 standard, 1 scroll wheel, 2 five buttons.
constexpr TypedField<int> kMouseType{"mouse type", kWord, 22, 2, 0, 0, 2};
// Layout 1: word 1 as word 0 is now (the colours, From and To in its low 16 bits), Matlab in bit 1
// of word 0.
constexpr TypedField<uint32_t> kOld1Low{"word 1 low half (layout 1)", kOldWord1, 0, 16, 0, 0, 0xFFFF, F::kOtherReading};
constexpr TypedField<int> kOld1FirstColour{"first colour (layout 1)", kOldWord1, 0, 4, 0, 0, 15, F::kOtherReading};
constexpr TypedField<int> kOld1SecondColour{"second colour (layout 1)", kOldWord1, 4, 4, 0, 0, 15, F::kOtherReading};
constexpr TypedField<uint32_t> kOld1From{"From (layout 1)", kOldWord1, 8, 4, 0, 0, 6, F::kOtherReading};
constexpr TypedField<uint32_t> kOld1To{"To (layout 1)", kOldWord1, 12, 4, 0, 0, 6, F::kOtherReading};
constexpr TypedField<bool> kOld1Matlab{"Matlab (layout 1)", kWord, 1, 1, 0, 0, 1, F::kOtherReading};
// Layout 0: From and To a word each, the colours in word 2, Matlab in bit 2 of 404.
constexpr TypedField<uint32_t> kOld0From{"From (layout 0)", kWord, 0, 32, 0, 0, 6, F::kOtherReading};
constexpr TypedField<uint32_t> kOld0To{"To (layout 0)", kOldWord1, 0, 32, 0, 0, 6, F::kOtherReading};
constexpr TypedField<int> kOld0FirstColour{"first colour (layout 0)", kOldWord2, 0, 4, 0, 0, 15, F::kOtherReading};
constexpr TypedField<int> kOld0SecondColour{"second colour (layout 0)", kOldWord2, 4, 4, 0, 0, 15, F::kOtherReading};
constexpr TypedField<bool> kOld0Matlab{"Matlab (layout 0)", kDecoderFlagsWord, 2, 1, 0, 0, 1, F::kOtherReading};
constexpr SettingsField kSettingsFields[] = {
    kConfirmedFlag, kLayout,          kHostColour,       kDeviceColour, kRangeFrom,  kRangeTo,    kKeyboardMode,
    kMouseMode,     kOtherMode,       kMatlabFile,       kScanSet,      kMouseType,  kOld1Low,    kOld1FirstColour,
    kOld1SecondColour, kOld1From,     kOld1To,           kOld1Matlab,   kOld0From,   kOld0To,     kOld0FirstColour,
    kOld0SecondColour, kOld0Matlab};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint32_t kKeyboard = kKeyboardMode.Mask(), kMouse = kMouseMode.Mask(), kOther = kOtherMode.Mask(),
                   kMatlab = kMatlabFile.Mask();
constexpr uint32_t kDefaultWord = DefaultWord(kSettingsFields, kWord);
static_assert(kDefaultWord == 0x240046);
constexpr uint16_t kCurrentLayout = uint16_t(kLayout.At(0xa)), kConfirmed = uint16_t(kConfirmedFlag.Mask());

inline int HostColour(const _PLUGINCFG *cfg) { return kHostColour.get(cfg); }
inline int DeviceColour(const _PLUGINCFG *cfg) { return kDeviceColour.get(cfg); }
enum class Mode { kNone, kKeyboard, kMouse, kOther };
inline Mode ModeOf(const _PLUGINCFG *cfg)
{
    const uint32_t w = cfg->dwSettings[kWord];
    return w & kKeyboard ? Mode::kKeyboard : w & kMouse ? Mode::kMouse : w & kOther ? Mode::kOther : Mode::kNone;
}

// The layout of the block: 0, 1 (version nibble 8), 2 (nibble 0xa), -1 any other.
int SettingsVersion(const _PLUGINCFG *cfg);
// Converts a block of layout 0 or 1 (or an unknown one) to the current layout; stamps 0xa001.
void ConvertSettings(_PLUGINCFG *cfg);

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Ps2
