#pragma once
// Where the PCM decoder keeps its settings in the host's _PLUGINCFG.
//   156 host flags: 0x400 labels without the "CH%d:" prefix, 0x2000 hide the display and save
//       options, 0x8000 waveform shown
//   408, 412, 416: SCK, CS and SD channels
//   the fields below: the outputs at 404, the format (1688), the colours (1692) and the options
//   (1696)

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Pcm {

using F = SettingsField;
constexpr TypedField<bool> kValidFlag{"settings valid", kDecoderFlagsWord, 0, 1, 1, 1, 1, F::kDialogDerived};
// The sound outputs, kept only for a counted number of channels.
constexpr TypedField<bool> kPlaybackFlag{"playback", kDecoderFlagsWord, 1, 1, 1};
constexpr TypedField<bool> kWaveformFlag{"display the waveform", kDecoderFlagsWord, 2, 1, 0};
constexpr TypedField<bool> kSaveWavFlag{"save WAV", kDecoderFlagsWord, 3, 1, 0};
// The dialog offers 8 to 32.
constexpr TypedField<int> kDataBits{"data bits", 0, 0, 8, 15, 8, 32};
// 0 A, 1 B, 2 multiple.
constexpr TypedField<int> kMode{"mode", 0, 8, 4, 0, 0, 2};
// 0..7: 1..8 channels, 8 unlimited.
constexpr TypedField<uint32_t> kCountIndex{"channel count", 0, 12, 4, 1, 0, 8};
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 16, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 20, 4, 0, 0, 6};
// The colour pair of channel 1 in bits 28-31 down to channel 8 in bits 0-3.
constexpr SettingsField kChannelColours[8] = {
    {"channel 1 colour", 1, 28, 4, 1}, {"channel 2 colour", 1, 24, 4, 3}, {"channel 3 colour", 1, 20, 4, 2},
    {"channel 4 colour", 1, 16, 4, 4}, {"channel 5 colour", 1, 12, 4, 5}, {"channel 6 colour", 1, 8, 4, 0},
    {"channel 7 colour", 1, 4, 4, 9},  {"channel 8 colour", 1, 0, 4, 13}};
constexpr TypedField<bool> kLsbFirstBit{"LSB first", 2, 23, 1, 0};
// 0 all, 1 five seconds, 2 three.
constexpr TypedField<uint32_t> kPlaybackLength{"playback length", 2, 24, 4, 0, 0, 2};
constexpr TypedField<uint32_t> kActiveLowBit{"start pulse active low", 2, 28, 1, 0};
constexpr TypedField<uint32_t> kRisingLatchBit{"latch on the rising edge", 2, 29, 1, 0};
// Kept; the decoder always matches.
constexpr TypedField<bool> kAlignRateBit{"align to the common rates", 2, 30, 1, 0};
constexpr TypedField<bool> kFullScaleBit{"full scale", 2, 31, 1, 0};
constexpr SettingsField kSettingsFields[] = {
    kValidFlag,         kPlaybackFlag,      kWaveformFlag,      kSaveWavFlag,     kDataBits,
    kMode,              kCountIndex,        kRangeFrom,         kRangeTo,         kChannelColours[0],
    kChannelColours[1], kChannelColours[2], kChannelColours[3], kChannelColours[4], kChannelColours[5],
    kChannelColours[6], kChannelColours[7], kLsbFirstBit,       kPlaybackLength,  kActiveLowBit,
    kRisingLatchBit,    kAlignRateBit,      kFullScaleBit};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint16_t kValid = uint16_t(kValidFlag.Mask());
constexpr uint16_t kPlayback = uint16_t(kPlaybackFlag.Mask());
constexpr uint16_t kWaveform = uint16_t(kWaveformFlag.Mask());
constexpr uint16_t kSaveWav = uint16_t(kSaveWavFlag.Mask());

constexpr uint32_t kNoPrefix = 0x400;
constexpr uint32_t kHideOptions = 0x2000;
constexpr uint32_t kWaveformShown = 0x8000;

// What a decode of an unconfigured block writes first, and what DefaultSettings writes.
constexpr uint32_t kFallbackFormat = 0x1010;
constexpr uint32_t kFallbackColours = 0x1324501D;
constexpr uint32_t kDefaultFormat = DefaultWord(kSettingsFields, 0);
constexpr uint32_t kDefaultColours = DefaultWord(kSettingsFields, 1);
static_assert(kDefaultFormat == 0x100F && kDefaultColours == 0x1324509D);

constexpr uint32_t kLsbFirst = kLsbFirstBit.Mask();
constexpr uint32_t kActiveLow = kActiveLowBit.Mask();
constexpr uint32_t kRisingLatch = kRisingLatchBit.Mask();
constexpr uint32_t kAlignRate = kAlignRateBit.Mask();
constexpr uint32_t kFullScale = kFullScaleBit.Mask();

constexpr int kUnlimited = 9;
constexpr int kMaxDataBits = 32;

inline uint32_t &Format(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t Format(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t &Colours(_PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t Colours(const _PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t &Options(_PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[2]; }

inline int DataBits(uint32_t format) { return kDataBits.from(format); }
inline int ModeOf(uint32_t format) { return kMode.from(format); }
inline uint32_t CountIndex(uint32_t format) { return kCountIndex.from(format); }
inline bool Unlimited(uint32_t format) { return CountIndex(format) >= 8; }
// 1..8, or kUnlimited for the index 8 (an index above 8 counts as that many channels).
inline int Channels(uint32_t format) { return int(CountIndex(format)) + 1; }
inline uint32_t PlaybackLength(uint32_t options) { return kPlaybackLength.from(options); }
// The colour pair of channel slot (0..7) from the colour word.
inline int ChannelColour(uint32_t colours, int slot) { return int(kChannelColours[slot & 7].From(colours)); }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Pcm
