#pragma once
// Where the SWD decoder keeps its settings in the host's _PLUGINCFG.
//   404 flags: 0x01 stored, 0x02 glitch filter
//   408 SWCLK channel, 412 SWDIO channel
//   word 0 (1688): the options word (bits below)
//   word 1 (1692): colour indexes 0..7, a nibble each
//   word 2 (1696): bits 0-11 colour indexes 8..10, bits 12-31 bits 0-19 of the register filter

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Swd {

constexpr uint16_t kStored = 0x01;
constexpr uint16_t kGlitchFilter = 0x02;
constexpr int kInputs = 2;
constexpr uint32_t kFilterAll = 0x1FFFFF;

// The options word.
enum Option : uint32_t {
    kMsbFirst = 1u << 8,
    kStartCtrlSel = 1u << 9,
    kStartKnown = 1u << 14,
    kShowDpFields = 1u << 15,
    kBigEndianList = 0u,
    kLittleEndianList = 1u << 18,
    kShowApFields = 1u << 19,
    kLaneDisplay = 1u << 24,
    kFilterBit20 = 1u << 25,
};

enum ApKind : int { kMemAp = 0, kJtagAp = 1, kOtherAp = 2 };

// Colour slots: one per record kind up to the data parity.
enum Colour { kStart, kDpAp, kRnW, kAddr, kParity, kStop, kPark, kAck, kData, kTurn, kDataParity, kColourCount };

inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline int StartBank(uint32_t o) { return int((o >> 10) & 0xF); }
inline int ApKindOf(uint32_t o) { return int((o >> 16) & 3); }
inline int AutoIncrement(uint32_t o) { return int((o >> 20) & 3); }
inline int AccessSizeIndex(uint32_t o) { return int((o >> 22) & 3); }
// Bits of an access as the decoder takes the list index: 32 for index 2 (and 3), else 8 or 16.
inline int AccessBits(uint32_t o) { return (o & (1u << 23)) ? 32 : 8 * AccessSizeIndex(o) + 8; }

int ColourIndex(const _PLUGINCFG *cfg, int slot);
void SetColourIndex(_PLUGINCFG *cfg, int slot, int colour);
uint32_t FilterWord(const _PLUGINCFG *cfg);
void SetFilterWord(_PLUGINCFG *cfg, uint32_t filter);

void WriteDefaults(_PLUGINCFG *cfg);
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Swd
