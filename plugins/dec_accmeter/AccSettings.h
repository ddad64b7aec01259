#pragma once
// Where the accelerometer decoder keeps its settings in the host's _PLUGINCFG: the fields below
// (words 0-2 and the flags at 404), and
//   156 flags: 0x8000 curve drawing requested
//   channel map: CS, CLK, SDI, SDO

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Acc {

constexpr int kRangeWord = 0, kModeWord = 1, kColourWord = 2;
constexpr TypedField<uint32_t> kRangeFrom{"range start", kRangeWord, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", kRangeWord, 4, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kWindowBefore{"averaging window before an entry (N-)", kRangeWord, 8, 8, 0, 0, 99};
constexpr TypedField<uint32_t> kWindowAfter{"averaging window after an entry (N+)", kRangeWord, 16, 8, 0, 0, 99};
constexpr TypedField<bool> kCsHigh{"CS active high", kModeWord, 0, 1, 0};
constexpr TypedField<bool> kSdiFallingField{"SDI on falling edges", kModeWord, 1, 1, 0};
constexpr TypedField<bool> kSdoFallingField{"SDO on falling edges", kModeWord, 2, 1, 0};
// Bit k: the box of axis k (X, Y, Z) of the curve view.
constexpr TypedField<uint32_t> kAxisBoxesField{"axis boxes of the curve view", kModeWord, 3, 3, 0};
constexpr TypedField<bool> kCurveViewField{"curve view", kModeWord, 6, 1, 0};
constexpr TypedField<bool> kAdvancedField{"advanced decoding", kModeWord, 7, 1, 0};
// The dialog offers the model's codes that are not reserved.
constexpr TypedField<uint32_t> kScaleCodeField{"full-scale code at the capture's start", kModeWord, 8, 4, 0, 0, 15,
                                          SettingsField::kDialogDerived};
// Models past the table open as the first.
constexpr TypedField<uint32_t> kModelField{"model", kModeWord, 12, 8, 0, 0, 14};
constexpr TypedField<uint32_t> kReadWriteColour{"R/W colour", kColourWord, 0, 4, 2};
constexpr TypedField<uint32_t> kMultipleColour{"M/S colour", kColourWord, 4, 4, 3};
constexpr TypedField<uint32_t> kAddressColour{"address colour", kColourWord, 8, 4, 4};
constexpr TypedField<uint32_t> kDataColour{"data colour", kColourWord, 12, 4, 5};
constexpr TypedField<bool> kSettingsPresentField{"settings present", kDecoderFlagsWord, 4, 1, 1, 0, 1,
                                            SettingsField::kDialogDerived};
constexpr TypedField<bool> kAverageField{"averages in the report", kDecoderFlagsWord, 5, 1, 0};
constexpr const SettingsField *kColourFields[4] = {&kReadWriteColour, &kMultipleColour, &kAddressColour,
                                                   &kDataColour};

constexpr SettingsField kFields[] = {kRangeFrom,      kRangeTo,         kWindowBefore,    kWindowAfter,
                                     kCsHigh,         kSdiFallingField, kSdoFallingField, kAxisBoxesField,
                                     kCurveViewField, kAdvancedField,   kScaleCodeField,  kModelField,
                                     kReadWriteColour, kMultipleColour, kAddressColour,   kDataColour,
                                     kSettingsPresentField, kAverageField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kSettingsPresent = uint16_t(kSettingsPresentField.Mask()), kAverageFlag = uint16_t(kAverageField.Mask());
constexpr uint32_t kCurveRequest = 0x8000;
constexpr int kInputs = 4;

// Record kinds: each event is two codes, its kind and its value.
enum Kind : uint32_t { kReadWrite = 0, kMultiple = 1, kAddress = 2, kData = 3, kEnd = 7 };

inline bool CsActiveHigh(const _PLUGINCFG *cfg) { return kCsHigh.get(cfg); }
inline bool SdiFalling(const _PLUGINCFG *cfg) { return kSdiFallingField.get(cfg); }
inline bool SdoFalling(const _PLUGINCFG *cfg) { return kSdoFallingField.get(cfg); }
inline uint32_t AxisBoxes(const _PLUGINCFG *cfg) { return kAxisBoxesField.get(cfg); }
inline bool CurveView(const _PLUGINCFG *cfg) { return kCurveViewField.get(cfg); }
inline bool Advanced(const _PLUGINCFG *cfg) { return kAdvancedField.get(cfg); }
inline uint32_t ScaleCode(const _PLUGINCFG *cfg) { return kScaleCodeField.get(cfg); }
inline uint32_t ModelIndex(const _PLUGINCFG *cfg) { return kModelField.get(cfg); }
inline bool Averaging(const _PLUGINCFG *cfg) { return kAverageField.get(cfg); }
inline int WindowBefore(const _PLUGINCFG *cfg) { return int(kWindowBefore.get(cfg)); }
inline int WindowAfter(const _PLUGINCFG *cfg) { return int(kWindowAfter.get(cfg)); }
inline int Colour(const _PLUGINCFG *cfg, int k) { return k >= 0 && k < 4 ? int(kColourFields[k]->Get(cfg)) : 0; }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);
// An 8-bit value in the host's radix (format 4 is shown as 0).
std::string ByteText(const _PLUGINCFG *cfg, uint32_t value);
// An acceleration of the SDO byte b at full scale g: b as the high byte of a signed 16-bit sample.
double Acceleration(uint32_t sdo, int32_t scale);

} // namespace Acc
