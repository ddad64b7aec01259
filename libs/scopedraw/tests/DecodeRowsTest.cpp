// Decode rows over a fake decode handler with the analysis library's reads: status bands,
// packet boxes, narrow packets, text fall-backs, bursts inside one pixel and the name column.
#include "libs/scopedraw/tests/DrawFixture.h"
#include "libs/scopedraw/tests/FakeDecoder.h"
#include "libs/scopedraw/scopedraw.h"

#include "common/scope/CtrlPanelParam.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

class DecodeRows : public ::testing::Test
{
protected:
    // A 400 x 80 plot whose pixel x is sample x at 1 GS/s (1000 ps); rows of 40 pixels.
    DecodeRows()
    {
        setting = MakePaintSetting(QRect(10, 20, 400, 80), QRect(), 1);
        setting.ctrlRects[0][CtrlRect::kDecodeLabels] = QRect(0, 20, 9, 80);
        CtrlPanelParam &cp = setting.param;
        cp.i64TimeDiv = 40000;
        cp.i64HorzPos = -200000;
        wave.digitalSampleRate = 1000000000;
        wave.analogSampleRate = 1000000000;
        wave.dataPresent = true;
    }

    void Items(int count, uint8_t flags = 0)
    {
        setting.param.listBus.clear();
        for (int k = 0; k < count; ++k) {
            _BUS_DECODE_CFG item{};
            std::strcpy(item.szDecodeName, "UART");
            item.cColor = -1;
            item.byRowFlags = flags;
            setting.param.listBus.append(item);
        }
    }

    QImage Draw(QList<DsoDecodeReads *> handlers)
    {
        display.ConvertDecodeToPixmap(handlers, &wave, setting);
        const QList<QImage> layers = display.DecodeLayers(false);
        return layers.isEmpty() ? QImage() : layers[0];
    }

    // Pixels of the region that differ from `background`, and the middle of their columns.
    static int Differing(const QImage &image, QRect region, QRgb background, double *middle = nullptr,
                         int *leftmost = nullptr)
    {
        int n = 0, left = 1 << 30, right = -1;
        for (int y = region.top(); y <= region.bottom(); ++y)
            for (int x = region.left(); x <= region.right(); ++x)
                if (image.pixel(x, y) != background) {
                    ++n;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        if (middle)
            *middle = (left + right) / 2.0;
        if (leftmost)
            *leftmost = left;
        return n;
    }

    WAVE_DATA wave;
    PAINT_SETTING setting;
    DsoDisplay display;
};

struct StatusCase
{
    const char *name;
    bool processing;
    uint8_t flags;
    bool ready;
    int64_t firstTS;
    QRgb fill;
};

class DecodeStatus : public DecodeRows, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(DecodeStatus, FillsTheBandUpToTheLastSampleWithAYellowText)
{
    const StatusCase &c = GetParam();
    Items(1, c.flags);
    FakeDecoder h;
    h.processing = c.processing;
    h.ready = c.ready;
    h.firstTS = c.firstTS;
    const QImage image = Draw({&h});
    ASSERT_EQ(image.size(), QSize(400, 80));
    // One row of 80 pixels; the band ends at the last sample's pixel (300).
    EXPECT_EQ(image.pixel(2, 2), c.fill);
    EXPECT_EQ(image.pixel(299, 78), c.fill);
    EXPECT_EQ(qAlpha(image.pixel(300, 40)), 0);
    int yellow = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 300; ++x) {
            const QRgb p = image.pixel(x, y);
            yellow += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 100;
        }
    EXPECT_GT(yellow, 20);
    EXPECT_TRUE(h.dataAsked.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Bands, DecodeStatus,
    ::testing::Values(StatusCase{"Analyzing", true, 0, true, 0, qRgb(0, 138, 198)},
                      StatusCase{"Suspended", false, 0x08, true, 0, qRgb(112, 112, 112)},
                      StatusCase{"AnalysisError", false, 0, false, 0, QColor(Qt::darkRed).rgb()},
                      StatusCase{"NoWaveform", false, 0, false, 300000, QColor(Qt::darkRed).rgb()}),
    [](const ::testing::TestParamInfo<StatusCase> &info) { return std::string(info.param.name); });

TEST_F(DecodeRows, PacketsAsBoxesNarrowRectanglesLinesAndTexts)
{
    Items(2);
    FakeDecoder h;
    h.Add(20000, kBox, "AB");                                   // 0: box 20..80
    h.Add(80000, kLine);                                        // 1: idle to 100
    h.Add(100000, kBox);                                        // 2: 100..103, narrow
    h.Add(103000, kLine);                                       // 3: idle to 150
    h.Add(150000, kBox, "A packet text far too long", "LT");    // 4: 150..190, reduced text
    h.Add(190000, kLine);                                       // 5: idle to 200
    for (int i = 0; i < 10; ++i)                                // 6-15: a burst inside pixel 200
        h.Add(200000 + 90 * i, kBox, "B");
    h.Add(230000, kLine);                                       // 16: idle to 260
    h.Add(260000, kBox, "Wide words never fit", "Still too long"); // 17: 260..290, left-aligned
    h.Add(290000, kLine);                                       // 18: the last record
    FakeDecoder second;                                         // the second row: nothing decoded
    second.ready = false;
    second.firstTS = second.lastTS;
    const QImage image = Draw({&h, &second});
    ASSERT_FALSE(image.isNull());
    const QRgb white = qRgb(255, 255, 255), green = qRgb(0, 255, 0);
    const int mid = 20;

    // The box: green inside, its text centred; the outline in the row pen.
    EXPECT_EQ(image.pixel(24, mid - 15), green);
    EXPECT_EQ(image.pixel(50, 0), white);
    double middle = 0;
    EXPECT_GT(Differing(image, QRect(QPoint(23, 3), QPoint(77, 37)), green, &middle), 0);
    EXPECT_NEAR(middle, 50.0, 3.0);
    // Idle line at mid, the narrow packet filled black.
    EXPECT_EQ(image.pixel(90, mid), white);
    EXPECT_EQ(image.pixel(101, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(90, mid - 5), 0u);
    // The reduced text centred in 150..190.
    EXPECT_GT(Differing(image, QRect(QPoint(153, 3), QPoint(187, 37)), green, &middle), 0);
    EXPECT_NEAR(middle, 170.0, 3.0);
    // The reduced text that still does not fit starts at the box's left inset.
    int leftmost = 0;
    EXPECT_GT(Differing(image, QRect(QPoint(263, 3), QPoint(287, 37)), green, nullptr, &leftmost), 0);
    EXPECT_LE(leftmost, 265);
    // The burst: records 7 to 15 become one box from 200 to 230, its text from record 15.
    EXPECT_EQ(h.dataAsked, (std::set<uint32_t>{0, 4, 15, 17}));
    EXPECT_EQ(image.pixel(215, mid - 15), green);
    // The line runs on to the last sample's pixel, and no record past the count is asked for.
    EXPECT_EQ(image.pixel(296, mid), white);
    EXPECT_EQ(qAlpha(image.pixel(305, mid)), 0);
    EXPECT_LT(h.maxAsked, int64_t(h.times.size()));
    // The second row is the "No Waveform!!" band: nothing to the last sample's pixel, 300.
    EXPECT_EQ(image.pixel(20, 42), QColor(Qt::darkRed).rgb());
}

TEST_F(DecodeRows, PairsUpToTheSmallerCountAndOnlyInTheDecodePane)
{
    FakeDecoder a, b;
    a.processing = b.processing = true;
    Items(1);
    QImage image = Draw({&a, &b});
    EXPECT_EQ(image.pixel(5, 60), qRgb(0, 138, 198)); // one item: one row over the whole area
    // Three items, two handlers: two rows of 40; the second has no records, only its idle line.
    FakeDecoder idle;
    Items(3);
    image = Draw({&a, &idle});
    EXPECT_EQ(image.pixel(5, 10), qRgb(0, 138, 198));
    EXPECT_EQ(qAlpha(image.pixel(5, 50)), 0);
    EXPECT_EQ(image.pixel(5, 60), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(image.pixel(5, 79)), 0);
    Items(0);
    EXPECT_TRUE(Draw({&a}).isNull());
    EXPECT_TRUE(display.DecodeLayers(false).isEmpty());

    Items(1);
    setting.param.iPanelCount = 2;
    setting.ctrlRects[1] = setting.ctrlRects[0];
    setting.param.bBusPanel = 1;
    display.ConvertDecodeToPixmap({&a}, &wave, setting);
    const QList<QImage> layers = display.DecodeLayers(false);
    ASSERT_EQ(layers.size(), 2);
    EXPECT_EQ(qAlpha(layers[0].pixel(5, 10)), 0);
    EXPECT_EQ(layers[1].pixel(5, 10), qRgb(0, 138, 198));
}

TEST_F(DecodeRows, NameColumnFillsEachCellAndShowsTheFirstTextThatFits)
{
    Items(2);
    std::strcpy(setting.param.listBus[0].szBusName, "TX");
    QImage screen(200, 120, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::black);
    setting.ctrlRects[0][CtrlRect::kDecodeLabels] = QRect(0, 20, 60, 80);
    {
        QPainter painter(&screen);
        display.DrawDecodeLabel(setting, &painter, 0);
        setting.param.bDigitalPanel = 1;
        display.DrawDecodeLabel(setting, &painter, 0); // not the digital pane: nothing
    }
    const QRgb cyan = qRgb(200, 255, 255);
    EXPECT_EQ(screen.pixel(59, 21), cyan);
    EXPECT_EQ(screen.pixel(59, 99), cyan);
    EXPECT_EQ(screen.pixel(61, 50), qRgb(0, 0, 0));
    EXPECT_GT(Differing(screen, QRect(0, 20, 60, 40), cyan), 0);
    EXPECT_GT(Differing(screen, QRect(0, 60, 60, 40), cyan), 0);
    // "UART" is wider than "TX".
    EXPECT_LT(Differing(screen, QRect(0, 20, 60, 40), cyan), Differing(screen, QRect(0, 60, 60, 40), cyan));
}

} // namespace
