#pragma once
// Where the PDM decoder keeps its settings in the host's _PLUGINCFG.
//   156 host flags: 0x400 labels without the "L:"/"R:" prefix, 0x800/0x1000 channel-label style
//       of the dialog, 0x2000 hide the display and save options, 0x8000 waveform shown
//   404 outputs: 0x01 settings valid, 0x10 draw the audio waveform, 0x20 playback, 0x40 save WAV
//   408, 412: clock and data channels
//   1688 PdmMode: bits 0-3 left colour, 4-7 right colour, 8 mono latch on the falling edge,
//        9 stereo: left on the falling edge, 12-15 range start choice, 16-19 range end choice,
//        20-23 channel mode (0 mono, 1 stereo), 24-25 playback length (0 five seconds, 1 three,
//        2 all), 26 detect the clock rate, 27 display full scale, 28 WAV full scale, 29 the audio
//        rate is given (else the decimation), 30 report the bit stream
//   1692 PdmRates: bits 0-15 clock in kHz, 16-23 audio rate in kHz, 24-31 decimation index
//   1696 always 0

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Pdm {

constexpr uint16_t kValid = 0x01;
constexpr uint16_t kWaveform = 0x10;
constexpr uint16_t kPlayback = 0x20;
constexpr uint16_t kSaveWav = 0x40;

constexpr uint32_t kNoPrefix = 0x400;
constexpr uint32_t kHideOptions = 0x2000;
constexpr uint32_t kWaveformShown = 0x8000;

// What the dialog object writes on a fresh block, and what a decode of one uses instead.
constexpr uint32_t kDefaultMode = 0x5000031;
constexpr uint32_t kDefaultRates = 0xC012C0;
constexpr uint32_t kFallbackMode = 0x31;

constexpr uint32_t kFallingLatch = 1u << 8;
constexpr uint32_t kLeftOnFalling = 1u << 9;
constexpr uint32_t kDetectClock = 1u << 26;
constexpr uint32_t kDisplayFullScale = 1u << 27;
constexpr uint32_t kWavFullScale = 1u << 28;
constexpr uint32_t kAudioRateGiven = 1u << 29;
constexpr uint32_t kBitStream = 1u << 30;

constexpr int32_t kDecimationTable[13] = {16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512, 1024, 2048};
constexpr int32_t kAudioRateTable[11] = {8, 16, 24, 32, 44, 48, 88, 96, 192, 384, 768};

inline uint32_t &Mode(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t Mode(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t &Rates(_PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t Rates(const _PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline int LeftColour(const _PLUGINCFG *cfg) { return int(Mode(cfg) & 0xF); }
inline int RightColour(const _PLUGINCFG *cfg) { return int((Mode(cfg) >> 4) & 0xF); }
inline uint32_t ChannelMode(uint32_t mode) { return (mode >> 20) & 0xF; }
inline uint32_t PlaybackLength(uint32_t mode) { return (mode >> 24) & 0x3; }
inline int32_t ClockKHz(uint32_t rates) { return int32_t(rates & 0xFFFF); }
inline uint32_t AudioKHz(uint32_t rates) { return (rates >> 16) & 0xFF; }
inline uint32_t DecimationIndex(uint32_t rates) { return rates >> 24; }

// The table rule of the rates: the first pair around v decides, the nearer entry wins and a tie
// goes up; a value outside the table is kept.
int64_t SnapToTable(int64_t v, const int32_t *table, int n);

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Pdm
