#pragma once
// Where the AVSBus decoder keeps its settings in the host's _PLUGINCFG.
//   160: 3 (inputs in use); 248: the dialog's result word
//   408 clock ("CLK"), 412 MData ("MOSI"), 416 SData ("MISO") channels
//   the fields below: word 0, word 2 (the colours) and the flags at 404; word 1 is 0

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace AVS {

enum Version : int { kV13 = 0, kV131 = 1, kV14 = 2, kV20 = 3 };
// The version (0 "1.3", 1 "1.3.1", 2 "1.4", 3 "2.0") when the version bit is set; without it the
// "2.0" bit says "2.0", else "1.4".
constexpr TypedField<uint32_t> kVersionCode{"version", 0, 8, 3, 0, 0, 3};
constexpr TypedField<bool> kVersionSetField{"version set", 0, 11, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kRangeFrom{"From", 0, 16, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"To", 0, 20, 4, 0, 0, 6};
constexpr TypedField<bool> kV20Field{"version 2.0", 0, 24, 1, 0, 0, 1, SettingsField::kDialogDerived};
// Named labels and report texts.
constexpr TypedField<bool> kDetailField{"detail", 0, 25, 1, 1};
// The line shown: 0 MData, 1 SData.
constexpr TypedField<bool> kSDataField{"SData shown", 0, 26, 1, 0};
// The word holds settings only with this bit set and the top nibble clear.
constexpr TypedField<bool> kValidField{"holds settings", 0, 27, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kTopNibble{"clear in a word of settings", 0, 28, 4, 0, 0, 0, SettingsField::kDialogDerived};
enum Colour { kColStartCode, kColCommand, kColGroup, kColType, kColSelect, kColData, kColSlaveAck, kColStatus };
constexpr SettingsField kColourFields[] = {
    {"start code colour", 2, 0, 4, 8},     {"command colour", 2, 4, 4, 2},       {"command group colour", 2, 8, 4, 0},
    {"command data type colour", 2, 12, 4, 3}, {"select colour", 2, 16, 4, 5},   {"command data colour", 2, 20, 4, 1},
    {"slave acknowledge colour", 2, 24, 4, 12}, {"status response colour", 2, 28, 4, 13}};
constexpr TypedField<bool> kWrittenFlag{"written by the dialog", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                        SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {
    kVersionCode,     kVersionSetField, kRangeFrom,       kRangeTo,         kV20Field,        kDetailField,
    kSDataField,      kValidField,      kTopNibble,       kColourFields[0], kColourFields[1], kColourFields[2],
    kColourFields[3], kColourFields[4], kColourFields[5], kColourFields[6], kColourFields[7], kWrittenFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kDefaultWord = DefaultWord(kFields, 0);
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 2);
static_assert(kDefaultWord == 0x0A000000u && kDefaultColours == 0xDC153028u);
constexpr uint32_t kVersionSet = kVersionSetField.Mask(), kV20Bit = kV20Field.Mask(), kDetail = kDetailField.Mask(),
                   kSData = kSDataField.Mask(), kValid = kValidField.Mask();

inline int ColourIndex(const _PLUGINCFG *cfg, Colour c) { return int(kColourFields[c].Get(cfg)); }

// The version the word names.
int VersionOf(uint32_t word);
inline int VersionOf(const _PLUGINCFG *cfg) { return VersionOf(cfg->dwSettings[0]); }
inline bool IsV20(const _PLUGINCFG *cfg) { return VersionOf(cfg) == kV20; }
inline bool Detail(const _PLUGINCFG *cfg) { return kDetailField.get(cfg); }
inline bool ShowsSData(const _PLUGINCFG *cfg) { return kSDataField.get(cfg); }
inline bool WordValid(uint32_t word) { return kValidField.from(word) && kTopNibble.From(word) == 0; }

void WriteDefaults(_PLUGINCFG *cfg);
// From and To of word 0: choice 0 is sample 0 or the capture end; swapped when the first bound is
// not below the second.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace AVS
