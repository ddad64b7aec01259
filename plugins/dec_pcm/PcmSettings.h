#pragma once
// Where the PCM decoder keeps its settings in the host's _PLUGINCFG.
//   156 host flags: 0x400 labels without the "CH%d:" prefix, 0x2000 hide the display and save
//       options, 0x8000 waveform shown
//   404 outputs: 0x01 settings valid, 0x02 playback, 0x04 display the waveform, 0x08 save WAV
//   408, 412, 416: SCK, CS and SD channels
//   1688 PcmFormat: bits 0-7 data bits, 8-11 mode (0 A, 1 B, 2 multiple), 12-15 channel count
//        index (0..7: 1..8 channels, 8 unlimited), 16-19 range start choice, 20-23 range end
//   1692 PcmColours: the colour pair of channel 1 in bits 28-31 down to channel 8 in bits 0-3
//   1696 PcmOptions: bit 23 LSB first, 24-27 playback length (0 all, 1 five seconds, 2 three),
//        28 start pulse active low, 29 latch on the rising edge, 30 align to the common rates
//        (kept; the decoder always matches), 31 full scale

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Pcm {

constexpr uint16_t kValid = 0x01;
constexpr uint16_t kPlayback = 0x02;
constexpr uint16_t kWaveform = 0x04;
constexpr uint16_t kSaveWav = 0x08;

constexpr uint32_t kNoPrefix = 0x400;
constexpr uint32_t kHideOptions = 0x2000;
constexpr uint32_t kWaveformShown = 0x8000;

// What a decode of an unconfigured block writes first, and what DefaultSettings writes.
constexpr uint32_t kFallbackFormat = 0x1010;
constexpr uint32_t kFallbackColours = 0x1324501D;
constexpr uint32_t kDefaultFormat = 0x100F;
constexpr uint32_t kDefaultColours = 0x1324509D;

constexpr uint32_t kLsbFirst = 1u << 23;
constexpr uint32_t kActiveLow = 1u << 28;
constexpr uint32_t kRisingLatch = 1u << 29;
constexpr uint32_t kAlignRate = 1u << 30;
constexpr uint32_t kFullScale = 1u << 31;

constexpr int kUnlimited = 9;
constexpr int kMaxDataBits = 32;

inline uint32_t &Format(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t Format(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t &Colours(_PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t Colours(const _PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t &Options(_PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[2]; }

inline int DataBits(uint32_t format) { return int(format & 0xFF); }
inline int ModeOf(uint32_t format) { return int((format >> 8) & 0xF); }
inline uint32_t CountIndex(uint32_t format) { return (format >> 12) & 0xF; }
inline bool Unlimited(uint32_t format) { return CountIndex(format) >= 8; }
// 1..8, or kUnlimited for the index 8 (an index above 8 counts as that many channels).
inline int Channels(uint32_t format) { return int(CountIndex(format)) + 1; }
inline uint32_t PlaybackLength(uint32_t options) { return (options >> 24) & 0xF; }
// The colour pair of channel slot (0..7) from the colour word.
inline int ChannelColour(uint32_t colours, int slot) { return int((colours >> (28 - 4 * (slot & 7))) & 0xF); }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Pcm
