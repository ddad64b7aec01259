#pragma once
// Where the MII decoder keeps its settings in the host's _PLUGINCFG, and its defaults.
//   word 0: 31-28 interface (0 MII, 1 RMII, 2 GMII, 3 RGMII), 27 falling edge, 26 receive,
//           25 16 bytes per report line, 24 Ethernet frames, 23-16 skew position (16 none),
//           15 skew on, 11-8 clock mode (0 every edge, 1 every 10th, 2 every 100th),
//           7-4 RGMII speed (0 1 Gb/s on both edges, 1 100/10 Mb/s)
//   word 1: 31-28 range end, 27-24 range start (0 buffer, 1 trigger, 2..6 cursors A..E),
//           colour indexes: 23-20 data, 19-16 errors, 15-12 collisions, 11-8 idle,
//           7-4 carrier extend and status, 3-0 preamble and SFD
//   word 2: 31 export the frames as PCAP
//   404: bit 0 settings in this layout; bits 1-15 an older layout, converted at the next decode

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Mii {

enum Interface { kMii = 0, kRmii = 1, kGmii = 2, kRgmii = 3 };
enum Colour { kDataColour = 0, kErrorColour, kCollisionColour, kIdleColour, kCarrierColour, kPreambleColour, kColourCount };

constexpr uint32_t kDefaultWord0 = 0x01100000;
constexpr uint32_t kDefaultWord1 = 0x00AE70DC;
constexpr uint32_t kDefaultWord2 = 0;
constexpr uint16_t kStored = 0x1;
constexpr int kMappedInputs = 15;
constexpr int kSkewCentre = 16;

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
inline int InterfaceOf(const _PLUGINCFG *cfg) { return int(Word(cfg, 0) >> 28); }
inline bool ReceiveOf(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 26) & 1; }
inline bool EthernetReport(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 24) & 1; }
inline bool SixteenPerLine(const _PLUGINCFG *cfg) { return (Word(cfg, 0) >> 25) & 1; }
inline int ColourIndex(const _PLUGINCFG *cfg, Colour c) { return int(Word(cfg, 1) >> (20 - 4 * int(c))) & 0xF; }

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
