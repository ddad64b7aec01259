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

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace I2s {

enum Mode { kI2s = 0, kLeftJustified = 1, kRightJustified = 2 };

// The option word (wDecoderFlags) and the settings words (word index, first bit, width, default,
// range). The dialog writes words 0-2 and the option word whole.
constexpr TypedField<bool> kValidField{"settings valid", kDecoderFlagsWord, 0, 1, 1, 0, 1,
                                       SettingsField::kDialogDerived};
constexpr TypedField<bool> kSixteenColumnsField{"sixteen report data columns", kDecoderFlagsWord, 3, 1, 0};
constexpr TypedField<bool> kWaveformField{"draw the audio waveform", kDecoderFlagsWord, 4, 1, 0};
constexpr TypedField<bool> kPlaybackField{"playback", kDecoderFlagsWord, 5, 1, 0};
constexpr TypedField<bool> kSaveWavField{"save as WAV file", kDecoderFlagsWord, 6, 1, 0};
// The dialog shows 0 and values above 32 as 16.
constexpr TypedField<uint32_t> kDataBitsField{"data bits", 0, 0, 8, 16, 1, 32};
// What the decoder and the report take of the data bits.
constexpr TypedField<uint32_t> kDecodeBitsField{"data bits as decoded", 0, 0, 6, 16, 0, 63,
                                                SettingsField::kOtherReading};
constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 8, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 12, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRightColourField{"right-channel colour", 0, 16, 4, 1};
constexpr TypedField<uint32_t> kLeftColourField{"left-channel colour", 0, 20, 4, 3};
// A mode past the list's last reads as I2S in the dialog.
constexpr TypedField<uint32_t> kModeField{"mode", 0, 24, 4, kI2s, kI2s, kRightJustified};
constexpr TypedField<bool> kFullScaleField{"full scale", 0, 29, 1, 0};
constexpr TypedField<bool> kAlignRateField{"align the rate to the common audio rates", 0, 30, 1, 0};
// The hidden TDM framing, each length less one; the dialog holds the word length within the
// channel length.
constexpr TypedField<uint32_t> kChannelLengthField{"TDM channel length - 1", 1, 0, 16, 15, 7, 31};
constexpr TypedField<uint32_t> kWordLengthField{"TDM word length - 1", 1, 16, 16, 7, 7, 31,
                                                SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kChannelSizeField{"TDM channel size - 1", 2, 0, 10, 15, 0, 31};
constexpr TypedField<bool> kFallingLatchField{"TDM falling latch", 2, 10, 1, 0};
// Zero: the TDM words were never stored and read as their defaults.
constexpr TypedField<uint32_t> kTdmStoredField{"TDM words stored", 2, 28, 4, 0, 0, 15, SettingsField::kDialogDerived};

constexpr SettingsField kFields[] = {
    kValidField, kSixteenColumnsField, kWaveformField, kPlaybackField, kSaveWavField, kDataBitsField,
    kDecodeBitsField, kRangeFrom, kRangeTo, kRightColourField, kLeftColourField, kModeField, kFullScaleField,
    kAlignRateField, kChannelLengthField, kWordLengthField, kChannelSizeField, kFallingLatchField, kTdmStoredField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kValid = uint16_t(kValidField.Mask());
constexpr uint16_t kSixteenColumns = uint16_t(kSixteenColumnsField.Mask());
constexpr uint16_t kWaveform = uint16_t(kWaveformField.Mask());
constexpr uint16_t kPlayback = uint16_t(kPlaybackField.Mask());
constexpr uint16_t kSaveWav = uint16_t(kSaveWavField.Mask());

constexpr uint32_t kDefaultOptions = DefaultWord(kFields, 0);
constexpr uint32_t kDefaultTdmLengths = DefaultWord(kFields, 1);
constexpr uint32_t kDefaultTdmSize = DefaultWord(kFields, 2);
static_assert(kDefaultOptions == 0x310010 && kDefaultTdmLengths == 0x7000F && kDefaultTdmSize == 15,
              "the defaults always stored");

inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline int DataBits(const _PLUGINCFG *cfg) { return int(kDecodeBitsField.get(cfg)); }
inline int RightColour(const _PLUGINCFG *cfg) { return int(kRightColourField.get(cfg)); }
inline int LeftColour(const _PLUGINCFG *cfg) { return int(kLeftColourField.get(cfg)); }
inline int ModeOf(const _PLUGINCFG *cfg) { return int(kModeField.get(cfg)); }
inline int ReportColumns(const _PLUGINCFG *cfg) { return kSixteenColumnsField.get(cfg) ? 16 : 8; }

// The TDM words get their defaults when the top four bits of 1696 are all clear.
inline void EnsureTdmDefaults(_PLUGINCFG *cfg)
{
    if (kTdmStoredField.get(cfg) == 0) {
        cfg->dwSettings[kChannelLengthField.Word()] = kDefaultTdmLengths;
        cfg->dwSettings[kChannelSizeField.Word()] = kDefaultTdmSize;
    }
}

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
// n widths of 70, then 240 for "Information".
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace I2s
