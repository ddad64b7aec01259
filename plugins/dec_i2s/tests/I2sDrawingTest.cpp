// The I2S row as the plug-in draws it through DrawItQ into a host's list, read back item by item
// (boxes, extreme texts by the row's height, the ruler from 60 pixels up, the null-block release),
// and once through DrawIt into an offscreen image.
#include "plugins/dec_i2s/tests/I2sHostFixture.h"

#include "plugins/framework/audio/tests/AudioRowDrawing.h"

#include <gtest/gtest.h>

#include <string>

using namespace I2sBus;

namespace {

struct Drawn {
    std::vector<std::pair<JxGPoint, std::string>> texts;
    int polylines = 0, rulers = 0, lines = 0;
    std::vector<const JxG_Polyline *> traces;
    std::vector<const JxG_DrawLine *> lineItems;
};

Drawn CountedItems(const DrawnRow &row)
{
    Drawn d;
    d.texts = row.texts;
    d.traces = row.traces;
    d.polylines = int(row.traces.size());
    d.rulers = row.rulers;
    d.lineItems = row.lines;
    d.lines = int(row.lines.size());
    return d;
}

class I2sDrawingTest : public AudioDrawingFixture<I2sHostFixture>
{
protected:

    Drawn draw(int32_t height, int64_t first = -1, int64_t last = -1)
    {
        return CountedItems(DrawRow({0, 0, 400, height}, first, last));
    }
    static std::vector<std::string> extremes(const Drawn &d)
    {
        std::vector<std::string> e;
        for (const auto &t : d.texts)
            if (t.second.rfind("Max: ", 0) == 0 || t.second.rfind("Min: ", 0) == 0)
                e.push_back(t.second);
        return e;
    }
};

TEST_F(I2sDrawingTest, ConstantSignalShowsItsValueAsMaxAndMinOfBothChannels)
{
    Configure(kLeftJustified, 16, 0, 0x10);
    ASSERT_GT(DecodeSignal(Alternating(kLeftJustified, 16, 32, std::vector<uint32_t>(40, 100))).size(), 10u);
    const Drawn d = draw(200);
    EXPECT_EQ(extremes(d), std::vector<std::string>({"Max: 100", "Min: 100", "Max: 100", "Min: 100"}));
    // Waveform area 170 high: boxes of 81, the left one's Max at the top, the right one's below
    // the split line at 83.
    ASSERT_EQ(d.texts.size() >= 4, true);
    const auto maxLeft = std::find_if(d.texts.begin(), d.texts.end(), [](const auto &t) { return t.second == "Max: 100"; });
    EXPECT_EQ(maxLeft->first.y, 0);
    EXPECT_EQ(d.rulers, 1);
    ASSERT_EQ(d.traces.size() >= 2, true);
}

TEST_F(I2sDrawingTest, ExtremeTextsByTheWaveformAreasHeightAndRulerFromSixtyPixels)
{
    Configure(kI2s, 16, 0, 0x10);
    std::vector<uint32_t> w;
    for (int i = 0; i < 40; ++i)
        w.push_back(uint32_t((i * 3001) & 0xFFFF));
    ASSERT_GT(DecodeSignal(Alternating(kI2s, 16, 32, w)).size(), 10u);
    struct Case {
        int32_t height; // of the row; from 60 up the waveform area is 30 less
        size_t texts;   // extreme texts
        int rulers;
    } cases[] = {{40, 1, 0}, {41, 2, 0}, {59, 2, 0}, {60, 1, 1}, {71, 2, 1}, {100, 2, 1}, {101, 4, 1}};
    for (const Case &c : cases) {
        const Drawn d = draw(c.height);
        EXPECT_EQ(extremes(d).size(), c.texts) << c.height;
        EXPECT_EQ(d.rulers, c.rulers) << c.height;
    }
}

TEST_F(I2sDrawingTest, SplitLineAndGridOfTheBoxes)
{
    Configure(kI2s, 16, 0, 0x10);
    ASSERT_GT(DecodeSignal(Alternating(kI2s, 16, 32, {1, 2, 3, 4, 5, 6, 7, 8})).size(), 5u);
    const Drawn d = draw(200); // waveform 170 high: H 81, split line at 83
    bool split = false;
    for (const JxG_DrawLine *l : d.lineItems)
        split = split || (l->x1 == 0 && l->x2 == 400 && l->y1 == 83 && l->y2 == 83);
    EXPECT_TRUE(split);
    // The 16-bit grid: 7 levels from 30000 down by 10000, in both boxes.
    int gridLines = 0;
    for (const JxG_DrawLine *l : d.lineItems)
        gridLines += (l->x1 == 0 && l->x2 == 400 && l->y1 == l->y2) ? 1 : 0;
    EXPECT_EQ(gridLines, 14 + 1);
    // Every point of the two traces (the polylines before the ruler's markers) inside its box.
    ASSERT_GE(d.traces.size(), 2u);
    for (const JxG_Polyline *p : {d.traces[0], d.traces[1]})
        for (int i = 0; i < p->iCount; ++i) {
            EXPECT_GE(p->pPoints[i].y, 0);
            EXPECT_LE(p->pPoints[i].y, 2 * 81 + 4);
        }
}

TEST_F(I2sDrawingTest, RecordsOnlyAfterTheVisibleRangeGiveGridWithoutWaveform)
{
    Configure(kI2s, 16, 0, 0x10);
    ASSERT_GT(DecodeSignal(Alternating(kI2s, 16, 32, {1, 2, 3, 4, 5, 6, 7, 8})).size(), 5u);
    // A window before the second record: the grid, the scale and the extremes, no trace.
    const Drawn d = draw(50, 0, 2);
    EXPECT_EQ(d.traces.size(), 0u);
    EXPECT_GT(d.lines, 0);
    EXPECT_EQ(extremes(d).size(), 2u);
}

TEST_F(I2sDrawingTest, DrawItPaintsIntoAnImage)
{
    Configure(kI2s, 16, 0, 0x10);
    std::vector<uint32_t> w;
    for (int i = 0; i < 64; ++i)
        w.push_back(uint32_t(int(20000 * std::sin(i / 4.0)) & 0xFFFF));
    ASSERT_GT(DecodeSignal(Alternating(kI2s, 16, 32, w)).size(), 10u);
    const PaintedRow painted = PaintRow(host, 600, 200, uint64_t(host.Positions().back()), "JX_I2S_DRAWING_PNG");
    EXPECT_EQ(painted.answer, 1);
    EXPECT_GT(painted.lit, 500);
}

} // namespace
