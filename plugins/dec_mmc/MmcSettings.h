#pragma once
// Where the MMC/eMMC decoder keeps its settings in the host's _PLUGINCFG.
//   404 mode word (16 bits): bit 0 settings made; bits 1-3 startup bus width (2 = 1-bit, 4 = 4-bit,
//       8 = 8-bit); bit 4 data-bus analysis; bit 13 layout mark (written by the dialog's OK)
//   408.. channel slots 0-11: CLK, CMD, DAT0-DAT7, DS, a second copy of CLK (in no-clock
//       command analysis slot 0 is CMD, slot 1 DAT0 and slot 11 the CLK choice)
//   word 0 (1688) option word: bits 0-3 "CRC status" colour, 4-7 "Busy" colour, 8 startup DDR,
//       9 "Adv. Report", 11 "No CLK mode", 16 "3 Pin mode", 17 "DS", 18 "Data" analysis,
//       19 set when "Detect BOOT ACK" is not chosen, 20 "Auto phase correction", 21-22 bus
//       width after CMD0 (1 = 4-bit, 2 = 8-bit), 24-27 layout field (2 once the dialog wrote it),
//       28-29 bus mode ("Legacy", "High Speed", "HS200", "HS400")
//   word 1 (1692) colour word: eight colour indices (see Colour below)
//   word 2 (1696) boot word: bit 0 boot DDR, bits 1-2 boot width (0 = 1-bit, 1 = 4-bit, 2 = 8-bit)
//   word 3 (1700) range word: bits 0-3 start choice, 4-7 end choice

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mmc {

constexpr int kOptionWord = 0, kColourWord = 1, kBootWord = 2, kRangeWord = 3;
constexpr int kChannelSlots = 12, kInputs = 11;
constexpr int kSlotClk = 0, kSlotCmd = 1, kSlotDat0 = 2, kSlotDs = 10, kSlotClkCopy = 11;

namespace mode {
constexpr uint16_t kMade = 0x0001;
constexpr uint16_t kWidthMask = 0x000E;
constexpr uint16_t kWidth1 = 0x0002, kWidth4 = 0x0004, kWidth8 = 0x0008;
constexpr uint16_t kData = 0x0010;
constexpr uint16_t kLayout = 0x2000;
} // namespace mode

namespace opt {
constexpr uint32_t kDdr = 1u << 8;
constexpr uint32_t kAdvReport = 1u << 9;
constexpr uint32_t kNoClock = 1u << 11;
constexpr uint32_t kThreePin = 1u << 16;
constexpr uint32_t kDs = 1u << 17;
constexpr uint32_t kData = 1u << 18;
constexpr uint32_t kNoBootAck = 1u << 19;
constexpr uint32_t kAutoPhase = 1u << 20;
constexpr int kCmd0WidthShift = 21;
constexpr uint32_t kLayoutMask = 0x0F000000u;
constexpr uint32_t kLayoutDialog = 0x02000000u;
constexpr int kBusModeShift = 28;
} // namespace opt

// The colour boxes: indices 0-7 in the colour word's nibbles, 8 and 9 in the option word's.
enum Colour { kStartBitColour, kHostColour, kDeviceColour, kCmdRespColour, kArgumentColour, kCrcCheckColour,
              kEndBitColour, kDataColour, kCrcStatusColour, kBusyColour };

constexpr uint32_t kDefaultColours = 0x9DB91538u;
constexpr uint32_t kDefaultOptions = 0x62u;
constexpr uint32_t kDefaultRange = 0x00020000u;

inline uint32_t &Word(_PLUGINCFG *cfg, int w) { return cfg->dwSettings[w]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int w) { return cfg->dwSettings[w]; }
inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[kOptionWord]; }
inline uint16_t Mode(const _PLUGINCFG *cfg) { return cfg->wDecoderFlags; }

int ColourIndex(const _PLUGINCFG *cfg, Colour c);

// Data-bus analysis by the mode word (the report layout and the column lists).
inline bool DataLayout(const _PLUGINCFG *cfg) { return (Mode(cfg) & 0xF0) != 0; }
inline bool NoClockMode(const _PLUGINCFG *cfg) { return !(Mode(cfg) & mode::kData) && (Options(cfg) & opt::kNoClock); }

// The defaults of a fresh block (the dialog's LoadDefaults), message 11's channel map included.
void WriteDefaults(_PLUGINCFG *cfg);
// The default channel map of slots 0-10 for the host that sent message 11 or not.
void DefaultChannels(const _PLUGINCFG *cfg, int32_t map[kInputs]);
SampleRange Range(const _PLUGINCFG *cfg);

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

// The name of channel slot 0-10 under the block's options.
const char *SlotName(const _PLUGINCFG *cfg, int slot);

} // namespace mmc
