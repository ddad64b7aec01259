#pragma once
// Where the RC-5 decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel
//   the fields below: the flags at 404 and words 0 to 2

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/engines/infrared/IrMethod.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Rc5 {

enum Colour { kS1, kS2, kToggle0, kToggle1, kAddress, kCommand, kColourCount };

using F = SettingsField;
constexpr TypedField<bool> kStoredFlag{"stored", kDecoderFlagsWord, 0, 1, 1, 1, 1, F::kDialogDerived};
// The 7-bit command beside the 6-bit one.
constexpr TypedField<bool> kExtendedFlag{"extended mode", kDecoderFlagsWord, 1, 1, 0};
constexpr TypedField<bool> kNoIdleFlag{"no Idle lines in the report", kDecoderFlagsWord, 2, 1, 1};
// Word 2 in the current method numbering (the dialog always stores it so).
constexpr TypedField<bool> kCurrentNumberingFlag{"current method numbering", kDecoderFlagsWord, 3, 1, 1, 1, 1,
                                                 F::kDialogDerived};
// Palette indexes by Colour: S1, S2, toggle 0, toggle 1, address, command.
constexpr SettingsField kColourSlots[kColourCount] = {
    {"S1 colour", 0, 0, 4, 1},        {"S2 colour", 0, 4, 4, 2},      {"toggle 0 colour", 0, 8, 4, 3},
    {"toggle 1 colour", 0, 12, 4, 4}, {"address colour", 0, 16, 4, 5}, {"command colour", 0, 20, 4, 6}};
// 0 = buffer head / the capture end - 1, 1-6 = cursors T, A-E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 1, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 1, 4, 4, 0, 0, 6};
// The decoding method (IrMethod.h) in bits 0-3; the dialog reads the whole word, in which higher
// bits name no method.
constexpr TypedField<uint32_t> kMethod{"decoding method", 2, 0, 4, 0, 0, 15, F::kDialogDerived};
constexpr TypedField<uint32_t> kMethodWord{"decoding method word", 2, 0, 32, 0, 0, ~0u, F::kOtherReading};
constexpr SettingsField kSettingsFields[] = {
    kStoredFlag,     kExtendedFlag,   kNoIdleFlag,     kCurrentNumberingFlag, kColourSlots[0], kColourSlots[1],
    kColourSlots[2], kColourSlots[3], kColourSlots[4], kColourSlots[5],       kRangeFrom,      kRangeTo,
    kMethod,         kMethodWord};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint16_t kStored = uint16_t(kStoredFlag.Mask());
constexpr uint16_t kExtended = uint16_t(kExtendedFlag.Mask());
constexpr uint16_t kNoIdle = uint16_t(kNoIdleFlag.Mask());
constexpr uint16_t kCurrentNumbering = uint16_t(kCurrentNumberingFlag.Mask());
constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, 0);
static_assert(kDefaultColours == 0x654321);

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline bool Extended(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & kExtended; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which)
{
    return which >= 0 && which < kColourCount ? int(kColourSlots[which].Get(cfg)) : 0;
}
inline IrMethod Method(const _PLUGINCFG *cfg)
{
    return ResolveIrMethod(kMethod.get(cfg), kCurrentNumberingFlag.get(cfg));
}

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);
// The name of the device class of a 5-bit system address, with its leading blank; empty for the
// addresses without one.
const char *SystemName(uint32_t address);

} // namespace Rc5
