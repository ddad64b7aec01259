#pragma once
// Where the PDM decoder keeps its settings in the host's _PLUGINCFG.
//   156 host flags: 0x400 labels without the "L:"/"R:" prefix, 0x800/0x1000 channel-label style
//       of the dialog, 0x2000 hide the display and save options, 0x8000 waveform shown
//   408, 412: clock and data channels
//   the fields below: the outputs at 404, PdmMode (1688) and PdmRates (1692); 1696 always 0

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Pdm {

using F = SettingsField;
// The outputs, which the defaults leave as they are.
constexpr TypedField<bool> kValidFlag{"settings valid", kDecoderFlagsWord, 0, 1, 0, 0, 1, F::kNotDefaulted | F::kDialogDerived};
constexpr TypedField<bool> kWaveformFlag{"draw the audio waveform", kDecoderFlagsWord, 4, 1, 0, 0, 1, F::kNotDefaulted};
constexpr TypedField<bool> kPlaybackFlag{"playback", kDecoderFlagsWord, 5, 1, 0, 0, 1, F::kNotDefaulted};
constexpr TypedField<bool> kSaveWavFlag{"save WAV", kDecoderFlagsWord, 6, 1, 0, 0, 1, F::kNotDefaulted};
constexpr TypedField<int> kLeftColourIndex{"left colour", 0, 0, 4, 1};
constexpr TypedField<int> kRightColourIndex{"right colour", 0, 4, 4, 3};
constexpr TypedField<uint32_t> kFallingLatchBit{"mono latch on the falling edge", 0, 8, 1, 0};
constexpr TypedField<uint32_t> kLeftOnFallingBit{"stereo: left on the falling edge", 0, 9, 1, 0};
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 12, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 16, 4, 0, 0, 6};
// 0 mono, 1 stereo (any other value reads as stereo).
constexpr TypedField<uint32_t> kChannelMode{"channel mode", 0, 20, 4, 0, 0, 1};
// 0 five seconds, 1 three, 2 all.
constexpr TypedField<uint32_t> kPlaybackLength{"playback length", 0, 24, 2, 1, 0, 2};
constexpr TypedField<bool> kDetectClockBit{"detect the clock rate", 0, 26, 1, 1};
constexpr TypedField<bool> kDisplayFullScaleBit{"display full scale", 0, 27, 1, 0};
constexpr TypedField<bool> kWavFullScaleBit{"WAV full scale", 0, 28, 1, 0};
// Else the decimation.
constexpr TypedField<bool> kAudioRateGivenBit{"the audio rate is given", 0, 29, 1, 0};
constexpr TypedField<bool> kBitStreamBit{"report the bit stream", 0, 30, 1, 0};
constexpr TypedField<int32_t> kClockKHz{"clock in kHz", 1, 0, 16, 4800, 512, 4800};
constexpr TypedField<uint32_t> kAudioKHz{"audio rate in kHz", 1, 16, 8, 192, 4, 255};
constexpr TypedField<uint32_t> kDecimation{"decimation index", 1, 24, 8, 0, 0, 12};
constexpr SettingsField kSettingsFields[] = {
    kValidFlag,       kWaveformFlag,       kPlaybackFlag,    kSaveWavFlag,       kLeftColourIndex,
    kRightColourIndex, kFallingLatchBit,   kLeftOnFallingBit, kRangeFrom,        kRangeTo,
    kChannelMode,     kPlaybackLength,     kDetectClockBit,  kDisplayFullScaleBit, kWavFullScaleBit,
    kAudioRateGivenBit, kBitStreamBit,     kClockKHz,        kAudioKHz,          kDecimation};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint16_t kValid = uint16_t(kValidFlag.Mask());
constexpr uint16_t kWaveform = uint16_t(kWaveformFlag.Mask());
constexpr uint16_t kPlayback = uint16_t(kPlaybackFlag.Mask());
constexpr uint16_t kSaveWav = uint16_t(kSaveWavFlag.Mask());

constexpr uint32_t kNoPrefix = 0x400;
constexpr uint32_t kHideOptions = 0x2000;
constexpr uint32_t kWaveformShown = 0x8000;

// What the dialog object writes on a fresh block, and what a decode of one uses instead.
constexpr uint32_t kDefaultMode = DefaultWord(kSettingsFields, 0);
constexpr uint32_t kDefaultRates = DefaultWord(kSettingsFields, 1);
static_assert(kDefaultMode == 0x5000031 && kDefaultRates == 0xC012C0);
constexpr uint32_t kFallbackMode = 0x31;

constexpr uint32_t kFallingLatch = kFallingLatchBit.Mask();
constexpr uint32_t kLeftOnFalling = kLeftOnFallingBit.Mask();
constexpr uint32_t kDetectClock = kDetectClockBit.Mask();
constexpr uint32_t kDisplayFullScale = kDisplayFullScaleBit.Mask();
constexpr uint32_t kWavFullScale = kWavFullScaleBit.Mask();
constexpr uint32_t kAudioRateGiven = kAudioRateGivenBit.Mask();
constexpr uint32_t kBitStream = kBitStreamBit.Mask();

constexpr int32_t kDecimationTable[13] = {16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512, 1024, 2048};
constexpr int32_t kAudioRateTable[11] = {8, 16, 24, 32, 44, 48, 88, 96, 192, 384, 768};

inline uint32_t &Mode(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t Mode(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t &Rates(_PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t Rates(const _PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline int LeftColour(const _PLUGINCFG *cfg) { return kLeftColourIndex.get(cfg); }
inline int RightColour(const _PLUGINCFG *cfg) { return kRightColourIndex.get(cfg); }
inline uint32_t ChannelMode(uint32_t mode) { return kChannelMode.from(mode); }
inline uint32_t PlaybackLength(uint32_t mode) { return kPlaybackLength.from(mode); }
inline int32_t ClockKHz(uint32_t rates) { return kClockKHz.from(rates); }
inline uint32_t AudioKHz(uint32_t rates) { return kAudioKHz.from(rates); }
inline uint32_t DecimationIndex(uint32_t rates) { return kDecimation.from(rates); }

// The table rule of the rates: the first pair around v decides, the nearer entry wins and a tie
// goes up; a value outside the table is kept.
int64_t SnapToTable(int64_t v, const int32_t *table, int n);

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Pdm
