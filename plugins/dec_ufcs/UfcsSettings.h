#pragma once
// Where the UFCS plug-in keeps its settings in _PLUGINCFG, its record codes and its defaults.
//
// 160 inputs (2); 408 input 0 channel, 412 input 1 channel (input 0 is Tx, or Rx with Rx shown);
// the fields below: the option word (404) and words 0 to 2, which the dialog writes whole.

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace Ufcs {

using F = SettingsField;
// The option word. 1 after the dialog's OK, which clears the two choices of a host (the dialog
// never sets them): most significant bit first while detecting, and fixed line parameters from
// words 0 and 1.
constexpr TypedField<bool> kSetByOk{"set by the dialog's OK", kDecoderFlagsWord, 0, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kMsbFirstFlag{"MSB first while detecting", kDecoderFlagsWord, 1, 1, 0, 0, 1, F::kDialogDerived};
constexpr TypedField<bool> kFixedLineFlag{"fixed line parameters", kDecoderFlagsWord, 5, 1, 0, 0, 1, F::kDialogDerived};
// Word 0: the range choices (0 the capture's start / end, 1-6 cursors) and the waveform's line.
constexpr TypedField<uint32_t> kRangeFrom{"range start", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end", 0, 4, 4, 0, 0, 6};
constexpr TypedField<bool> kRxShownField{"the waveform shows Rx", 0, 27, 1, 0};
// The fixed line parameters: word 0 read as the bit rate and the polarity (0 normal), word 1
// as the data bits - 4, the parity and the stop-bit index.
constexpr TypedField<uint32_t> kFixedBitRate{"fixed bit rate", 0, 0, 30, 0, 0, 0x3FFFFFFF, F::kOtherReading};
constexpr TypedField<uint32_t> kFixedPolarity{"fixed polarity", 0, 30, 2, 0, 0, 3, F::kOtherReading};
constexpr TypedField<uint32_t> kFixedStopIndex{"fixed stop-bit index", 1, 5, 3, 0, 0, 7, F::kDialogDerived};
constexpr TypedField<uint32_t> kFixedParity{"fixed parity", 1, 16, 3, 0, 0, 7, F::kDialogDerived};
constexpr TypedField<uint32_t> kFixedDataBits{"fixed data bits - 4", 1, 19, 5, 0, 0, 0x1F, F::kDialogDerived};
// Word 2: the colour pairs of the Tx and the Rx lines.
constexpr SettingsField kColourFields[2] = {{"Tx colour", 2, 0, 4, 2}, {"Rx colour", 2, 4, 4, 3}};
constexpr SettingsField kFields[] = {kSetByOk,        kMsbFirstFlag,   kFixedLineFlag, kRangeFrom,
                                     kRangeTo,        kRxShownField,   kFixedBitRate,  kFixedPolarity,
                                     kFixedStopIndex, kFixedParity,    kFixedDataBits, kColourFields[0],
                                     kColourFields[1]};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kMsbFirst = uint16_t(kMsbFirstFlag.Mask()), kFixedLine = uint16_t(kFixedLineFlag.Mask());
constexpr uint32_t kRxShown = kRxShownField.Mask();
constexpr uint32_t kDefaultColours = DefaultWord(kFields, 2);
static_assert(kMsbFirst == 0x0002 && kFixedLine == 0x0020 && kRxShown == 1u << 27 && kDefaultColours == 0x32);

// Output records: kind in bits 24-31, c (index) in 8-15, the byte in 0-7.
enum Kind : uint32_t {
    kIdle = 0,
    kSync = 0x80000000,
    kHeader = 0x40000000,
    kControl = 0x20000000,
    kData = 0x10000000,
    kVendor = 0x08000000,
    kOther = 0x04000000,
    kCrc = 0x02000000,
};
constexpr uint32_t kSyncByte = 0xAA;
constexpr int kFrameEntries = 512;

inline uint32_t KindOf(uint32_t code) { return code & 0xFF000000; }
inline uint32_t IndexOf(uint32_t code) { return (code >> 8) & 0xFF; }
inline uint32_t ByteOf(uint32_t code) { return code & 0xFF; }

inline bool RxShown(const _PLUGINCFG *cfg) { return kRxShownField.get(cfg); }
// The name of decoder input `input` (0 or 1).
inline const char *LineName(const _PLUGINCFG *cfg, int input) { return (input == 0) != RxShown(cfg) ? "Tx" : "Rx"; }
// The report colour pair of input `input`'s lines.
inline int LineColour(const _PLUGINCFG *cfg, int input)
{
    const bool rx = (input == 0) == RxShown(cfg);
    return int(kColourFields[rx ? 1 : 0].Get(cfg));
}

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace Ufcs
