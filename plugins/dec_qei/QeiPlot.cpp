// The quadrature encoder's speed and angle plot as drawing items: the grid, the speed curve (the
// whole row in plain mode, the lower half with the index) and the angle curve (the upper half,
// 0 degrees at the middle line), time marks under the curves, and, on a row tall enough, the
// titles and value scales at the right edge.
#include "plugins/dec_qei/QeiSettings.h"
#include "plugins/dec_qei/cJxQEIAnalysis.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "plugins/framework/graphics/CurveRow.h"
#include "plugins/framework/graphics/GraphicsPointList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using namespace Qei;

namespace {

void text(GraphicsList *list, int32_t x, int32_t y, const char *t)
{
    list->AddText(x, y, t, int32_t(std::strlen(t)));
}

int32_t textWidth(const GraphicsList *list, const char *t)
{
    int32_t w = 0;
    list->MeasureText(t, int32_t(std::strlen(t)), &w, nullptr);
    return w;
}

// A value scale at the right edge: `steps` ticks of 8 pixels `spacing` apart from `y0`, each with
// `minors` ticks of 4 pixels `minor` apart below it, and value k's text where it keeps clear of
// the one written before and differs from the step before (the first compared with 0).
void speedScale(GraphicsList *list, const CurveRowGeometry &row, int32_t y0, int steps, int64_t max, int64_t divisor,
                int32_t minor)
{
    const int32_t spacing = row.plotHeight / 10, height = list->iTextHeight;
    int64_t previousValue = 0;
    bool written = false;
    int32_t writtenY = 0;
    for (int k = 0; k < steps; ++k) {
        const int32_t y = y0 + k * spacing;
        list->AddLine(row.right, y, row.right - 8, y);
        for (int j = 1; j <= 4; ++j)
            list->AddLine(row.right, y + j * minor, row.right - 4, y + j * minor);
        const int64_t value = max - k * (max / divisor);
        if (value != previousValue && (k == 0 || !written || y > writtenY + height)) {
            char t[32];
            std::snprintf(t, sizeof t, "%lld", static_cast<long long>(value));
            text(list, row.right - textWidth(list, t) - 8, y - 2, t);
            written = true;
            writtenY = y;
        }
        previousValue = value;
    }
}

} // namespace

void cJxQEIAnalysis::Draw(const _PLUGINCFG *dr, GraphicsList *list, const PluginRect &rect, int64_t first,
                          int64_t last, int64_t records)
{
    if (!dr || !list || Codes().Count() == 0 || Positions().Count() == 0 || !(dr->wDecoderFlags & kDrawCurve))
        return;
    const uint32_t *codes = dr->pHostCodes;
    const int64_t *positions = dr->pHostPositions;
    if (!codes || !positions || records <= 0)
        return;
    const CurveRowGeometry row(rect);
    const int32_t h = row.plotHeight, top = row.Y(0), middle = row.Y(5), bottom = row.Y(10);
    const bool textRoom = row.HasScale();
    const bool index = IndexMode(dr);
    const uint32_t pulses = Pulses(dr);
    const uint64_t rate = dr->u64SampleRate;
    int64_t maxSpeed = 0;
    for (int64_t i = 0; i < records; ++i) {
        const int32_t code = int32_t(codes[i]);
        int64_t rpm = 0;
        if (code > 3 && SpeedOf(code, pulses, rate, &rpm))
            maxSpeed = std::max(maxSpeed, rpm);
    }

    // The grid, and in index mode its middle line again, in the curve pen.
    DrawCurveGrid(list, row);
    if (index) {
        JxG_Object *kept = list->SetPen(CurveRowPen(CurvePen::kTick));
        list->AddLine(row.left, middle, row.right, middle);
        list->SetPen(kept);
    }

    // The curves' points and the time marks.
    JxG_Object *kept = list->SetPen(CurveRowPen(CurvePen::kTick));
    const int32_t width = std::max(row.right - row.left, 1);
    GraphicsPointList angles(width), speeds(width);
    int angleCount = 0, speedCount = 0;
    const SampleScale &scale = SampleScale::Instance();
    const double zero = CurveTimeLabels::TimeZeroSample(dr);
    int32_t previousRight = 0;
    bool firstZero = true;
    const auto speedY = [&](int64_t rpm, int32_t band) { return int32_t(bottom - 2 - rpm * band / maxSpeed); };
    int64_t i = std::lower_bound(positions, positions + records, first) - positions;
    for (; i <= records - 2; ++i) {
        const int64_t at = positions[i];
        if (at > last)
            break;
        const int32_t code = int32_t(codes[i]);
        if (code == kIndexPulse && i == records - 2)
            continue;
        const int32_t x = scale.ToX(at);
        int64_t rpm = 0;
        if (index) {
            if (code == kLeading)
                continue;
            if (code > 0) {
                if (maxSpeed > 0 && SpeedOf(code, pulses, rate, &rpm)) {
                    speeds.Add(x, speedY(rpm, bottom - middle - 4));
                    ++speedCount;
                }
            } else {
                double degrees = 0;
                if (code == kIndexPulse || AngleOf(uint32_t(code) & kMaxPeriod, pulses, &degrees)) {
                    const int64_t angle = int64_t(degrees);
                    angles.Add(x, int32_t(middle - 2 - angle * (middle - top - 4) / 360));
                    ++angleCount;
                }
                if (code == kIndexPulse && firstZero) {
                    firstZero = false;
                    if (maxSpeed > 0) {
                        speeds.Add(x, bottom - 2);
                        ++speedCount;
                    }
                }
            }
        } else if (maxSpeed > 0) {
            if (code == kLeading || SpeedOf(code, pulses, rate, &rpm)) {
                speeds.Add(x, speedY(code == kLeading ? 0 : rpm, bottom - top - 4));
                ++speedCount;
            }
        }
        // A mark needs the row's margin below the plot, as the scale needs its height.
        if (textRoom && rate > 0) {
            char t[64];
            std::snprintf(t, sizeof t, " %.4fms", (double(at) - zero) * 1000.0 / double(rate));
            const int32_t w = textWidth(list, t), left = x - w / 2;
            if (left > previousRight) {
                // The host's replay draws a text with its own pen: the tick's pen again.
                list->SetPen(CurveRowPen(CurvePen::kTick));
                list->AddLine(x, rect.bottom - 13, x, rect.bottom - 20);
                text(list, left, rect.bottom - 13, t);
                previousRight = left + w;
            }
        }
    }
    if (angleCount > 1 && angles.Count() > 1) {
        list->SetPen(CurveLinePen(0, CColorPicker::GetColor(AngleColour(dr))));
        AddCurvePolyline(list, angles.Points(), angles.Count());
    }
    if (speedCount > 1 && speeds.Count() > 1) {
        list->SetPen(CurveLinePen(1, CColorPicker::GetColor(SpeedColour(dr))));
        AddCurvePolyline(list, speeds.Points(), speeds.Count());
    }
    list->SetPen(kept);

    if (!textRoom)
        return;
    kept = list->SetPen(CurveRowPen(CurvePen::kScale));
    const int32_t textHeight = list->iTextHeight;
    if (index) {
        text(list, row.left + 2, top + 2, "Angle(Degree)");
        if (top + 2 < middle + 2 - textHeight)
            text(list, row.left + 2, middle + 2, "Speed(RPM)");
        static const int kAngles[5] = {360, 288, 216, 144, 72};
        int32_t writtenY = 0;
        for (int k = 0; k < 5; ++k) {
            const int32_t y = top + k * (h / 10);
            list->AddLine(row.right, y, row.right - 8, y);
            for (int j = 1; j <= 3; ++j)
                list->AddLine(row.right, y + j * (h / 40), row.right - 4, y + j * (h / 40));
            if (k == 0 || y > writtenY + textHeight) {
                char t[8];
                std::snprintf(t, sizeof t, "%d", kAngles[k]);
                text(list, row.right - textWidth(list, t) - 8, y - 2, t);
                writtenY = y;
            }
        }
        speedScale(list, row, middle, 5, maxSpeed, 5, h / 40);
    } else {
        text(list, row.left + 2, top + 2, "Speed(RPM)");
        speedScale(list, row, top, 10, maxSpeed, 10, h / 50);
    }
    list->SetPen(kept);
}
