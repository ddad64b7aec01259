#pragma once
// Where the LPC decoder keeps its settings in the host's _PLUGINCFG.
//   160 inputs in use: always 6
//   408..428 channels of LCLK, LFRAME#, LAD[0]..LAD[3]
//   the fields below: the flags at 404, word 0 (From and To at 1688, the report mask at 1690)
//   and the colour word (1692, 1696: nibble i = palette index of colour slot i)

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Lpc {

constexpr int kInputs = 6;

constexpr TypedField<bool> kStoredField{"stored", kDecoderFlagsWord, 0, 1, 1, 0, 1, SettingsField::kDialogDerived};
// Bits 1-3 the dialog's OK clears; bit 3 is set by the defaults, as the plug-in always wrote it.
constexpr TypedField<uint32_t> kClearedByOk{"cleared by OK", kDecoderFlagsWord, 1, 2, 0, 0, 3,
                                            SettingsField::kDialogDerived};
constexpr TypedField<bool> kDefaultsBit{"set by the defaults", kDecoderFlagsWord, 3, 1, 1, 0, 1,
                                        SettingsField::kDialogDerived};
constexpr TypedField<bool> kFallingField{"Data Edge Falling", kDecoderFlagsWord, 4, 1, 0};
// Indexes of the host's sample positions at 96.
constexpr TypedField<uint32_t> kRangeFrom{"From", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"To", 0, 4, 4, 0, 0, 6};
// Byte 1689 is kept.
constexpr TypedField<uint32_t> kKeptByte{"byte 1689", 0, 8, 8, 0, 0, 255, SettingsField::kNotDefaulted};
// Bit k set: records of kind k get no texts in the report.
// The dialog lists twelve kinds.
constexpr TypedField<uint32_t> kReportMaskField{"report mask", 0, 16, 16, 0, 0, 0xFFF};
constexpr SettingsField kColourSlots[16] = {
    {"colour slot 0", 1, 0, 4, 0},   {"colour slot 1", 1, 4, 4, 1},   {"colour slot 2", 1, 8, 4, 2},
    {"colour slot 3", 1, 12, 4, 3},  {"colour slot 4", 1, 16, 4, 4},  {"colour slot 5", 1, 20, 4, 5},
    {"colour slot 6", 1, 24, 4, 6},  {"colour slot 7", 1, 28, 4, 7},  {"colour slot 8", 2, 0, 4, 8},
    {"colour slot 9", 2, 4, 4, 9},   {"colour slot 10", 2, 8, 4, 10}, {"colour slot 11", 2, 12, 4, 11},
    {"colour slot 12", 2, 16, 4, 12}, {"colour slot 13", 2, 20, 4, 13}, {"colour slot 14", 2, 24, 4, 0},
    {"colour slot 15", 2, 28, 4, 0}};
constexpr SettingsField kFields[] = {
    kStoredField,    kClearedByOk,    kDefaultsBit,    kFallingField,   kRangeFrom,       kRangeTo,
    kKeptByte,       kReportMaskField, kColourSlots[0], kColourSlots[1], kColourSlots[2],  kColourSlots[3],
    kColourSlots[4], kColourSlots[5], kColourSlots[6], kColourSlots[7], kColourSlots[8],  kColourSlots[9],
    kColourSlots[10], kColourSlots[11], kColourSlots[12], kColourSlots[13], kColourSlots[14], kColourSlots[15]};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kStored = uint16_t(kStoredField.Mask());
constexpr uint16_t kFalling = uint16_t(kFallingField.Mask());
// The flag bits the dialog's OK rewrites.
constexpr uint16_t kDialogFlags = uint16_t(kClearedByOk.Mask() | kDefaultsBit.Mask() | kFallingField.Mask());
static_assert(kDialogFlags == 0x1E && DefaultWord(kFields, kDecoderFlagsWord) == 0x09);

enum Input { kLclk, kLframe, kLad0, kLad1, kLad2, kLad3 };

// Colour slots of the colour word; kinds share them as KindSlot says.
enum Slot { kSlotStart, kSlotCycleType, kSlotSize, kSlotTar, kSlotAddr, kSlotChannel, kSlotData, kSlotSync,
            kSlotStop, kSlotIdsel, kSlotIdle, kSlotCount };

// Palette index 0..15 of a colour slot.
int SlotColour(const _PLUGINCFG *cfg, int slot);

inline uint32_t FromIndex(const _PLUGINCFG *cfg) { return kRangeFrom.get(cfg); }
inline uint32_t ToIndex(const _PLUGINCFG *cfg) { return kRangeTo.get(cfg); }
inline uint16_t ReportMask(const _PLUGINCFG *cfg) { return uint16_t(kReportMaskField.get(cfg)); }
inline bool RisingEdge(const _PLUGINCFG *cfg) { return !kFallingField.get(cfg); }

// From and To into the byte at 1688 and the report mask into 1690; byte 1689 is kept.
void SetRangeAndMask(_PLUGINCFG *cfg, uint32_t from, uint32_t to, uint16_t mask);

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace Lpc
