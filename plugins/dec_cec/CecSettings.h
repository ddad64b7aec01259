#pragma once
// Where the CEC decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel of the CEC line
//   the fields below: words 1 and 2 and the low byte of 404; word 0 is not used

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Cec {

enum Colour : int { kStartColour, kHeaderColour, kDataColour, kEomColour, kAckColour, kOpcodeColour };

constexpr TypedField<uint32_t> kRangeFrom{"From", 1, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"To", 1, 4, 4, 0, 0, 6};
// The colours by Colour.
constexpr SettingsField kColourFields[] = {
    {"start bit colour", 2, 0, 4, 0},   {"header block colour", 2, 4, 4, 3}, {"data block colour", 2, 8, 4, 5},
    {"EOM bit colour", 2, 12, 4, 8},    {"ACK bit colour", 2, 16, 4, 2},     {"opcode block colour", 2, 21, 4, 1}};
// 0 "Default", 1 "Advanced".
constexpr TypedField<bool> kAdvancedField{"report format", 2, 20, 1, 0};
// The low byte of 404: 1 once the dialog or DefaultSettings wrote the words.
constexpr TypedField<uint32_t> kWrittenByte{"written", kDecoderFlagsWord, 0, 8, 1, 1, 1, SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {kRangeFrom,       kRangeTo,         kColourFields[0], kColourFields[1],
                                     kColourFields[2], kColourFields[3], kColourFields[4], kColourFields[5],
                                     kAdvancedField,   kWrittenByte};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 2);
static_assert(kDefaultColours == 0x228530);
constexpr uint32_t kAdvancedFormat = kAdvancedField.Mask();

inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int(kColourFields[which].Get(cfg)); }
inline bool AdvancedFormat(uint32_t colourWord) { return kAdvancedField.from(colourWord); }
inline bool AdvancedFormat(const _PLUGINCFG *cfg) { return AdvancedFormat(cfg->dwSettings[2]); }

void WriteDefaults(_PLUGINCFG *cfg);
// The range the decoder walks (word 1): start choice 0 is sample 0, end choice 0 the capture's
// last sample; swapped when the end lies before the start.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Cec
