#pragma once
// Where the TDM decoder keeps its settings in the host's _PLUGINCFG.
//   404 outputs: 0x01 settings valid, 0x02 playback, 0x04 draw the audio waveform, 0x08 save WAV
//   408, 412, 416: SCK, frame signal and SD channels
//   1688: bits 0-7 slot width S, 8-11 mode, 12-15 channel count - 1, 16-23 range start choice,
//         24-27 range end choice, 28-31 data offset N
//   1692: bits 24-31 (the byte at 1695) audio width A
//   1696: bit 22 save CSV, 23 LSB first, 24-27 playback length (0 all, 1 five, 2 three seconds),
//         28 start level high, 29 latch on rising edges, 30 align to common rates, 31 full scale

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tdm {

constexpr uint16_t kValid = 0x01;
constexpr uint16_t kPlayback = 0x02;
constexpr uint16_t kWaveform = 0x04;
constexpr uint16_t kSaveWav = 0x08;

constexpr uint32_t kDefaultFraming = 4112;        // S 16, mode 0, two channels
constexpr uint32_t kDefaultAudio = 0x10000000;    // A 16
constexpr uint32_t kDefaultOptions = 0x10000000;  // start level high, falling edge

constexpr uint32_t kSaveCsv = 1u << 22;
constexpr uint32_t kLsbFirst = 1u << 23;
constexpr uint32_t kStartHigh = 1u << 28;
constexpr uint32_t kRisingEdge = 1u << 29;
constexpr uint32_t kAlignRate = 1u << 30;
constexpr uint32_t kFullScale = 1u << 31;

// The host flag that hides the WAV and waveform options.
constexpr uint32_t kCfgHideAudio = 0x2000;

enum Mode {
    kSlotWidth = 0,
    kBitLeft = 1,
    kBitRight = 2,
    kBitMiddle = 3,
    kI2sStandard = 4,
    kI2sLeft = 5,
    kI2sRight = 6,
};

inline uint32_t Framing(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline int StoredSlotBits(const _PLUGINCFG *cfg) { return int(Framing(cfg) & 0xFF); }
inline int StoredAudioBits(const _PLUGINCFG *cfg) { return int(cfg->dwSettings[1] >> 24); }
// A width of 0 or above 32 is taken as 16.
inline int Width(int stored) { return stored == 0 || stored > 32 ? 16 : stored; }
inline int SlotBits(const _PLUGINCFG *cfg) { return Width(StoredSlotBits(cfg)); }
inline int AudioBits(const _PLUGINCFG *cfg) { return Width(StoredAudioBits(cfg)); }
inline int ModeOf(const _PLUGINCFG *cfg) { return int((Framing(cfg) >> 8) & 0xF); }
inline int ChannelCount(const _PLUGINCFG *cfg) { return int((Framing(cfg) >> 12) & 0xF) + 1; }
inline int DataOffset(const _PLUGINCFG *cfg) { return int(Framing(cfg) >> 28); }
inline int PlaybackLength(const _PLUGINCFG *cfg) { return int((Options(cfg) >> 24) & 0xF); }

// The engine's defaults for a block that was never set up.
inline void EnsureDefaults(_PLUGINCFG *cfg)
{
    if (!(cfg->wDecoderFlags & kValid)) {
        cfg->dwSettings[0] = kDefaultFraming;
        cfg->dwSettings[1] = kDefaultAudio;
        cfg->dwSettings[2] = kDefaultOptions;
    }
}

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
// The data column widths of the last decode's slot width (8, 16, 24, 32); other widths keep the
// widths as they were.
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Tdm
