#pragma once
// Where the math plug-in keeps its settings in _PLUGINCFG, and its defaults.
//
// The fields below: the option word at 404 and words 0 to 4. The channel map is not used:
// operands are found by label name.

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace MathCfg {

using F = SettingsField;
// The option word: the defaults set only "decimal", the dialog writes it whole.
constexpr TypedField<bool> kPresentFlag{"settings present", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                        F::kNotDefaulted | F::kDialogDerived};
constexpr TypedField<bool> kInvertFlag{"invert bus bit order", kDecoderFlagsWord, 1, 1, 0, 0, 1, F::kNotDefaulted};
// The result's radix, one radio button each (the first set wins: hexadecimal, decimal, binary).
constexpr TypedField<bool> kHexFlag{"result in hexadecimal", kDecoderFlagsWord, 2, 1, 0, 0, 1,
                                    F::kNotDefaulted | F::kDialogDerived};
constexpr TypedField<bool> kDecimalFlag{"result in decimal", kDecoderFlagsWord, 3, 1, 1, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kBinaryFlag{"result in binary", kDecoderFlagsWord, 4, 1, 0, 0, 1,
                                       F::kNotDefaulted | F::kDialogDerived};
constexpr TypedField<bool> kFromListFlag{"expressions from the configure list", kDecoderFlagsWord, 5, 1, 0, 0, 1,
                                         F::kNotDefaulted | F::kDialogDerived};
// How the condition constant was typed (from its text, on every store).
constexpr TypedField<bool> kConstHexFlag{"constant typed in hexadecimal", kDecoderFlagsWord, 6, 1, 0, 0, 1,
                                         F::kNotDefaulted | F::kDialogDerived};
constexpr TypedField<bool> kConstDecimalFlag{"constant typed in decimal", kDecoderFlagsWord, 7, 1, 0, 0, 1,
                                             F::kNotDefaulted | F::kDialogDerived};
// 0 = buffer head / tail, 1-6 = cursors T, A-E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
// The operator shown on the dialog's button and the condition operator (read back from the list
// only).
constexpr TypedField<uint32_t> kOperator{"operator", 0, 8, 4, 0, 0, 15, F::kDialogDerived};
constexpr TypedField<uint32_t> kCondition{"condition operator", 0, 12, 4, 0, 0, 15, F::kDialogDerived};
constexpr TypedField<int> kResultColourIndex{"result colour", 1, 0, 4, 4};
constexpr TypedField<int> kConditionColourIndex{"condition colour", 1, 4, 4, 6};
// The math list's item (15: none) and the condition as the dialog read it back from its button.
constexpr TypedField<uint32_t> kItem{"math list item", 1, 8, 4, 0, 0, 15, F::kDialogDerived};
constexpr TypedField<uint32_t> kConditionShown{"condition shown", 1, 12, 4, 0, 0, 15, F::kDialogDerived};
constexpr TypedField<uint32_t> kShift{"shift mode", 2, 0, 4, 1, 0, 2};
constexpr TypedField<uint32_t> kConfigure{"configure", 2, 4, 4, 0, 0, 15, F::kDialogDerived};
// The condition constant, high and low 32 bits, from the dialog's text box.
constexpr TypedField<uint32_t> kConstantHigh{"constant high", 3, 0, 32, 0, 0, ~0u, F::kDialogDerived};
constexpr TypedField<uint32_t> kConstantLow{"constant low", 4, 0, 32, 0, 0, ~0u, F::kDialogDerived};
constexpr SettingsField kSettingsFields[] = {
    kPresentFlag, kInvertFlag,         kHexFlag,     kDecimalFlag,          kBinaryFlag,     kFromListFlag,
    kConstHexFlag, kConstDecimalFlag,  kRangeFrom,   kRangeTo,              kOperator,       kCondition,
    kResultColourIndex, kConditionColourIndex, kItem, kConditionShown,      kShift,          kConfigure,
    kConstantHigh, kConstantLow};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint16_t kPresent = kPresentFlag.Mask(), kInvertBits = kInvertFlag.Mask(), kHex = kHexFlag.Mask(),
                   kDecimal = kDecimalFlag.Mask(), kBinary = kBinaryFlag.Mask(), kFromList = kFromListFlag.Mask(),
                   kConstHex = kConstHexFlag.Mask(), kConstDecimal = kConstDecimalFlag.Mask();

inline uint32_t RangeFrom(const _PLUGINCFG *cfg) { return kRangeFrom.get(cfg); }
inline uint32_t RangeTo(const _PLUGINCFG *cfg) { return kRangeTo.get(cfg); }
inline uint32_t ConditionIndex(const _PLUGINCFG *cfg) { return kCondition.get(cfg); }
inline int ResultColour(const _PLUGINCFG *cfg) { return kResultColourIndex.get(cfg); }
inline int ConditionColour(const _PLUGINCFG *cfg) { return kConditionColourIndex.get(cfg); }
inline uint32_t ItemIndex(const _PLUGINCFG *cfg) { return kItem.get(cfg); }
inline uint32_t ShiftMode(const _PLUGINCFG *cfg) { return kShift.get(cfg); }
inline uint32_t ConfigureIndex(const _PLUGINCFG *cfg) { return kConfigure.get(cfg); }
inline int64_t Constant(const _PLUGINCFG *cfg)
{
    return int64_t(uint64_t(kConstantHigh.get(cfg)) << 32 | kConstantLow.get(cfg));
}
inline void SetConstant(_PLUGINCFG *cfg, int64_t constant)
{
    kConstantHigh.set(cfg, uint32_t(uint64_t(constant) >> 32));
    kConstantLow.set(cfg, uint32_t(uint64_t(constant)));
}

// The record codes: the status word of a result, then its high and low 32 bits; one end record.
constexpr uint32_t kNormal = 0x20000000, kConditionHolds = 0x04000000, kDivByZero = 0x40000000,
                   kOverflow = 0x10000000, kUnderflow = 0x08000000, kEnd = 0x80000000, kWidthMask = 0xFFFFFF;

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace MathCfg
