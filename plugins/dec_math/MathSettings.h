#pragma once
// Where the math plug-in keeps its settings in _PLUGINCFG, and its defaults.
//
// 404 bit 0 settings present, bit 1 invert bus bit order, bits 2/3/4 result in hexadecimal,
// decimal, binary, bit 5 expressions come from the configure list, bits 6/7 the condition
// constant was typed in hexadecimal / decimal. Word 0 (1688) bits 0-3 From, 4-7 To, 8-11 the
// operator shown on the dialog's button, 12-15 the condition operator; word 1 bits 0-3 result
// colour, 4-7 condition colour, 8-11 the math list item, 12-15 the condition as the dialog read
// it back; word 2 bits 0-3 shift mode, 4-7 the configure; words 3 and 4 the condition constant
// (high, low). The channel map is not used: operands are found by label name.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace MathCfg {

constexpr uint16_t kPresent = 0x01, kInvertBits = 0x02, kHex = 0x04, kDecimal = 0x08, kBinary = 0x10,
                   kFromList = 0x20, kConstHex = 0x40, kConstDecimal = 0x80;

inline uint32_t RangeFrom(const _PLUGINCFG *cfg) { return cfg->dwSettings[0] & 0xF; }
inline uint32_t RangeTo(const _PLUGINCFG *cfg) { return (cfg->dwSettings[0] >> 4) & 0xF; }
inline uint32_t ConditionIndex(const _PLUGINCFG *cfg) { return (cfg->dwSettings[0] >> 12) & 0xF; }
inline int ResultColour(const _PLUGINCFG *cfg) { return int(cfg->dwSettings[1] & 0xF); }
inline int ConditionColour(const _PLUGINCFG *cfg) { return int((cfg->dwSettings[1] >> 4) & 0xF); }
inline uint32_t ItemIndex(const _PLUGINCFG *cfg) { return (cfg->dwSettings[1] >> 8) & 0xF; }
inline uint32_t ShiftMode(const _PLUGINCFG *cfg) { return cfg->dwSettings[2] & 0xF; }
inline uint32_t ConfigureIndex(const _PLUGINCFG *cfg) { return (cfg->dwSettings[2] >> 4) & 0xF; }
inline int64_t Constant(const _PLUGINCFG *cfg)
{
    return int64_t(uint64_t(cfg->dwSettings[3]) << 32 | cfg->dwSettings[4]);
}

// The record codes: the status word of a result, then its high and low 32 bits; one end record.
constexpr uint32_t kNormal = 0x20000000, kConditionHolds = 0x04000000, kDivByZero = 0x40000000,
                   kOverflow = 0x10000000, kUnderflow = 0x08000000, kEnd = 0x80000000, kWidthMask = 0xFFFFFF;

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace MathCfg
