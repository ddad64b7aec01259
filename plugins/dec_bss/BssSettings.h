#pragma once
// Where the BSS plug-in keeps its settings in _PLUGINCFG, its record kinds and its defaults.
//
// 408 the bus line's channel, and the fields below (words 0-2 and the flags at 404).

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace Bss {

constexpr int kColourFields = 6;
constexpr int kFieldDirection = 0, kFieldAddress = 1, kFieldRegister = 2, kFieldRead = 3, kFieldWrite = 4,
              kFieldData = 5;
// The colours of direction, address, register, read, write and data.
constexpr SettingsField kColourSlots[kColourFields] = {
    {"direction colour", 0, 0, 4, 1}, {"address colour", 0, 4, 4, 4}, {"register colour", 0, 8, 4, 3},
    {"read colour", 0, 12, 4, 5},     {"write colour", 0, 16, 4, 6},  {"data colour", 0, 20, 4, 2}};
constexpr TypedField<bool> kTimeScaleField{"the register texts' starting time scale", 0, 24, 1, 0};
constexpr TypedField<bool> kDetailField{"detail report", 0, 25, 1, 1};
// Choices 7-15 read as the buffer's ends.
constexpr TypedField<uint32_t> kRangeFrom{"From", 1, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"To", 1, 4, 4, 0, 0, 6};
// The dialog offers the chips of its table.
constexpr TypedField<uint32_t> kChipField{"chip of the chip table", 2, 0, 32, 0, 0, 0};
constexpr TypedField<bool> kValidFlag{"settings written", kDecoderFlagsWord, 0, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {kColourSlots[0], kColourSlots[1], kColourSlots[2], kColourSlots[3],
                                     kColourSlots[4], kColourSlots[5], kTimeScaleField, kDetailField,
                                     kRangeFrom,      kRangeTo,        kChipField,      kValidFlag};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kValid = uint16_t(kValidFlag.Mask());
constexpr uint32_t kTimeScaleBit = kTimeScaleField.Mask(), kDetailBit = kDetailField.Mask();
constexpr int kDefaultColours[kColourFields] = {int(kColourSlots[0].Default()), int(kColourSlots[1].Default()),
                                                int(kColourSlots[2].Default()), int(kColourSlots[3].Default()),
                                                int(kColourSlots[4].Default()), int(kColourSlots[5].Default())};
constexpr uint32_t kDefaultWord0 = DefaultWord(kFields, 0);
static_assert(kDefaultWord0 == 0x2265341);

// Record kinds (the code's high byte).
enum Kind : uint32_t {
    kIdle = 0xF0,
    kDirection = 0xE0,
    kAddress = 0xD0,
    kRead = 0xC0,
    kWrite = 0xB0,
    kInvalidWrite = 0xBF,
    kRegister = 0xA0,
    kParityPass = 0x90,
    kParityFail = 0x9F,
    kData = 0x80,
    kUncompleteByte = 0x8F,
    kAck = 0x70,
    kAckFail = 0x7F,
    kUnknown = 0x60,
};
constexpr uint32_t Code(uint32_t kind, uint32_t value = 0) { return kind << 24 | value; }
constexpr uint32_t KindOf(uint32_t code) { return code >> 24; }
// The record-name table, in the order of the kinds above.
constexpr int kKindCount = 14;
extern const uint32_t kKindOrder[kKindCount];
extern const char *const kKindNames[kKindCount];
const char *KindName(uint32_t kind); // null for a code of no kind

inline int ColourField(const _PLUGINCFG *cfg, int field)
{
    return field >= 0 && field < kColourFields ? int(kColourSlots[field].Get(cfg)) : 0;
}
inline bool DetailReport(const _PLUGINCFG *cfg) { return kDetailField.get(cfg); }
inline bool StartTimeScale(const _PLUGINCFG *cfg) { return kTimeScaleField.get(cfg); }
inline uint32_t ChipIndex(const _PLUGINCFG *cfg) { return kChipField.get(cfg); }

// The decode range of the block's From and To choices (7-15 read as 0), start not after end.
struct Range {
    int64_t start, end;
};
Range DecodeRange(const _PLUGINCFG *cfg);

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace Bss
