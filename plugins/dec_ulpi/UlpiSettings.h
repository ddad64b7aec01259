#pragma once
// Where the ULPI decoder keeps its settings in the host's _PLUGINCFG.
//   404 (byte): bit 0 set by the dialog's OK
//   408..452: capture channels of CLK, DIR, STP, NXT, D0..D7 (inputs 0..11)
//   word 0 (1688): bits 3-0 range end (0 the capture end), 7-4 range start (0 sample 0), 11-8
//       decode mode (0 ULPI, any other USB; the report knows 0 and 1), bit 28 "Quick Setting"
//       (D1..D7 follow D0), bit 29 set whenever the dialog stored the word
//   word 1 (1692): colour indexes of items 0..4 in bits 31-28, 27-24, 23-20, 19-16, 15-12
//   word 2 (1696): 0

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ulpi {

constexpr int kInputs = 12;
enum Input : int { kClk, kDir, kStp, kNxt, kD0 };
constexpr uint32_t kDefaultWord0 = 0x30000000;
constexpr uint32_t kDefaultColours = 0x82154000;
constexpr uint32_t kQuickSetting = 0x10000000, kStoredMark = 0x20000000;
// Item colours a change of the decode mode selects (items 0..4).
constexpr int kUlpiColours[5] = {8, 2, 1, 5, 4};
constexpr int kUsbColours[5] = {6, 2, 1, 11, 6};

inline uint32_t Mode(uint32_t word0) { return (word0 >> 8) & 0xF; }
inline bool UsbMode(const _PLUGINCFG *cfg) { return Mode(cfg->dwSettings[0]) != 0; }
inline int ItemColour(uint32_t word1, int item) { return int((word1 >> (28 - 4 * item)) & 0xF); }
inline int ItemColour(const _PLUGINCFG *cfg, int item) { return ItemColour(cfg->dwSettings[1], item); }

// The role names of inputs 0..11 ("CLK" ... "D7").
extern const char *const kInputNames[kInputs];

void WriteDefaults(_PLUGINCFG *cfg);
// Start choice 0 is sample 0, end choice 0 the capture end; exchanged when the start is not below
// the end.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Ulpi
