// The PDM row as the plug-in draws it through DrawItQ into a host's list, read back item by item
// (extreme texts by the row's height, the stereo split, the grid, the ruler from 60 pixels up,
// the null-block release), and once through DrawIt into an offscreen image.
#include "plugins/dec_pdm/tests/PdmHostFixture.h"

#include "plugins/framework/audio/tests/AudioRowDrawing.h"

#include <gtest/gtest.h>

#include <string>

using namespace PdmGen;

namespace {

using Drawn = DrawnRow;

class PdmDrawingTest : public AudioDrawingFixture<PdmHostFixture>
{
protected:
    void decode(bool stereo)
    {
        Configure(stereo ? 0x100031u : 0x31u, 768u | 48u << 16, 0x10);
        Signal s;
        s.stereo = stereo;
        s.left = SigmaDelta(16 * 80, 0.5, 1.0 / 320);
        if (stereo)
            s.right = SigmaDelta(16 * 80, 0.3, 1.0 / 200);
        All(Generate(s).capture, 6144000);
    }
    Drawn draw(int32_t height)
    {
        return DrawRow({0, 0, 400, height});
    }
    static std::vector<std::pair<int32_t, std::string>> extremes(const Drawn &d)
    {
        std::vector<std::pair<int32_t, std::string>> e;
        for (const auto &t : d.texts)
            if (t.second.rfind("Max: ", 0) == 0 || t.second.rfind("Min: ", 0) == 0)
                e.push_back({t.first.y, t.second.substr(0, 3)});
        return e;
    }
};

} // namespace

TEST_F(PdmDrawingTest, ExtremeLabelsByHeightInMonoAndStereo)
{
    using E = std::vector<std::pair<int32_t, std::string>>;
    decode(false);
    // From 60 pixels the ruler takes the bottom 30; Min from a band above 70.
    EXPECT_EQ(extremes(draw(100)), E({{0, "Max"}}));
    EXPECT_EQ(extremes(draw(101)), E({{0, "Max"}, {71 - 15, "Min"}}));
    EXPECT_EQ(draw(59).rulers, 0);
    EXPECT_EQ(draw(60).rulers, 1);
    decode(true);
    // 100 high: band 70, e = 35, H = 31, the lower band at 33: both Min labels left out.
    EXPECT_EQ(extremes(draw(100)), E({{0, "Max"}, {33, "Max"}}));
    EXPECT_EQ(extremes(draw(130)), E({{0, "Max"}, {48 - 15, "Min"}, {48, "Max"}, {100 - 15, "Min"}}));
}

TEST_F(PdmDrawingTest, GridSplitAndTracesInsideTheirBands)
{
    decode(true);
    const Drawn d = draw(130); // band 100: e = 50, H = 46, split at 48
    int grid = 0;
    bool split = false;
    for (const JxG_DrawLine *l : d.lines) {
        grid += (l->x1 == 0 && l->x2 == 400 && l->y1 == l->y2) ? 1 : 0;
        split = split || (l->x1 == 0 && l->x2 == 400 && l->y1 == 48 && l->y2 == 48);
    }
    EXPECT_TRUE(split);
    EXPECT_EQ(grid, 14 + 1) << "seven levels in each band and the split";
    ASSERT_GE(d.traces.size(), 2u); // the two bands, then the ruler's markers
    for (int i = 0; i < d.traces[0]->iCount; ++i)
        EXPECT_LE(d.traces[0]->pPoints[i].y, 48);
    for (int i = 0; i < d.traces[1]->iCount; ++i)
        EXPECT_GE(d.traces[1]->pPoints[i].y, 48);
    // The null block frees the items.
    EXPECT_EQ(host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0), 1);
    EXPECT_EQ(list.iCount, 0);
}

TEST_F(PdmDrawingTest, DrawItPaintsIntoAnImage)
{
    decode(true);
    const PaintedRow painted = PaintRow(host, 600, 200, uint64_t(host.Positions().back()), "JX_PDM_DRAWING_PNG");
    EXPECT_EQ(painted.answer, 1);
    EXPECT_GT(painted.lit, 500);
}
