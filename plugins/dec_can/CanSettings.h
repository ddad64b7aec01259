#pragma once
// Where the CAN decoder keeps its settings in the host's _PLUGINCFG.
//   160 signal count: 2 for the two-channel source, else 1
//   404 option word: bit 0 written, bits 1-2 line source (0 CAN_H minus CAN_L from two
//       oscilloscope channels, 1 CAN_H, 2 CAN_L(Rx), 3 Tx), 3 automatic nominal rate, 4 bit
//       scale, 5 colours initialised, 7 CAN FD, 8 non-ISO CRC, 9-14 data-phase rate code
//       ((d + 1) x 250 kbit/s when range bit 12 is set), 10-14 the older code ((e + 1) x 500)
//   408 line (CAN_H) channel, 412 CAN_L channel of the two-channel source
//   word 0 (range): bits 0-3 range start, 4-7 range end, 12 data-phase code in 250 kbit/s
//       steps, 16-27 nominal rate in kbit/s
//   words 1, 2: one 64-bit word of colour nibbles, nibble s for colour slot s
//   word 3 (report): byte 0 sample point percent (70-80, else 80), byte 1 report bytes per
//       line (0 eight, 1 sixteen, 2 thirty-two), bit 16 data filter, bits 17-23 filter count

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Can {

constexpr uint16_t kWritten = 0x1;
constexpr uint16_t kAutoRate = 0x8;
constexpr uint16_t kScale = 0x10;
constexpr uint16_t kColoursInit = 0x20;
constexpr uint16_t kFd = 0x80;
constexpr uint16_t kNonIso = 0x100;
constexpr uint32_t kRate250Steps = 1u << 12;
constexpr uint32_t kFilterOn = 1u << 16;
constexpr uint32_t kDefaultColoursLow = 0x76543210u;
constexpr uint32_t kDefaultColoursHigh = 0x00ECBA98u;

enum Source { kTwoChannels = 0, kCanH = 1, kCanL = 2, kTx = 3 };

inline uint32_t &RangeWord(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t RangeWord(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t &ReportWord(_PLUGINCFG *cfg) { return cfg->dwSettings[3]; }
inline uint32_t ReportWord(const _PLUGINCFG *cfg) { return cfg->dwSettings[3]; }

inline int SourceOf(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags >> 1) & 3; }
inline uint32_t NominalKbps(const _PLUGINCFG *cfg) { return (RangeWord(cfg) >> 16) & 0xFFF; }
inline int RangeStartChoice(const _PLUGINCFG *cfg) { return int(RangeWord(cfg) & 0xF); }
inline int RangeEndChoice(const _PLUGINCFG *cfg) { return int((RangeWord(cfg) >> 4) & 0xF); }
// The sample point in percent: the report word's low byte when it lies in 70..80, else 80.
int SamplePoint(const _PLUGINCFG *cfg);
// The data-phase rate in kbit/s from either code, clamped to 250..10000.
int64_t DataPhaseKbps(const _PLUGINCFG *cfg);
// The nominal rate in bit/s for a rate in kbit/s: 5 kbit/s below 5, 5 Mbit/s above 5000.
int64_t NominalRateOf(int64_t kbps);
// Report bytes per line; a byte above 2 reads as the table's first entry.
int BytesPerLine(const _PLUGINCFG *cfg);
inline bool FilterOn(const _PLUGINCFG *cfg) { return (ReportWord(cfg) & kFilterOn) != 0; }
inline int FilterCount(const _PLUGINCFG *cfg) { return int((ReportWord(cfg) >> 17) & 0x7F); }

// Colour slot s (0..13) of the 64-bit colour word.
int ColourIndex(const _PLUGINCFG *cfg, int slot);
void SetColourIndex(_PLUGINCFG *cfg, int slot, int colour);
void SetDefaultColours(_PLUGINCFG *cfg);

// A block written by the older layout (colours not initialised) is brought to this one in place.
void ConvertOlderLayout(_PLUGINCFG *cfg);

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace Can
