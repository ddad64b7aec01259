#pragma once
// Where the I2S decoder keeps its settings in the host's _PLUGINCFG.
//   404 I2sOutputs: 0x01 settings valid, 0x08 sixteen report data columns, 0x10 draw the audio
//       waveform, 0x20 playback, 0x40 save as WAV file
//   408, 412, 416: SCK, WS and SD channels
//   1688 I2sOptions: bits 0-7 data bits (the decoder takes bits 0-5), 8-11 range start choice,
//        12-15 range end choice, 16-19 right-channel colour, 20-23 left-channel colour,
//        24-27 mode (0 I2S, 1 left-justified, 2 right-justified), 29 full scale, 30 align the
//        rate to the common audio rates
//   1692, 1696: the words of a TDM framing the dialog keeps hidden (1692: channel length - 1,
//        word length - 1 << 16; 1696: channel size - 1, bit 10 falling latch, bit 28 stored)

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace I2s {

constexpr uint16_t kValid = 0x01;
constexpr uint16_t kSixteenColumns = 0x08;
constexpr uint16_t kWaveform = 0x10;
constexpr uint16_t kPlayback = 0x20;
constexpr uint16_t kSaveWav = 0x40;

constexpr uint32_t kDefaultOptions = 0x310010;
constexpr uint32_t kDefaultTdmLengths = 0x7000F;
constexpr uint32_t kDefaultTdmSize = 15;
constexpr uint32_t kFullScale = 1u << 29;
constexpr uint32_t kAlignRate = 1u << 30;

enum Mode { kI2s = 0, kLeftJustified = 1, kRightJustified = 2 };

inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline int DataBits(const _PLUGINCFG *cfg) { return int(Options(cfg) & 0x3F); }
inline int RightColour(const _PLUGINCFG *cfg) { return int((Options(cfg) >> 16) & 0xF); }
inline int LeftColour(const _PLUGINCFG *cfg) { return int((Options(cfg) >> 20) & 0xF); }
inline int ModeOf(const _PLUGINCFG *cfg) { return int((Options(cfg) >> 24) & 0xF); }
inline int ReportColumns(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kSixteenColumns) ? 16 : 8; }

// The TDM words get their defaults when the top four bits of 1696 are all clear.
inline void EnsureTdmDefaults(_PLUGINCFG *cfg)
{
    if ((cfg->dwSettings[2] >> 28) == 0) {
        cfg->dwSettings[1] = kDefaultTdmLengths;
        cfg->dwSettings[2] = kDefaultTdmSize;
    }
}

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
// n widths of 70, then 240 for "Information".
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace I2s
