#pragma once
// Where the Modbus decoder keeps its settings in the host's _PLUGINCFG, and the defaults.
//   160 inputs in use: 2, or 1 when Tx and Rx are the same capture channel
//   408 / 412: Tx / Rx capture channel
//   the fields below: the decoder flags at 404 (0x02, bit order, and 0x08, no bit period, are the
//   UART engine's and never set here) and words 0 to 3

#include "plugins/framework/engines/uart/UartFrameParams.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Modbus {

using F = SettingsField;
constexpr TypedField<bool> kRxLine{"Rx line decoded too", kDecoderFlagsWord, 4, 1, 0};
// Shown only.
constexpr TypedField<bool> kMsbFirstFlag{"MSB first", kDecoderFlagsWord, 8, 1, 0};
constexpr TypedField<bool> kAdvancedFlag{"Adv. Report", kDecoderFlagsWord, 9, 1, 0};
// 0 Tx, 1 Rx.
constexpr TypedField<int> kPublishedLane{"published lane", kDecoderFlagsWord, 10, 1, 0};
constexpr TypedField<bool> kStoredFlag{"stored by the dialog", kDecoderFlagsWord, 15, 1, 0, 0, 1, F::kDialogDerived};
// The manual format's baud rate.
constexpr TypedField<uint32_t> kBaud{"baud rate", 0, 0, 30, 9600, 1, 99999999};
// Colour indexes by Colour (the first bit of each), and the range choices.
constexpr TypedField<int> kTxRxColourIndex{"Tx/Rx colour", 1, 0, 4, 0};
constexpr TypedField<int> kAddressColourIndex{"Address colour", 1, 4, 4, 1};
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 1, 8, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 1, 12, 4, 0, 0, 6};
constexpr TypedField<int> kFunctionColourIndex{"Function and byte count colour", 1, 16, 4, 2};
constexpr TypedField<int> kDataColourIndex{"Data colour", 1, 20, 4, 3};
constexpr TypedField<int> kHeaderColourIndex{"Header colour", 1, 24, 4, 4};
// Shown only.
constexpr TypedField<int> kEndColourIndex{"End colour", 1, 28, 4, 5};
// ASCII (clear: RTU) and RTU chosen in the dialog: the dialog shows RTU only for RTU chosen
// without ASCII, and stores the one it shows.
constexpr TypedField<bool> kAsciiBit{"ASCII", 2, 8, 1, 1, 0, 1, F::kDialogDerived};
constexpr TypedField<uint32_t> kPolarity{"idle low", 2, 9, 4, 0, 0, 1};
constexpr TypedField<bool> kAutoDetectBit{"Auto Detect", 2, 13, 1, 1};
constexpr TypedField<uint32_t> kParity{"parity", 2, 14, 4, 0, 0, 2};
constexpr TypedField<bool> kRtuChosen{"RTU chosen", 2, 18, 1, 0, 0, 1, F::kDialogDerived};
// Shown only.
constexpr TypedField<bool> kShowScale{"show scale", 2, 19, 1, 1};
constexpr TypedField<bool> kCheckBit{"check the CRC or LRC", 2, 20, 1, 0};
// The data bits - 4 (the dialog offers 7, 8 and 9).
constexpr TypedField<uint32_t> kDataBits{"data bits", 2, 21, 3, 0, 3, 5};
// The frame gap in ms of a shared line, and its mark once the dialog stored it.
constexpr TypedField<uint32_t> kGap{"frame gap", 3, 0, 10, 0, 0, 1023, F::kNotDefaulted};
constexpr TypedField<bool> kGapStored{"frame gap stored", 3, 28, 1, 0, 0, 1, F::kNotDefaulted | F::kDialogDerived};
constexpr SettingsField kSettingsFields[] = {
    kRxLine,          kMsbFirstFlag,        kAdvancedFlag,     kPublishedLane,     kStoredFlag,
    kBaud,            kTxRxColourIndex,     kAddressColourIndex, kRangeFrom,       kRangeTo,
    kFunctionColourIndex, kDataColourIndex, kHeaderColourIndex, kEndColourIndex,   kAsciiBit,
    kPolarity,        kAutoDetectBit,       kParity,           kRtuChosen,         kShowScale,
    kCheckBit,        kDataBits,            kGap,              kGapStored};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint16_t kFlagRx = uint16_t(kRxLine.Mask());
constexpr uint16_t kFlagMsbFirst = uint16_t(kMsbFirstFlag.Mask());
constexpr uint16_t kFlagAdvancedReport = uint16_t(kAdvancedFlag.Mask());
constexpr uint16_t kFlagDecodeRx = uint16_t(kPublishedLane.Mask());
constexpr uint16_t kFlagStored = uint16_t(kStoredFlag.Mask());

constexpr uint32_t kWord0BaudMask = kBaud.Mask();
constexpr uint32_t kWord2Ascii = kAsciiBit.Mask();
constexpr uint32_t kWord2IdleLow = kPolarity.At(1);
constexpr uint32_t kWord2AutoDetect = kAutoDetectBit.Mask();
constexpr uint32_t kWord2RtuChosen = kRtuChosen.Mask();
constexpr uint32_t kWord2ShowScale = kShowScale.Mask();
constexpr uint32_t kWord2Check = kCheckBit.Mask();
constexpr uint32_t kWord3GapStored = kGapStored.Mask();
constexpr uint32_t kDefaultGapMs = 1000;

// Set in word 2 by the defaults, read by no one (the dialog's Default leaves out bit 28).
constexpr uint32_t kWord2DefaultsUnread = 0x100000DA, kWord2DefaultsLate = 0x10000000;
constexpr uint32_t kDefaultWord0 = DefaultWord(kSettingsFields, 0);
constexpr uint32_t kDefaultWord1 = DefaultWord(kSettingsFields, 1);
constexpr uint32_t kDefaultWord2 = DefaultWord(kSettingsFields, 2) | kWord2DefaultsUnread;
static_assert(kDefaultWord0 == 9600 && kDefaultWord1 == 0x54320010 && kDefaultWord2 == 0x100821DA);

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }

inline bool Ascii(const _PLUGINCFG *cfg) { return Word(cfg, 2) & kWord2Ascii; }
inline bool CheckOn(const _PLUGINCFG *cfg) { return Word(cfg, 2) & kWord2Check; }
inline bool AutoDetectOn(const _PLUGINCFG *cfg) { return Word(cfg, 2) & kWord2AutoDetect; }
inline bool RxOn(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & kFlagRx; }
inline bool AdvancedReport(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags & kFlagAdvancedReport; }
// The lane whose records Analysis publishes: 0 Tx, 1 Rx.
inline int PublishedLane(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kFlagDecodeRx) ? 1 : 0; }
// Both inputs decoded from one capture channel: a half-duplex line whose frames alternate.
inline bool SharedLine(const _PLUGINCFG *cfg) { return RxOn(cfg) && cfg->iChannelMap[0] == cfg->iChannelMap[1]; }
// Report lanes: one for each decoded line of its own.
inline int LaneCount(const _PLUGINCFG *cfg) { return RxOn(cfg) && !SharedLine(cfg) ? 2 : 1; }
// The frame gap of a shared line in ms: the one the dialog stored, else the dialog's default.
inline uint32_t FrameGapMs(const _PLUGINCFG *cfg)
{
    return kGapStored.get(cfg) ? kGap.get(cfg) : kDefaultGapMs;
}

// Colour indexes of word 1.
enum Colour { kTxRxColour = 0, kAddressColour = 4, kFunctionColour = 16, kDataColour = 20, kHeaderColour = 24,
              kEndColour = 28 };
constexpr const SettingsField &ColourField(Colour c)
{
    switch (c) {
    case kAddressColour: return kAddressColourIndex;
    case kFunctionColour: return kFunctionColourIndex;
    case kDataColour: return kDataColourIndex;
    case kHeaderColour: return kHeaderColourIndex;
    case kEndColour: return kEndColourIndex;
    default: return kTxRxColourIndex;
    }
}
inline int ColourIndex(const _PLUGINCFG *cfg, Colour c) { return int(ColourField(c).Get(cfg)); }

// DefaultSettings: the defaults (word 3 is left as it is), dialog result 1.
void WriteDefaults(_PLUGINCFG *cfg);
// The UART format of the manual settings.
UartFrameParams FrameParams(const _PLUGINCFG *cfg);
// Report column titles after "Clock", and their widths (ended by 0).
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);
// The report's Information column.
inline int InformationColumn(const _PLUGINCFG *cfg) { return Ascii(cfg) ? 9 : 5; }

} // namespace Modbus
