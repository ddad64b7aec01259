#pragma once
// Where the RC-6 decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel
//   the fields below: the flags at 404 and words 0 to 2

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/engines/infrared/IrMethod.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Rc6 {

enum Colour { kLeader, kStart, kMode, kToggle, kControl, kInformation, kColourCount };

using F = SettingsField;
constexpr TypedField<bool> kStoredFlag{"stored", kDecoderFlagsWord, 0, 1, 1, 1, 1, F::kDialogDerived};
constexpr TypedField<bool> kNoIdleFlag{"no Idle lines in the report", kDecoderFlagsWord, 1, 1, 1};
// The method nibble in the current numbering (the dialog always stores it so).
constexpr TypedField<bool> kCurrentNumberingFlag{"current method numbering", kDecoderFlagsWord, 2, 1, 1, 1, 1,
                                                 F::kDialogDerived};
// Palette indexes by Colour: leader, start bit, mode, toggle, control, information.
constexpr SettingsField kColourSlots[kColourCount] = {
    {"leader colour", 0, 0, 4, 1},   {"start bit colour", 0, 4, 4, 2}, {"mode colour", 0, 8, 4, 3},
    {"toggle colour", 0, 12, 4, 4},  {"control colour", 0, 16, 4, 5}, {"information colour", 0, 20, 4, 6}};
// 0 = buffer head / the capture end - 1, 1-6 = cursors T, A-E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 1, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 1, 4, 4, 0, 0, 6};
// 0: 8 bits, 1: 16 bits.
constexpr TypedField<uint32_t> kFieldWidth{"field width", 2, 0, 4, 0, 0, 1};
// The decoding method (IrMethod.h).
constexpr TypedField<uint32_t> kMethod{"decoding method", 2, 8, 4, 0, 0, 15, F::kDialogDerived};
constexpr SettingsField kSettingsFields[] = {
    kStoredFlag,     kNoIdleFlag,     kCurrentNumberingFlag, kColourSlots[0], kColourSlots[1], kColourSlots[2],
    kColourSlots[3], kColourSlots[4], kColourSlots[5],       kRangeFrom,      kRangeTo,        kFieldWidth,
    kMethod};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint16_t kStored = uint16_t(kStoredFlag.Mask());
constexpr uint16_t kNoIdle = uint16_t(kNoIdleFlag.Mask());
constexpr uint16_t kCurrentNumbering = uint16_t(kCurrentNumberingFlag.Mask());
constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, 0);
static_assert(kDefaultColours == 0x654321);

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which)
{
    return which >= 0 && which < kColourCount ? int(kColourSlots[which].Get(cfg)) : 0;
}
// The field width in bits; 0 for a width nibble the dialog never writes (nothing is decoded).
inline int FieldBits(const _PLUGINCFG *cfg)
{
    const uint32_t w = kFieldWidth.get(cfg);
    return w == 0 ? 8 : w == 1 ? 16 : 0;
}
inline uint32_t MethodNibble(const _PLUGINCFG *cfg) { return kMethod.get(cfg); }
inline IrMethod Method(const _PLUGINCFG *cfg)
{
    return ResolveIrMethod(MethodNibble(cfg), cfg->wDecoderFlags & kCurrentNumbering);
}

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Rc6
