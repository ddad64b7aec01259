#pragma once
// Where the S/PDIF decoder keeps its settings in the host's _PLUGINCFG.
//   408 the data channel
//   the fields below: SpdifOptions (404), SpdifFraming (1688), SpdifColors (1692) and
//   SpdifBitRate (1696)

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Spdif {

constexpr uint32_t kDefaultBitRate = 28224;

using F = SettingsField;
// SpdifOptions, written whole by the defaults. 0: 16, 1: 20, 2: 24 bits; 3 reads as 0.
constexpr TypedField<uint32_t> kWordLengthIndex{"word length", kDecoderFlagsWord, 0, 2, 0, 0, 2};
constexpr TypedField<bool> kConfiguredFlag{"configured", kDecoderFlagsWord, 2, 1, 1, 1, 1, F::kDialogDerived};
constexpr TypedField<bool> kAuxMsbFirstFlag{"auxiliary bits MSB first", kDecoderFlagsWord, 3, 1, 0};
constexpr TypedField<bool> kAudioMsbFirstFlag{"audio bits MSB first", kDecoderFlagsWord, 4, 1, 0};
// The parity list: none set even, odd, or (no parity check first) none.
constexpr TypedField<bool> kOddParityFlag{"odd parity", kDecoderFlagsWord, 5, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kMeasureBitRateFlag{"measure the bit rate", kDecoderFlagsWord, 6, 1, 1};
constexpr TypedField<bool> kNoParityFlag{"no parity check", kDecoderFlagsWord, 7, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kPlaybackFlag{"playback", kDecoderFlagsWord, 8, 1, 1};
// SpdifFraming; the dialog keeps bits 8-15.
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 0, 4, 4, 0, 0, 6};
constexpr TypedField<int> kFramesPerBlock{"frames per block", 0, 16, 16, 192, 32, 192};
// SpdifColors: nibble k for record kind k; the eighth nibble is not the decoder's.
constexpr SettingsField kKindColours[7] = {{"kind 0 colour", 1, 0, 4, 0},  {"kind 1 colour", 1, 4, 4, 1},
                                           {"kind 2 colour", 1, 8, 4, 2},  {"kind 3 colour", 1, 12, 4, 3},
                                           {"kind 4 colour", 1, 16, 4, 4}, {"kind 5 colour", 1, 20, 4, 5},
                                           {"kind 6 colour", 1, 24, 4, 6}};
// SpdifBitRate in units of 100 bit/s (3840..491520, else 28224): kept only when not measured; the
// defaults leave it.
constexpr TypedField<uint32_t> kBitRate{"bit rate", 2, 0, 32, kDefaultBitRate, 3840, 491520,
                                        F::kNotDefaulted | F::kDialogDerived};
constexpr SettingsField kSettingsFields[] = {
    kWordLengthIndex, kConfiguredFlag, kAuxMsbFirstFlag, kAudioMsbFirstFlag, kOddParityFlag, kMeasureBitRateFlag,
    kNoParityFlag,    kPlaybackFlag,   kRangeFrom,       kRangeTo,           kFramesPerBlock, kKindColours[0],
    kKindColours[1],  kKindColours[2], kKindColours[3],  kKindColours[4],    kKindColours[5], kKindColours[6],
    kBitRate};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint16_t kWordLengthMask = uint16_t(kWordLengthIndex.Mask());
constexpr uint16_t kConfigured = uint16_t(kConfiguredFlag.Mask());
constexpr uint16_t kAuxMsbFirst = uint16_t(kAuxMsbFirstFlag.Mask());
constexpr uint16_t kAudioMsbFirst = uint16_t(kAudioMsbFirstFlag.Mask());
constexpr uint16_t kOddParity = uint16_t(kOddParityFlag.Mask());
constexpr uint16_t kMeasureBitRate = uint16_t(kMeasureBitRateFlag.Mask());
constexpr uint16_t kNoParity = uint16_t(kNoParityFlag.Mask());
constexpr uint16_t kPlayback = uint16_t(kPlaybackFlag.Mask());

constexpr uint16_t kDefaultOptions = uint16_t(DefaultWord(kSettingsFields, kDecoderFlagsWord));
constexpr uint32_t kDefaultFraming = DefaultWord(kSettingsFields, 0);
static_assert(kDefaultOptions == 0x0144 && kDefaultFraming == 0x00C00000);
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
inline int FramesPerBlock(const _PLUGINCFG *cfg) { return kFramesPerBlock.get(cfg); }
inline int ColourOf(const _PLUGINCFG *cfg, int kind) { return kind >= 0 && kind < 7 ? int(kKindColours[kind].Get(cfg)) : 0; }

// The name list: the channel's name, then the report columns after Clock.
extern const char *const kNames[11];
extern const char *const kPreambleNames[3];

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Spdif
