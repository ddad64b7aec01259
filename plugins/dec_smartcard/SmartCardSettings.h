#pragma once
// Where the smart-card decoder keeps its settings in the host's _PLUGINCFG, and the defaults.
//   160 channels used (1-3)        248 dialog result: 1 accepted, 2 cancelled
//   404 0x2080 once the dialog was accepted (read by the UART engine: one line, LSB first)
//   408, 412, 416: channels in use: CLK (when used), DATA, RST (when used), the rest -1
//   420 / 424 / 428: CLK / DATA / RST channel numbers
//   the fields below: words 0 to 2 (bit 30 of word 2 only while the character pass runs)

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SmartCard {

constexpr int kVersion = 6;
constexpr uint32_t kMaxBaud = 1048575;

using F = SettingsField;
// Written once the dialog was accepted (read by the UART engine: one line, LSB first); the
// defaults leave it.
constexpr TypedField<uint32_t> kOptionWord{"option word", kDecoderFlagsWord, 0, 16, 0x2080, 0x2080, 0x2080,
                                           F::kNotDefaulted | F::kDialogDerived};
// Word 0: the reset timeout in etu (0 off), the markers and the settings version.
constexpr TypedField<uint32_t> kTimeout{"reset timeout", 0, 0, 16, 9600, 0, 0xFFFF};
constexpr TypedField<int> kToMarker{"To marker", 0, 16, 4, 0, 0, 6};
constexpr TypedField<int> kFromMarker{"From marker", 0, 20, 4, 0, 0, 6};
constexpr TypedField<int> kVersionField{"settings version", 0, 24, 8, kVersion, kVersion, kVersion, F::kDialogDerived};
// Word 1: colour indexes.
constexpr TypedField<int> kErrorColourIndex{"Error colour", 1, 12, 4, 14};
constexpr TypedField<int> kEndColourIndex{"End colour", 1, 16, 4, 1};
constexpr TypedField<int> kParityColourIndex{"Parity colour", 1, 20, 4, 11};
constexpr TypedField<int> kDataColourIndex{"Data colour", 1, 24, 4, 5};
constexpr TypedField<int> kStartColourIndex{"Start colour", 1, 28, 4, 1};
// Word 2: the baud (0 AUTO), the lines used, the bit order and the initial interpreter state.
constexpr TypedField<uint32_t> kBaudField{"baud", 2, 0, 24, 0, 0, kMaxBaud, F::kDialogDerived};
constexpr TypedField<bool> kClkUsedBit{"CLK used", 2, 24, 1, 1};
constexpr TypedField<bool> kMsbFirstBit{"MSB first", 2, 25, 1, 0};
constexpr TypedField<bool> kInvertBitsBit{"invert bits", 2, 26, 1, 0};
constexpr TypedField<bool> kRstUsedBit{"RST used", 2, 27, 1, 1};
constexpr TypedField<int> kInitStateField{"initial interpreter state", 2, 28, 4, 0, 0, 15, F::kDialogDerived};
constexpr SettingsField kSettingsFields[] = {
    kOptionWord,        kTimeout,         kToMarker,        kFromMarker,       kVersionField,  kErrorColourIndex,
    kEndColourIndex,    kParityColourIndex, kDataColourIndex, kStartColourIndex, kBaudField,   kClkUsedBit,
    kMsbFirstBit,       kInvertBitsBit,   kRstUsedBit,      kInitStateField};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint32_t kDefaultWord0 = DefaultWord(kSettingsFields, 0);
constexpr uint32_t kDefaultWord1 = DefaultWord(kSettingsFields, 1);
constexpr uint32_t kDefaultWord2 = DefaultWord(kSettingsFields, 2);
static_assert(kDefaultWord0 == 0x06002580 && kDefaultWord1 == 0x15B1E000 && kDefaultWord2 == 0x09000000);
constexpr uint32_t kBaudMask = kBaudField.Mask();
constexpr uint32_t kClkUsed = kClkUsedBit.Mask();
constexpr uint32_t kMsbFirst = kMsbFirstBit.Mask();
constexpr uint32_t kInvertBits = kInvertBitsBit.Mask();
constexpr uint32_t kRstUsed = kRstUsedBit.Mask();
constexpr uint16_t kAcceptedFlags = uint16_t(kOptionWord.Default());
constexpr uint32_t kDefaultTimeout = kTimeout.Default();

// The channel numbers: CLK, DATA and RST.
enum Line { kClk = 0, kData = 1, kRst = 2 };

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int32_t &LineChannel(_PLUGINCFG *cfg, Line line) { return cfg->iChannelMap[3 + line]; }
inline int32_t LineChannel(const _PLUGINCFG *cfg, Line line) { return cfg->iChannelMap[3 + line]; }
inline int Version(const _PLUGINCFG *cfg) { return kVersionField.get(cfg); }
inline uint32_t Timeout(const _PLUGINCFG *cfg) { return kTimeout.get(cfg); }
inline int ToIndex(const _PLUGINCFG *cfg) { return kToMarker.get(cfg); }
inline int FromIndex(const _PLUGINCFG *cfg) { return kFromMarker.get(cfg); }
inline uint32_t Baud(const _PLUGINCFG *cfg) { return kBaudField.get(cfg); }
inline bool ClkUsed(const _PLUGINCFG *cfg) { return kClkUsedBit.get(cfg); }
inline bool RstUsed(const _PLUGINCFG *cfg) { return kRstUsedBit.get(cfg); }
inline bool MsbFirst(const _PLUGINCFG *cfg) { return kMsbFirstBit.get(cfg); }
inline bool InvertBits(const _PLUGINCFG *cfg) { return kInvertBitsBit.get(cfg); }
inline int InitState(const _PLUGINCFG *cfg) { return kInitStateField.get(cfg); }

// Colour indexes of word 1, named by their first bit.
enum Colour { kStartColour = 28, kDataColour = 24, kParityColour = 20, kEndColour = 16, kErrorColour = 12 };
constexpr const SettingsField &ColourField(Colour c)
{
    switch (c) {
    case kStartColour: return kStartColourIndex;
    case kDataColour: return kDataColourIndex;
    case kParityColour: return kParityColourIndex;
    case kEndColour: return kEndColourIndex;
    default: return kErrorColourIndex;
    }
}
inline int ColourIndex(const _PLUGINCFG *cfg, Colour c) { return int(ColourField(c).Get(cfg)); }

// DefaultSettings: the defaults, dialog result 1.
void WriteDefaults(_PLUGINCFG *cfg);
// Brings settings of an older version up to version 6 (version 0: the defaults).
void ConvertSettings(_PLUGINCFG *cfg);
// The channel list at 408 and its count at 160 from the CLK/RST boxes and the channel numbers.
void RebuildChannelList(_PLUGINCFG *cfg, bool clk, bool rst);
// The reset timeout as a time at 372 clocks an etu and 3.5712 MHz ("(disabled)" below 1).
std::string EtuToTimeText(uint32_t etu);

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace SmartCard
