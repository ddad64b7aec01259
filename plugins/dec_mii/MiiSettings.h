#pragma once
// Where the MII decoder keeps its settings in the host's _PLUGINCFG, and its defaults.
//   the fields below: words 0 to 2 and, at 404, bit 0 settings in this layout; bits 1-15 of 404
//   and the low bits of word 2 an older layout, converted at the next decode

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Mii {

enum Interface { kMii = 0, kRmii = 1, kGmii = 2, kRgmii = 3 };
enum Colour { kDataColour = 0, kErrorColour, kCollisionColour, kIdleColour, kCarrierColour, kPreambleColour, kColourCount };

constexpr int kMappedInputs = 15;
constexpr int kSkewCentre = 16;

using F = SettingsField;
constexpr TypedField<bool> kStoredFlag{"settings in this layout", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                       F::kNotDefaulted | F::kDialogDerived};
constexpr TypedField<Interface> kInterface{"interface", 0, 28, 4, kMii, kMii, kRgmii};
constexpr TypedField<bool> kFalling{"falling edge", 0, 27, 1, 0};
constexpr TypedField<bool> kReceive{"receive", 0, 26, 1, 0};
constexpr TypedField<bool> kSixteen{"16 bytes per report line", 0, 25, 1, 0};
constexpr TypedField<bool> kEthernet{"Ethernet frames", 0, 24, 1, 1};
// Read back only while the skew is on.
constexpr TypedField<int> kSkewPosition{"skew position", 0, 16, 8, kSkewCentre, 0, 32, F::kDialogDerived};
constexpr TypedField<bool> kSkewOn{"skew on", 0, 15, 1, 0};
// 0 every edge, 1 every 10th, 2 every 100th.
constexpr TypedField<uint32_t> kClockMode{"clock mode", 0, 8, 4, 0, 0, 2};
// 0 1 Gb/s on both edges, 1 100/10 Mb/s.
constexpr TypedField<int> kRgmiiSpeed{"RGMII speed", 0, 4, 4, 0, 0, 1};
// 0 buffer, 1 trigger, 2..6 cursors A..E.
constexpr TypedField<uint32_t> kRangeTo{"range end choice", 1, 28, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeFrom{"range start choice", 1, 24, 4, 0, 0, 6};
// By Colour: data, errors, collisions, idle, carrier extend and status, preamble and SFD.
constexpr SettingsField kColourSlots[kColourCount] = {
    {"data colour", 1, 20, 4, 10}, {"errors colour", 1, 16, 4, 14}, {"collisions colour", 1, 12, 4, 7},
    {"idle colour", 1, 8, 4, 0},   {"carrier extend and status colour", 1, 4, 4, 13},
    {"preamble and SFD colour", 1, 0, 4, 12}};
constexpr TypedField<bool> kPcap{"export the frames as PCAP", 2, 31, 1, 0};
// The older layout: at 404 one bit an interface (1-6; the highest set wins), the Ethernet frames,
// the skew position and the skew; in word 2 the line options as pairs of bits and the colours.
constexpr TypedField<uint32_t> kOldInterfaces{"interface bits (older layout)", kDecoderFlagsWord, 1, 6, 0, 0, 0x3F,
                                              F::kOtherReading};
constexpr TypedField<bool> kOldEthernet{"Ethernet frames (older layout)", kDecoderFlagsWord, 7, 1, 0, 0, 1,
                                        F::kOtherReading};
constexpr TypedField<uint32_t> kOldSkewPosition{"skew position (older layout)", kDecoderFlagsWord, 8, 7, 0, 0, 0x7F,
                                                F::kOtherReading};
constexpr TypedField<bool> kOldSkew{"skew on (older layout)", kDecoderFlagsWord, 15, 1, 0, 0, 1, F::kOtherReading};
constexpr TypedField<uint32_t> kOldTransmitReceive{"transmit / receive (older layout)", 2, 0, 2, 0, 0, 3,
                                                   F::kOtherReading};
constexpr TypedField<uint32_t> kOldRisingFalling{"rising / falling (older layout)", 2, 3, 2, 0, 0, 3, F::kOtherReading};
constexpr TypedField<uint32_t> kOldEightSixteen{"8 / 16 bytes (older layout)", 2, 5, 2, 0, 0, 3, F::kOtherReading};
constexpr SettingsField kOldColourSlots[kColourCount] = {
    {"data colour (older layout)", 2, 7, 4, 0, 0, 15, F::kOtherReading},
    {"errors colour (older layout)", 2, 11, 4, 0, 0, 15, F::kOtherReading},
    {"collisions colour (older layout)", 2, 15, 4, 0, 0, 15, F::kOtherReading},
    {"idle colour (older layout)", 2, 19, 4, 0, 0, 15, F::kOtherReading},
    {"carrier colour (older layout)", 2, 23, 4, 0, 0, 15, F::kOtherReading},
    {"preamble colour (older layout)", 2, 27, 4, 0, 0, 15, F::kOtherReading}};
constexpr SettingsField kSettingsFields[] = {
    kStoredFlag,        kInterface,         kFalling,           kReceive,           kSixteen,
    kEthernet,          kSkewPosition,      kSkewOn,            kClockMode,         kRgmiiSpeed,
    kRangeTo,           kRangeFrom,         kColourSlots[0],    kColourSlots[1],    kColourSlots[2],
    kColourSlots[3],    kColourSlots[4],    kColourSlots[5],    kPcap,              kOldInterfaces,
    kOldEthernet,       kOldSkewPosition,   kOldSkew,           kOldTransmitReceive, kOldRisingFalling,
    kOldEightSixteen,   kOldColourSlots[0], kOldColourSlots[1], kOldColourSlots[2], kOldColourSlots[3],
    kOldColourSlots[4], kOldColourSlots[5]};
constexpr FieldTable kFieldTable = MakeFieldTable(kSettingsFields);

constexpr uint32_t kDefaultWord0 = DefaultWord(kSettingsFields, 0);
static_assert(kDefaultWord0 == 0x01100000);
constexpr uint32_t kDefaultWord1 = DefaultWord(kSettingsFields, 1);
static_assert(kDefaultWord1 == 0x00AE70DC);
constexpr uint32_t kDefaultWord2 = DefaultWord(kSettingsFields, 2);
static_assert(kDefaultWord2 == 0);
constexpr uint16_t kStored = uint16_t(kStoredFlag.Mask());

struct Settings {
    int iface = kMii;
    bool falling = false;
    bool receive = false;
    int bytesPerLine = 8;
    bool ethernet = true;
    int skewPosition = kSkewCentre;
    bool skew = false;
    int divider = 1;
    int rgmiiSpeed = 0;
    int startChoice = 0;
    int endChoice = 0;
    int colours[kColourCount] = {};
    bool pcap = false;
};

Settings Read(const _PLUGINCFG *cfg);
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int InterfaceOf(const _PLUGINCFG *cfg) { return int(kInterface.get(cfg)); }
inline bool ReceiveOf(const _PLUGINCFG *cfg) { return kReceive.get(cfg); }
inline bool EthernetReport(const _PLUGINCFG *cfg) { return kEthernet.get(cfg); }
inline bool SixteenPerLine(const _PLUGINCFG *cfg) { return kSixteen.get(cfg); }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour c)
{
    return c >= 0 && c < kColourCount ? int(kColourSlots[c].Get(cfg)) : 0;
}

// Rewrites settings of the older layout (any of bits 1-6 of 404) in place; false when none.
bool ConvertOlderLayout(_PLUGINCFG *cfg);

// The inputs of an interface and direction, in channel-map order; empty for an interface above 3.
const std::vector<const char *> &Roles(int iface, bool receive);

// The defaults DefaultSettings writes and the dialog loads into a block never stored.
void WriteDefaults(_PLUGINCFG *cfg);
// The channel map 0..14 and the three words of the defaults, without the input count.
void WriteDefaultWords(_PLUGINCFG *cfg);

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);
// The widths the host sees before the first decode.
std::vector<int32_t> InitialColumnWidths();

} // namespace Mii
