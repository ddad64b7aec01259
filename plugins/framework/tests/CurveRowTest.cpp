// The curve-row kit: the geometry of a row and of a row whose numbers differ, the grid and the
// scale by the row's height, time labels from the trigger stamp with their sticky unit, the
// thinning of long polylines and their split into list-sized pieces, and the DrawItQ body's
// private copy and null-block release.
#include "common/plugin/PluginGraphics.h"
#include "plugins/framework/graphics/CurveRow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class CurveRowTest : public ::testing::Test
{
protected:
    // The unit of the time labels is static state that outlives a test. It is reset on both sides
    // of each test so that the order of the tests does not matter.
    void SetUp() override
    {
        list.Construct();
        CurveTimeLabels::ResetUnit();
    }
    void TearDown() override
    {
        CurveTimeLabels::ResetUnit();
        list.Clear();
        list.Destroy();
    }
    // Collects the drawn texts in list order, taking each by its stored length instead of looking
    // for a terminator. Items of other types are skipped, since the cast is valid for text items
    // alone.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < list.iCount; ++i)
            if (list.ppItems[i]->iType == kJxGTextOut) {
                const auto *t = static_cast<const JxG_TextOut *>(list.ppItems[i]);
                out.emplace_back(t->text, size_t(t->iLength));
            }
        return out;
    }
    GraphicsList list;
};

} // namespace

TEST_F(CurveRowTest, GeometryAndItsParameters)
{
    const CurveRowGeometry row(PluginRect{10, 100, 510, 225});
    EXPECT_EQ(row.plotHeight, 105);
    EXPECT_EQ(row.Y(3), 100 + 3 * 10);
    EXPECT_EQ(row.y10, 200);
    EXPECT_EQ(row.Band(), 96);
    // The value 50 is halfway through 0 to 100, so it lies half of the 96-pixel band, 48, above
    // the band's foot at 102 + 96 = 198, which gives 150.
    EXPECT_EQ(row.ValueY(50, 0, 100), 102 + 96 - 48);
    EXPECT_TRUE(row.HasScale());
    // 21 and 22 pixels are the two sides of the height limit for drawing a scale.
    EXPECT_FALSE(CurveRowGeometry(PluginRect{0, 0, 100, 21}).HasScale());
    EXPECT_TRUE(CurveRowGeometry(PluginRect{0, 0, 100, 22}).HasScale());
    CurveRowShape shape;
    shape.bottomMargin = 0;
    shape.lines = 4;
    const CurveRowGeometry other(PluginRect{0, 0, 100, 80}, shape);
    EXPECT_EQ(other.Y(4), 80);
}

TEST_F(CurveRowTest, GridLinesAndScaleTicks)
{
    const CurveRowGeometry row(PluginRect{0, 0, 300, 120});
    DrawCurveGrid(&list, row);
    std::vector<std::string> labels(11);
    labels[0] = "top";
    labels[1] = "too close"; // 10 pixels below, under the text height of 18
    labels[5] = "mid";
    labels[10] = "low";
    DrawCurveScale(&list, row, labels);
    // Grid lines and ticks are the same item type in one list, so they are told apart by their
    // ends: a grid line spans 0 to 300, while a tick runs 8 pixels inward from the right edge, 300
    // to 292.
    int grid = 0, majors = 0;
    for (int32_t i = 0; i < list.iCount; ++i)
        if (list.ppItems[i]->iType == kJxGDrawLine) {
            const auto *l = static_cast<const JxG_DrawLine *>(list.ppItems[i]);
            grid += l->x1 == 0 && l->x2 == 300 ? 1 : 0;
            majors += l->x1 == 300 && l->x2 == 292 ? 1 : 0;
        }
    EXPECT_EQ(grid, 11);
    EXPECT_EQ(majors, 11);
    EXPECT_EQ(texts(), (std::vector<std::string>{"top", "mid", "low"}));
}

TEST_F(CurveRowTest, TimeLabelsCountFromTheTriggerAndKeepTheFinerUnit)
{
    _PLUGINCFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    cfg.u64SampleRate = 1000000;           // 1 us a sample
    cfg.i64TriggerTs = 2000 * 1000000ll;   // sample 2000, in picoseconds
    const CurveRowGeometry row(PluginRect{0, 0, 1000, 100});
    CurveTimeLabels labels(&cfg, row);
    EXPECT_DOUBLE_EQ(CurveTimeLabels::TimeZeroSample(&cfg), 2000.0);
    // Sample 3000 lies 1000 samples of 1 us after the trigger, which is 0.0010 s or 1.0000 ms. The
    // second argument decides the unit: 500 gives seconds and 5000 gives milliseconds, after which
    // 500 no longer goes back to seconds. The order of these calls therefore matters.
    EXPECT_EQ(labels.Text(3000, 500), " 0.0010s ");
    EXPECT_EQ(labels.Text(3000, 5000), " 1.0000ms ");
    EXPECT_EQ(labels.Text(3000, 500), " 1.0000ms ") << "the finer unit stays";
    EXPECT_EQ(labels.Text(3000, 0.5), "");
    labels.Place(&list, 3000, 5000, 100);
    labels.Place(&list, 3010, 5000, 101); // would overlap the first
    // One text in the list means that the first label was drawn and the second was dropped.
    EXPECT_EQ(texts().size(), 1u);
}

TEST_F(CurveRowTest, ThinningAndLongPolylines)
{
    // Two points share x 0, three share x 1 and one has x 2, so three remain. The array is thinned
    // in place, and for x 1 the first point, y 3, is the one kept.
    std::vector<JxGPoint> points = {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 6}};
    EXPECT_EQ(ReducePoints(int32_t(points.size()), points.data()), 3);
    EXPECT_EQ(points[1].y, 3);
    EXPECT_EQ(points[2].y, 6);
    std::vector<JxGPoint> many(20000);
    // Each point has an x of its own, so thinning by x would have nothing to remove and the total
    // below can be exact.
    for (size_t i = 0; i < many.size(); ++i)
        many[i] = JxGPoint{int32_t(i), int32_t(i % 7)};
    AddCurvePolyline(&list, many.data(), int32_t(many.size()));
    int32_t total = 0;
    for (int32_t i = 0; i < list.iCount; ++i) {
        ASSERT_EQ(list.ppItems[i]->iType, kJxGPolyline);
        total += static_cast<const JxG_Polyline *>(list.ppItems[i])->iCount;
    }
    EXPECT_EQ(list.iCount, 3);
    // Three pieces have two joins, and each join stores its point twice: 20000 + 2.
    EXPECT_EQ(total, 20000 + 2) << "each later piece starts at the last point of the one before";
}

TEST_F(CurveRowTest, TheDrawItQBodyWorksOnAPrivateCopyAndFreesOnTheNullBlock)
{
    _PLUGINCFG cfg;
    std::memset(&cfg, 0, sizeof cfg);
    // Both arrays hold three entries to match the record count of 3 passed below.
    uint32_t codes[3] = {1, 2, 3};
    int64_t positions[3] = {10, 20, 30};
    cfg.pHostCodes = codes;
    cfg.pHostPositions = positions;
    const PluginRect rect{0, 0, 100, 50};
    const _PLUGINCFG *seen = nullptr;
    EXPECT_EQ(CurveRowDrawItQ(&cfg, &list, &rect, 0, 100, 3,
                              [&](const _PLUGINCFG *copy, GraphicsList *l, const PluginRect &, int64_t, int64_t, int32_t n) {
                                  seen = copy;
                                  // The pointer differs while the contents agree, so the body
                                  // works on copied arrays, not on the host's.
                                  EXPECT_NE(copy->pHostCodes, codes);
                                  EXPECT_EQ(copy->pHostCodes[2], 3u);
                                  EXPECT_EQ(copy->pHostPositions[1], 20);
                                  EXPECT_EQ(n, 3);
                                  l->AddLine(0, 0, 10, 10);
                              }),
              1);
    // The pointer is compared and not followed, because the copy need not outlive the call.
    EXPECT_NE(seen, &cfg);
    EXPECT_EQ(list.iCount, 1);
    // 100 samples across 100 pixels make one pixel a sample. The scale is a shared instance that
    // the call above has set, and it stays set after the call returns.
    EXPECT_EQ(SampleScale::Instance().ToX(50), 50);
    // The null block still returns 1, and the line drawn by the first call disappears from the
    // list. The empty generic lambda only satisfies the parameter.
    EXPECT_EQ(CurveRowDrawItQ(nullptr, &list, nullptr, 0, 0, 0, [](auto...) {}), 1);
    EXPECT_EQ(list.iCount, 0);
    SampleScale::Instance().Reset(); // the other tests of the program start from no scale
}
