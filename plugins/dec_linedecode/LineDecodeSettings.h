#pragma once
// Where the line decoder keeps its settings in the host's _PLUGINCFG.
//   156 display flags: bit 0x8000 set while the records are drawn as a waveform (bit mode)
//   408: capture channel of the line
//   the fields below: words 0-2 and the flags at 404

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LineDecode {

constexpr int kRangeWord = 0, kOptionWord = 1, kRateWord = 2;
enum Code {
    kNrziOne, kNrziZero, kManchesterThomas, kManchesterIeee, kDifferentialManchester, kBiphaseMark, kMiller,
    kModifiedMiller, kNrzSpace, kCodeCount
};

// 0: the capture's ends, k: cursor word k.
constexpr TypedField<uint32_t> kRangeFrom{"range start", kRangeWord, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", kRangeWord, 4, 4, 0, 0, 6};
// 0..8; 9..15 decode nothing.
constexpr TypedField<uint32_t> kCodeField{"line code", kOptionWord, 0, 4, kNrziOne, 0, kCodeCount - 1};
// Kept, not read by the decoder.
constexpr TypedField<bool> kShowUnknownField{"\"Show Unknown\"", kOptionWord, 5, 1, 0};
// Bytes and a report.
constexpr TypedField<bool> kShowBusField{"\"Show Bus\"", kOptionWord, 6, 1, 0};
// The entered data rate rather than the measured unit.
constexpr TypedField<bool> kManualRateField{"entered data rate", kOptionWord, 7, 1, 0};
// Signed; the dialog stores the rate its text reads as.
constexpr TypedField<uint32_t> kRateField{"entered data rate in bit/s", kRateWord, 0, 32, 0, 0, ~0u,
                                          SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kDefaultsFlag{"set by the defaults", kDecoderFlagsWord, 0, 16, 1, 1, 1};
constexpr SettingsField kFields[] = {kRangeFrom,       kRangeTo,         kCodeField, kShowUnknownField,
                                     kShowBusField,    kManualRateField, kRateField, kDefaultsFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kCodeMask = kCodeField.Mask(), kShowUnknown = kShowUnknownField.Mask(),
                   kShowBus = kShowBusField.Mask(), kManualRate = kManualRateField.Mask();

// The code names as the dialog lists them, in code order.
extern const char *const kCodeNames[kCodeCount];

inline uint32_t CodeOf(const _PLUGINCFG *cfg) { return kCodeField.get(cfg); }
inline bool BusMode(const _PLUGINCFG *cfg) { return kShowBusField.get(cfg); }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace LineDecode
