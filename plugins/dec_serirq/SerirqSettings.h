#pragma once
// Where the serialized IRQ decoder keeps its settings in the host's _PLUGINCFG.
//   160 inputs in use: 2
//   404 flags: 0x01 stored
//   408 CLOCK channel, 412 IRQSER channel
//   1688 bits 0-3 From, 4-7 To, bit 8 report format Advance, bit 9 Show Repeat Frame,
//        bit 10 High Active
//   1692 palette indexes: bits 0-3 Start Frame, 4-7 Stop Frame, 8-11 Assert Frame,
//        12-15 Dessert Frame

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Serirq {

constexpr int kInputs = 2;
constexpr uint16_t kStored = 0x01;

enum Option : uint32_t { kAdvance = 1u << 8, kShowRepeat = 1u << 9, kHighActive = 1u << 10 };
enum Colour { kStartColour, kStopColour, kAssertColour, kDessertColour, kColourCount };

inline uint32_t Options(const _PLUGINCFG *cfg) { return cfg->dwSettings[0]; }
inline int ColourIndex(const _PLUGINCFG *cfg, int slot) { return int((cfg->dwSettings[1] >> (4 * slot)) & 0xF); }

void WriteDefaults(_PLUGINCFG *cfg);
std::vector<std::string> ColumnTitles(const _PLUGINCFG *cfg);
std::vector<int32_t> ColumnWidths(const _PLUGINCFG *cfg);

// Frame names by frame number 1..32 ("IRQ0" .. "Unassign31"); "" outside.
const char *FrameName(int frame);
// The Normal report's column title of frame index 0..32.
std::string FrameColumnTitle(int index);

} // namespace Serirq
