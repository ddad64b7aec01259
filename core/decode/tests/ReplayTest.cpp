// The replay of a plug-in's drawing into an image, checked by pixels.
#include "core/decode/tests/DecodeHostFixture.h"
#include "core/decode/tests/RecorderControl.h"

#include <QImage>
#include <QPainter>

namespace {

class ReplayTest : public DecodeHostTest
{
protected:
    void SetUp() override
    {
        DecodeHostTest::SetUp();
        control.Reset();
        capture = MakeCapture({{0, 1}, {1000, 2}}, 1000000); // 1,000,000 ps a sample
        h.SetDecodeData(capture.get(), nullptr, false, 1000000, 0, 0);
        h.SetDecodeName(recorder);
    }
    QImage Draw(int width, uint64_t t0, uint64_t t1)
    {
        QImage image(900, 80, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        h.DrawPluginGraphics(&painter, nullptr, nullptr, 0, 0, width, 60, t0, t1);
        return image;
    }
    static QRgb At(const QImage &image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
    // Lit pixels of row y in [x0, x1).
    static int Lit(const QImage &image, int y, int x0, int x1)
    {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            n += At(image, x, y) != 0;
        return n;
    }
    static bool Any(const QImage &image, QRect r, QRgb colour)
    {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (At(image, x, y) == colour)
                    return true;
        return false;
    }

    QString recorder = TestPluginPath("dec_test_recorder");
    RecorderControl control{recorder};
    std::unique_ptr<CaptureLists> capture;
    LaDecodeHandler h;
};

TEST_F(ReplayTest, DrawingIsReplayedWithTheSubSampleShift)
{
    // The window starts half a sample in: 40 samples over 800 px, 10 px of the first sample lie
    // before the window, so polylines move 10 px left; lines and texts stay where they are.
    const QImage image = Draw(800, 2500000, 42500000);
    image.save(QStringLiteral(JX_BUILD_DIR "/tests/decode_replay.png"));
    EXPECT_TRUE(control.Log().contains("DrawItQ:2-42@0,800"));
    const QRgb green = 0x00FF00, red = 0xFF0000, blue = 0x0000FF;
    const int solid = 4;
    EXPECT_EQ(At(image, 0, solid), green);   // x 10 drawn at 0
    EXPECT_EQ(At(image, 140, solid), green); // x 150 drawn at 140
    EXPECT_EQ(At(image, 145, solid), 0u);
    EXPECT_EQ(Lit(image, solid, 0, 141), 141);
    // Dashes: style 1 breaks the line; styles 3 and 4 are the same dash-dot; style 5 draws nothing.
    const int dash = 10, dashDot = 22, style4 = 28, none = 34;
    EXPECT_LT(Lit(image, dash, 0, 141), 141);
    EXPECT_GT(Lit(image, dash, 0, 141), 40);
    for (int x = 0; x < 141; ++x)
        ASSERT_EQ(At(image, x, dashDot), At(image, x, style4)) << x;
    EXPECT_NE(Lit(image, dashDot, 0, 141), Lit(image, dash, 0, 141));
    EXPECT_EQ(Lit(image, none, 0, 200), 0);
    // Pen colours are COLORREF: move-to/line-to and the line blue, unshifted; the
    // poly-polyline red, shifted.
    EXPECT_EQ(At(image, 200, 15), blue);
    EXPECT_EQ(At(image, 210, 15), blue);
    EXPECT_EQ(At(image, 215, 2), red);
    EXPECT_EQ(At(image, 215, 8), red);
    EXPECT_EQ(At(image, 235, 2), 0u);
    // Text: white before the colour item, yellow after it; the short length field shows one W.
    const QFontMetrics metrics(QPainter(const_cast<QImage *>(&image)).font());
    const int w = metrics.horizontalAdvance('W');
    EXPECT_TRUE(Any(image, QRect(10, 40, 3 * w, metrics.height()), 0xFFFFFF));
    EXPECT_FALSE(Any(image, QRect(10, 40, 3 * w, metrics.height()), 0xFFFF00));
    EXPECT_TRUE(Any(image, QRect(60, 40, 3 * w, metrics.height()), 0xFFFF00));
    EXPECT_TRUE(Any(image, QRect(110, 40, w, metrics.height()), 0xFFFF00));
    EXPECT_EQ(Lit(image, 40 + metrics.ascent() / 2, 110 + w + 1, 110 + 6 * w), 0);
}

TEST_F(ReplayTest, ZeroWidthRowAndZeroDurationWindow)
{
    Draw(0, 3000000, 3000000);
    EXPECT_TRUE(control.Log().contains("DrawItQ:3-3@0,1")) << control.Log().toStdString();
    const QImage whole = Draw(800, 0, 40000000); // whole samples: no shift
    EXPECT_EQ(At(whole, 10, 4), 0x00FF00u);
    EXPECT_EQ(At(whole, 9, 4), 0u);
}

} // namespace
