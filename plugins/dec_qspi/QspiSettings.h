#pragma once
// Where the QSPI decoder keeps its settings in the host's _PLUGINCFG, and its defaults.
//   160 (iSignalCount): the channel-map slots the decoder watches, rewritten before each run
//   408: slots 0..9: CS, CLK, D0..D7 with CS in use; CLK, D0..D7 and the kept CS without
//   word 0 (1688, range): bits 16-19 start (0 buffer head, 1..6 cursor T, A..E), bits 20-23 end
//                         (0 buffer tail), bit 27 written marker (bits 28-31 clear)
//   word 1 (1692, options): bits 0-3 latch edge (0 rising, 1 falling, 2 both), 4-7 width index,
//                         8 significant bit LSB, 9 CS in use, 10 CS active high, 11 16 bytes per
//                         report row, 12 command mode (kept only), 13 serial bits LSB first,
//                         16-19 mode (0 CMD+ADDR, 1 CMD, 2 DATA), 20 image restoration,
//                         21 user define format, 22-25 kept only
//   word 2 (1696, colours): bits 0-3 command, 4-7 address, 8-11 data

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qspi {

constexpr int32_t kSlots = 10;
constexpr uint32_t kWritten = 0x8000000u;
constexpr uint32_t kDefaultRange = kWritten;
constexpr uint32_t kDefaultOptions = 0x1220;
constexpr uint32_t kDefaultColours = 0x452;

enum Mode : uint32_t { kCmdAddr = 0, kCmd = 1, kData = 2 };

inline uint32_t &RangeWord(_PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline uint32_t &OptionsWord(_PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t &ColoursWord(_PLUGINCFG *cfg) { return cfg->dwSettings[2]; }
inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[1]; }
inline uint32_t Colours(const _PLUGINCFG *cfg) { return cfg->dwSettings[2]; }

inline uint32_t LatchEdge(uint32_t o) { return o & 0xF; }
inline uint32_t WidthIndex(uint32_t o) { return (o >> 4) & 0xF; }
inline bool LsbSignificant(uint32_t o) { return o & 0x100; }
inline bool CsUsed(uint32_t o) { return o & 0x200; }
inline bool CsHigh(uint32_t o) { return o & 0x400; }
inline bool Wide(uint32_t o) { return o & 0x800; }
inline bool SerialLsbFirst(uint32_t o) { return o & 0x2000; }
inline uint32_t ModeOf(uint32_t o) { return (o >> 16) & 0xF; }
inline bool ImageOn(uint32_t o) { return o & 0x100000; }
inline bool UserFormat(uint32_t o) { return o & 0x200000; }

inline uint32_t CommandColour(const _PLUGINCFG *cfg) { return Colours(cfg) & 0xF; }
inline uint32_t AddressColour(const _PLUGINCFG *cfg) { return (Colours(cfg) >> 4) & 0xF; }
inline uint32_t DataColour(const _PLUGINCFG *cfg) { return (Colours(cfg) >> 8) & 0xF; }

// True when the dialog or the defaults have written the block.
inline bool Written(const _PLUGINCFG *cfg) { return (cfg->dwSettings[0] & 0xF8000000u) == kWritten; }

void WriteDefaults(_PLUGINCFG *cfg);
// The decode range [first, last] its selectors name (exchanged when the end is not after the
// start), inside the capture and the host's range.
void DecodeRange(const _PLUGINCFG *cfg, int64_t *first, int64_t *last);
// The report columns after "Clock" of the fixed modes' layout (mode CMD+ADDR, CMD or DATA).
std::vector<std::string> FixedColumns(uint32_t mode, bool wide);
// The report column widths of the settings (then 0).
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace qspi
