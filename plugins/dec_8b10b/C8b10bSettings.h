#pragma once
// Where the 8b/10b decoder keeps its settings in the host's _PLUGINCFG: the fields below (words
// 0-3 and the flags at 404), and
//   160: inputs in use, always 1
//   408: capture channel of the serial data

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace C8b10b {

constexpr int kOptionWord = 0, kColourWord = 1, kSyncWord = 2, kRateWord = 3;
constexpr uint32_t kMinRate = 10000, kMaxRate = 800000000;

// 0: the capture's ends, k: cursor word k.
constexpr TypedField<uint32_t> kRangeFrom{"range start", kOptionWord, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", kOptionWord, 4, 4, 0, 0, 6};
// The first bit received is bit 0 of the symbol.
constexpr TypedField<bool> kLsbField{"LSB", kOptionWord, 8, 1, 0};
// Kept, not read by the decoder.
constexpr TypedField<bool> kInvertField{"Invert", kOptionWord, 9, 1, 0};
constexpr TypedField<bool> kAutoRateField{"automatic bit rate", kOptionWord, 10, 1, 1};
constexpr TypedField<uint32_t> kDataColourField{"colour of data symbols", kColourWord, 24, 4, 4};
constexpr TypedField<uint32_t> kControlColourField{"colour of control symbols", kColourWord, 28, 4, 2};
// Set by the defaults, dropped by the dialog, read by nobody.
constexpr TypedField<bool> kSyncDefaultsBit{"defaults bit", kSyncWord, 0, 1, 1, 0, 1, SettingsField::kDialogDerived};
// Bit k: control symbol k (table order) is one the decoder hunts for.
constexpr TypedField<uint32_t> kSyncSymbols{"control symbols hunted for", kSyncWord, 1, 12, 0xFFF};
constexpr TypedField<uint32_t> kBitRate{"entered bit rate in bit/s", kRateWord, 0, 32, 400000000, kMinRate, kMaxRate};
constexpr TypedField<bool> kWrittenFlag{"settings written", kDecoderFlagsWord, 0, 1, 1, 0, 1,
                                   SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {kRangeFrom,       kRangeTo,     kLsbField, kInvertField, kAutoRateField,
                                     kDataColourField, kControlColourField, kSyncDefaultsBit, kSyncSymbols,
                                     kBitRate,         kWrittenFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kLsb = kLsbField.Mask(), kInvert = kInvertField.Mask(), kAutoRate = kAutoRateField.Mask();
constexpr uint32_t kDefaultOptions = DefaultWord(kFields, kOptionWord);
constexpr uint32_t kDefaultColours = DefaultWord(kFields, kColourWord);
constexpr uint32_t kDefaultSync = DefaultWord(kFields, kSyncWord);
constexpr uint32_t kDefaultRate = kBitRate.Default();
static_assert(kDefaultOptions == 0x400 && kDefaultColours == 0x24000000u && kDefaultSync == 8191);

inline int DataColour(const _PLUGINCFG *cfg) { return int(kDataColourField.get(cfg)); }
inline int ControlColour(const _PLUGINCFG *cfg) { return int(kControlColourField.get(cfg)); }
// Whether control symbol k (0..11) is one the decoder hunts for.
inline bool SyncEnabled(const _PLUGINCFG *cfg, int k) { return (kSyncSymbols.get(cfg) >> k) & 1; }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace C8b10b
