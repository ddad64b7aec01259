#pragma once
// Where the S/PDIF decoder keeps its settings in the host's _PLUGINCFG.
//   404 SpdifOptions: bits 0-1 word length index (0: 16, 1: 20, 2: 24 bits; 3 reads as 0),
//       bit 2 configured, bit 3 auxiliary bits MSB first, bit 4 audio bits MSB first, bit 5 odd
//       parity, bit 6 measure the bit rate, bit 7 no parity check, bit 8 playback
//   408 the data channel
//   1688 SpdifFraming: bits 0-3 range start choice, 4-7 range end choice, 16-31 frames per block
//   1692 SpdifColors: a 4-bit colour index per record kind (nibble k for kind k, 0..6)
//   1696 SpdifBitRate: the bit rate in units of 100 bit/s (3840..491520, else 28224)

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Spdif {

constexpr uint16_t kWordLengthMask = 0x0003;
constexpr uint16_t kConfigured = 0x0004;
constexpr uint16_t kAuxMsbFirst = 0x0008;
constexpr uint16_t kAudioMsbFirst = 0x0010;
constexpr uint16_t kOddParity = 0x0020;
constexpr uint16_t kMeasureBitRate = 0x0040;
constexpr uint16_t kNoParity = 0x0080;
constexpr uint16_t kPlayback = 0x0100;

constexpr uint16_t kDefaultOptions = 0x0144;
constexpr uint32_t kDefaultFraming = 0x00C00000;
constexpr uint32_t kDefaultBitRate = 28224;
constexpr uint32_t kMinBitRate = 3840;
constexpr uint32_t kMaxBitRate = 491520;
constexpr uint32_t kMaxFrameRate = 783360;

inline uint32_t &Framing(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t &Colours(_PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t &BitRateWord(_PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline uint32_t Framing(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t Colours(const _PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t BitRateWord(const _PLUGINCFG *cfg) { return cfg->dwSettings[2]; }

// The bit-rate word as the decoder uses it: a value outside its range is 2.8224 Mb/s.
inline uint32_t CheckedBitRate(uint32_t word) { return word < kMinBitRate || word > kMaxBitRate ? kDefaultBitRate : word; }
// 16, 20 or 24 bits; index 3, which no dialog writes, reads as index 0.
inline int WordLength(uint16_t options)
{
    static const int kLengths[4] = {16, 20, 24, 16};
    return kLengths[options & kWordLengthMask];
}
inline int FramesPerBlock(const _PLUGINCFG *cfg) { return int(Framing(cfg) >> 16); }
inline int ColourOf(const _PLUGINCFG *cfg, int kind) { return int((Colours(cfg) >> (4 * kind)) & 0xF); }

// The name list: the channel's name, then the report columns after Clock.
extern const char *const kNames[11];
extern const char *const kPreambleNames[3];

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Spdif
