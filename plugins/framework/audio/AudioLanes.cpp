/*
 * Turns sample values into heights in a lane box and draws the grid lines and value texts there.
 * DrawLaneGrid places its levels through LaneSampleToY, so samples mapped by the same function
 * line up with the grid.
 */
#include "plugins/framework/audio/AudioLanes.h"

#include <cstdio>
#include <map>
#include <memory>

int32_t LaneSampleToY(uint32_t value, int bits, int32_t boxHeight)
{
    const double h = double(boxHeight - 2);
    if (bits == 32) {
        // Unsigned wrap-around does the signed mapping: 0x7FFFFFFF gives 0, 0 gives 2147483647
        // (mid-height) and 0x80000000 gives 4294967295, the full height.
        const uint32_t d = uint32_t(2147483647u - value);
        return int32_t(h / 4294967295.0 * double(d));
    }
    const int top = bits == 24 ? 23 : bits == 20 ? 19 : 15;
    const int64_t full = (int64_t(1) << (top + 1)) - 1;
    int64_t v = int64_t(value & uint32_t(full));
    // Sign extension: at 16 bits 0x8000 is 32768, less 65536 gives -32768, which the next line
    // maps to h.
    if (v & (int64_t(1) << top))
        v -= full + 1;
    return int32_t(double(full - (full + 1) / 2 - v) * (h / double(full)));
}

JxG_CPen *LanePen(int slot, uint32_t colour)
{
    // Drawing runs on the host's user-interface thread only.
    static std::map<int, std::unique_ptr<JxG_CPen>> pens;
    // The map owns each pen through a pointer, so its address holds when further slots are added.
    std::unique_ptr<JxG_CPen> &pen = pens[slot];
    if (!pen)
        pen = std::make_unique<JxG_CPen>(0, 1, colour);
    pen->crColor = colour;
    return pen.get();
}

void DrawLaneGrid(GraphicsList *list, const LaneGrid &grid, int bits, int32_t boxHeight, int32_t left, int32_t right,
                  const std::vector<int32_t> &boxTops, JxG_CPen *pen)
{
    JxG_Object *kept = list->SetPen(pen);
    for (int k = 0; k < grid.levels; ++k) {
        const int32_t y = LaneSampleToY(uint32_t(grid.Level(k)), bits, boxHeight);
        for (int32_t top : boxTops)
            list->AddLine(left, top + y, right, top + y);
    }
    list->SetPen(kept);
}

void AddLaneText(GraphicsList *list, int32_t x, int32_t y, const char *name, int64_t value)
{
    char t[64];
    const int n = std::snprintf(t, sizeof t, "%s: %lld", name, static_cast<long long>(value));
    list->AddText(x, y, t, n);
}
