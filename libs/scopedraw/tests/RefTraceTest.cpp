// References: a loaded waveform drawn as the live trace of the same samples would be (the
// trace tests hold that against Python), shifted by its own time offset alone; point pairs.
#include "libs/scopedraw/tests/DrawFixture.h"
#include "libs/scopedraw/scopedraw.h"

#include "common/scope/CtrlPanelParam.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels Lit(const QImage &image)
{
    Pixels lit;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                lit.insert({x, y});
    return lit;
}

class References : public ::testing::Test
{
protected:
    References()
    {
        std::mt19937 random(21);
        QByteArray codes(3000, 0);
        for (char &c : codes)
            c = char(40 + int(random() % 170));
        live = MakeAnalogWave({codes}, 100000000);
        loaded = live;
        setting = MakePaintSetting(QRect(0, 0, 300, 200), QRect(), 1);
        setting.param.i64TimeDiv = 1000000; // 1,000 of the 3,000 samples on screen
        ref.flags = REF_CH_INFO::kLoaded | REF_CH_INFO::kShown;
        ref.data = &loaded;
        ref.color = QColor(10, 200, 90);
        ref.voltPerDiv = setting.param.i64VoltDiv[0];
        ref.position = setting.param.dbPosition[0];
        ref.paneMask = 1;
    }

    Pixels Live(int64_t horzPos)
    {
        PAINT_SETTING s = setting;
        s.param.i64HorzPos = horzPos;
        display.ConvertWaveToPixmap_Std(&live, s);
        return Lit(display.AnalogLayers(false).at(0));
    }

    Pixels Reference(QRgb *colour = nullptr)
    {
        display.ConvertRefWaveToPixmap_Std({ref}, setting);
        const QImage image = display.RefWaveLayers(false).at(0);
        const Pixels lit = Lit(image);
        if (colour && !lit.empty())
            *colour = image.pixel(lit.begin()->first, lit.begin()->second);
        return lit;
    }

    WAVE_DATA live, loaded;
    PAINT_SETTING setting;
    REF_CH_INFO ref;
    DsoDisplay display;
};

TEST_F(References, ShiftedByTheirTimeOffsetAlone)
{
    QRgb colour = 0;
    const Pixels unshifted = Reference(&colour);
    ASSERT_GT(unshifted.size(), 300u);
    EXPECT_EQ(unshifted, Live(0));
    EXPECT_EQ(colour, ref.color.rgb());
    ref.timeOffset = 2500000; // a quarter of the screen
    const Pixels shifted = Reference();
    EXPECT_EQ(shifted, Live(2500000));
    EXPECT_NE(shifted, unshifted);
    EXPECT_EQ(Live(0), unshifted) << "the live trace keeps its place";
}

TEST_F(References, DrawnOnlyLoadedShownInTheirPaneAndWithTheirChannel)
{
    struct Case
    {
        const char *name;
        uint32_t flags;
        int source;
        uint32_t panes;
        bool drawn;
    };
    for (const Case &c : {Case{"shown", 3u, 0, 1u, true}, Case{"hidden", 1u, 0, 1u, false},
                          Case{"not loaded", 2u, 0, 1u, false}, Case{"channel missing", 3u, 1, 1u, false},
                          Case{"other pane", 3u, 0, 2u, false}}) {
        ref.flags = c.flags;
        ref.sourceChannel = c.source;
        ref.paneMask = c.panes;
        EXPECT_EQ(!Reference().empty(), c.drawn) << c.name;
    }
    ref.flags = 3;
    ref.sourceChannel = 0;
    ref.paneMask = 1;
    ref.data = nullptr;
    EXPECT_TRUE(Reference().empty());
}

class ReferencePoints : public References
{
protected:
    RefPointPair Pair(double i0, double i1, double v0, double v1)
    {
        RefPointPair pair;
        pair.index[0] = i0;
        pair.index[1] = i1;
        pair.value[0] = v0;
        pair.value[1] = v1;
        pair.shown = 1;
        return pair;
    }

    // Red label-circle pixels in a column band below a point.
    static int RedIn(const QImage &image, QRect region)
    {
        int n = 0;
        for (int y = std::max(0, region.top()); y <= std::min(image.height() - 1, region.bottom()); ++y)
            for (int x = std::max(0, region.left()); x <= std::min(image.width() - 1, region.right()); ++x)
                n += image.pixel(x, y) == qRgb(255, 0, 0);
        return n;
    }
};

TEST_F(ReferencePoints, LabelsAtOneXStackDownwards)
{
    // Two pairs at the same samples and values: the second pair's labels sit below the first's.
    // Sample 1,500 is the screen's centre (x = 150); 0 V is the centre row (y = 100).
    setting.refPoints = {Pair(1500, 1500, 0, 0)};
    display.ConvertRefPointToPixmap(&live, setting);
    const QImage one = display.RefPointLayers(false).at(0);
    setting.refPoints = {Pair(1500, 1500, 0, 0), Pair(1500, 1500, 0, 0)};
    display.ConvertRefPointToPixmap(&live, setting);
    const QImage two = display.RefPointLayers(false).at(0);
    const QFontMetrics metrics(setting.screenFont);
    const int labelTop = 100 + 8, h = metrics.height();
    // The first pair's own second label already moves below its first: labels stack.
    EXPECT_GT(RedIn(one, QRect(150, labelTop + h + 2, 20, h)), 0);
    EXPECT_GT(RedIn(two, QRect(150, labelTop + 3 * (h + 2), 20, h)), 0);
    EXPECT_EQ(RedIn(one, QRect(150, labelTop + 3 * (h + 2), 20, h)), 0);
}

TEST_F(ReferencePoints, APairWhollyRightOfThePaneEndsThePanesPairs)
{
    setting.refPoints = {Pair(1200, 1300, 0, 0), Pair(9000, 9500, 0, 0), Pair(1700, 1800, 0, 0)};
    display.ConvertRefPointToPixmap(&live, setting);
    const QImage image = display.RefPointLayers(false).at(0);
    // Crosses of pair 1 (x = 60 and 90) but none of pair 3 (x = 210, 240), which follows it.
    EXPECT_EQ(image.pixel(60, 100), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(image.pixel(210, 100)), 0);
    EXPECT_EQ(qAlpha(image.pixel(240, 100)), 0);
    // Without the pair beyond the pane, pair 3 is drawn.
    setting.refPoints.removeAt(1);
    display.ConvertRefPointToPixmap(&live, setting);
    EXPECT_EQ(display.RefPointLayers(false).at(0).pixel(210, 100), qRgb(255, 0, 0));
}

TEST_F(ReferencePoints, NoRateGivesNoLayersAndATransparentSecondWindow)
{
    setting.refPoints = {Pair(1500, 1500, 0, 0)};
    setting.secondWnd.shown = SECOND_WND_SETTING::kShown;
    setting.secondWnd.rects = NullCtrlRects();
    setting.secondWnd.rects[CtrlRect::kPlot] = QRect(0, 0, 120, 80);
    live.analogSampleRate = 0;
    display.ConvertRefPointToPixmap(&live, setting);
    EXPECT_TRUE(display.RefPointLayers(false).isEmpty());
    display.ConvertRefPointToPixmap_2ndWnd(&live, setting);
    const QImage second = display.SecondWndRefPointLayer();
    ASSERT_EQ(second.size(), QSize(120, 80));
    EXPECT_TRUE(Lit(second).empty());
}

} // namespace
