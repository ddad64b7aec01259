#pragma once
// Where the CAN decoder keeps its settings in the host's _PLUGINCFG: the fields below (the
// option word at 404 and words 0-3: range, colours, report), and
//   160 signal count: 2 for the two-channel source, else 1
//   408 line (CAN_H) channel, 412 CAN_L channel of the two-channel source
// The line source is 0 CAN_H minus CAN_L from two oscilloscope channels, 1 CAN_H, 2 CAN_L(Rx),
// 3 Tx; the sample point reads as 80 outside 70-80; a bytes-per-line choice above 2 reads as 8.

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Can {

enum Source { kTwoChannels = 0, kCanH = 1, kCanL = 2, kTx = 3 };

// The option word (wDecoderFlags) and the settings words (word index, first bit, width, default,
// range).
constexpr TypedField<bool> kWrittenFlag{"written", kDecoderFlagsWord, 0, 1, 1, 0, 1, SettingsField::kDialogDerived};
// The defaults' two-channel source; the dialog stores 1-3.
constexpr TypedField<uint32_t> kSource{"line source", kDecoderFlagsWord, 1, 2, kTwoChannels, kCanH, kTx};
// The dialog sets it whenever CAN FD is off.
constexpr TypedField<bool> kAutoRateFlag{"automatic nominal rate", kDecoderFlagsWord, 3, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kScaleFlag{"bit scale", kDecoderFlagsWord, 4, 1, 0};
constexpr TypedField<bool> kColoursInitFlag{"colours initialised", kDecoderFlagsWord, 5, 1, 0, 0, 1,
                                       SettingsField::kDialogDerived};
constexpr TypedField<bool> kFdFlag{"CAN FD", kDecoderFlagsWord, 7, 1, 0};
constexpr TypedField<bool> kNonIsoFlag{"non-ISO CRC", kDecoderFlagsWord, 8, 1, 0};
constexpr TypedField<uint32_t> kDataCode250{"data-phase rate code, (d + 1) x 250 kbit/s", kDecoderFlagsWord, 9, 6, 0, 0, 39};
// The older readings of the option word's bits.
constexpr TypedField<uint32_t> kDataCode500{"older data-phase rate code, (e + 1) x 500 kbit/s", kDecoderFlagsWord, 10, 5,
                                       0, 0, 31, SettingsField::kOtherReading};
constexpr TypedField<bool> kOlderScale{"older bit scale", kDecoderFlagsWord, 2, 1, 0, 0, 1, SettingsField::kOtherReading};
constexpr TypedField<bool> kOlderCanH{"older CAN_H source", kDecoderFlagsWord, 4, 1, 0, 0, 1, SettingsField::kOtherReading};
constexpr TypedField<uint32_t> kRangeStart{"range start", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeEnd{"range end", 0, 4, 4, 0, 0, 6};
constexpr TypedField<bool> kRate250Field{"data-phase code in 250 kbit/s steps", 0, 12, 1, 0, 0, 1,
                                    SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kNominalKbpsField{"nominal rate in kbit/s", 0, 16, 12, 0, 5, 1000};
constexpr TypedField<uint32_t> kSamplePointField{"sample point percent", 3, 0, 8, 80, 70, 80, SettingsField::kNotDefaulted};
constexpr TypedField<uint32_t> kBytesPerLineChoice{"report bytes per line (8, 16, 32)", 3, 8, 8, 0, 0, 2};
constexpr TypedField<bool> kFilterOnField{"data filter", 3, 16, 1, 0};
constexpr TypedField<uint32_t> kFilterCountField{"filter count", 3, 17, 7, 0, 8, 63};
// Colour slot s in nibble s of words 1 and 2 (one 64-bit word).
constexpr int kColourSlots = 16;
constexpr SettingsField kColourSlot[kColourSlots] = {
    {"colour 0", 1, 0, 4, 0},     {"colour 1", 1, 4, 4, 1},     {"colour 2", 1, 8, 4, 2},
    {"colour 3", 1, 12, 4, 3},    {"colour 4", 1, 16, 4, 4},    {"colour 5", 1, 20, 4, 5},
    {"colour 6", 1, 24, 4, 6},    {"colour 7", 1, 28, 4, 7},    {"colour 8", 2, 0, 4, 8},
    {"colour 9", 2, 4, 4, 9},     {"colour 10", 2, 8, 4, 10},   {"colour 11", 2, 12, 4, 11},
    {"colour 12", 2, 16, 4, 12},  {"colour 13", 2, 20, 4, 14},  {"colour 14", 2, 24, 4, 0},
    {"colour 15", 2, 28, 4, 0}};

constexpr SettingsField kFields[] = {
    kWrittenFlag, kSource, kAutoRateFlag, kScaleFlag, kColoursInitFlag, kFdFlag, kNonIsoFlag, kDataCode250,
    kDataCode500, kOlderScale, kOlderCanH, kRangeStart, kRangeEnd, kRate250Field, kNominalKbpsField,
    kSamplePointField, kBytesPerLineChoice, kFilterOnField, kFilterCountField, kColourSlot[0], kColourSlot[1],
    kColourSlot[2], kColourSlot[3], kColourSlot[4], kColourSlot[5], kColourSlot[6], kColourSlot[7],
    kColourSlot[8], kColourSlot[9], kColourSlot[10], kColourSlot[11], kColourSlot[12], kColourSlot[13],
    kColourSlot[14], kColourSlot[15]};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kWritten = uint16_t(kWrittenFlag.Mask());
constexpr uint16_t kAutoRate = uint16_t(kAutoRateFlag.Mask());
constexpr uint16_t kScale = uint16_t(kScaleFlag.Mask());
constexpr uint16_t kColoursInit = uint16_t(kColoursInitFlag.Mask());
constexpr uint16_t kFd = uint16_t(kFdFlag.Mask());
constexpr uint16_t kNonIso = uint16_t(kNonIsoFlag.Mask());
constexpr uint32_t kRate250Steps = kRate250Field.Mask();
constexpr uint32_t kFilterOn = kFilterOnField.Mask();

inline uint32_t &RangeWord(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t RangeWord(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t &ReportWord(_PLUGINCFG *cfg) { return cfg->dwSettings[3]; }
inline uint32_t ReportWord(const _PLUGINCFG *cfg) { return cfg->dwSettings[3]; }

inline int SourceOf(const _PLUGINCFG *cfg) { return int(kSource.get(cfg)); }
inline uint32_t NominalKbps(const _PLUGINCFG *cfg) { return kNominalKbpsField.get(cfg); }
inline int RangeStartChoice(const _PLUGINCFG *cfg) { return int(kRangeStart.get(cfg)); }
inline int RangeEndChoice(const _PLUGINCFG *cfg) { return int(kRangeEnd.get(cfg)); }
// The data-phase rate in kbit/s as its code gives it (either code, unclamped).
int DataPhaseCodeKbps(const _PLUGINCFG *cfg);
// The sample point in percent: the report word's low byte when it lies in 70..80, else 80.
int SamplePoint(const _PLUGINCFG *cfg);
// The data-phase rate in kbit/s from either code, clamped to 250..10000.
int64_t DataPhaseKbps(const _PLUGINCFG *cfg);
// The nominal rate in bit/s for a rate in kbit/s: 5 kbit/s below 5, 5 Mbit/s above 5000.
int64_t NominalRateOf(int64_t kbps);
// Report bytes per line; a byte above 2 reads as the table's first entry.
int BytesPerLine(const _PLUGINCFG *cfg);
inline bool FilterOn(const _PLUGINCFG *cfg) { return kFilterOnField.get(cfg); }
inline int FilterCount(const _PLUGINCFG *cfg) { return int(kFilterCountField.get(cfg)); }

// Colour slot s (0..13) of the 64-bit colour word.
int ColourIndex(const _PLUGINCFG *cfg, int slot);
void SetColourIndex(_PLUGINCFG *cfg, int slot, int colour);
void SetDefaultColours(_PLUGINCFG *cfg);

// A block written by the older layout (colours not initialised) is brought to this one in place.
void ConvertOlderLayout(_PLUGINCFG *cfg);

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace Can
