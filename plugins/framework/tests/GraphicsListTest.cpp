// The drawing list, its limits and the clamped replay; the scale, trace and palettes.
#include "common/plugin/PluginGraphics.h"
#include "plugins/framework/graphics/DrawingSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

// Builds drawing lists call by call and inspects the recorded items by index, then replays a
// damaged list into an image and checks a pixel. The fixture pairs Construct with Destroy around
// its tests, so a test must leave the list fit to be destroyed. The last test runs without it, on
// the shared scale, the trace and the palettes.
class GraphicsListTest : public ::testing::Test
{
protected:
    void SetUp() override { list.Construct(); }
    void TearDown() override { list.Destroy(); }
    GraphicsList list;
};

TEST_F(GraphicsListTest, InitialValues)
{
    EXPECT_EQ(list.iCount, 0);
    EXPECT_EQ(list.crText, 0x00FFFFFFu);
    EXPECT_EQ(list.lastLine[0], -1);
    EXPECT_EQ(list.charWidth[200], 8);
    EXPECT_EQ(list.iTextHeight, 18);
}

TEST_F(GraphicsListTest, BuildersDeduplicate)
{
    list.AddLine(1, 2, 3, 4);
    list.AddLine(1, 2, 3, 4);
    EXPECT_EQ(list.iCount, 1);
    list.AddLine(5, 5, 6, 6);
    // Only the item just before is compared: the same line is recorded again once another came
    // between, so 1 + 1 + 1 = 3.
    list.AddLine(1, 2, 3, 4);
    EXPECT_EQ(list.iCount, 3);
    EXPECT_EQ(list.SetTextColor(0x00FFFFFF), 0x00FFFFFFu);
    // The colour equals the initial one, yet an item is added.
    EXPECT_EQ(list.iCount, 4);
    const JxGPoint points[] = {{1, 1}, {1, 1}, {2, 2}};
    list.AddPolyline(points, 3);
    const auto *poly = static_cast<const JxG_Polyline *>(list.ppItems[4]);
    EXPECT_EQ(poly->iType, kJxGPolyline);
    EXPECT_EQ(poly->iCount, 2);
    JxG_CPen pen(1, 2, 0x0000FF);
    list.SetPen(&pen);
    EXPECT_EQ(list.ppItems[5]->iType, kJxGSelectPen);
    EXPECT_EQ(static_cast<const JxG_CPen *>(list.ppItems[5]->pSub)->iWidth, 2);
    std::string longText;
    while (longText.size() < 5000)
        longText += "hello";
    list.AddText(3, 4, longText.data(), 5000); // longer than an item holds: cut to 1024
    EXPECT_EQ(static_cast<const JxG_TextOut *>(list.ppItems[6])->iLength, 1024);
    int32_t w = 0, h = 0;
    list.MeasureText("abc", 3, &w, &h);
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 18);
    list.Clear();
    EXPECT_EQ(list.iCount, 0);
}

TEST_F(GraphicsListTest, AFullListTakesNoMore)
{
    // Each colour differs from the last, so repeats cannot explain the count.
    for (int i = 0; i < kGraphicsMaxItems + 10; ++i)
        list.SetTextColor(uint32_t(i));
    EXPECT_EQ(list.iCount, kGraphicsMaxItems);
}

TEST_F(GraphicsListTest, ReplayClampsWhatAPlugInClaims)
{
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    JxG_CPen pen(0, 1, 0x0000FF);
    list.SetPen(&pen);
    list.AddLine(0, 5, 63, 5);
    auto *poly = new JxG_Polyline;
    poly->pPoints[0] = {0, 10};
    poly->pPoints[1] = {63, 10};
    poly->iCount = 1 << 30; // a broken count
    // Goes round AddPolyline, which sets its own count.
    list.ppItems[list.iCount++] = poly;
    list.iCount = 1 << 30; // and a broken item count
    EXPECT_TRUE(list.Render(&painter));
    painter.end();
    // Back to the three items really there, before TearDown destroys the list.
    list.iCount = 3;
    EXPECT_EQ(image.pixelColor(30, 5), QColor(255, 0, 0));
}

TEST(DrawingSupport, ScaleTraceAndPalettes)
{
    SampleScale &scale = SampleScale::Instance();
    EXPECT_EQ(scale.SetPowerOfTwo(0, 100, 0, 350), 2);
    EXPECT_DOUBLE_EQ(scale.Factor(), 2.0);
    // Shrinking: 1000 / 100 = 10 comes down to the power of two 8, hence 1/8.
    EXPECT_EQ(scale.SetPowerOfTwo(0, 1000, 0, 100), 1);
    EXPECT_DOUBLE_EQ(scale.Factor(), 1.0 / 8);
    scale.SetExact(100, 200, 10, 50);
    // The last argument acts as a width: 10 + 50 * 50 / 100 = 35.
    EXPECT_EQ(scale.ToX(150), 35);

    TracePoints trace;
    trace.Init(1);
    trace.AddColumn(5, 10);
    trace.AddColumn(5, 3);
    trace.AddColumn(5, 7);
    // Three values on one x give four points; points 1 to 3 are here the highest, lowest and last.
    ASSERT_EQ(trace.Count(), 4);
    EXPECT_EQ(trace.PointAt(1)->y, 10);
    EXPECT_EQ(trace.PointAt(2)->y, 3);
    EXPECT_EQ(trace.PointAt(3)->y, 7);
    for (int x = 0; x < 100; ++x)
        trace.AddColumn(x + 10, x);
    EXPECT_EQ(trace.Count(), 20); // 4 x 1 + 16 points, no further

    EXPECT_EQ(DrawPalette(16, false), 0x000000u);
    EXPECT_EQ(DrawPalette(16, true), 0xFFFFFFu);
    EXPECT_EQ(DrawPalette(2, true), 0x241CEDu);
}
