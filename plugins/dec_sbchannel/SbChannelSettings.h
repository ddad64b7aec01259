#pragma once
// Where the USB4/Thunderbolt 3 sideband plug-in keeps its settings in _PLUGINCFG, its record
// kinds and its defaults.
//
// 160 lines in use (2 with SB RX, else 1); 408 SB TX channel, 412 SB RX channel; the fields
// below: the flags at 404 and words 0 to 2.

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace SbChannel {

using F = SettingsField;
// The flags, which the defaults write whole.
constexpr TypedField<bool> kSetFlag{"settings set", kDecoderFlagsWord, 0, 1, 1, 1, 1, F::kDialogDerived};
constexpr TypedField<bool> kRxLineFlag{"SB RX decoded", kDecoderFlagsWord, 1, 1, 1};
// Kept only while SB RX is decoded.
constexpr TypedField<bool> kShowRxFlag{"labels show SB RX", kDecoderFlagsWord, 2, 1, 0, 0, 1, F::kDialogDerived};
// The rules: Thunderbolt 3 first, then USB4 2.0, else USB4 1.0 (the dialog shows USB4 2.0 first and
// stores one).
constexpr TypedField<bool> kUsb4v2Flag{"USB4 2.0 rules", kDecoderFlagsWord, 5, 1, 1, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kScaleFlag{"publish the bit period", kDecoderFlagsWord, 6, 1, 0};
constexpr TypedField<bool> kDetailFlag{"register detail rows", kDecoderFlagsWord, 7, 1, 0};
constexpr TypedField<bool> kTbt3Flag{"Thunderbolt 3 rules", kDecoderFlagsWord, 8, 1, 0, 0, 1, F::kDialogDerived};
// The defaults leave the range.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6, F::kNotDefaulted};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6, F::kNotDefaulted};
// Colour slots 0-7 in word 1, slot 8 in word 2; slot k defaults to colour k.
constexpr SettingsField kColourSlots[9] = {
    {"colour slot 0", 1, 0, 4, 0},  {"colour slot 1", 1, 4, 4, 1},  {"colour slot 2", 1, 8, 4, 2},
    {"colour slot 3", 1, 12, 4, 3}, {"colour slot 4", 1, 16, 4, 4}, {"colour slot 5", 1, 20, 4, 5},
    {"colour slot 6", 1, 24, 4, 6}, {"colour slot 7", 1, 28, 4, 7}, {"colour slot 8", 2, 0, 4, 8}};
constexpr SettingsField kSettingsFields[] = {
    kSetFlag,        kRxLineFlag,     kShowRxFlag,     kUsb4v2Flag,     kScaleFlag,      kDetailFlag,
    kTbt3Flag,       kRangeFrom,      kRangeTo,        kColourSlots[0], kColourSlots[1], kColourSlots[2],
    kColourSlots[3], kColourSlots[4], kColourSlots[5], kColourSlots[6], kColourSlots[7], kColourSlots[8]};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint16_t kSet = uint16_t(kSetFlag.Mask()), kRxLine = uint16_t(kRxLineFlag.Mask()),
                   kShowRx = uint16_t(kShowRxFlag.Mask()), kUsb4v2 = uint16_t(kUsb4v2Flag.Mask()),
                   kScale = uint16_t(kScaleFlag.Mask()), kDetail = uint16_t(kDetailFlag.Mask()),
                   kTbt3 = uint16_t(kTbt3Flag.Mask());
constexpr uint16_t kDefaultFlags = uint16_t(DefaultWord(kSettingsFields, kDecoderFlagsWord));
static_assert(kDefaultFlags == (kSet | kRxLine | kUsb4v2));
constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, 1), kDefaultColours2 = DefaultWord(kSettingsFields, 2);
static_assert(kDefaultColours == 0x76543210 && kDefaultColours2 == 0x8);
constexpr double kBitRate = 1000000.0;

// Record codes: kind in bits 0-7, byte in 8-15, the line in 22 (SB RX) or 23 (SB TX).
enum Kind : uint32_t {
    kIdle = 0,
    kDle = 6,
    kLse = 7,
    kClse = 8,
    kAtCommand = 9,
    kAtResponse = 10,
    kRtAddressed = 11,
    kRtBroadcast = 12,
    kRtResponse = 13,
    kDle2 = 18,
    kLcrc = 19,
    kHcrc = 20,
    kNoMeaning = 21,
    kEtx = 22,
    kElse = 23,
    kEclse = 24,
    kPayload = 26, // + the transaction's symbol count when the byte was counted
    kRegister = 28,
    kLengthWnR = 29,
};
constexpr uint32_t kRxRecord = 0x00400000, kTxRecord = 0x00800000;

inline uint32_t KindOf(uint32_t code) { return code & 0xFF; }
inline uint32_t ByteOf(uint32_t code) { return (code >> 8) & 0xFF; }

enum class Rules { kUsb4v1, kUsb4v2, kTbt3 };
// Thunderbolt 3 first, then USB4 2.0, else USB4 1.0.
inline Rules RulesOf(const _PLUGINCFG *cfg)
{
    return (cfg->wDecoderFlags & kTbt3) ? Rules::kTbt3 : (cfg->wDecoderFlags & kUsb4v2) ? Rules::kUsb4v2 : Rules::kUsb4v1;
}
inline bool RxDecoded(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kRxLine) != 0; }
// The line whose records Analysis publishes: SB RX only when it is decoded and shown.
inline int PublishedLine(const _PLUGINCFG *cfg)
{
    return (cfg->wDecoderFlags & (kRxLine | kShowRx)) == (kRxLine | kShowRx) ? 1 : 0;
}
// Colour index of slot 0..8.
inline int SlotColour(const _PLUGINCFG *cfg, int slot)
{
    return slot >= 0 && slot < 9 ? int(kColourSlots[slot].Get(cfg)) : 0;
}

// Names: the register of the rule set in use (byte 0..255), lane states.
const char *RegisterName(Rules rules, uint32_t reg);
const char *LseName(Rules rules, uint32_t v);
const char *ElseName(uint32_t v);

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace SbChannel
