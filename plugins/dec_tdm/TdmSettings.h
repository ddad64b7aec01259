#pragma once
// Where the TDM decoder keeps its settings in the host's _PLUGINCFG.
//   408, 412, 416: SCK, frame signal and SD channels
//   the fields below: the outputs at 404 and words 0 (framing), 1 (the byte at 1695 the audio
//   width) and 2 (options)

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tdm {

using F = SettingsField;
// The outputs; the defaults clear them.
constexpr TypedField<bool> kValidFlag{"settings valid", kDecoderFlagsWord, 0, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kPlaybackFlag{"playback", kDecoderFlagsWord, 1, 1, 0};
// Kept only for eight channels or fewer.
constexpr TypedField<bool> kWaveformFlag{"draw the audio waveform", kDecoderFlagsWord, 2, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kSaveWavFlag{"save WAV", kDecoderFlagsWord, 3, 1, 0};
// Framing. A width of 0 or above 32 is taken as 16; the slot is at least the audio width.
constexpr TypedField<int> kSlotWidthField{"slot width S", 0, 0, 8, 16, 1, 32, F::kDialogDerived};
constexpr TypedField<int> kModeField{"mode", 0, 8, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kChannelCountIndex{"channel count - 1", 0, 12, 4, 1, 0, 15};
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 16, 8, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 24, 4, 0, 0, 6};
constexpr TypedField<int> kDataOffset{"data offset N", 0, 28, 4, 0, 0, 15, F::kDialogDerived};
// The dialog offers 8 to 32.
constexpr TypedField<int> kAudioWidth{"audio width A", 1, 24, 8, 16, 8, 32};
// Options.
constexpr TypedField<bool> kSaveCsvBit{"save CSV", 2, 22, 1, 0};
constexpr TypedField<bool> kLsbFirstBit{"LSB first", 2, 23, 1, 0};
// 0 all, 1 five, 2 three seconds.
constexpr TypedField<uint32_t> kPlaybackLength{"playback length", 2, 24, 4, 0, 0, 2, F::kDialogDerived};
constexpr TypedField<uint32_t> kStartHighBit{"start level high", 2, 28, 1, 1};
constexpr TypedField<uint32_t> kRisingEdgeBit{"latch on rising edges", 2, 29, 1, 0};
constexpr TypedField<bool> kAlignRateBit{"align to common rates", 2, 30, 1, 0};
// Kept only for eight channels or fewer.
constexpr TypedField<bool> kFullScaleBit{"full scale", 2, 31, 1, 0, 0, 1, F::kDialogDerived};
constexpr SettingsField kSettingsFields[] = {
    kValidFlag,  kPlaybackFlag,  kWaveformFlag,   kSaveWavFlag,    kSlotWidthField, kModeField,
    kChannelCountIndex, kRangeFrom, kRangeTo,     kDataOffset,     kAudioWidth,   kSaveCsvBit,
    kLsbFirstBit, kPlaybackLength, kStartHighBit, kRisingEdgeBit,  kAlignRateBit, kFullScaleBit};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint16_t kValid = uint16_t(kValidFlag.Mask());
constexpr uint16_t kPlayback = uint16_t(kPlaybackFlag.Mask());
constexpr uint16_t kWaveform = uint16_t(kWaveformFlag.Mask());
constexpr uint16_t kSaveWav = uint16_t(kSaveWavFlag.Mask());

constexpr uint32_t kDefaultFraming = DefaultWord(kSettingsFields, 0); // S 16, mode 0, two channels
constexpr uint32_t kDefaultAudio = DefaultWord(kSettingsFields, 1);   // A 16
constexpr uint32_t kDefaultOptions = DefaultWord(kSettingsFields, 2); // start level high, falling edge
static_assert(kDefaultFraming == 4112 && kDefaultAudio == 0x10000000 && kDefaultOptions == 0x10000000);

constexpr uint32_t kSaveCsv = kSaveCsvBit.Mask();
constexpr uint32_t kLsbFirst = kLsbFirstBit.Mask();
constexpr uint32_t kStartHigh = kStartHighBit.Mask();
constexpr uint32_t kRisingEdge = kRisingEdgeBit.Mask();
constexpr uint32_t kAlignRate = kAlignRateBit.Mask();
constexpr uint32_t kFullScale = kFullScaleBit.Mask();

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
inline int StoredSlotBits(const _PLUGINCFG *cfg) { return kSlotWidthField.get(cfg); }
inline int StoredAudioBits(const _PLUGINCFG *cfg) { return kAudioWidth.get(cfg); }
// A width of 0 or above 32 is taken as 16.
inline int Width(int stored) { return stored == 0 || stored > 32 ? 16 : stored; }
inline int SlotBits(const _PLUGINCFG *cfg) { return Width(StoredSlotBits(cfg)); }
inline int AudioBits(const _PLUGINCFG *cfg) { return Width(StoredAudioBits(cfg)); }
inline int ModeOf(const _PLUGINCFG *cfg) { return kModeField.get(cfg); }
inline int ChannelCount(const _PLUGINCFG *cfg) { return int(kChannelCountIndex.get(cfg)) + 1; }
inline int DataOffset(const _PLUGINCFG *cfg) { return kDataOffset.get(cfg); }
inline int PlaybackLength(const _PLUGINCFG *cfg) { return int(kPlaybackLength.get(cfg)); }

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
