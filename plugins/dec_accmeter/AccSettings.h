#pragma once
// Where the accelerometer decoder keeps its settings in the host's _PLUGINCFG.
//   word 0 (1688): bits 0-3 range start, 4-7 range end, 8-15 averaging window before an entry
//                  (N-), 16-23 after it (N+)
//   word 1 (1692): bit 0 CS active high, bit 1 SDI on falling edges, bit 2 SDO on falling edges,
//                  bits 3-5 the X, Y, Z boxes of the curve view, bit 6 the curve view, bit 7
//                  advanced decoding, bits 8-11 the full-scale code at the capture's start, bits
//                  12-19 the model
//   word 2 (1696): palette indexes of the R/W, M/S, address and data labels (4 bits each)
//   404 flags: 0x10 settings present, 0x20 averages in the report
//   156 flags: 0x8000 curve drawing requested
//   channel map: CS, CLK, SDI, SDO

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Acc {

constexpr int kRangeWord = 0, kModeWord = 1, kColourWord = 2;
constexpr uint16_t kSettingsPresent = 0x10, kAverageFlag = 0x20;
constexpr uint32_t kCurveRequest = 0x8000;
constexpr int kInputs = 4;

// Record kinds: each event is two codes, its kind and its value.
enum Kind : uint32_t { kReadWrite = 0, kMultiple = 1, kAddress = 2, kData = 3, kEnd = 7 };

inline bool CsActiveHigh(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kModeWord] & 1) != 0; }
inline bool SdiFalling(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kModeWord] & 2) != 0; }
inline bool SdoFalling(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kModeWord] & 4) != 0; }
inline uint32_t AxisBoxes(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kModeWord] >> 3) & 7; }
inline bool CurveView(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kModeWord] & 0x40) != 0; }
inline bool Advanced(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kModeWord] & 0x80) != 0; }
inline uint32_t ScaleCode(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kModeWord] >> 8) & 0xF; }
inline uint32_t ModelIndex(const _PLUGINCFG *cfg) { return (cfg->dwSettings[kModeWord] >> 12) & 0xFF; }
inline bool Averaging(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kAverageFlag) != 0; }
inline int WindowBefore(const _PLUGINCFG *cfg) { return int((cfg->dwSettings[kRangeWord] >> 8) & 0xFF); }
inline int WindowAfter(const _PLUGINCFG *cfg) { return int((cfg->dwSettings[kRangeWord] >> 16) & 0xFF); }
inline int Colour(const _PLUGINCFG *cfg, int k) { return int((cfg->dwSettings[kColourWord] >> (4 * k)) & 0xF); }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);
// An 8-bit value in the host's radix (format 4 is shown as 0).
std::string ByteText(const _PLUGINCFG *cfg, uint32_t value);
// An acceleration of the SDO byte b at full scale g: b as the high byte of a signed 16-bit sample.
double Acceleration(uint32_t sdo, int32_t scale);

} // namespace Acc
