#pragma once
// Where the RC-5 decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: 0x01 stored, 0x02 extended mode (the 7-bit command beside the 6-bit one), 0x04 no
//       "Idle" lines in the report, 0x08 word 2 in the current method numbering
//   408: capture channel
//   word 0 (1688): palette nibbles from bit 0: S1, S2, toggle 0, toggle 1, address, command
//   word 1 (1692): bits 0-3 range start choice, 4-7 range end choice (0: the capture end - 1)
//   word 2 (1696): bits 0-3 decoding method (IrMethod.h)

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/engines/infrared/IrMethod.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Rc5 {

constexpr uint16_t kStored = 0x01;
constexpr uint16_t kExtended = 0x02;
constexpr uint16_t kNoIdle = 0x04;
constexpr uint16_t kCurrentNumbering = 0x08;
constexpr uint32_t kDefaultColours = 0x654321;

enum Colour { kS1, kS2, kToggle0, kToggle1, kAddress, kCommand, kColourCount };

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline bool Extended(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & kExtended; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int((Word(cfg, 0) >> (4 * which)) & 0xF); }
inline IrMethod Method(const _PLUGINCFG *cfg)
{
    return ResolveIrMethod(Word(cfg, 2) & 0xF, cfg->wDecoderFlags & kCurrentNumbering);
}

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);
// The name of the device class of a 5-bit system address, with its leading blank; empty for the
// addresses without one.
const char *SystemName(uint32_t address);

} // namespace Rc5
