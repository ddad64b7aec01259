#pragma once
// Where the SWIM decoder keeps its settings in the host's _PLUGINCFG.
//   160: inputs in use (2)   248: dialog result   404 bit 0: set by OK
//   408 / 412: SWIM line / reset line channels
//   word 0 (1688): bits 0-3 range start, 4-7 range end (0 buffer, 1 trigger, 2..6 cursors A..E),
//                  bits 28-31 = 1: written by the dialog
//   word 1 (1692): colour nibbles from the top down: Reset, pulse (1Khz), pulse (2Khz), Header,
//                  Command, Data, Parity Error, NACK
//   word 2 (1696): bit 0 display format (nothing reads it), bit 1 Detail Report

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Swim {

constexpr uint32_t kDialogMark = 0x10000000;
constexpr uint32_t kDetail = 0x2;

// The colours (and report colour pairs 0-7) in the order of the colour word, top nibble first.
enum Colour { kResetColour, kPulse1kColour, kPulse2kColour, kHeaderColour, kCommandColour, kDataColour,
              kParityColour, kNackColour, kColourCount };

inline int ColourIndex(const _PLUGINCFG *cfg, int which)
{
    return int((cfg->dwSettings[1] >> (28 - 4 * which)) & 0xF);
}
inline bool Detail(const _PLUGINCFG *cfg) { return cfg->dwSettings[2] & kDetail; }

// DefaultSettings leaves the block as the host passed it: the dialog brings its own defaults.
void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Swim
