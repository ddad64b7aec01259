/*
 * Describes each setting as a bit field with its word, first bit, width, default and range, and
 * gives typed readers for them. The single fields serve reading and writing; gathered in one table
 * they also yield the default words and drive WriteDefaults. Stored configurations depend on this
 * layout, so moving a field changes what an existing block means. The decoder and its report read
 * the block through these functions and do not touch bits themselves.
 */
#pragma once
// Where the USB 1.1 decoder keeps its settings in the host's _PLUGINCFG.
//   408 D+ channel, 412 D- channel
//   the fields below: the option word at 404 and words 0 to 2

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Usb {

constexpr int kInputs = 2;
constexpr uint16_t kSpeedLow = 0, kSpeedFull = 1, kSpeedAuto = 2;
// The values index kColourSlots, and the report uses the first four as its colour pair numbers, so
// a new colour belongs just before kColourCount.
enum Colour { kSyncColour, kPidColour, kFieldColour, kCrcColour, kEopColour, kDirColour, kTypeColour, kRecipientColour,
              kRequestColour, kValueColour, kIndexColour, kLengthColour, kDescriptorColour, kColourCount };

using F = SettingsField;
// The option word.
constexpr TypedField<uint16_t> kSpeedField{"speed", kDecoderFlagsWord, 0, 4, kSpeedAuto, 0, 2, F::kDialogDerived};
// The nibble is a factor on the bit period: 3 at 4 samples a bit makes a scale of 12 samples.
constexpr TypedField<int> kScaleField{"bit scale shown", kDecoderFlagsWord, 4, 4, 0, 0, 1};
constexpr TypedField<bool> kChannelsAcceptedFlag{"channels kept as accepted", kDecoderFlagsWord, 8, 1, 0, 0, 1,
                                                 F::kDialogDerived};
constexpr TypedField<bool> kColoursAcceptedFlag{"colours as accepted", kDecoderFlagsWord, 12, 1, 0, 0, 1,
                                                F::kDialogDerived};
// Word 0: the PID filter (SOF ... PRE), on when any is.
constexpr SettingsField kFilterPids[10] = {
    {"filter PID 0", 0, 0, 1, 0}, {"filter PID 1", 0, 1, 1, 0}, {"filter PID 2", 0, 2, 1, 0},
    {"filter PID 3", 0, 3, 1, 0}, {"filter PID 4", 0, 4, 1, 0}, {"filter PID 5", 0, 5, 1, 0},
    {"filter PID 6", 0, 6, 1, 0}, {"filter PID 7", 0, 7, 1, 0}, {"filter PID 8", 0, 8, 1, 0},
    {"filter PID 9", 0, 9, 1, 0}};
// Both range choices share word 0 with the PID filter, in bits 16 to 19 and 20 to 23, clear of the
// ten PID bits.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 16, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 20, 4, 0, 0, 6};
// Kept apart from the PID bits; the report hides a packet only when this bit and the bit of its
// PID are both set.
constexpr TypedField<bool> kFilterOnBit{"filter on", 0, 24, 1, 0, 0, 1, F::kDialogDerived};
// The colours by Colour: words 1 (slots 0-7) and 2 (slots 8-12 from its second nibble).
constexpr SettingsField kColourSlots[kColourCount] = {
    {"SYNC colour", 1, 0, 4, 13},        {"PID colour", 1, 4, 4, 12},         {"fields colour", 1, 8, 4, 10},
    {"CRC colour", 1, 12, 4, 11},        {"EOP colour", 1, 16, 4, 6},         {"request direction colour", 1, 20, 4, 9},
    {"type colour", 1, 24, 4, 3},        {"recipient colour", 1, 28, 4, 5},   {"bRequest colour", 2, 4, 4, 9},
    {"wValue colour", 2, 8, 4, 1},       {"wIndex colour", 2, 12, 4, 2},      {"wLength colour", 2, 16, 4, 7},
    {"descriptor bytes colour", 2, 20, 4, 8}};
// Takes the first nibble of word 2, which is why the colours there start at bit 4.
constexpr TypedField<uint32_t> kDecodeRequests{"decode standard requests", 2, 0, 4, 0, 0, 1};
// 0: 8, else 16.
constexpr TypedField<uint32_t> kBytesPerLine{"report bytes a line", 2, 24, 4, 0, 0, 1};
// An index into the ten listed PIDs in filter order, so 0 is SOF and 9 is PRE.
constexpr TypedField<int> kMarkedPid{"marked PID", 2, 28, 4, 0, 0, 9};
// Defaults come from this table alone: a field missing here would be left at zero by
// WriteDefaults, whatever default it declares.
constexpr SettingsField kSettingsFields[] = {
    kSpeedField,      kScaleField,      kChannelsAcceptedFlag, kColoursAcceptedFlag, kFilterPids[0],  kFilterPids[1],
    kFilterPids[2],   kFilterPids[3],   kFilterPids[4],        kFilterPids[5],       kFilterPids[6],  kFilterPids[7],
    kFilterPids[8],   kFilterPids[9],   kRangeFrom,            kRangeTo,             kFilterOnBit,    kColourSlots[0],
    kColourSlots[1],  kColourSlots[2],  kColourSlots[3],       kColourSlots[4],      kColourSlots[5], kColourSlots[6],
    kColourSlots[7],  kColourSlots[8],  kColourSlots[9],       kColourSlots[10],     kColourSlots[11], kColourSlots[12],
    kDecodeRequests,  kBytesPerLine,    kMarkedPid};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

// Masks for code that tests a word directly: bit 8 and bit 12 of the option word, and bit 24 of
// word 0 for the filter.
constexpr uint16_t kChannelsAccepted = uint16_t(kChannelsAcceptedFlag.Mask());
constexpr uint16_t kColoursAccepted = uint16_t(kColoursAcceptedFlag.Mask());
constexpr uint32_t kFilterOn = kFilterOnBit.Mask();
constexpr uint32_t kDefaultColours1 = DefaultWord(kSettingsFields, 1);
constexpr uint32_t kDefaultColours2 = DefaultWord(kSettingsFields, 2);
// Guards the stored layout. Read from the lowest nibble, word 1 is D, C, A, B, 6, 9, 3, 5: the
// defaults 13, 12, 10, 11, 6, 9, 3 and 5 of slots 0 to 7. In word 2 the lowest nibble is the
// request option, 0, followed by 9, 1, 2, 7 and 8.
static_assert(kDefaultColours1 == 0x5396BACD && kDefaultColours2 == 0x00872190);

inline uint16_t Speed(const _PLUGINCFG *cfg) { return kSpeedField.get(cfg); }
inline int ScaleNibble(const _PLUGINCFG *cfg) { return kScaleField.get(cfg); }
inline bool DecodeRequests(const _PLUGINCFG *cfg) { return kDecodeRequests.get(cfg) != 0; }
// A value other than zero counts as 16, so an out-of-range nibble still gives a usable line
// length.
inline int BytesPerLine(const _PLUGINCFG *cfg) { return kBytesPerLine.get(cfg) ? 16 : 8; }
inline int MarkedPid(const _PLUGINCFG *cfg) { return kMarkedPid.get(cfg); }
inline bool FilterOn(const _PLUGINCFG *cfg) { return kFilterOnBit.get(cfg); }
// The ten PID bits, SOF in bit 0.
inline uint32_t FilterBits(const _PLUGINCFG *cfg)
{
    // Gathers the single fields into one word in list order: with SOF (0) and ACK (6) chosen the
    // result is 0x41.
    uint32_t bits = 0;
    for (int i = 0; i < 10; ++i)
        bits |= kFilterPids[i].Get(cfg) << i;
    return bits;
}

// A slot outside the table reads as colour 0, and writing to one does nothing.
int ColourIndex(const _PLUGINCFG *cfg, int slot);
void SetColourIndex(_PLUGINCFG *cfg, int slot, int colour);
// Blocks stored before the colours were accepted once carry an older CRC/EOP pair: moved to the
// current defaults in place.
void MigrateColours(_PLUGINCFG *cfg);

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
// One title for each report column, in column order; the report indexes the list without checking
// its length.
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Usb
