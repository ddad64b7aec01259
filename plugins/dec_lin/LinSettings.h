#pragma once
// Where the LIN decoder keeps its settings in the host's _PLUGINCFG, and its defaults.
//   160 inputs in use: 1
//   408: the LIN line; 412: the line the format detection tries when the first shows no format
//   the fields below: the flags at 404 and words 0-2

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Lin {

enum Colour { kBreak, kDelimiter, kSync, kIdentifier, kData, kChecksum, kWakeUp, kColourCount };

// 0 2.2/2.1, 1 2.0, 2 1.3.
constexpr TypedField<uint32_t> kVersionField{"LIN version", kDecoderFlagsWord, 0, 2, 0, 0, 2};
// Either no-scale bit turns the bit scale off; the dialog stores the second ("Show scale"
// unchecked).
constexpr TypedField<bool> kNoScaleAField{"no bit scale (older)", kDecoderFlagsWord, 3, 1, 0, 0, 1,
                                          SettingsField::kDialogDerived};
constexpr TypedField<bool> kNoScaleField{"no bit scale", kDecoderFlagsWord, 4, 1, 0};
constexpr TypedField<bool> kWrittenField{"settings written", kDecoderFlagsWord, 7, 1, 1, 0, 1, SettingsField::kDialogDerived};
// The dialog offers it for versions 2.x only.
constexpr TypedField<bool> kEnhancedField{"enhanced checksum", kDecoderFlagsWord, 13, 1, 0, 0, 1,
                                          SettingsField::kDialogDerived};
// The defaults leave the range and the colours as the block has them.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6, SettingsField::kNotDefaulted};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6, SettingsField::kNotDefaulted};
constexpr SettingsField kColourSlots[kColourCount] = {
    {"break colour", 1, 0, 4, 0, 0, 15, SettingsField::kNotDefaulted},
    {"break delimiter colour", 1, 4, 4, 1, 0, 15, SettingsField::kNotDefaulted},
    {"sync colour", 1, 8, 4, 2, 0, 15, SettingsField::kNotDefaulted},
    {"identifier colour", 1, 12, 4, 3, 0, 15, SettingsField::kNotDefaulted},
    {"data colour", 1, 16, 4, 4, 0, 15, SettingsField::kNotDefaulted},
    {"checksum colour", 1, 20, 4, 5, 0, 15, SettingsField::kNotDefaulted},
    {"wake-up colour", 1, 24, 4, 6, 0, 15, SettingsField::kNotDefaulted}};
// 0 automatic; the dialog lists the rates of the low four bits.
constexpr TypedField<uint32_t> kRateField{"bit-rate index", 2, 0, 8, 0, 0, 9};
// The description file's line in the list file, and whether signals are interpreted with it;
// the dialog keeps them only with a list to choose from.
constexpr TypedField<uint32_t> kDescriptionLine{"description file line", 2, 20, 8, 0, 0, 255, SettingsField::kDialogDerived};
constexpr TypedField<bool> kDescriptionField{"interpret with the description file", 2, 31, 1, 0, 0, 1,
                                             SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {
    kVersionField,   kNoScaleAField,  kNoScaleField,    kWrittenField,   kEnhancedField,  kRangeFrom,
    kRangeTo,        kColourSlots[0], kColourSlots[1],  kColourSlots[2], kColourSlots[3], kColourSlots[4],
    kColourSlots[5], kColourSlots[6], kRateField,       kDescriptionLine, kDescriptionField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kVersionMask = uint16_t(kVersionField.Mask());
constexpr uint16_t kNoScaleA = uint16_t(kNoScaleAField.Mask());
constexpr uint16_t kNoScale = uint16_t(kNoScaleField.Mask());
constexpr uint16_t kWritten = uint16_t(kWrittenField.Mask());
constexpr uint16_t kEnhanced = uint16_t(kEnhancedField.Mask());
constexpr uint32_t kDescriptionOn = kDescriptionField.Mask();
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 1);
static_assert(kDefaultColours == 0x06543210u);

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t &RangeWord(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t &ColourWord(_PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t &ModeWord(_PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline uint32_t ModeWord(const _PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int(kColourSlots[which].Get(cfg)); }
inline int RateIndex(const _PLUGINCFG *cfg) { return int(kRateField.get(cfg)); }
inline bool DescriptionOn(const _PLUGINCFG *cfg) { return kDescriptionField.get(cfg); }
inline int DescriptionLine(const _PLUGINCFG *cfg) { return int(kDescriptionLine.get(cfg)); }
inline bool Enhanced(const _PLUGINCFG *cfg) { return kEnhancedField.get(cfg); }

// The bit rate of a rate index: 0 for automatic (0) and for an index the list does not hold.
double FixedRate(int index);

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

// The list file's name in the data folder, and its path ("" when the host named no folder).
constexpr const char *kListFileName = "JxLin.txt";
std::string ListFilePath();

} // namespace Lin
