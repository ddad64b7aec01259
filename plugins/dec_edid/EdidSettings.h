#pragma once
// Where the DDC/EDID decoder keeps its settings in the host's _PLUGINCFG.
//   408, 412: the SCL and the SDA channel
//   the fields below: the option word (word 0), the colour word (word 1), word 2 and bit 0 of 404

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ddc {

enum Colour { kStart, kStop, kAck, kNack, kAddress, kData, kReadWrite, kColourCount };

constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 4, 4, 0, 0, 6};
constexpr TypedField<bool> kIgnoreGlitchField{"\"Ignore glitch\"", 0, 9, 1, 0};
// The address shown with its R/W bit.
constexpr TypedField<bool> kEightBitField{"8-bit addressing", 0, 10, 1, 0};
constexpr TypedField<bool> kStatisticsField{"\"Statistics Mode\"", 0, 11, 1, 0};
constexpr SettingsField kColourFields[kColourCount] = {
    {"Start colour", 1, 0, 4, 0},   {"Stop colour", 1, 4, 4, 1}, {"ACK colour", 1, 8, 4, 2},
    {"NACK colour", 1, 12, 4, 3},   {"Address colour", 1, 16, 4, 4}, {"Data colour", 1, 20, 4, 5},
    {"Read/Write colour", 1, 24, 4, 6}};
// Colour nibble 7 is written by the defaults, not read.
constexpr TypedField<uint32_t> kColourNibble7{"colour 7", 1, 28, 4, 7, 0, 15, SettingsField::kDialogDerived};
// Written by the defaults, not read.
constexpr TypedField<uint32_t> kWord2Byte3Low{"word 2 bits 24-27", 2, 24, 4, 8, 0, 15, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kWord2Byte3High{"word 2 bits 28-31", 2, 28, 4, 15, 0, 15, SettingsField::kDialogDerived};
constexpr TypedField<bool> kWrittenFlag{"settings written", kDecoderFlagsWord, 0, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {
    kRangeFrom,       kRangeTo,         kIgnoreGlitchField, kEightBitField,   kStatisticsField, kColourFields[0],
    kColourFields[1], kColourFields[2], kColourFields[3],   kColourFields[4], kColourFields[5], kColourFields[6],
    kColourNibble7,   kWord2Byte3Low,   kWord2Byte3High,    kWrittenFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);
static_assert(DefaultWord(kFields, 1) == 0x76543210);

constexpr uint32_t kIgnoreGlitch = kIgnoreGlitchField.Mask();
constexpr uint32_t kEightBit = kEightBitField.Mask();
constexpr uint32_t kStatistics = kStatisticsField.Mask();

inline uint32_t &Options(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t &Colours(_PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t Colours(const _PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int(kColourFields[which].Get(cfg)); }

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Ddc
