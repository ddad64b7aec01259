#pragma once
// Where the M-PESTI plug-in keeps its settings in _PLUGINCFG, and its defaults.
//
// 160 channels in use (1); 404 bit 0 settings valid (the UART options stay 0); 408 the line's
// channel; decoder word 0 (1688) the colour nibbles of Initiator, Target, Header, End Point,
// Dst. Wire and Padding (from bit 0), bit 24 "Detail Report"; word 1 (1692) bits 8-11 From,
// 12-15 To, 16-19 the virtual-wire input byte count ("Initiator to Target"), 20-23 the output
// byte count ("Target to Initiator"); word 2 (1696) written 0.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace MPesti {

constexpr uint16_t kSettingsValid = 0x1;
constexpr uint32_t kDefaultColours = 0x01312564; // rows 4, 6, 5, 2, 1, 3 and "Detail Report"
constexpr uint32_t kDefaultRangeWord = 0x00110000; // head to tail, one byte each way
constexpr uint32_t kDetailReport = 1u << 24;

enum Colour { kInitiatorRow, kTargetRow, kHeaderRow, kEndPointRow, kDstWireRow, kPaddingRow };
inline int ColourRow(const _PLUGINCFG *cfg, Colour c) { return int((cfg->dwSettings[0] >> (4 * c)) & 0xF); }
inline bool DetailReport(const _PLUGINCFG *cfg) { return (cfg->dwSettings[0] & kDetailReport) != 0; }
inline int InputBytes(const _PLUGINCFG *cfg) { return int((cfg->dwSettings[1] >> 16) & 0xF); }
inline int OutputBytes(const _PLUGINCFG *cfg) { return int((cfg->dwSettings[1] >> 20) & 0xF); }

// Fixed palette indexes of the labels and report lines.
constexpr int kDataIndex = 4, kPassIndex = 11, kUnknownIndex = 14, kLineIndex = 7;

void WriteDefaults(_PLUGINCFG *cfg);

} // namespace MPesti
