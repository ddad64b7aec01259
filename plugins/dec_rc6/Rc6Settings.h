#pragma once
// Where the RC-6 decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: 0x01 stored, 0x02 no "Idle" lines in the report, 0x04 the method nibble in the
//       current numbering
//   408: capture channel
//   word 0 (1688): palette nibbles from bit 0: leader, start bit, mode, toggle, control,
//                  information
//   word 1 (1692): bits 0-3 range start choice, 4-7 range end choice (0: the capture end - 1)
//   word 2 (1696): bits 0-3 field width (0: 8 bits, 1: 16 bits), 8-11 decoding method (IrMethod.h)

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/engines/infrared/IrMethod.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Rc6 {

constexpr uint16_t kStored = 0x01;
constexpr uint16_t kNoIdle = 0x02;
constexpr uint16_t kCurrentNumbering = 0x04;
constexpr uint32_t kDefaultColours = 0x654321;

enum Colour { kLeader, kStart, kMode, kToggle, kControl, kInformation, kColourCount };

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour which) { return int((Word(cfg, 0) >> (4 * which)) & 0xF); }
// The field width in bits; 0 for a width nibble the dialog never writes (nothing is decoded).
inline int FieldBits(const _PLUGINCFG *cfg)
{
    const uint32_t w = Word(cfg, 2) & 0xF;
    return w == 0 ? 8 : w == 1 ? 16 : 0;
}
inline uint32_t MethodNibble(const _PLUGINCFG *cfg) { return (Word(cfg, 2) >> 8) & 0xF; }
inline IrMethod Method(const _PLUGINCFG *cfg)
{
    return ResolveIrMethod(MethodNibble(cfg), cfg->wDecoderFlags & kCurrentNumbering);
}

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Rc6
