// The TDM rows as the plug-in draws them through DrawItQ into a host's list, read back item by
// item (row places, Max/Min texts by the rows' heights, the grid, the curves' extremes, the ruler
// from 60 pixels up, nothing for more than eight channels), and once through DrawIt into an
// offscreen image.
#include "plugins/dec_tdm/tests/TdmHostFixture.h"

#include "plugins/framework/audio/tests/AudioRowDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace TdmBus;

namespace {

using Drawn = DrawnRow;

class TdmDrawingTest : public AudioDrawingFixture<TdmHostFixture>
{
protected:
    void decode(int channels, const std::vector<uint32_t> &pattern, int frames = 40, int audioBits = 16)
    {
        Signal s;
        s.channels = channels;
        for (int f = 0; f < frames; ++f) {
            std::vector<uint32_t> frame;
            for (int j = 0; j < channels; ++j)
                frame.push_back(pattern[size_t(f + j) % pattern.size()]);
            s.frames.push_back(frame);
        }
        s.closers = 0;
        Configure(s, audioBits, 0, 0x04);
        ASSERT_FALSE(DecodeSignal(s).empty());
    }
    Drawn draw(int32_t height, int32_t top = 0)
    {
        return DrawRow({0, top, 400, top + height});
    }
    static std::vector<std::pair<int32_t, std::string>> extremes(const Drawn &d)
    {
        std::vector<std::pair<int32_t, std::string>> e;
        for (const auto &t : d.texts)
            if (t.second.rfind("Max: ", 0) == 0 || t.second.rfind("Min: ", 0) == 0)
                e.emplace_back(t.first.y, t.second);
        return e;
    }
};

TEST_F(TdmDrawingTest, TwoChannelsInTwoHundredPixelsAndAConstantSignal)
{
    decode(2, {100});
    // 230 high: the ruler takes 30, the rows 200: h = 96, rows at 2 and 98.
    const Drawn d = draw(230, 10);
    using E = std::vector<std::pair<int32_t, std::string>>;
    EXPECT_EQ(extremes(d), (E{{12, "Max: 100(CH1)"}, {10 + 98 - 15, "Min: 100(CH1)"}, {108, "Max: 100(CH2)"},
                              {10 + 200 - 15, "Min: 100(CH2)"}}));
    EXPECT_EQ(d.rulers, 1);
    ASSERT_GE(d.traces.size(), 2u) << "the two curves, then the ruler's";
    // A constant 100 at the same height in each row: (32767 - 100) x 94 / 65535 = 46.
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < d.traces[size_t(r)]->iCount; ++i)
            EXPECT_EQ(d.traces[size_t(r)]->pPoints[i].y, 10 + 2 + 96 * r + 46) << r;
    // The separator of row 1: two lines at 108 and 107 across the area.
    int separators = 0;
    for (const JxG_DrawLine *l : d.lines)
        separators += (l->x1 == 0 && l->x2 == 400 && l->y1 == l->y2 && (l->y1 == 108 || l->y1 == 107));
    EXPECT_GE(separators, 2);
}

TEST_F(TdmDrawingTest, TheExtremesOfASixteenBitRowAtItsTopAndBottom)
{
    decode(2, {0x7FFF, 0x8000});
    const Drawn d = draw(200); // rows in 170 above the ruler: h = 81
    ASSERT_GE(d.traces.size(), 2u);
    int32_t lo = INT32_MAX, hi = INT32_MIN;
    for (int i = 0; i < d.traces[0]->iCount; ++i) {
        lo = std::min(lo, d.traces[0]->pPoints[i].y);
        hi = std::max(hi, d.traces[0]->pPoints[i].y);
    }
    EXPECT_EQ(lo, 2);
    EXPECT_EQ(hi, 2 + 81 - 2);
    const auto e = extremes(d);
    ASSERT_GE(e.size(), 2u);
    EXPECT_EQ(e[0].second, "Max: 32767(CH1)");
    EXPECT_EQ(e[1].second, "Min: -32768(CH1)");
}

TEST_F(TdmDrawingTest, TextsByRowHeightRulerFromSixtyAndNothingForNineChannels)
{
    decode(2, {1000, -1000 & 0xFFFF, 5});
    struct Case {
        int32_t height;
        int maxTexts, minTexts, rulers;
    } cases[] = {{59, 2, 0, 0}, {36, 1, 0, 0}, {44, 2, 0, 0}, {60, 1, 0, 1}, {230, 2, 2, 1}};
    for (const Case &c : cases) {
        const Drawn d = draw(c.height);
        int mx = 0, mn = 0;
        for (const auto &t : extremes(d))
            (t.second[1] == 'a' ? mx : mn) += 1;
        EXPECT_EQ(mx, c.maxTexts) << c.height;
        EXPECT_EQ(mn, c.minTexts) << c.height;
        EXPECT_EQ(d.rulers, c.rulers) << c.height;
    }
    // The 16-bit grid: 7 levels in each of the two rows.
    const Drawn d = draw(59);
    int grid = 0;
    for (const JxG_DrawLine *l : d.lines)
        grid += (l->x1 == 0 && l->x2 == 400 && l->y1 == l->y2) ? 1 : 0;
    EXPECT_EQ(grid, 14 + 2);

    decode(9, {1, 2, 3});
    const Drawn none = draw(59);
    EXPECT_EQ(none.items, 0);
    const Drawn ruler = draw(100);
    EXPECT_EQ(ruler.rulers, 1);
    EXPECT_TRUE(extremes(ruler).empty());
    EXPECT_TRUE(ruler.lines.empty() || ruler.lines.front()->y1 >= 70) << "only the ruler's items";
}

TEST_F(TdmDrawingTest, FullScaleStretchesTheCurvesAndKeepsTheLabelsValues)
{
    // 8-bit slots of 10 and 100: factor min(128 / 10, 127 / 100) = 1.27, so 100 is drawn as 127.
    Signal s;
    s.slotBits = 8;
    for (int f = 0; f < 20; ++f)
        s.frames.push_back({f % 2 ? 10u : 100u, f % 2 ? 100u : 10u});
    s.closers = 0;
    auto topOf = [&](bool fullScale) {
        Configure(s, 8, fullScale ? 1u << 31 : 0, 0x04);
        DecodeSignal(s);
        const Drawn d = draw(59);
        EXPECT_EQ(extremes(d).front().second, "Max: 100(CH1)");
        int32_t top = INT32_MAX;
        for (int i = 0; i < d.traces.at(0)->iCount; ++i)
            top = std::min(top, d.traces[0]->pPoints[i].y);
        return top;
    };
    const int32_t plain = topOf(false), stretched = topOf(true);
    // h = 25: 100 at 23 x 155 / 255 = 13, 127 at 23 x 128 / 255 = 11, below the row top at 2.
    EXPECT_EQ(plain, 2 + 13);
    EXPECT_EQ(stretched, 2 + 11);
}

TEST_F(TdmDrawingTest, DrawItPaintsIntoAnImage)
{
    std::vector<uint32_t> w;
    for (int i = 0; i < 64; ++i)
        w.push_back(uint32_t(int(20000 * std::sin(i / 4.0)) & 0xFFFF));
    decode(4, w, 64);
    host.Cfg().pHostCodes = nullptr;
    const PaintedRow painted = PaintRow(host, 600, 300, uint64_t(host.Positions().back()), "JX_TDM_DRAWING_PNG");
    EXPECT_EQ(painted.answer, 1);
    EXPECT_GT(painted.lit, 500);
}

} // namespace
