/*
 * Maps the decoder's options to bit ranges in the host's configuration block and gives the values
 * a fresh block starts with. One list of fields feeds both the table that writes the defaults and
 * the default words computed at compile time, and the masks come from the same fields, so a bit
 * position is stated once. Code takes a whole settings word, then extracts a value with a field or
 * tests it with a mask. A frame shape goes through StoredShape() and then Bounded(), because the
 * stored bits can hold sizes outside the bus limits.
 */
#pragma once
// Where the SoundWire decoder keeps its settings in the host's _PLUGINCFG: eight words from 1688.
//   the fields below: SwControl (1688), SwAudioRate, SwPdmRate, SwAudioView, SwFrameShape,
//   SwPortTiming and SwPortLayout (the manual data port), and bit 0 of 404 (the dialog was used)
//   1716 SwDrawInfo: written by the decoder in waveform mode
//   408, 412: Clock and Data channels

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace SoundWire {

// Indexes into dwSettings, so the order is the storage layout: kDrawInfo is 1688 + 7 * 4 = 1716.
// WriteBuiltInDefaults clears kControl through kPortLayout, so kDrawInfo has to stay outside that
// run.
enum Word { kControl = 0, kAudioRate, kPdmRate, kAudioView, kFrameShape, kPortTiming, kPortLayout, kDrawInfo };

using F = SettingsField;
// Lies in the decoder flags word rather than in dwSettings, which is why WriteBuiltInDefaults
// saves that word and puts it back after writing the table.
constexpr TypedField<bool> kUsed{"dialog used", kDecoderFlagsWord, 0, 1, 0, 0, 1, F::kNotDefaulted | F::kDialogDerived};
// SwControl.
constexpr TypedField<bool> kHidePingBit{"hide Ping frames", kControl, 2, 1, 0};
constexpr TypedField<bool> kIgnoreFrameCtrlBit{"ignore frame-shape writes", kControl, 3, 1, 0};
constexpr TypedField<uint32_t> kStartBankBit{"bank at the start", kControl, 4, 1, 0};
// The built-in defaults set this bit too, so a second WriteDefaults on the same block returns
// early and changes nothing.
constexpr TypedField<bool> kValidBit{"written (valid)", kControl, 5, 1, 1, 1, 1, F::kDialogDerived};
constexpr TypedField<bool> kPacketTableBit{"packet table", kControl, 6, 1, 0};
constexpr TypedField<bool> kPayloadDataBit{"payload data", kControl, 7, 1, 0};
constexpr TypedField<int> kDataDelay{"data delay in ns", kControl, 8, 8, 40};
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", kControl, 16, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", kControl, 20, 4, 0, 0, 6};
// 1 built in, 2 written by the dialog.
constexpr TypedField<uint32_t> kVersion{"version", kControl, 24, 4, 1, 2, 2, F::kDialogDerived};
constexpr TypedField<int> kAudioRateHz{"audio rate in Hz", kAudioRate, 0, 24, 48000, 4000, 192000};
constexpr TypedField<int> kPdmRateKHz{"PDM rate in kHz", kPdmRate, 0, 16, 4800, 512, 4800};
constexpr TypedField<uint32_t> kDrawnPort{"drawn port", kPdmRate, 16, 4, 0, 0, 14};
// SwAudioView.
constexpr TypedField<uint32_t> kDrawnDevice{"drawn device", kAudioView, 8, 4, 0, 0, 11};
// 0 all, 1 three seconds, 2 five.
constexpr TypedField<uint32_t> kPlayLength{"play length", kAudioView, 12, 4, 0, 0, 2};
constexpr TypedField<bool> kFullScaleBit{"full scale", kAudioView, 16, 1, 0};
constexpr TypedField<bool> kPlaybackBit{"playback", kAudioView, 17, 1, 0};
constexpr TypedField<bool> kDisplayAudioBit{"waveform mode", kAudioView, 18, 1, 0};
constexpr TypedField<uint32_t> kDrawnBank{"drawn bank", kAudioView, 19, 1, 0};
// 0 PCM, 1 PDM.
constexpr TypedField<uint32_t> kDrawnFormat{"drawn format", kAudioView, 20, 4, 0, 0, 1};
// SwFrameShape.
constexpr TypedField<bool> kKeepTextFilesBit{"keep sample files", kFrameShape, 1, 1, 0};
constexpr TypedField<bool> kWavFullScaleBit{"WAV full scale", kFrameShape, 2, 1, 0};
constexpr TypedField<bool> kSaveWavBit{"save WAV", kFrameShape, 3, 1, 0};
// The bus carries 48..256 rows and an even 2..16 columns.
constexpr SettingsField kBankRows[2] = {{"bank 0 rows", kFrameShape, 18, 9, 48, 48, 256},
                                        {"bank 1 rows", kFrameShape, 4, 9, 48, 48, 256}};
// The limits alone cannot demand an even count: 3 lies within 2..16 and is turned down only by
// Bounded(). The array index is the bank number, though bank 0 occupies the higher bits of the
// word.
constexpr SettingsField kBankColumns[2] = {{"bank 0 columns", kFrameShape, 27, 5, 2, 2, 16},
                                           {"bank 1 columns", kFrameShape, 13, 5, 2, 2, 16}};
// SwPortTiming and SwPortLayout: the manual data port.
constexpr TypedField<uint32_t> kFlowMode{"flow mode", kPortTiming, 0, 2, 0, 0, 2};
constexpr TypedField<uint32_t> kBlockPacking{"block packing", kPortTiming, 2, 2, 0, 0, 1};
constexpr TypedField<uint32_t> kHStop{"HStop", kPortTiming, 4, 4, 0, 0, 15};
constexpr TypedField<uint32_t> kHStart{"HStart", kPortTiming, 8, 4, 0, 0, 15};
// The default 0 lies below the lowest value 2, so a reader of a block with built-in defaults has
// to expect 0 here.
constexpr TypedField<int> kSampleInterval{"sample interval", kPortTiming, 12, 16, 0, 2, 65535};
constexpr TypedField<int> kOffset1{"offset 1", kPortLayout, 0, 8, 0};
constexpr TypedField<int> kOffset2{"offset 2", kPortLayout, 8, 8, 0};
// Index i is channel i + 1 at bit 16 + i: channel 3 is index 2, bit 18.
constexpr SettingsField kChannelOn[8] = {
    {"channel 1 on", kPortLayout, 16, 1, 0}, {"channel 2 on", kPortLayout, 17, 1, 0},
    {"channel 3 on", kPortLayout, 18, 1, 0}, {"channel 4 on", kPortLayout, 19, 1, 0},
    {"channel 5 on", kPortLayout, 20, 1, 0}, {"channel 6 on", kPortLayout, 21, 1, 0},
    {"channel 7 on", kPortLayout, 22, 1, 0}, {"channel 8 on", kPortLayout, 23, 1, 0}};
constexpr TypedField<int> kWordLength{"word length", kPortLayout, 24, 6, 0};
// A new field has to be listed here as well as declared, since kFieldTable and DefaultWord() work
// from this list. Left out, its default would reach neither the block nor the asserts below.
constexpr SettingsField kSettingsFields[] = {
    kUsed,           kHidePingBit,    kIgnoreFrameCtrlBit, kStartBankBit,   kValidBit,       kPacketTableBit,
    kPayloadDataBit, kDataDelay,      kRangeFrom,          kRangeTo,        kVersion,        kAudioRateHz,
    kPdmRateKHz,     kDrawnPort,      kDrawnDevice,        kPlayLength,     kFullScaleBit,   kPlaybackBit,
    kDisplayAudioBit, kDrawnBank,     kDrawnFormat,        kKeepTextFilesBit, kWavFullScaleBit, kSaveWavBit,
    kBankRows[0],    kBankRows[1],    kBankColumns[0],     kBankColumns[1], kFlowMode,       kBlockPacking,
    kHStop,          kHStart,         kSampleInterval,     kOffset1,        kOffset2,        kChannelOn[0],
    kChannelOn[1],   kChannelOn[2],   kChannelOn[3],       kChannelOn[4],   kChannelOn[5],   kChannelOn[6],
    kChannelOn[7],   kWordLength};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

// The masks are already in position, so they are tested against the whole word without a shift:
// kValid is 1 << 5 = 0x20.
constexpr uint32_t kHidePing = kHidePingBit.Mask();
constexpr uint32_t kIgnoreFrameCtrl = kIgnoreFrameCtrlBit.Mask();
constexpr uint32_t kStartBank = kStartBankBit.Mask();
constexpr uint32_t kValid = kValidBit.Mask();
constexpr uint32_t kPacketTable = kPacketTableBit.Mask();
constexpr uint32_t kPayloadData = kPayloadDataBit.Mask();
constexpr uint32_t kFullScale = kFullScaleBit.Mask();
constexpr uint32_t kPlayback = kPlaybackBit.Mask();
constexpr uint32_t kDisplayAudio = kDisplayAudioBit.Mask();
constexpr uint32_t kKeepTextFiles = kKeepTextFilesBit.Mask();
constexpr uint32_t kWavFullScale = kWavFullScaleBit.Mask();
constexpr uint32_t kSaveWav = kSaveWavBit.Mask();

// Bits the built-in defaults set that no one reads.
constexpr uint32_t kPdmRateUnread = 0x5CA00000, kAudioViewUnread = 0x0C000000;
constexpr uint32_t kDefaultControl = DefaultWord(kSettingsFields, kControl);
constexpr uint32_t kDefaultAudioRate = DefaultWord(kSettingsFields, kAudioRate);
// The extra bits belong to no field, so they are merged in by hand, just as WriteBuiltInDefaults
// stores them before the fields.
constexpr uint32_t kDefaultPdmRate = DefaultWord(kSettingsFields, kPdmRate) | kPdmRateUnread;
constexpr uint32_t kDefaultAudioView = DefaultWord(kSettingsFields, kAudioView) | kAudioViewUnread;
constexpr uint32_t kDefaultFrameShape = DefaultWord(kSettingsFields, kFrameShape);
// Moving a field or changing its default stops the build here. The control word is version 1 <<
// 24, delay 40 << 8 and valid 1 << 5, together 0x01002820. The frame shape is 2 << 27, 48 << 18, 2
// << 13 and 48 << 4, together 0x10C04300.
static_assert(kDefaultControl == 0x01002820 && kDefaultAudioRate == 48000 && kDefaultPdmRate == 0x5CA012C0 &&
              kDefaultAudioView == 0x0C000000 && kDefaultFrameShape == 0x10C04300);
static_assert(DefaultWord(kSettingsFields, kPortTiming) == 0 && DefaultWord(kSettingsFields, kPortLayout) == 0);

inline uint32_t Control(const _PLUGINCFG *cfg) { return cfg->dwSettings[kControl]; }
inline int DataDelayNs(uint32_t control) { return kDataDelay.from(control); }

struct Shape {
    int rows = 48;
    int columns = 2;
};
// The bank's shape as stored; Bounded() replaces what the bus cannot carry.
inline Shape StoredShape(uint32_t frameShape, int bank)
{
    Shape s;
    // Masking the bank keeps the index within the two entries, so bank 2 reads as bank 0.
    s.rows = int(kBankRows[bank & 1].From(frameShape));
    s.columns = int(kBankColumns[bank & 1].From(frameShape));
    return s;
}
// Columns and rows are checked separately, so one bad value does not discard the other: 300 rows
// by 4 columns becomes 48 by 4, and an all-zero word becomes 48 by 2.
inline Shape Bounded(Shape s)
{
    if (s.columns < 2 || s.columns > 16 || (s.columns & 1))
        s.columns = 2;
    if (s.rows < 48 || s.rows > 256)
        s.rows = 48;
    return s;
}

// The built-in defaults into the seven words the dialog writes.
void WriteBuiltInDefaults(_PLUGINCFG *cfg);
// DefaultSettings (and the dialog when it opens on a block never written): clock channel 0,
// data channel 1 and the built-in defaults, unless the block's settings are marked valid.
void WriteDefaults(_PLUGINCFG *cfg);

} // namespace SoundWire
