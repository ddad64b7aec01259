/*
 * Turns coded records into one polyline for the visible stretch of samples. AddWaveform finds the
 * record whose level holds at the start of the stretch, walks on to the first record past its end,
 * and has twoLevelY or threeLevelY turn each code into a height. WaveformDrawItQ is the host's way
 * in: it passes CurveRowDrawItQ a callback that runs AddWaveform on the block it is given.
 */
#include "plugins/framework/engines/linecode/LineWaveform.h"

#include "plugins/framework/graphics/CurveRow.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <algorithm>

namespace LineCode {

namespace {

int32_t twoLevelY(const PluginRect &r, uint32_t code)
{
    return code == 1 ? r.top : r.bottom;
}

int32_t threeLevelY(const PluginRect &r, uint32_t code)
{
    return code == 1 ? r.top : code == 2 ? r.bottom : (r.top + r.bottom) / 2;
}

} // namespace

void AddWaveform(GraphicsList *list, const PluginRect &rect, const uint32_t *codes, const int64_t *positions,
                 int64_t count, int64_t first, int64_t last, const WaveStyle &style)
{
    if (!list || !codes || !positions || count <= 0)
        return;
    const int64_t *found = std::lower_bound(positions, positions + count, first);
    // The records are in position order; a list that is not still has its first one at or past
    // `first` found by a plain search.
    int64_t k = found - positions;
    // In a sorted list the record before k lies before `first`, so one that does not shows the
    // list is out of order. k == count is checked again as well, since a binary search over an
    // unordered list can miss a record.
    if (k == count || (k > 0 && positions[k - 1] >= first)) {
        k = 0;
        while (k < count && positions[k] < first)
            ++k;
        if (k == count)
            return;
    }
    // The previous record's level still holds at `first`, so the walk starts there: with records
    // at 0, 100 and 200 and first = 150, k goes from 2 back to 1.
    if (positions[k] > first && k != 0)
        --k;
    const SampleScale &scale = SampleScale::Instance();
    const int32_t width = rect.right - rect.left;
    TracePoints points;
    points.Init(std::max(width, 0));
    if (!style.threeLevel) {
        // With no earlier record the line enters at the first record's own level, so that record
        // draws no step.
        const uint32_t startCode = (first == 0 || k == 0) ? codes[0] : codes[k - 1];
        int32_t y = twoLevelY(rect, startCode);
        // Records left of the area set the level the line enters it at; the left-edge point is
        // placed at that level before the first record drawn.
        bool edgePending = style.leftEdge;
        for (; k < count; ++k) {
            int32_t x = scale.ToX(positions[k]);
            if (x < 0)
                x = 0;
            const int32_t to = twoLevelY(rect, codes[k]);
            if (x >= rect.left) {
                if (edgePending) {
                    points.AddColumn(rect.left, y);
                    edgePending = false;
                }
                if (to != y)
                    points.AddColumn(x, y); // the step at x
                points.AddColumn(x, to);
            }
            y = to;
            // Tested after the points are added, so the first record past `last` is still drawn
            // and the line does not stop short of the range's end.
            if (positions[k] > last)
                break;
        }
        if (edgePending)
            points.AddColumn(rect.left, y);
    } else {
        // This form takes no notice of style.leftEdge and does not clamp x at 0.
        int32_t y = threeLevelY(rect, k > 0 ? codes[k - 1] : codes[0]);
        for (; k < count; ++k) {
            const int32_t x = scale.ToX(positions[k]);
            const int32_t to = threeLevelY(rect, codes[k]);
            if (to != y)
                points.AddColumn(x, y);
            y = to;
            points.AddColumn(x, y);
            if (positions[k] > last)
                break;
        }
    }
    AddCurvePolyline(list, points.Points(), points.Count());
}

int32_t WaveformDrawItQ(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first, uint64_t last,
                        int32_t records, WaveStyle (*styleOf)(const _PLUGINCFG *copy))
{
    return CurveRowDrawItQ(cfg, list, rect, first, last, records,
                           [styleOf](const _PLUGINCFG *copy, GraphicsList *l, const PluginRect &r, int64_t f,
                                     int64_t e, int32_t n) {
                               AddWaveform(l, r, copy->pHostCodes, copy->pHostPositions, n, f, e, styleOf(copy));
                           });
}

} // namespace LineCode
