#pragma once
// Where the smart-card decoder keeps its settings in the host's _PLUGINCFG, and the defaults.
//   160 channels used (1-3)        248 dialog result: 1 accepted, 2 cancelled
//   404 0x2080 once the dialog was accepted (read by the UART engine: one line, LSB first)
//   408, 412, 416: channels in use: CLK (when used), DATA, RST (when used), the rest -1
//   420 / 424 / 428: CLK / DATA / RST channel numbers
//   word 0 (1688): bits 0-15 reset timeout in etu (0 off), 16-19 To marker, 20-23 From marker,
//                  24-31 settings version (6)
//   word 1 (1692): colour indexes, bits 12-15 Error, 16-19 End, 20-23 Parity, 24-27 Data, 28-31 Start
//   word 2 (1696): bits 0-23 baud (0 AUTO), 24 CLK used, 25 MSB first, 26 invert bits, 27 RST used,
//                  28-31 initial interpreter state; bit 30 only while the character pass runs

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SmartCard {

constexpr int kVersion = 6;
constexpr uint32_t kDefaultWord0 = 0x06002580;
constexpr uint32_t kDefaultWord1 = 0x15B1E000;
constexpr uint32_t kDefaultWord2 = 0x09000000;
constexpr uint32_t kBaudMask = 0xFFFFFF;
constexpr uint32_t kMaxBaud = 1048575;
constexpr uint32_t kClkUsed = 1u << 24;
constexpr uint32_t kMsbFirst = 1u << 25;
constexpr uint32_t kInvertBits = 1u << 26;
constexpr uint32_t kRstUsed = 1u << 27;
constexpr uint16_t kAcceptedFlags = 0x2080;
constexpr uint32_t kDefaultTimeout = 9600;

// The channel numbers: CLK, DATA and RST.
enum Line { kClk = 0, kData = 1, kRst = 2 };

inline uint32_t &Word(_PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int32_t &LineChannel(_PLUGINCFG *cfg, Line line) { return cfg->iChannelMap[3 + line]; }
inline int32_t LineChannel(const _PLUGINCFG *cfg, Line line) { return cfg->iChannelMap[3 + line]; }
inline int Version(const _PLUGINCFG *cfg) { return int(Word(cfg, 0) >> 24); }
inline uint32_t Timeout(const _PLUGINCFG *cfg) { return Word(cfg, 0) & 0xFFFF; }
inline int ToIndex(const _PLUGINCFG *cfg) { return int((Word(cfg, 0) >> 16) & 15); }
inline int FromIndex(const _PLUGINCFG *cfg) { return int((Word(cfg, 0) >> 20) & 15); }
inline uint32_t Baud(const _PLUGINCFG *cfg) { return Word(cfg, 2) & kBaudMask; }
inline bool ClkUsed(const _PLUGINCFG *cfg) { return Word(cfg, 2) & kClkUsed; }
inline bool RstUsed(const _PLUGINCFG *cfg) { return Word(cfg, 2) & kRstUsed; }
inline bool MsbFirst(const _PLUGINCFG *cfg) { return Word(cfg, 2) & kMsbFirst; }
inline bool InvertBits(const _PLUGINCFG *cfg) { return Word(cfg, 2) & kInvertBits; }
inline int InitState(const _PLUGINCFG *cfg) { return int(Word(cfg, 2) >> 28); }

// Colour indexes of word 1.
enum Colour { kStartColour = 28, kDataColour = 24, kParityColour = 20, kEndColour = 16, kErrorColour = 12 };
inline int ColourIndex(const _PLUGINCFG *cfg, Colour c) { return int((Word(cfg, 1) >> c) & 15); }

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
