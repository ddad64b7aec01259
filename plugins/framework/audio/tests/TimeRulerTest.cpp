// The ruler's time labels as a table, and the ruler's items read back from the drawing list:
// tick steps by zoom, labels left out at the band's edges, the tick limit.
#include "plugins/framework/audio/TimeRuler.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The buffer is filled beforehand, so a refused time can be seen to leave it alone. Accepted times
// compare exactly, because the function returns its argument and not a recomputed value.
TEST(FormatRulerTime, LabelsAsTheRulerShowsThem)
{
    // 90.125 s shows the parts: no hours, 1 minute, 30 seconds, and 0.125 as 1250 ten-thousandths,
    // written "12.50". 359999 s is the last whole second before the refused 100 hours.
    struct Case {
        double seconds;
        const char *text; // null: refused
    } cases[] = {
        {0.25, "00:00:00:25.00"},   {90.125, "00: 1:30:12.50"},  {3725.5, " 1: 2: 5:50.00"},
        {60.0, "00: 1:00:00.00"},   {3600.0, " 1:00:00:00.00"},  {0.29, "00:00:00:29.00"},
        {0.0, "00:00:00:00.00"},    {0.035, "00:00:00:03.50"},   {359999.0, "99:59:59:00.00"},
        {360000.0, nullptr},        {-0.5, nullptr},
    };
    for (const Case &c : cases) {
        char text[32] = "untouched";
        const double r = FormatRulerTime(c.seconds, text, sizeof text);
        if (c.text) {
            EXPECT_EQ(r, c.seconds) << c.seconds;
            EXPECT_STREQ(text, c.text) << c.seconds;
        } else {
            EXPECT_EQ(r, -1.0) << c.seconds;
            EXPECT_STREQ(text, "untouched") << c.seconds;
        }
    }
    // The label needs 15 bytes, so 8 must be refused before anything is copied.
    char small[8] = "kept";
    EXPECT_EQ(FormatRulerTime(1.0, small, sizeof small), -1.0);
    EXPECT_STREQ(small, "kept");
}

// The pointers lead into the list's own items, so they are of use only until the list is cleared
// or destroyed.
struct Items {
    std::vector<const JxG_Object *> all;
    std::vector<std::pair<int32_t, std::string>> texts; // x, text
    const JxG_PolyPolyline *ticks = nullptr;
    int markers = 0;
};

// iType is tested before each cast, as it alone tells which item a JxG_Object is. Single polylines
// are counted as markers because the ruler adds them just for labels.
Items itemsOf(const GraphicsList &list)
{
    Items items;
    for (int32_t i = 0; i < list.iCount; ++i) {
        const JxG_Object *o = list.ppItems[i];
        items.all.push_back(o);
        if (o->iType == kJxGTextOut) {
            const auto *t = static_cast<const JxG_TextOut *>(o);
            items.texts.emplace_back(t->x, std::string(t->text, size_t(t->iLength)));
        } else if (o->iType == kJxGPolyPolyline) {
            items.ticks = static_cast<const JxG_PolyPolyline *>(o);
        } else if (o->iType == kJxGPolyline) {
            ++items.markers;
        }
    }
    return items;
}

// At 1000 samples a second, sample 35 lies at 0.035 s and is labelled "00:00:00:03.50", which the
// expected texts below rely on.
class TimeRulerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.Construct();
        cfg.u64SampleRate = 1000;
        cfg.dwLabelColor = 2;
    }
    void TearDown() override { list.Destroy(); }
    GraphicsList list{};
    _PLUGINCFG cfg{};
};

// 400 pixels over 100 samples give zin = 2 and a tick step of 5 >> 2 = 1.
TEST_F(TimeRulerTest, FourPixelsASampleTicksEverySampleWithLongTicksEveryFifth)
{
    SampleScale::Instance().SetExact(0, 100, 0, 400);
    ASSERT_TRUE(DrawTimeRuler(&cfg, &list, RulerBand{0, 170, 400, 200}, 0, 100));
    const Items items = itemsOf(list);
    ASSERT_GE(items.all.size(), 3u);
    // The colour and the pen have to come before the items drawn with them, so their places in the
    // list are checked, not just their presence.
    ASSERT_EQ(items.all[0]->iType, kJxGSetTextColor);
    EXPECT_EQ(static_cast<const JxG_SetTextColor *>(items.all[0])->crColor, DrawPalette(2, true));
    ASSERT_EQ(items.all[1]->iType, kJxGSelectPen);
    EXPECT_EQ(static_cast<const JxG_CPen *>(items.all[1]->pSub)->crColor, DrawPalette(2, true));
    ASSERT_NE(items.ticks, nullptr);
    // Sample 100 would fall on x = 400, the band's right edge, which is already outside.
    ASSERT_EQ(items.ticks->iPolylines, 100);
    const int32_t y0 = 200 - list.iTextHeight;
    for (int s = 0; s < 100; ++s) {
        // Each tick is a pair of points, upper end first; long and short ticks share the lower end
        // and differ in where they start.
        const JxGPoint *p = items.ticks->pPoints + 2 * s;
        EXPECT_EQ(p[0].x, 4 * s);
        EXPECT_EQ(p[1].y, y0);
        EXPECT_EQ(p[0].y, s % 5 == 0 ? 170 : 170 + (y0 - 170) / 2) << s;
    }
    // Label width 16 x 8 = 128, so a label every 7 long ticks (35 samples): none at sample 0,
    // whose left half would leave the band; 35 and 70 fit; 105 is past the band.
    const std::vector<std::pair<int32_t, std::string>> expected = {{140 - 64, "00:00:00:03.50"},
                                                                   {280 - 64, "00:00:00:07.00"}};
    EXPECT_EQ(items.texts, expected);
    EXPECT_EQ(items.markers, 2);
    // The pen that was current (none) stays: nothing is added after the ticks.
    EXPECT_EQ(items.all.back()->iType, kJxGPolyPolyline);
}

// 800 samples over 400 pixels give zout = 1 and a step of 5 << 1 = 10 samples, so 80 ticks stand 5
// pixels apart.
TEST_F(TimeRulerTest, TwoSamplesAPixelTicksEveryTenthSample)
{
    SampleScale::Instance().SetExact(0, 800, 0, 400);
    DrawTimeRuler(&cfg, &list, RulerBand{0, 170, 400, 200}, 0, 800);
    const Items items = itemsOf(list);
    ASSERT_NE(items.ticks, nullptr);
    ASSERT_EQ(items.ticks->iPolylines, 80);
    for (int k = 0; k < 80; ++k) {
        EXPECT_EQ(items.ticks->pPoints[2 * k].x, 5 * k); // every 10th sample
        EXPECT_EQ(items.ticks->pPoints[2 * k].y == 170, k % 5 == 0) << k; // long every 50th
    }
}

TEST_F(TimeRulerTest, LabelLeavingTheBandIsLeftOutButItsLongTickStays)
{
    // Samples 15..114 over 400 pixels: 35 at x 80 and 70 at x 220 get labels; 105 at x 360
    // would end past the band's right edge.
    SampleScale::Instance().SetExact(15, 115, 0, 400);
    // Starting at 15 also checks the tick count carried in from sample 0: (15 - 1) % 5 + 1 = 5,
    // which wraps to 0 and makes the first tick long.
    DrawTimeRuler(&cfg, &list, RulerBand{0, 170, 400, 200}, 15, 115);
    const Items items = itemsOf(list);
    ASSERT_NE(items.ticks, nullptr);
    ASSERT_EQ(items.ticks->iPolylines, 100);
    // With one tick per sample, the tick of sample 105 is number 90 in the list; its upper end at
    // the band's top shows it is long.
    EXPECT_EQ(items.ticks->pPoints[2 * (105 - 15)].y, 170);
    const std::vector<std::pair<int32_t, std::string>> expected = {{80 - 64, "00:00:00:03.50"},
                                                                   {220 - 64, "00:00:00:07.00"}};
    EXPECT_EQ(items.texts, expected);
    EXPECT_EQ(items.markers, 2);
}

// At 4 pixels a sample, 10000 ticks would fit the band, more than the limit of 8400.
TEST_F(TimeRulerTest, WideBandIsCutAtTheTickLimitAndZeroWidthDrawsNothing)
{
    SampleScale::Instance().SetExact(0, 10000, 0, 40000);
    DrawTimeRuler(&cfg, &list, RulerBand{0, 0, 40000, 30}, 0, 10000);
    const Items items = itemsOf(list);
    ASSERT_NE(items.ticks, nullptr);
    EXPECT_EQ(items.ticks->iPolylines, kRulerMaxTicks);
    // Cleared so that the count afterwards belongs to the second call alone; a band without width
    // must not even add a colour or a pen.
    list.Clear();
    DrawTimeRuler(&cfg, &list, RulerBand{10, 0, 10, 30}, 0, 100);
    EXPECT_EQ(list.iCount, 0);
}

// The same zoom as the first ruler test but set through SetPowerOfTwo: the expected colour is the
// palette's for a scale that is not exact.
TEST_F(TimeRulerTest, DeviceContextMappingTakesTheWindowPalette)
{
    SampleScale::Instance().SetPowerOfTwo(0, 100, 0, 400);
    DrawTimeRuler(&cfg, &list, RulerBand{0, 170, 400, 200}, 0, 100);
    ASSERT_GE(list.iCount, 1);
    EXPECT_EQ(static_cast<const JxG_SetTextColor *>(list.ppItems[0])->crColor, DrawPalette(2, false));
}

} // namespace
