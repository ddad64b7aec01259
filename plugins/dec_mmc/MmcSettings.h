#pragma once
// Where the MMC/eMMC decoder keeps its settings in the host's _PLUGINCFG.
//   408.. channel slots 0-11: CLK, CMD, DAT0-DAT7, DS, a second copy of CLK (in no-clock
//       command analysis slot 0 is CMD, slot 1 DAT0 and slot 11 the CLK choice)
//   the fields below: the mode word at 404 and words 0 (options), 1 (colours), 2 (boot) and 3
//   (range)

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mmc {

constexpr int kOptionWord = 0, kColourWord = 1, kBootWord = 2, kRangeWord = 3;
constexpr int kChannelSlots = 12, kInputs = 11;
constexpr int kSlotClk = 0, kSlotCmd = 1, kSlotDat0 = 2, kSlotDs = 10, kSlotClkCopy = 11;

// The colour boxes: indices 0-7 in the colour word's nibbles, 8 and 9 in the option word's.
enum Colour { kStartBitColour, kHostColour, kDeviceColour, kCmdRespColour, kArgumentColour, kCrcCheckColour,
              kEndBitColour, kDataColour, kCrcStatusColour, kBusyColour, kColourCount };

namespace mmcfield {
using F = SettingsField;
// The mode word. Bits 4-7 any set: data-bus analysis (bit 4 in the current layout).
constexpr TypedField<bool> kMade{"settings made", kDecoderFlagsWord, 0, 1, 1, 1, 1, F::kDialogDerived};
// 1 = 1-bit, 2 = 4-bit, 4 = 8-bit (one bit each).
constexpr TypedField<uint32_t> kStartupWidth{"startup bus width", kDecoderFlagsWord, 1, 3, 0, 1, 4, F::kDialogDerived};
constexpr TypedField<bool> kDataBus{"data-bus analysis", kDecoderFlagsWord, 4, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kLayoutMark{"layout mark", kDecoderFlagsWord, 13, 1, 0, 0, 1, F::kDialogDerived};
// The option word.
constexpr TypedField<int> kCrcStatusColourIndex{"CRC status colour", kOptionWord, 0, 4, 2};
constexpr TypedField<int> kBusyColourIndex{"Busy colour", kOptionWord, 4, 4, 6};
constexpr TypedField<bool> kDdr{"startup DDR", kOptionWord, 8, 1, 0};
constexpr TypedField<bool> kAdvReport{"Adv. Report", kOptionWord, 9, 1, 0};
// The analysis mode decides which of these the dialog keeps.
constexpr TypedField<bool> kNoClock{"No CLK mode", kOptionWord, 11, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kThreePin{"3 Pin mode", kOptionWord, 16, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kDs{"DS", kOptionWord, 17, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kData{"Data analysis", kOptionWord, 18, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kNoBootAck{"Detect BOOT ACK not chosen", kOptionWord, 19, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kAutoPhase{"Auto phase correction", kOptionWord, 20, 1, 0, 0, 1, F::kDialogDerived};
// 1 = 4-bit, 2 = 8-bit, else 1-bit; the dialog stores 0.
constexpr TypedField<uint32_t> kCmd0Width{"bus width after CMD0", kOptionWord, 21, 2, 0, 0, 2, F::kDialogDerived};
// 2 once the dialog wrote the words.
constexpr TypedField<uint32_t> kLayoutField{"layout field", kOptionWord, 24, 4, 0, 2, 2, F::kDialogDerived};
// "Legacy", "High Speed", "HS200", "HS400".
constexpr TypedField<uint32_t> kBusMode{"bus mode", kOptionWord, 28, 2, 0, 0, 3, F::kDialogDerived};
// The colour word's eight.
constexpr SettingsField kColourSlots[8] = {
    {"Start bit colour", kColourWord, 0, 4, 8},   {"Host colour", kColourWord, 4, 4, 3},
    {"Device colour", kColourWord, 8, 4, 5},      {"CMD/RESP colour", kColourWord, 12, 4, 1},
    {"Argument colour", kColourWord, 16, 4, 9},   {"CRC check colour", kColourWord, 20, 4, 11},
    {"End bit colour", kColourWord, 24, 4, 13},   {"Data colour", kColourWord, 28, 4, 9}};
constexpr TypedField<bool> kBootDdr{"boot DDR", kBootWord, 0, 1, 0};
// 0 = 1-bit, 1 = 4-bit, 2 = 8-bit.
constexpr TypedField<uint32_t> kBootWidth{"boot width", kBootWord, 1, 2, 0, 0, 2};
// 0 = buffer head / tail, 1-6 = cursors T, A-E.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", kRangeWord, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", kRangeWord, 4, 4, 0, 0, 6};
constexpr SettingsField kSettingsFields[] = {
    kMade,          kStartupWidth,  kDataBus,       kLayoutMark,    kCrcStatusColourIndex, kBusyColourIndex,
    kDdr,           kAdvReport,     kNoClock,       kThreePin,      kDs,                   kData,
    kNoBootAck,     kAutoPhase,     kCmd0Width,     kLayoutField,   kBusMode,              kColourSlots[0],
    kColourSlots[1], kColourSlots[2], kColourSlots[3], kColourSlots[4], kColourSlots[5],   kColourSlots[6],
    kColourSlots[7], kBootDdr,      kBootWidth,     kRangeFrom,     kRangeTo};
} // namespace mmcfield
constexpr FieldTable kFieldTable = MakeFieldTable(mmcfield::kSettingsFields);

namespace mode {
constexpr uint16_t kMade = uint16_t(mmcfield::kMade.Mask());
constexpr uint16_t kWidthMask = uint16_t(mmcfield::kStartupWidth.Mask());
constexpr uint16_t kWidth1 = uint16_t(mmcfield::kStartupWidth.At(1)), kWidth4 = uint16_t(mmcfield::kStartupWidth.At(2)),
                   kWidth8 = uint16_t(mmcfield::kStartupWidth.At(4));
constexpr uint16_t kData = uint16_t(mmcfield::kDataBus.Mask());
constexpr uint16_t kLayout = uint16_t(mmcfield::kLayoutMark.Mask());
} // namespace mode

namespace opt {
constexpr uint32_t kDdr = mmcfield::kDdr.Mask();
constexpr uint32_t kAdvReport = mmcfield::kAdvReport.Mask();
constexpr uint32_t kNoClock = mmcfield::kNoClock.Mask();
constexpr uint32_t kThreePin = mmcfield::kThreePin.Mask();
constexpr uint32_t kDs = mmcfield::kDs.Mask();
constexpr uint32_t kData = mmcfield::kData.Mask();
constexpr uint32_t kNoBootAck = mmcfield::kNoBootAck.Mask();
constexpr uint32_t kAutoPhase = mmcfield::kAutoPhase.Mask();
constexpr int kCmd0WidthShift = mmcfield::kCmd0Width.Shift();
constexpr uint32_t kLayoutMask = mmcfield::kLayoutField.Mask();
constexpr uint32_t kLayoutDialog = mmcfield::kLayoutField.At(2);
constexpr int kBusModeShift = mmcfield::kBusMode.Shift();
} // namespace opt

constexpr uint32_t kDefaultColours = DefaultWord(mmcfield::kSettingsFields, kColourWord);
static_assert(kDefaultColours == 0x9DB91538u);
constexpr uint32_t kDefaultOptions = DefaultWord(mmcfield::kSettingsFields, kOptionWord);
static_assert(kDefaultOptions == 0x62u);
// Set in the range word by the defaults, read by no one.
constexpr uint32_t kRangeDefaultsMark = 0x00020000u;
constexpr uint32_t kDefaultRange = DefaultWord(mmcfield::kSettingsFields, kRangeWord) | kRangeDefaultsMark;

inline uint32_t &Word(_PLUGINCFG *cfg, int w) { return cfg->dwSettings[w]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int w) { return cfg->dwSettings[w]; }
inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[kOptionWord]; }
inline uint16_t Mode(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags; }

int ColourIndex(const _PLUGINCFG *cfg, Colour c);

// Data-bus analysis by the mode word (the report layout and the column lists).
inline bool DataLayout(const _PLUGINCFG *cfg) { return (Mode(cfg) & 0xF0) != 0; }
inline bool NoClockMode(const _PLUGINCFG *cfg) { return !(Mode(cfg) & mode::kData) && (Options(cfg) & opt::kNoClock); }

// The defaults of a fresh block (the dialog's LoadDefaults), message 11's channel map included.
void WriteDefaults(_PLUGINCFG *cfg);
// The default channel map of slots 0-10 for the host that sent message 11 or not.
void DefaultChannels(const _PLUGINCFG *cfg, int32_t map[kInputs]);
SampleRange Range(const _PLUGINCFG *cfg);

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

// The name of channel slot 0-10 under the block's options.
const char *SlotName(const _PLUGINCFG *cfg, int slot);

} // namespace mmc
