#pragma once
// The pieces of the audio decoders' waveform lanes: a value's height inside a lane box, the value
// grid across the boxes, the "Max: n"/"Min: n" texts, and pens that stay valid while the host's
// list holds them as current. Each decoder gives its own constants (grid levels, colours, box
// geometry) and the order of the items it draws.

#include "common/plugin/PluginGraphics.h"

#include <cstdint>
#include <vector>

// Grid levels from `first` down by `step`.
struct LaneGrid {
    int levels;
    int64_t first;
    int64_t step;
    int64_t Level(int k) const { return first - int64_t(k) * step; }
};

// The vertical offset inside a box `boxHeight` high of a value `bits` wide (20, 24 and 32 as they
// are, any other width as 16 bits): the largest positive value at 0, the most negative at
// boxHeight - 2.
int32_t LaneSampleToY(uint32_t value, int bits, int32_t boxHeight);

// A solid pen of width 1 in `colour` that outlives the drawing call (the list keeps the address
// of its current pen); `slot` tells a decoder's pens apart.
JxG_CPen *LanePen(int slot, uint32_t colour);

// One line of every grid level across each box (box tops), with the pen; the pen that was
// current before is selected again.
void DrawLaneGrid(GraphicsList *list, const LaneGrid &grid, int bits, int32_t boxHeight, int32_t left, int32_t right,
                  const std::vector<int32_t> &boxTops, JxG_CPen *pen);

// "<name>: <value>" at (x, y).
void AddLaneText(GraphicsList *list, int32_t x, int32_t y, const char *name, int64_t value);
