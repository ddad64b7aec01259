#pragma once
// Where the MDDI decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: bit 0 set once the settings were written
//   408, 412: capture channels of MDDI STB and MDDI D0
//   the fields below: the option word and words 0 and 1; word 2 (1696) written 0 by the dialog

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Mddi {

constexpr int kRangeWord = 0, kColourWord = 1, kSpareWord = 2;
constexpr int kLengthColour = 0, kHeaderColour = 1, kDataColour = 2;
constexpr TypedField<bool> kWritten{"settings written", kDecoderFlagsWord, 0, 1, 1, 1, 1, SettingsField::kDialogDerived};
// 0 buffer head (sample 1), 1 trigger, 2-6 cursors A-E; the end's 0 is the buffer tail.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", kRangeWord, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", kRangeWord, 4, 4, 0, 0, 6};
// D0 probed on its - wire (data inverted).
constexpr TypedField<bool> kD0Minus{"D0 on the - wire", kRangeWord, 8, 1, 0};
constexpr SettingsField kColourSlots[3] = {{"Packet Length colour", kColourWord, 0, 4, 2},
                                           {"Packet Header colour", kColourWord, 4, 4, 3},
                                           {"Packet Data colour", kColourWord, 8, 4, 4}};
constexpr SettingsField kSettingsFields[] = {kWritten,        kRangeFrom,      kRangeTo,       kD0Minus,
                                             kColourSlots[0], kColourSlots[1], kColourSlots[2]};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint32_t kD0Inverted = kD0Minus.Mask();
constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, kColourWord); // length 2, header 3, data 4
static_assert(kDefaultColours == 0x432);
// Fixed palette entries: a matching CRC, a failed one, everything else.
constexpr int kCrcGoodColour = 11, kCrcErrorColour = 14, kPlainColour = 15;

inline int ColourIndex(const _PLUGINCFG *cfg, int which)
{
    return which >= 0 && which < 3 ? int(kColourSlots[which].Get(cfg)) : 0;
}
inline bool D0Inverted(const _PLUGINCFG *cfg) { return kD0Minus.get(cfg); }

void WriteDefaults(_PLUGINCFG *cfg);
// The samples the decoder walks: the start marker (sample 1 for the buffer head) to the end marker.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Mddi
