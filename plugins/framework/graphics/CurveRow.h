#pragma once
// What the plug-ins that draw value curves in their own row share: the row geometry (the plot
// height, eleven grid lines, the band values are plotted in, the scale at the right edge of a
// row tall enough), the pens of a curve row, the grid, the scale ticks and labels, time labels
// counted from the capture's time zero, the thinning of long polylines, and the DrawItQ body
// that works on a private copy of the block and frees its items on the null-block call.
// A plug-in whose numbers differ passes them in CurveRowShape.

#include "common/plugin/PluginContract.h"
#include "common/plugin/PluginExports.h"
#include "common/plugin/PluginGraphics.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <cstdint>
#include <string>
#include <vector>

struct CurveRowShape {
    int32_t bottomMargin = 20; // pixels below the plot: the time labels
    int32_t lines = 10;        // grid intervals (lines + 1 grid lines)
    int32_t scaleAbove = 21;   // the scale is drawn only on a row taller than this
    int32_t bandInset = 2;     // values are plotted this far inside the outer grid lines
    int32_t labelLift = 2;     // a scale label (but the bottom one) starts this far above its line
};

struct CurveRowGeometry {
    CurveRowGeometry(const PluginRect &rect, const CurveRowShape &shape = CurveRowShape());

    int32_t Y(int32_t i) const { return top + i * (plotHeight / shape.lines); }
    bool HasScale() const { return bottom - top > shape.scaleAbove; }
    // The band height values are plotted over (u) and the y of value v between min and max.
    int32_t Band() const { return y10 - top - 2 * shape.bandInset; }
    int32_t ValueY(double v, double min, double max) const;

    CurveRowShape shape;
    int32_t left, top, right, bottom;
    int32_t plotHeight; // bottom - top - bottomMargin
    int32_t y0, y10;    // the first and the last grid line (y10 is the zero line of the band)
};

enum class CurvePen { kGrid, kTick, kScale, kPeriod, kCarrier, kZeroLine };
// The pens of a curve row (grid 0x006000, ticks and time labels 0xA8FF30, scale 0xFFFFFF,
// dotted period marks 0x7F7F7F, the dotted carrier 0x00FFFF, the red zero line 0x0000FF); the
// list copies a pen into its item, the one passed stays the plug-in's.
JxG_CPen *CurveRowPen(CurvePen which);
// A curve's pen: solid, 3 wide, the colour given (COLORREF), in slot 0..7 of the row.
JxG_CPen *CurveLinePen(int slot, uint32_t colour);

// The grid lines from left to right; the pen selected before is selected again.
void DrawCurveGrid(GraphicsList *list, const CurveRowGeometry &row);

// The scale at the right edge: texts[i] labels grid line i (0..9; empty: no label), texts[10]
// the bottom line. Ticks at every line, four minor ticks between; a label is placed when it
// keeps clear of the one above. labelGap: the pixels between a label and the edge;
// bottomX < 0 puts the bottom label like the others.
void DrawCurveScale(GraphicsList *list, const CurveRowGeometry &row, const std::vector<std::string> &texts,
                    int32_t labelGap = 8, int32_t bottomX = -1);

// Time labels under the curve, from the block's time zero: the trigger stamp (offset 208, in
// picoseconds) as a sample position. The unit (us, ms, s, chosen by the curve's frequency) is
// kept across rows: once a finer unit was used, the plug-in keeps it.
class CurveTimeLabels
{
public:
    CurveTimeLabels(const _PLUGINCFG *cfg, const CurveRowGeometry &row);
    static double TimeZeroSample(const _PLUGINCFG *cfg);
    // The text for sample s of a curve at frequency f Hz (empty below 1 Hz); updates the unit.
    std::string Text(double s, double f);
    // Places the label of s at x when it keeps clear of the previous one (tick and text).
    void Place(GraphicsList *list, double s, double f, int32_t x);
    // Forgets the kept unit (a test's fresh start).
    static void ResetUnit();

private:
    double m_rate, m_zero;
    int32_t m_bottom;
    int32_t m_previousRight = INT32_MIN;
};

// Keeps the first point and, of each later run of points with equal x, the first; returns the
// count kept. Curve rows thin polylines of more than kThinAbove points this way.
constexpr int32_t kThinAbove = 500;
int32_t ReducePoints(int32_t count, JxGPoint *points);
// Adds the points as polylines of at most 8192 points a call (a longer curve continues from the
// last point of the one before).
void AddCurvePolyline(GraphicsList *list, const JxGPoint *points, int32_t count);

// The records of a block that DrawItQ may draw: none when the host gave no record arrays (the
// private copy always owns arrays, whose zeros are no values).
inline int32_t HostRecords(const _PLUGINCFG *cfg, int32_t records)
{
    return cfg && cfg->pHostCodes && cfg->pHostPositions ? records : 0;
}

// The DrawItQ body: a null block frees the items this plug-in put into the host's list;
// otherwise the exact scale of the view and `draw` on a private copy of the block that owns the
// host's records (its offsets 1936 and 1944 point to them). Returns 1.
template <typename Draw>
int32_t CurveRowDrawItQ(_PLUGINCFG *cfg, GraphicsList *list, const PluginRect *rect, uint64_t first, uint64_t last,
                        int32_t records, Draw &&draw)
{
    if (!cfg) {
        if (list)
            list->Clear();
        return 1;
    }
    if (!list || !rect)
        return 1;
    _PLUGINCFG *copy = CopyForDrawing(cfg, records);
    SampleScale::Instance().SetExact(int64_t(first), int64_t(last), rect->left, rect->right - rect->left);
    draw(copy, list, *rect, int64_t(first), int64_t(last), records);
    FreeDrawingCopy(copy);
    return 1;
}
