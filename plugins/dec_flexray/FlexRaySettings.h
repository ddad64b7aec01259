#pragma once
// Where the FlexRay decoder keeps its settings in the host's _PLUGINCFG.
//   404 (wDecoderFlags): bit 0 the dialog or DefaultSettings wrote the words; bits 1-2 the signal
//       source (0 the oscilloscope pair BP/BM, 1 TxD/TxEN, 2 RxD/RxEN); bit 3 RxEN watched (source
//       2); bit 4 FlexRay channel B; bit 5 the data rate detected; bit 6 the bit scale shown
//   408, 412: the data line (TxD, RxD or BP) and the enable line (TxEN, RxEN or BM)
//   word 0 (1688): bits 0-3 range start, bits 4-7 range end, bits 16-27 the data rate in 10 kbit/s
//   words 1-2 (1692, 1696): one 64-bit colour word, colour field k in bits 4k..4k+3 (k = 0..14:
//       indicator bits, frame ID, payload length, header CRC, cycle count, data, CRC, TSS, FSS,
//       BSS, FES, DTS, WUS, CAS/MTS, error)

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace FlexRay {

enum Option : uint16_t { kWritten = 0x1, kSourceMask = 0x6, kUseRxEn = 0x8, kChannelB = 0x10, kAutoRate = 0x20, kScale = 0x40 };
enum Source : int { kScopePair = 0, kTx = 1, kRx = 2 };
constexpr int kColourFields = 15;
constexpr int kErrorColour = 14;

inline int SourceOf(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kSourceMask) >> 1; }
inline uint64_t ColourWord(const _PLUGINCFG *cfg)
{
    return uint64_t(cfg->dwSettings[1]) | uint64_t(cfg->dwSettings[2]) << 32;
}
inline int ColourIndex(const _PLUGINCFG *cfg, int field) { return int((ColourWord(cfg) >> (4 * field)) & 0xF); }
inline void SetColourWord(_PLUGINCFG *cfg, uint64_t word)
{
    cfg->dwSettings[1] = uint32_t(word);
    cfg->dwSettings[2] = uint32_t(word >> 32);
}
// The stored data rate field in 10 kbit/s.
inline uint32_t RateField(const _PLUGINCFG *cfg) { return (cfg->dwSettings[0] >> 16) & 0xFFF; }

void WriteDefaults(_PLUGINCFG *cfg);
// Start choice 0 is sample 1, end choice 0 the capture end, 1-6 the trigger and cursors A-E;
// choices 7-15 read as 0; cursors the other way round give the stretch between them.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace FlexRay
