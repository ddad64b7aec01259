// The quadrature encoder plot through DrawItQ into a host list, read back item by item: the
// grid and its middle line, the speed and angle curves in their colours (at most four points a
// pixel column), the titles, the scales and the time marks, which keep clear of each other; no
// plot without the option or before a decode, no texts on a 21-pixel row, no curve from a single
// speed point; the list replayed with the host's GraphicsReplay into an image that DrawIt paints
// the same, kept as a PNG.
#include "plugins/dec_qei/tests/QeiHostFixture.h"
#include "testing/decodehost/DrawnItems.h"

#include "core/decode/GraphicsReplay.h"
#include "plugins/framework/dialog/ColorPicker.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

using namespace QeiGen;


class QeiPlotTest : public QeiHostTest
{
protected:
    static constexpr int32_t kWidth = 1024;
    static constexpr int64_t kSpan = int64_t(kWidth) * 256; // 256 samples a pixel: DrawIt's scale is exact

    void TearDown() override
    {
        host.Bind().DrawItQ(nullptr, replay.List(), nullptr, 0, 0, 0);
        QeiHostTest::TearDown();
    }
    // An encoder speeding up over the view, its index every rotation of 32 counts.
    Capture speedingUp()
    {
        Encoder e(8, Lines(), false, 5);
        e.Turn(250, [](int64_t k) { return 1200 - 2 * k; });
        return e.ToCapture(kSpan - e.Now() + 10);
    }
    void decode(uint16_t options, const Capture &capture)
    {
        SetOptions(options);
        host.Cfg().dwSettings[2] = 8;
        Run(capture, kRate);
        codes = host.Codes();
        positions = host.Positions();
        host.Cfg().pHostCodes = codes.data();
        host.Cfg().pHostPositions = positions.data();
    }
    DrawnItems draw(int32_t height, int64_t first = 0, int64_t last = kSpan)
    {
        host.Bind().DrawItQ(nullptr, replay.List(), nullptr, 0, 0, 0);
        const PluginRect rect{0, 0, kWidth, height};
        EXPECT_EQ(host.Bind().DrawItQ(&host.Cfg(), replay.List(), &rect, uint64_t(first), uint64_t(last),
                                      int32_t(codes.size())),
                  1);
        return ReadDrawnItems(*replay.List());
    }
    QImage replayed(int32_t height)
    {
        return DrawnImage(kWidth, height, [&](QPainter &painter) {
            replay.MeasureFont(&painter);
            draw(height);
            replay.Replay(&painter, 0, 1.0, 0);
        });
    }
    QImage drawnIt(int32_t height)
    {
        return DrawnImage(kWidth, height, [&](QPainter &painter) {
            const PluginRect rect{0, 0, kWidth, height};
            EXPECT_EQ(host.Bind().DrawIt(&host.Cfg(), &painter, &rect, 0, uint64_t(kSpan)), 1);
        });
    }

    HostGraphicsList replay;
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions;
};

TEST_F(QeiPlotTest, NothingBeforeADecodeOrWithoutTheOption)
{
    const PluginRect rect{0, 0, kWidth, 120};
    std::vector<uint32_t> none(4, 100);
    std::vector<int64_t> at = {0, 10, 20, 30};
    host.Cfg().wDecoderFlags |= kDraw;
    host.Cfg().pHostCodes = none.data();
    host.Cfg().pHostPositions = at.data();
    EXPECT_EQ(host.Bind().DrawItQ(&host.Cfg(), replay.List(), &rect, 0, 100, 4), 1);
    EXPECT_EQ(replay.List()->iCount, 0) << "before any decode";
    decode(kIndex, speedingUp());
    EXPECT_EQ(draw(120).lines.size(), 0u) << "the option's bit 3 is clear";
    EXPECT_EQ(replay.List()->iCount, 0);
}

TEST_F(QeiPlotTest, IndexPlotItems)
{
    decode(kIndex | kDraw, speedingUp());
    const int32_t height = 140, h = height - 20;
    const DrawnItems items = draw(height);
    // The grid, and its middle line again in the curve pen.
    int grid = 0;
    for (const auto &l : items.lines)
        if (l.first == 0x006000 && l.second->x1 == 0 && l.second->x2 == kWidth) {
            EXPECT_EQ(l.second->y1, grid * (h / 10));
            ++grid;
        }
    EXPECT_EQ(grid, 11);
    EXPECT_TRUE(std::any_of(items.lines.begin(), items.lines.end(), [&](const auto &l) {
        return l.first == 0xA8FF30 && l.second->x1 == 0 && l.second->x2 == kWidth && l.second->y1 == 5 * (h / 10);
    }));
    // One curve of each colour, at most four points a column, within their halves of the row.
    ASSERT_EQ(items.polylines.size(), 2u);
    EXPECT_EQ(items.polylines[0].first, CColorPicker::GetColor(0)) << "the angle";
    EXPECT_EQ(items.polylines[1].first, CColorPicker::GetColor(1)) << "the speed";
    const int32_t middle = 5 * (h / 10), bottom = 10 * (h / 10);
    for (size_t c = 0; c < 2; ++c) {
        std::map<int32_t, int> perColumn;
        const JxG_Polyline *p = items.polylines[c].second;
        EXPECT_GT(p->iCount, 50);
        for (int32_t i = 0; i < p->iCount; ++i) {
            ++perColumn[p->pPoints[i].x];
            if (c == 0) {
                EXPECT_LE(p->pPoints[i].y, middle - 2);
                EXPECT_GE(p->pPoints[i].y, 2);
            } else {
                EXPECT_LE(p->pPoints[i].y, bottom - 2);
                EXPECT_GE(p->pPoints[i].y, middle + 2);
            }
        }
        for (const auto &column : perColumn)
            EXPECT_LE(column.second, 4) << column.first;
    }
    // The speed grows: the curve's last quarter lies higher (smaller y) than its first.
    const JxG_Polyline *speed = items.polylines[1].second;
    const int32_t quarter = speed->iCount / 4;
    int64_t early = 0, late = 0;
    for (int32_t i = 0; i < quarter; ++i) {
        early += speed->pPoints[i].y;
        late += speed->pPoints[speed->iCount - 1 - i].y;
    }
    EXPECT_LT(late, early);
    // Titles and scales.
    EXPECT_TRUE(items.HasText("Angle(Degree)"));
    EXPECT_TRUE(items.HasText("Speed(RPM)"));
    EXPECT_TRUE(items.HasText("360"));
    EXPECT_TRUE(items.HasText("72"));
    // Time marks, thinned so that none overlaps the one before.
    int32_t previousRight = 0;
    int marks = 0;
    for (const auto &t : items.texts) {
        if (t.text.size() < 3 || t.text.compare(t.text.size() - 2, 2, "ms") != 0)
            continue;
        EXPECT_GT(t.x, previousRight) << t.text;
        int32_t w = 0;
        replay.List()->MeasureText(t.item->text, t.item->iLength, &w, nullptr);
        previousRight = t.x + w;
        ++marks;
    }
    EXPECT_GT(marks, 5);
    EXPECT_LT(size_t(marks), codes.size() / 4) << "marks are thinned";
    // A row of 21 pixels: grid and curves, but no texts.
    const DrawnItems low = draw(21);
    EXPECT_TRUE(low.texts.empty());
    EXPECT_EQ(low.polylines.size(), 2u);
}

TEST_F(QeiPlotTest, ASingleSpeedPointDrawsNoSpeedCurveAndPlainModeUsesTheWholeRow)
{
    decode(kDraw, speedingUp());
    const int32_t height = 120, h = height - 20;
    DrawnItems items = draw(height);
    ASSERT_EQ(items.polylines.size(), 1u) << "plain mode: the speed alone";
    EXPECT_EQ(items.polylines[0].first, CColorPicker::GetColor(1));
    int32_t top = INT32_MAX;
    for (int32_t i = 0; i < items.polylines[0].second->iCount; ++i)
        top = std::min(top, items.polylines[0].second->pPoints[i].y);
    EXPECT_LT(top, 5 * (h / 10)) << "the fastest speed reaches the upper half";
    EXPECT_FALSE(items.HasText("Angle(Degree)"));
    // A view around one period alone.
    const int64_t mid = positions[positions.size() / 2];
    items = draw(height, mid - 1, mid + 1);
    EXPECT_TRUE(items.polylines.empty());
    // No pulses a rotation: no speed to plot.
    host.Cfg().dwSettings[2] = 0;
    items = draw(height);
    EXPECT_TRUE(items.polylines.empty());
}

TEST_F(QeiPlotTest, TheReplayedListAndDrawItPaintTheSamePlot)
{
    decode(kIndex | kDraw, speedingUp());
    const int32_t height = 160;
    const QImage image = replayed(height);
    const QDir out(QDir::temp().filePath("jx_dialog_grabs"));
    QDir().mkpath(out.path());
    image.save(out.filePath("qei_plot.png"));
    // The angle curve's colour appears in the upper half, the speed's in the lower.
    const QColor angle = CColorPicker::ToQColor(CColorPicker::GetColor(0));
    const QColor speed = CColorPicker::ToQColor(CColorPicker::GetColor(1));
    int upper = 0, lower = 0;
    for (int32_t y = 0; y < height - 20; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            const QColor c(image.pixel(x, y));
            upper += c == angle && y < 70;
            lower += c == speed && y > 70;
        }
    EXPECT_GT(upper, 500);
    EXPECT_GT(lower, 500);
    const QImage painted = drawnIt(height);
    painted.save(out.filePath("qei_plot_drawit.png"));
    int differing = 0;
    QPoint first(-1, -1), last(-1, -1);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            if (image.pixel(x, y) != painted.pixel(x, y)) {
                if (!differing++)
                    first = QPoint(x, y);
                last = QPoint(x, y);
            }
    EXPECT_EQ(differing, 0) << "from " << first.x() << "," << first.y() << " to " << last.x() << "," << last.y();
}
