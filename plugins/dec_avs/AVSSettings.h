#pragma once
// Where the AVSBus decoder keeps its settings in the host's _PLUGINCFG.
//   160: 3 (inputs in use); 248: the dialog's result word; 404 bit 0: written by the dialog
//   408 clock ("CLK"), 412 MData ("MOSI"), 416 SData ("MISO") channels
//   word 0 (1688): bits 8-10 the version when bit 11 is set (0 "1.3", 1 "1.3.1", 2 "1.4",
//       3 "2.0"; with bit 11 clear bit 24 says "2.0", else "1.4"); 16-19 "From"; 20-23 "To";
//       24 version "2.0"; 25 detail (named labels and report texts); 26 the line shown
//       (0 MData, 1 SData); 27 the word holds settings (valid only with bits 28-31 clear)
//   word 1 (1692): 0
//   word 2 (1696): colours of start code (0-3), command (4-7), command group (8-11), command
//       data type (12-15), select (16-19), command data (20-23), slave acknowledge (24-27) and
//       status response (28-31)

#include "plugins/framework/dialog/DecodeRangeChoice.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace AVS {

enum Version : int { kV13 = 0, kV131 = 1, kV14 = 2, kV20 = 3 };
constexpr uint32_t kDefaultWord = 0x0A000000u;
constexpr uint32_t kDefaultColours = 0xDC153028u;
constexpr uint32_t kVersionSet = 1u << 11, kV20Bit = 1u << 24, kDetail = 1u << 25, kSData = 1u << 26,
                   kValid = 1u << 27;

enum Colour { kColStartCode, kColCommand, kColGroup, kColType, kColSelect, kColData, kColSlaveAck, kColStatus };
inline int ColourIndex(const _PLUGINCFG *cfg, Colour c) { return int((cfg->dwSettings[2] >> (4 * int(c))) & 0xF); }

// The version the word names.
int VersionOf(uint32_t word);
inline int VersionOf(const _PLUGINCFG *cfg) { return VersionOf(cfg->dwSettings[0]); }
inline bool IsV20(const _PLUGINCFG *cfg) { return VersionOf(cfg) == kV20; }
inline bool Detail(const _PLUGINCFG *cfg) { return (cfg->dwSettings[0] & kDetail) != 0; }
inline bool ShowsSData(const _PLUGINCFG *cfg) { return (cfg->dwSettings[0] & kSData) != 0; }
inline bool WordValid(uint32_t word) { return (word & kValid) != 0 && (word >> 28) == 0; }

void WriteDefaults(_PLUGINCFG *cfg);
// From and To of word 0: choice 0 is sample 0 or the capture end; swapped when the first bound is
// not below the second.
SampleRange Range(const _PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace AVS
