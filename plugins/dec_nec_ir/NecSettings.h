#pragma once
// Where the NEC decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: 0x01 stored, 0x02 extended mode (16-bit address and command, no inverted
//       fields), 0x04 no "Idle" lines in the report, 0x08 swap bits (first bit received is the
//       most significant), 0x10 ignore glitches
//   408: capture channel
//   word 0 (1688): palette nibbles from bit 0: Leader, Address, /Address, Command, /Command,
//                  Repeat, Stop
//   word 1 (1692): bits 0-3 range start choice, 4-7 range end choice (0: the capture end - 1)

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Nec {

constexpr uint16_t kStored = 0x01;
constexpr uint16_t kExtended = 0x02;
constexpr uint16_t kNoIdle = 0x04;
constexpr uint16_t kSwapBits = 0x08;
constexpr uint16_t kIgnoreGlitch = 0x10;
constexpr uint32_t kDefaultColours = 0x08654321;

enum Colour { kLeader, kAddress, kInvAddress, kCommand, kInvCommand, kRepeat, kStop, kColourCount };

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline bool Extended(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & kExtended; }
inline int FieldBits(const _PLUGINCFG *cfg) { return Extended(cfg) ? 16 : 8; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int((Word(cfg, 0) >> (4 * which)) & 0xF); }

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Nec
