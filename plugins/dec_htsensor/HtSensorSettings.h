#pragma once
// Where the humidity and temperature sensor decoder keeps its settings in the host's _PLUGINCFG.
//   404: low 16 bits 0x2001 after the dialog's OK (the decoder reads none of them)
//   408: capture channel of the data line
//   word 0 (1688): colour indexes: humidity (bits 0-3), temperature (4-7), checksum OK (8-11),
//       start (12-15), echo (16-19), end (20-23); range start (24-27), range end (28-31)
//   word 1 (1692): unit (bits 0-1: Celsius, Fahrenheit, Kelvin), calculation type (bit 2), model
//       (4-7), a copy of the channel (8-15), tolerance in percent (16-23), bit 24 = confirmed by
//       the dialog's OK; while it is clear words 0 and 1 count as unset
//   words 2-9 (1696-1724): the custom model's timing in microseconds, minimum in bits 0-15 and
//       maximum in bits 16-31: Start Low, Start High, Echo Low, Echo High, Bit Low, Logic 0 High,
//       Logic 1 High, End Low

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace HtSensor {

constexpr uint32_t kDefaultWord0 = 0x00D90B15;
constexpr uint32_t kConfirmed = 0x01000000;
constexpr int kCustomModel = 4;
constexpr int kPresetCount = 4;
constexpr int kTimingWords = 8; // words 2-9
// Colour slots of word 0, by their shift.
constexpr int kHumidityColour = 0, kTemperatureColour = 4, kChecksumColour = 8, kStartColour = 12,
              kEchoColour = 16, kEndColour = 20;
constexpr int kErrorColour = 14;

inline int ColourIndex(const _PLUGINCFG *cfg, int shift) { return int((cfg->dwSettings[0] >> shift) & 0xF); }
inline bool Confirmed(const _PLUGINCFG *cfg) { return (cfg->dwSettings[1] & kConfirmed) != 0; }
inline uint32_t UnitOf(const _PLUGINCFG *cfg) { return cfg->dwSettings[1] & 3; }
inline uint32_t CalculationOf(const _PLUGINCFG *cfg) { return (cfg->dwSettings[1] >> 2) & 1; }
inline uint32_t ModelOf(const _PLUGINCFG *cfg) { return (cfg->dwSettings[1] >> 4) & 0xF; }
inline uint32_t ToleranceOf(const _PLUGINCFG *cfg) { return (cfg->dwSettings[1] >> 16) & 0xFF; }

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
