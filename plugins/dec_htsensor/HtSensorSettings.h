#pragma once
// Where the humidity and temperature sensor decoder keeps its settings in the host's _PLUGINCFG.
//   408: capture channel of the data line
//   the fields below: words 0-9 and 404. DefaultSettings writes none of them; their defaults
//   are what the dialog shows for a block its OK never confirmed.

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace HtSensor {

constexpr int kCustomModel = 4;
constexpr int kPresetCount = 4;
constexpr int kTimingWords = 8; // words 2-9
// The colour slots of word 0.
constexpr int kHumidityColour = 0, kTemperatureColour = 1, kChecksumColour = 2, kStartColour = 3, kEchoColour = 4,
              kEndColour = 5;
constexpr int kErrorColour = 14;

constexpr uint8_t kUnwritten = SettingsField::kNotDefaulted;
constexpr SettingsField kColourSlots[6] = {
    {"humidity colour", 0, 0, 4, 5, 0, 15, kUnwritten},   {"temperature colour", 0, 4, 4, 1, 0, 15, kUnwritten},
    {"checksum OK colour", 0, 8, 4, 11, 0, 15, kUnwritten}, {"start colour", 0, 12, 4, 0, 0, 15, kUnwritten},
    {"echo colour", 0, 16, 4, 9, 0, 15, kUnwritten},      {"end colour", 0, 20, 4, 13, 0, 15, kUnwritten}};
constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 24, 4, 0, 0, 6, kUnwritten};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 28, 4, 0, 0, 6, kUnwritten};
// Celsius, Fahrenheit, Kelvin.
constexpr TypedField<uint32_t> kUnitField{"unit", 1, 0, 2, 0, 0, 2, kUnwritten};
constexpr TypedField<uint32_t> kCalculationField{"calculation type", 1, 2, 1, 0, 0, 1, kUnwritten};
// A preset model, or the custom one (4).
constexpr TypedField<uint32_t> kModelField{"model", 1, 4, 4, 0, 0, kCustomModel, kUnwritten};
constexpr TypedField<uint32_t> kChannelCopy{"a copy of the channel", 1, 8, 8, 0, 0, 255,
                                            kUnwritten | SettingsField::kDialogDerived};
// The dialog offers 0-20.
constexpr TypedField<uint32_t> kToleranceField{"tolerance in percent", 1, 16, 8, 0, 0, 20, kUnwritten};
// Confirmed by the dialog's OK; while it is clear words 0 and 1 count as unset.
constexpr TypedField<bool> kConfirmedField{"confirmed", 1, 24, 1, 0, 0, 1, kUnwritten | SettingsField::kDialogDerived};
// The custom model's timing in microseconds (Start Low, Start High, Echo Low, Echo High, Bit Low,
// Logic 0 High, Logic 1 High, End Low); the dialog shows a preset's own.
constexpr uint8_t kTiming = kUnwritten | SettingsField::kDialogDerived;
constexpr SettingsField kTimingMin[kTimingWords] = {
    {"Start Low minimum", 2, 0, 16, 0, 0, 0xFFFF, kTiming},  {"Start High minimum", 3, 0, 16, 0, 0, 0xFFFF, kTiming},
    {"Echo Low minimum", 4, 0, 16, 0, 0, 0xFFFF, kTiming},   {"Echo High minimum", 5, 0, 16, 0, 0, 0xFFFF, kTiming},
    {"Bit Low minimum", 6, 0, 16, 0, 0, 0xFFFF, kTiming},    {"Logic 0 High minimum", 7, 0, 16, 0, 0, 0xFFFF, kTiming},
    {"Logic 1 High minimum", 8, 0, 16, 0, 0, 0xFFFF, kTiming}, {"End Low minimum", 9, 0, 16, 0, 0, 0xFFFF, kTiming}};
constexpr SettingsField kTimingMax[kTimingWords] = {
    {"Start Low maximum", 2, 16, 16, 0, 0, 0xFFFF, kTiming},  {"Start High maximum", 3, 16, 16, 0, 0, 0xFFFF, kTiming},
    {"Echo Low maximum", 4, 16, 16, 0, 0, 0xFFFF, kTiming},   {"Echo High maximum", 5, 16, 16, 0, 0, 0xFFFF, kTiming},
    {"Bit Low maximum", 6, 16, 16, 0, 0, 0xFFFF, kTiming},    {"Logic 0 High maximum", 7, 16, 16, 0, 0, 0xFFFF, kTiming},
    {"Logic 1 High maximum", 8, 16, 16, 0, 0, 0xFFFF, kTiming}, {"End Low maximum", 9, 16, 16, 0, 0, 0xFFFF, kTiming}};
// 0x2001 after the dialog's OK (the decoder reads none of it).
constexpr TypedField<uint32_t> kOptionWord{"option word", kDecoderFlagsWord, 0, 16, 0x2001, 0x2001, 0x2001,
                                           kUnwritten | SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {
    kColourSlots[0], kColourSlots[1], kColourSlots[2], kColourSlots[3], kColourSlots[4], kColourSlots[5],
    kRangeFrom,      kRangeTo,        kUnitField,      kCalculationField, kModelField,   kChannelCopy,
    kToleranceField, kConfirmedField, kTimingMin[0],   kTimingMin[1],   kTimingMin[2],   kTimingMin[3],
    kTimingMin[4],   kTimingMin[5],   kTimingMin[6],   kTimingMin[7],   kTimingMax[0],   kTimingMax[1],
    kTimingMax[2],   kTimingMax[3],   kTimingMax[4],   kTimingMax[5],   kTimingMax[6],   kTimingMax[7],
    kOptionWord};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint32_t kDefaultWord0 = DefaultWord(kFields, 0);
static_assert(kDefaultWord0 == 0x00D90B15);
constexpr uint32_t kConfirmed = kConfirmedField.Mask();

inline int ColourIndex(const _PLUGINCFG *cfg, int slot) { return int(kColourSlots[slot].Get(cfg)); }
inline bool Confirmed(const _PLUGINCFG *cfg) { return kConfirmedField.get(cfg); }
inline uint32_t UnitOf(const _PLUGINCFG *cfg) { return kUnitField.get(cfg); }
inline uint32_t CalculationOf(const _PLUGINCFG *cfg) { return kCalculationField.get(cfg); }
inline uint32_t ModelOf(const _PLUGINCFG *cfg) { return kModelField.get(cfg); }
inline uint32_t ToleranceOf(const _PLUGINCFG *cfg) { return kToleranceField.get(cfg); }

// One sensor's timing in microseconds: a minimum and a maximum per phase, in the order of words
// 2-9, and the calculation type its data sheet gives.
struct TimingRow {
    uint16_t min[kTimingWords];
    uint16_t max[kTimingWords];
    int calculation;
};
enum Phase { kStartLow, kStartHigh, kEchoLow, kEchoHigh, kBitLow, kZeroHigh, kOneHigh, kEndLow };

// AM2120, AM2320, CHTA30, DHT11.
extern const TimingRow kPresets[kPresetCount];
extern const char *const kModelNames[kPresetCount + 1];

// The timing a decode uses for the block: the model's preset row, the custom words for model 4,
// the AM2120 row for a model the dialog does not offer.
TimingRow TimingOf(const _PLUGINCFG *cfg);
// Words 2-9 as a timing row, whatever model word 1 names.
TimingRow StoredTiming(const _PLUGINCFG *cfg);

// DefaultSettings leaves the block alone.
void WriteDefaults(_PLUGINCFG *cfg);
// The range the decoder walks (word 0 bits 24-27 and 28-31; start 0 is sample 0, end 0 the
// capture end; swapped when end is not past start).
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

// The raw 16-bit words in their units: calculation 0 = tenths, 1 = whole part in the high byte
// and hundredths in the low byte; bit 15 of a temperature is its sign.
double ConvertHumidity(uint32_t v, uint32_t calculation);
// Unit 0 Celsius, 1 Fahrenheit, 2 Kelvin; any other unit gives 0.
double ConvertTemperature(uint32_t v, uint32_t calculation, uint32_t unit);

} // namespace HtSensor
