#pragma once
// Where the 24-series EEPROM decoder keeps its settings in _PLUGINCFG, its record codes, and the
// report columns of each addressing form.
//   160: inputs in use (2)        408 / 412: SCL / SDA channels
//   404: bits 0-3 word-address width index (0..2 one address byte, 3..7 a high and a low byte),
//        bit 4 24LCS61/62 mode, 0x100 written by the dialog or defaults, 0x200 the hidden 8-bit
//        box, 0x400 control-code form, 0x800 7-bit address, 0x1000 channels chosen, 0x2000
//        8-bit address including R/W
//   word 0 (1688): bits 0-3 range start, 4-7 range end
//   word 1 (1692): colours Start, Control, Address, Read, Write, ACK, NACK, Chip (nibbles 0-7)
//   word 2 (1696): colours Output Enable, Device ID, Command Select, Data, Stop (nibbles 0-4);
//                  bits 20-23 non-zero: one-sample pulses are ignored

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace I2cEeprom {

constexpr int kSlotScl = 0, kSlotSda = 1;

// The option word (wDecoderFlags) and the settings words (word index, first bit, width, default,
// range). The dialog writes words 0-2 and the option word whole.
// The list shows indexes 0-7; a larger one shows as 7.
constexpr TypedField<uint32_t> kWidthField{"word-address width index", kDecoderFlagsWord, 0, 4, 0, 0, 7};
constexpr TypedField<bool> kLcsField{"24LCS61/62 mode", kDecoderFlagsWord, 4, 1, 0};
// The dialog and the report columns take any of bits 4-7 for the 24LCS mode; the decoder bit 4.
constexpr TypedField<uint32_t> kLcsBits{"24LCS61/62 mode, any bit", kDecoderFlagsWord, 4, 4, 0, 0, 15,
                                        SettingsField::kOtherReading};
constexpr TypedField<bool> kWrittenField{"written", kDecoderFlagsWord, 8, 1, 0, 0, 1, SettingsField::kDialogDerived};
// Read by the dialog and the report columns, never stored by the dialog.
constexpr TypedField<bool> kHidden8BitField{"hidden 8-bit box", kDecoderFlagsWord, 9, 1, 0, 0, 1,
                                            SettingsField::kDialogDerived};
// The addressing form's three radio buttons: control code wins over 7-bit, 7-bit over 8-bit.
constexpr TypedField<bool> kControlFormField{"control-code form", kDecoderFlagsWord, 10, 1, 0, 0, 1,
                                             SettingsField::kDialogDerived};
constexpr TypedField<bool> k7BitFormField{"7-bit address", kDecoderFlagsWord, 11, 1, 0, 0, 1,
                                          SettingsField::kDialogDerived};
constexpr TypedField<bool> kChannelsChosenField{"channels chosen", kDecoderFlagsWord, 12, 1, 0, 0, 1,
                                                SettingsField::kDialogDerived};
constexpr TypedField<bool> k8BitFormField{"8-bit address including R/W", kDecoderFlagsWord, 13, 1, 0, 0, 1,
                                          SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 4, 4, 0, 0, 6};
// Any nonzero value ignores one-sample pulses; the dialog stores 1.
constexpr TypedField<uint32_t> kGlitchField{"ignore one-sample pulses", 2, 20, 4, 1, 0, 1};

// The colour of each label kind: word 1 nibbles 0-7, then word 2 nibbles 0-4.
enum Colour { kColStart, kColControl, kColAddress, kColRead, kColWrite, kColAck, kColNack, kColChip,
              kColOutputEnable, kColDeviceId, kColCommandSelect, kColData, kColStop, kColourCount };
constexpr SettingsField kColourField[kColourCount] = {
    {"Start colour", 1, 0, 4, 6},          {"Control colour", 1, 4, 4, 1},   {"Address colour", 1, 8, 4, 2},
    {"Read colour", 1, 12, 4, 3},          {"Write colour", 1, 16, 4, 4},    {"ACK colour", 1, 20, 4, 5},
    {"NACK colour", 1, 24, 4, 8},          {"Chip colour", 1, 28, 4, 9},     {"Output Enable colour", 2, 0, 4, 11},
    {"Device ID colour", 2, 4, 4, 10},     {"Command Select colour", 2, 8, 4, 12}, {"Data colour", 2, 12, 4, 13},
    {"Stop colour", 2, 16, 4, 6}};

constexpr SettingsField kFields[] = {
    kWidthField, kLcsField, kLcsBits, kWrittenField, kHidden8BitField, kControlFormField, k7BitFormField,
    kChannelsChosenField, k8BitFormField, kRangeFrom, kRangeTo, kGlitchField, kColourField[0], kColourField[1],
    kColourField[2], kColourField[3], kColourField[4], kColourField[5], kColourField[6], kColourField[7],
    kColourField[8], kColourField[9], kColourField[10], kColourField[11], kColourField[12]};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kLcs = uint16_t(kLcsField.Mask());
constexpr uint16_t kWritten = uint16_t(kWrittenField.Mask());
constexpr uint16_t kHidden8Bit = uint16_t(kHidden8BitField.Mask());
constexpr uint16_t kControlForm = uint16_t(kControlFormField.Mask());
constexpr uint16_t k7BitForm = uint16_t(k7BitFormField.Mask());
constexpr uint16_t kChannelsChosen = uint16_t(kChannelsChosenField.Mask());
constexpr uint16_t k8BitForm = uint16_t(k8BitFormField.Mask());

constexpr uint32_t kDefaultColours1 = DefaultWord(kFields, 1), kDefaultColours2 = DefaultWord(kFields, 2);
static_assert(kDefaultColours1 == 0x98543216 && kDefaultColours2 == 0x0016DCAB, "the colours always stored");

// Record codes; the low bits carry the value.
constexpr uint32_t kStart = 0x40000000;         // + 1: repeated START
constexpr uint32_t kControlCode = 0x80000000;   // + c
constexpr uint32_t kChipSelect = 0x00200000;    // + s
constexpr uint32_t kAddress7 = 0x00000200;      // + a
constexpr uint32_t kAddress8Write = 0x04000100; // + the device byte
constexpr uint32_t kAddress8Read = 0x02000100;  // + the device byte
constexpr uint32_t kOutputEnable = 0x00400000;  // + o
constexpr uint32_t kCommandSelect = 0x00010000; // + the two low bits of the control byte
constexpr uint32_t kWrite = 0x04000000;
constexpr uint32_t kRead = 0x02000001;
constexpr uint32_t kAck = 0x08000000;
constexpr uint32_t kNack = 0x00100001;
constexpr uint32_t kWordAddress = 0x00001000;
constexpr uint32_t kAddressHigh = 0x00002000;
constexpr uint32_t kAddressLow = 0x00004000;
constexpr uint32_t kDeviceId = 0x00800000;
constexpr uint32_t kData = 0x00020000;
constexpr uint32_t kUnknown = 0x10000000;
constexpr uint32_t kStop = 0x00000000;
constexpr uint32_t kEnd = 0x20000000;

int ColourIndex(const _PLUGINCFG *cfg, int colour);

inline uint32_t WidthIndex(const _PLUGINCFG *cfg) { return kWidthField.get(cfg); }
inline bool TwoByteAddress(uint32_t widthIndex) { return widthIndex >= 3; }
inline bool LcsMode(const _PLUGINCFG *cfg) { return kLcsBits.get(cfg) != 0; }
inline bool GlitchFilter(const _PLUGINCFG *cfg) { return kGlitchField.get(cfg) != 0; }

// The masks of the word address's high and low byte by width index (an index past 7 reads as 7).
uint32_t HighMask(uint32_t widthIndex);
uint32_t LowMask(uint32_t widthIndex);

// The names of the 24LCS command select in the report, by the record's value (0..3) and further.
extern const char *const kCommandNames[6];

// One addressing form's report columns: titles and where each kind of value goes (-1: none).
struct ReportForm {
    std::vector<std::string> titles;
    int readWrite = -1, word = -1, high = -1, low = -1, data = 0, ascii = 0;
};
ReportForm FormOf(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
// The column widths after the form's entries are written into the process-wide list (the entries
// another form wrote stay).
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);
// The list as the plug-in is loaded (a function: the descriptor is made during static start-up).
const std::vector<int32_t> &InitialWidths();

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace I2cEeprom
