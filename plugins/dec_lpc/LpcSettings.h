#pragma once
// Where the LPC decoder keeps its settings in the host's _PLUGINCFG.
//   160 inputs in use: always 6
//   404 flags: 0x01 stored, 0x10 Data Edge Falling (the dialog's OK clears 0x02..0x10 first)
//   408..428 channels of LCLK, LFRAME#, LAD[0]..LAD[3]
//   1688 (byte) bits 0-3 From, bits 4-7 To: indexes of the host's sample positions at 96
//   1690 (u16) report mask: bit k set = records of kind k get no texts in the report
//   1692, 1696 the colour word (64 bits): nibble i = palette index of colour slot i

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Lpc {

constexpr int kInputs = 6;
constexpr uint16_t kStored = 0x01;
constexpr uint16_t kFalling = 0x10;
// The flag bits the dialog's OK rewrites.
constexpr uint16_t kDialogFlags = 0x1E;

enum Input { kLclk, kLframe, kLad0, kLad1, kLad2, kLad3 };

// Colour slots of the colour word; kinds share them as KindSlot says.
enum Slot { kSlotStart, kSlotCycleType, kSlotSize, kSlotTar, kSlotAddr, kSlotChannel, kSlotData, kSlotSync,
            kSlotStop, kSlotIdsel, kSlotIdle, kSlotCount };

uint64_t ColourWord(const _PLUGINCFG *cfg);
void SetColourWord(_PLUGINCFG *cfg, uint64_t word);
// Palette index 0..15 of a colour slot.
int SlotColour(const _PLUGINCFG *cfg, int slot);

inline uint32_t FromIndex(const _PLUGINCFG *cfg) { return cfg->dwSettings[0] & 0xF; }
inline uint32_t ToIndex(const _PLUGINCFG *cfg) { return (cfg->dwSettings[0] >> 4) & 0xF; }
inline uint16_t ReportMask(const _PLUGINCFG *cfg) { return uint16_t(cfg->dwSettings[0] >> 16); }
inline bool RisingEdge(const _PLUGINCFG *cfg) { return (cfg->wDecoderFlags & kFalling) == 0; }

// From and To into the byte at 1688 and the report mask into 1690; byte 1689 is kept.
void SetRangeAndMask(_PLUGINCFG *cfg, uint32_t from, uint32_t to, uint16_t mask);

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);

} // namespace Lpc
