#pragma once
// Where the HDQ decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel of the line
//   the fields below: words 0-2 and the flags at 404

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Hdq {

constexpr int kModelCount = 6;
// The colour slots of word 2.
constexpr int kBreakColour = 0, kRecoveryColour = 1, kAddressColour = 2, kReadColour = 3, kWriteColour = 4,
              kDataColour = 5;

constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 4, 4, 0, 0, 6};
// The dialog stores a word of all ones above bit 0 (but the inverted line) without battery
// information: the model and the line are kept only with it.
constexpr TypedField<bool> kBatteryField{"battery information", 1, 0, 1, 0};
constexpr TypedField<uint32_t> kModelField{"gauge model", 1, 1, 4, 0, 0, 4, SettingsField::kDialogDerived};
constexpr TypedField<bool> kInvertedField{"inverted line", 1, 12, 1, 0};
constexpr SettingsField kColourSlots[6] = {{"break colour", 2, 0, 4, 0},    {"break recovery colour", 2, 4, 4, 1},
                                           {"address colour", 2, 8, 4, 2},  {"read colour", 2, 12, 4, 3},
                                           {"write colour", 2, 16, 4, 5},   {"data colour", 2, 20, 4, 6}};
// The low half of 404: 1 when the dialog or DefaultSettings wrote the settings.
constexpr TypedField<uint32_t> kStoredField{"settings written", kDecoderFlagsWord, 0, 16, 1, 1, 1,
                                            SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {kRangeFrom,      kRangeTo,        kBatteryField,   kModelField,
                                     kInvertedField,  kColourSlots[0], kColourSlots[1], kColourSlots[2],
                                     kColourSlots[3], kColourSlots[4], kColourSlots[5], kStoredField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kStoredMark = uint16_t(kStoredField.Default());
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 2);
static_assert(kDefaultColours == 0x653210);
constexpr uint32_t kBatteryInfo = kBatteryField.Mask();
constexpr uint32_t kInvertedLine = kInvertedField.Mask();

inline int ColourIndex(const _PLUGINCFG *cfg, int slot) { return int(kColourSlots[slot].Get(cfg)); }
inline uint32_t Model(const _PLUGINCFG *cfg) { return kModelField.get(cfg); }
inline bool BatteryInfo(const _PLUGINCFG *cfg) { return kBatteryField.get(cfg); }
// The register layout: battery information for a model with a register formatter (0-3).
inline bool RegisterLayout(const _PLUGINCFG *cfg) { return BatteryInfo(cfg) && Model(cfg) < 4; }

void WriteDefaults(_PLUGINCFG *cfg);
// The range the decoder walks (word 0 bits 0-3 and 4-7; start 0 is sample 0, end 0 the capture
// end; swapped when the end lies before the start).
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Hdq
