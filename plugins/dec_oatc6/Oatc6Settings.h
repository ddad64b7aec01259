#pragma once
// Where the TC6 decoder keeps its settings in the host's _PLUGINCFG, and its defaults.
//   408 / 412 / 416 / 420: CLK / CS / SDI / SDO channels
//   word 0: bits 0-3 range start, 4-7 range end (0 buffer, 1 trigger, 2..6 cursors A..E),
//           8-9 display side (0 SDI, 1 SDO, else none), 10 timestamps, 11 protected mode,
//           12 32-bit timestamps, 13 32-byte chunks, 14 transmit FCS validation, 15 FCS in byte
//           order, 16 control field detail in the report
//   word 1: bits 0-10 data filter byte count, 11-12 report bytes per line (8, 16, 32; 3 is 8),
//           13 data filter on, 14 assemble Ethernet frames
//   word 2: bit 31 export the frames as PCAP
//   404: bit 0 settings stored by the dialog

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Oatc6 {

enum Input { kClk = 0, kCs = 1, kSdi = 2, kSdo = 3 };

constexpr uint32_t kDefaultWord0 = 0x10000;
constexpr uint32_t kDefaultWord1 = 0x4014;
constexpr uint32_t kDefaultWord2 = 0;
constexpr uint16_t kStored = 0x1;

inline uint32_t Word(const _PLUGINCFG *cfg, int i) { return cfg->dwSettings[i]; }
inline int DisplaySide(const _PLUGINCFG *cfg) { return int((Word(cfg, 0) >> 8) & 3); }
inline bool Timestamps(const _PLUGINCFG *cfg) { return Word(cfg, 0) & (1u << 10); }
inline bool ProtectedMode(const _PLUGINCFG *cfg) { return Word(cfg, 0) & (1u << 11); }
inline bool Timestamp32(const _PLUGINCFG *cfg) { return Word(cfg, 0) & (1u << 12); }
inline bool SmallChunks(const _PLUGINCFG *cfg) { return Word(cfg, 0) & (1u << 13); }
inline bool TxFcsValidation(const _PLUGINCFG *cfg) { return Word(cfg, 0) & (1u << 14); }
inline bool FcsByteOrder(const _PLUGINCFG *cfg) { return Word(cfg, 0) & (1u << 15); }
inline bool ControlDetail(const _PLUGINCFG *cfg) { return Word(cfg, 0) & (1u << 16); }
inline uint32_t FilterBytes(const _PLUGINCFG *cfg) { return Word(cfg, 1) & 0x7FF; }
inline int ReportBytesPerLine(const _PLUGINCFG *cfg)
{
    const uint32_t choice = (Word(cfg, 1) >> 11) & 3;
    return choice == 1 ? 16 : choice == 2 ? 32 : 8;
}
inline bool DataFilter(const _PLUGINCFG *cfg) { return Word(cfg, 1) & (1u << 13); }
inline bool AssembleFrames(const _PLUGINCFG *cfg) { return Word(cfg, 1) & (1u << 14); }
inline bool ExportPcap(const _PLUGINCFG *cfg) { return Word(cfg, 2) & (1u << 31); }

// The defaults DefaultSettings writes and the dialog loads into a block never stored.
void WriteDefaults(_PLUGINCFG *cfg);

std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

} // namespace Oatc6
