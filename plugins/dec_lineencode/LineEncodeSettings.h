#pragma once
// Where the line encoder keeps its settings in the host's _PLUGINCFG.
//   156 display flags: 0x8000, the records drawn as a waveform
//   408: capture channel of the data bits
//   the fields below: words 0-2 and the flags at 404

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LineEncode {

constexpr int kRangeWord = 0, kOptionWord = 1, kRateWord = 2;
enum Code {
    kNrziOne, kNrziZero, kManchesterThomas, kManchesterIeee, kDifferentialManchester, kAmi, kAmiB8zs, kAmiHdb3,
    kPseudoternary, kMlt3, kCmi, kBiphaseMark, kMiller, kModifiedMiller, kCodeCount
};

// 0: the capture's ends, k: cursor word k.
constexpr TypedField<uint32_t> kRangeFrom{"range start", kRangeWord, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", kRangeWord, 4, 4, 0, 0, 6};
// 0..13; above 13 nothing is encoded.
constexpr TypedField<uint32_t> kCodeField{"line code", kOptionWord, 0, 8, kNrziOne, 0, kCodeCount - 1};
// The entered data rate rather than the measured unit.
constexpr TypedField<bool> kManualRateField{"entered data rate", kOptionWord, 8, 1, 0};
// The channel number the dialog read back from its channel label (kept, not read by the encoder).
constexpr TypedField<uint32_t> kLabelChannel{"channel of the label", kOptionWord, 16, 8, 0, 0, 255,
                                             SettingsField::kDialogDerived};
// Signed; the dialog stores the rate its text reads as.
constexpr TypedField<uint32_t> kRateField{"entered data rate in bit/s", kRateWord, 0, 32, 0, 0, ~0u,
                                          SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kDefaultsFlag{"set by the defaults", kDecoderFlagsWord, 0, 16, 1, 1, 1};
constexpr SettingsField kFields[] = {kRangeFrom, kRangeTo,   kCodeField,   kManualRateField,
                                     kLabelChannel, kRateField, kDefaultsFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kCodeMask = kCodeField.Mask(), kManualRate = kManualRateField.Mask();

extern const char *const kCodeNames[kCodeCount];

inline uint32_t CodeOf(const _PLUGINCFG *cfg) { return kCodeField.get(cfg); }
inline bool ThreeLevel(uint32_t code) { return code >= kAmi && code <= kMlt3; }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace LineEncode
