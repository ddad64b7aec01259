#pragma once
// Where the CEC decoder keeps its settings in the host's _PLUGINCFG.
//   404 (byte): 1 once the dialog or DefaultSettings wrote the words
//   408: capture channel of the CEC line
//   word 0 (1688): not used
//   word 1 (1692): bits 0-3 range start ("From"), bits 4-7 range end ("To")
//   word 2 (1696): colour indexes of the start bit (0-3), header block (4-7), data block (8-11),
//       EOM bit (12-15), ACK bit (16-19), opcode block (21-24); bit 20 the report format
//       (0 "Default", 1 "Advanced")

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Cec {

constexpr uint32_t kDefaultColours = 0x228530; // start 0, header 3, data 5, EOM 8, ACK 2, opcode 1
constexpr uint32_t kAdvancedFormat = 0x100000;
enum ColourShift : int { kStartShift = 0, kHeaderShift = 4, kDataShift = 8, kEomShift = 12, kAckShift = 16, kOpcodeShift = 21 };

inline int ColourIndex(const _PLUGINCFG *cfg, int shift)
{
    return int((cfg->dwSettings[2] >> shift) & 0xF);
}
inline bool AdvancedFormat(uint32_t colourWord) { return (colourWord & kAdvancedFormat) != 0; }
inline bool AdvancedFormat(const _PLUGINCFG *cfg) { return AdvancedFormat(cfg->dwSettings[2]); }

void WriteDefaults(_PLUGINCFG *cfg);
// The range the decoder walks (word 1): start choice 0 is sample 0, end choice 0 the capture's
// last sample; swapped when the end lies before the start.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Cec
