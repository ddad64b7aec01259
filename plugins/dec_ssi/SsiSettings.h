#pragma once
// Where the SSI decoder keeps its settings in the host's _PLUGINCFG.
//   404 (low 16 bits): bit 0 settings written, 1 receive side (else transmit), 2 Network (else
//       Normal), 3 "Merge continuous unknown" (kept for the dialog only)
//   160: 3 inputs; 408..416: SCK, FS and DATA
//   word 0: bits 0-3 decode start, 4-7 decode end
//   words 1 and 2: highlight values 1-2 and 3-4, each word colour a in bits 0-3, colour b in 4-7,
//       value a in 8-15, value b in 16-23

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ssi {

enum Option : uint16_t { kWritten = 1 << 0, kReceive = 1 << 1, kNetwork = 1 << 2, kMerge = 1 << 3 };
enum Input : int { kSck = 0, kFs = 1, kData = 2 };
constexpr int kInputs = 3;
constexpr int kHighlights = 4;
constexpr uint32_t kDefaultWord1 = 0x00221142; // 0x11 in colour 2, 0x22 in colour 4
constexpr uint32_t kDefaultWord2 = 0x00443386; // 0x33 in colour 6, 0x44 in colour 8

// Record codes.
constexpr uint32_t kFirstWord = 0x08000000u; // + the byte
constexpr uint32_t kLaterWord = 0x20000000u; // + the byte
constexpr uint32_t kIdle = 0x10000000u;
constexpr uint32_t kInvalid = 0x40000000u;
constexpr uint32_t kGap = 0x80000000u;

// The decoder mode: option bits 1 and 2 as they stand (0 Normal transmit, 2 Normal receive,
// 4 Network transmit, 6 Network receive).
inline int ModeOf(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & (kReceive | kNetwork); }

// Highlight value k (0..3) and its colour index.
inline uint32_t HighlightValue(const _PLUGINCFG *cfg, int k)
{
    return (cfg->dwSettings[1 + k / 2] >> (8 + 8 * (k & 1))) & 0xFF;
}
inline int HighlightColour(const _PLUGINCFG *cfg, int k)
{
    return int((cfg->dwSettings[1 + k / 2] >> (4 * (k & 1))) & 0xF);
}
// The first highlight (0..3) equal to the byte, -1 for none.
int HighlightOf(const _PLUGINCFG *cfg, uint32_t byte);

SampleRange Range(const _PLUGINCFG *cfg);
void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace Ssi
