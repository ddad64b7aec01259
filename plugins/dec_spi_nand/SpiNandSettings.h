#pragma once
// Where the SPI NAND decoder keeps its settings in _PLUGINCFG, and its defaults.
//   408.. : channels of CS#, SCK, SI/SO0, SO/SO1, WP/SO2, Hold#/SO3
//   404   : bit 0 written by the dialog, bit 1 latch device data on the rising SCK edge
//   word 0: bits 0-3 vendor, 4-10 part, 15 start-up reading mode (1 buffer read), 16 refer to
//           HOLD#, 17 show the physical address, 18 show every repeated Get/Set Feature byte
//   word 1: bits 0-3 range start, 4-7 range end, 16-23 tCSH ns, 24-31 tCLQV ns
//   word 2: colours opcode, address, Data In, Data Out, dummy (nibbles 0-4)

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace SpiNand {

constexpr uint16_t kWritten = 0x1, kLatchRising = 0x2;
constexpr uint32_t kDefaultColours = 0x53210;

inline uint32_t Vendor(const _PLUGINCFG *cfg) { return cfg->dwSettings[0] & 0xF; }
inline uint32_t PartIndex(const _PLUGINCFG *cfg) { return cfg->dwSettings[0] >> 4 & 0x7F; }
inline uint32_t StartupMode(const _PLUGINCFG *cfg) { return cfg->dwSettings[0] >> 15 & 1; }
inline bool ReferHold(const _PLUGINCFG *cfg) { return cfg->dwSettings[0] >> 16 & 1; }
inline bool ShowPhysical(const _PLUGINCFG *cfg) { return cfg->dwSettings[0] >> 17 & 1; }
inline bool ShowAllRepeats(const _PLUGINCFG *cfg) { return cfg->dwSettings[0] >> 18 & 1; }
inline uint32_t Tcsh(const _PLUGINCFG *cfg) { return cfg->dwSettings[1] >> 16 & 0xFF; }
inline uint32_t Tclqv(const _PLUGINCFG *cfg) { return cfg->dwSettings[1] >> 24 & 0xFF; }

enum Colour { kColOpcode, kColAddress, kColDataIn, kColDataOut, kColDummy };
inline int ColourIndex(const _PLUGINCFG *cfg, Colour c) { return int(cfg->dwSettings[2] >> (4 * c) & 0xF); }

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace SpiNand
