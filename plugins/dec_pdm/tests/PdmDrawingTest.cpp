// The PDM row as the plug-in draws it through DrawItQ into a host's list, read back item by item
// (extreme texts by the row's height, the stereo split, the grid, the ruler from 60 pixels up,
// the null-block release), and once through DrawIt into an offscreen image.
#include "plugins/dec_pdm/tests/PdmHostFixture.h"

#include "common/plugin/PluginGraphics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

using namespace PdmGen;

namespace {

struct Drawn {
    std::vector<std::pair<JxGPoint, std::string>> texts;
    std::vector<const JxG_Polyline *> traces;
    std::vector<const JxG_DrawLine *> lines;
    int rulers = 0;
};

class PdmDrawingTest : public PdmHostFixture
{
protected:
    void SetUp() override
    {
        PdmHostFixture::SetUp();
        list.Construct();
    }
    void TearDown() override
    {
        host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0);
        list.Destroy();
        PdmHostFixture::TearDown();
    }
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
        host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0);
        _PLUGINCFG &cfg = host.Cfg();
        codes = host.Codes();
        positions = host.Positions();
        cfg.pHostCodes = codes.data();
        cfg.pHostPositions = positions.data();
        const PluginRect rect{0, 0, 400, height};
        host.Bind().DrawItQ(&cfg, &list, &rect, 0, uint64_t(positions.back()), int32_t(codes.size()));
        Drawn d;
        for (int32_t i = 0; i < list.iCount; ++i) {
            const JxG_Object *o = list.ppItems[i];
            if (o->iType == kJxGTextOut) {
                const auto *t = static_cast<const JxG_TextOut *>(o);
                d.texts.push_back({{t->x, t->y}, std::string(t->text, size_t(t->iLength))});
            } else if (o->iType == kJxGPolyline) {
                d.traces.push_back(static_cast<const JxG_Polyline *>(o));
            } else if (o->iType == kJxGPolyPolyline) {
                ++d.rulers;
            } else if (o->iType == kJxGDrawLine) {
                d.lines.push_back(static_cast<const JxG_DrawLine *>(o));
            }
        }
        return d;
    }
    static std::vector<std::pair<int32_t, std::string>> extremes(const Drawn &d)
    {
        std::vector<std::pair<int32_t, std::string>> e;
        for (const auto &t : d.texts)
            if (t.second.rfind("Max: ", 0) == 0 || t.second.rfind("Min: ", 0) == 0)
                e.push_back({t.first.y, t.second.substr(0, 3)});
        return e;
    }

    GraphicsList list{};
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions;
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
    QImage image(600, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        const PluginRect rect{0, 0, 600, 200};
        EXPECT_EQ(host.Bind().DrawIt(&host.Cfg(), &painter, &rect, 0, uint64_t(host.Positions().back())), 1);
    }
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += image.pixel(x, y) != qRgb(0, 0, 0);
    EXPECT_GT(lit, 500);
    if (const char *out = getenv("JX_PDM_DRAWING_PNG"))
        image.save(out);
}
