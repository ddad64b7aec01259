/*
 * Lays out a row of value curves and fills a drawing list with its grid, scale, time labels and
 * polylines. CurveRowGeometry turns the row's rectangle into the pixel positions the drawing code
 * reads. The grid, scale and label code selects a shared static pen, adds its items and then hands
 * the former pen back to the list. The time unit is common to all CurveTimeLabels objects, so the
 * order in which curves are labelled affects the text.
 */
#include "plugins/framework/graphics/CurveRow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

CurveRowGeometry::CurveRowGeometry(const PluginRect &rect, const CurveRowShape &s)
    : shape(s), left(rect.left), top(rect.top), right(rect.right), bottom(rect.bottom)
{
    // Y() divides by lines and reads plotHeight, so both have to be settled before y0 and y10. The
    // division drops the remainder: a plot 113 high with 10 lines has steps of 11, so y10 is top +
    // 110.
    if (shape.lines < 1)
        shape.lines = 1;
    plotHeight = bottom - top - shape.bottomMargin;
    y0 = Y(0);
    y10 = Y(shape.lines);
}

// With top 0, y10 110 and an inset of 2, u is 106: max gives 2 and min gives 108, which is also
// the result when max equals min. Values outside the range are not clamped.
int32_t CurveRowGeometry::ValueY(double v, double min, double max) const
{
    const double u = double(Band());
    if (max == min)
        return top + shape.bandInset + int32_t(u);
    return int32_t(double(top + shape.bandInset) + u - (v - min) * u / (max - min));
}

JxG_CPen *CurveRowPen(CurvePen which)
{
    // Drawing runs on the host's user-interface thread only.
    static JxG_CPen pens[6] = {JxG_CPen(0, 1, 0x006000), JxG_CPen(0, 1, 0xA8FF30), JxG_CPen(0, 1, 0xFFFFFF),
                               JxG_CPen(2, 1, 0x7F7F7F), JxG_CPen(2, 1, 0x00FFFF), JxG_CPen(0, 1, 0x0000FF)};
    return &pens[int(which)];
}

JxG_CPen *CurveLinePen(int slot, uint32_t colour)
{
    static JxG_CPen pens[8] = {JxG_CPen(0, 3, 0), JxG_CPen(0, 3, 0), JxG_CPen(0, 3, 0), JxG_CPen(0, 3, 0),
                               JxG_CPen(0, 3, 0), JxG_CPen(0, 3, 0), JxG_CPen(0, 3, 0), JxG_CPen(0, 3, 0)};
    JxG_CPen &pen = pens[std::clamp(slot, 0, 7)];
    pen.crColor = colour;
    return &pen;
}

void DrawCurveGrid(GraphicsList *list, const CurveRowGeometry &row)
{
    JxG_Object *kept = list->SetPen(CurveRowPen(CurvePen::kGrid));
    for (int32_t i = 0; i <= row.shape.lines; ++i)
        list->AddLine(row.left, row.Y(i), row.right, row.Y(i));
    list->SetPen(kept);
}

void DrawCurveScale(GraphicsList *list, const CurveRowGeometry &row, const std::vector<std::string> &texts,
                    int32_t labelGap, int32_t bottomX)
{
    JxG_Object *kept = list->SetPen(CurveRowPen(CurvePen::kScale));
    const int32_t lines = row.shape.lines;
    const int32_t step = row.plotHeight / lines, minor = row.plotHeight / (5 * lines);
    int32_t previousY = INT32_MIN;
    bool placed = false;
    for (int32_t i = 0; i < lines; ++i) {
        const int32_t y = row.top + i * step;
        list->AddLine(row.right, y, row.right - 8, y);
        for (int32_t k = 1; k <= 4; ++k)
            list->AddLine(row.right, y + k * minor, row.right - 4, y + k * minor);
        const std::string &t = size_t(i) < texts.size() ? texts[size_t(i)] : std::string();
        if (t.empty())
            continue;
        int32_t w = 0, h = 0;
        list->MeasureText(t.c_str(), int32_t(t.size()), &w, &h);
        // With steps of 11 and text 18 high, the label at 0 is placed, the one at 11 is skipped
        // and the one at 22 is placed, since 0 < 22 - 18.
        if (!placed || previousY < y - h) {
            list->AddText(row.right - w - labelGap, y - row.shape.labelLift, t.c_str(), int32_t(t.size()));
            previousY = y;
            placed = true;
        }
    }
    const int32_t y = row.y10;
    list->AddLine(row.right, y, row.right - 8, y);
    if (texts.size() > size_t(lines) && !texts[size_t(lines)].empty()) {
        const std::string &t = texts[size_t(lines)];
        int32_t w = 0, h = 0;
        list->MeasureText(t.c_str(), int32_t(t.size()), &w, &h);
        if (!placed || previousY < y - h)
            list->AddText(bottomX >= 0 ? bottomX : row.right - w - 8, y - 5, t.c_str(), int32_t(t.size()));
    }
    list->SetPen(kept);
}

namespace {

// The plug-in's unit of time labels: 0 us, 1 ms, 2 s, 3 none used yet.
int curveRowTimeUnit = 3;

} // namespace

CurveTimeLabels::CurveTimeLabels(const _PLUGINCFG *cfg, const CurveRowGeometry &row)
    : m_rate(double(cfg->u64SampleRate)), m_zero(TimeZeroSample(cfg)), m_bottom(row.bottom)
{
}

// A stamp of 5000000 ps at 100 MHz, which is 10000 ps a sample, gives sample 500.
double CurveTimeLabels::TimeZeroSample(const _PLUGINCFG *cfg)
{
    // The hosts keep time zero as the trigger's stamp in picoseconds.
    if (cfg->u64SampleRate == 0)
        return 0;
    return double(cfg->i64TriggerTs) / (1e12 / double(cfg->u64SampleRate));
}

void CurveTimeLabels::ResetUnit() { curveRowTimeUnit = 3; }

std::string CurveTimeLabels::Text(double s, double f)
{
    int row;
    if (f >= 1000000.0)
        row = 0;
    else if (f >= 1000.0)
        row = 1;
    else if (f >= 1.0)
        row = 2;
    else
        return std::string();
    // Finer units have smaller numbers: after a 2 kHz curve sets 1, a 50 Hz curve is labelled in
    // ms as well. The starting value 3 cannot reach the arrays below, because row is at most 2.
    curveRowTimeUnit = std::min(curveRowTimeUnit, row);
    static const char *const formats[3] = {" %.4fus ", " %.4fms ", " %.4fs "};
    static const double factors[3] = {1000000.0, 1000.0, 1.0};
    if (m_rate <= 0)
        return std::string();
    char text[64];
    std::snprintf(text, sizeof text, formats[curveRowTimeUnit], (s - m_zero) * factors[curveRowTimeUnit] / m_rate);
    return text;
}

void CurveTimeLabels::Place(GraphicsList *list, double s, double f, int32_t x)
{
    const std::string t = Text(s, f);
    if (t.empty())
        return;
    int32_t w = 0, h = 0;
    list->MeasureText(t.c_str(), int32_t(t.size()), &w, &h);
    // Labels have to come from left to right. A text 70 wide at x 100 covers 65 to 135, so the
    // next one of that width needs an x above 170.
    if (!(m_previousRight < x - w / 2))
        return;
    JxG_Object *kept = list->SetPen(CurveRowPen(CurvePen::kTick));
    list->AddLine(x, m_bottom - 13, x, m_bottom - 20);
    list->AddText(x - w / 2, m_bottom - 13, t.c_str(), int32_t(t.size()));
    list->SetPen(kept);
    m_previousRight = x - w / 2 + w;
}

int32_t ReducePoints(int32_t count, JxGPoint *points)
{
    if (count <= 0)
        return 0;
    int32_t kept = 1;
    // Compacting in place works because kept never exceeds i, so points[i - 1] still holds its
    // input value. The x values 5, 5, 6, 6, 5 leave 5, 6, 5.
    for (int32_t i = 1; i < count; ++i)
        if (points[i].x != points[i - 1].x)
            points[kept++] = points[i];
    return kept;
}

void AddCurvePolyline(GraphicsList *list, const JxGPoint *points, int32_t count)
{
    constexpr int32_t kChunk = 8192;
    for (int32_t at = 0; at < count;) {
        const int32_t n = std::min(kChunk, count - at);
        list->AddPolyline(points + at, n);
        // Without this stop, at would settle on the last point and the loop would not end. 10000
        // points go out as 0..8191 and 8191..9999.
        if (at + n >= count)
            break;
        at += n - 1; // the next piece starts where this one ends
    }
}
