#pragma once
// Where the CODEC SSI decoder keeps its settings in the host's _PLUGINCFG.
//   160 channel count: always 2
//   404 option word: 0x2001 once the dialog stored the settings
//   408, 412: the CLK and DATA channels
//   1688 SsiRange: bits 16-19 range start choice, 20-23 range end choice, 24-31 1 once set
//   1692 written 0, read by nothing
//   1696 SsiColorWord: colour indices, bits 0-3 DATA, 4-7 Z, 8-11 ADDR, 12-15 WR, 16-19 RD,
//        20-23 SYNC

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace CodecSsi {

constexpr uint32_t kDefaultRange = 0x1000000;
constexpr uint32_t kDefaultColours = 0x812365;
constexpr uint16_t kStoredOptions = 0x2001;

// Record types (bits 28-31 of a record word).
enum Type : uint32_t { kIdle = 0x9, kData = 0xA, kAddress = 0xB, kTurnaround = 0xC, kWrite = 0xD, kRead = 0xE, kSync = 0xF };
// The colour slots of SsiColorWord, by their nibble.
enum Colour { kDataColour = 0, kZColour = 1, kAddrColour = 2, kWrColour = 3, kRdColour = 4, kSyncColour = 5 };

inline uint32_t &Range(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t Range(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t &ColourWord(_PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline uint32_t ColourWord(const _PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline int ColourOf(const _PLUGINCFG *cfg, int slot) { return int((ColourWord(cfg) >> (4 * slot)) & 0xF); }
inline bool RangeStored(const _PLUGINCFG *cfg) { return (Range(cfg) >> 24) == 1; }

extern const char *const kChannelNames[3];

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace CodecSsi
