// The X-Y figure as the plug-in draws it through DrawItQ into a host's list: the axes, the box
// and the points (checked against Python's integer arithmetic and its rotation on the same
// words), the chunks of 8192, a second shorter capture, the null-block release, and an offscreen
// image of a Lissajous figure from two generated sine buses.
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/python/RunPython.h"

#include "common/plugin/PluginGraphics.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A capture whose sample words take the given values one after another, `hold` samples each.
Capture wordsCapture(const std::vector<uint64_t> &words, int channels, int64_t hold = 4)
{
    std::vector<LevelChange> changes;
    uint64_t value = 0;
    int64_t t = 0;
    for (uint64_t w : words) {
        // Only channels that differ from the word before get a change. Levels start at 0, so a
        // first word of 0 adds none, and two equal neighbours run together into one longer
        // stretch.
        for (int c = 0; c < channels; ++c)
            if (((w ^ value) >> c) & 1)
                changes.push_back({t, c, bool((w >> c) & 1)});
        value = w;
        t += hold;
    }
    // Word k starts at sample k x hold, and the capture ends one hold after the last word's own:
    // three words of 4 samples end at 16, not 12.
    return Capture::FromLevels(changes, t + hold);
}

// Plays the host: it owns the list, while the plug-in appends the items and frees them on a call
// with a null block. Tests set the block, Run a capture, then Draw and read the items back.
class XyDrawingTest : public PluginHostFixture
{
protected:
    XyDrawingTest() : PluginHostFixture("dec_xy", 1000000) {}
    void SetUp() override
    {
        PluginHostFixture::SetUp();
        list.Construct();
    }
    void TearDown() override
    {
        // The release has to come before Destroy, while the list still holds the plug-in's items.
        host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0);
        list.Destroy();
    }
    void Draw()
    {
        // Releases the previous figure first, so the items found afterwards belong to this drawing
        // alone. The range 0 to 100 does not limit the points: XyView draws whatever the last run
        // kept.
        host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0);
        const PluginRect rect{0, 0, 200, 200};
        host.Bind().DrawItQ(&host.Cfg(), &list, &rect, 0, 100, 0);
    }
    std::vector<const JxG_Polyline *> Polylines() const
    {
        // The pointers lead into the list and are good only until the next Draw or release call.
        std::vector<const JxG_Polyline *> out;
        for (int32_t i = 0; i < list.iCount; ++i)
            if (list.ppItems[i]->iType == kJxGPolyline)
                out.push_back(static_cast<const JxG_Polyline *>(list.ppItems[i]));
        return out;
    }
    std::vector<JxGPoint> Points() const
    {
        // Copies the points and joins the chunks in order, so the result outlives the list's
        // items.
        std::vector<JxGPoint> out;
        for (const JxG_Polyline *p : Polylines())
            out.insert(out.end(), p->pPoints, p->pPoints + p->iCount);
        return out;
    }
    GraphicsList list;
};

} // namespace

TEST_F(XyDrawingTest, DefaultsAndNoRecords)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwFlags, 0x21u);
    EXPECT_STREQ(info.szName, "Lissajous");
    // Exactly 8 shows that the word was 0 before the defaults, which OR the count into it.
    EXPECT_EQ(host.Cfg().dwSettings[0], 8u);
    EXPECT_EQ(host.Cfg().wDecoderFlags, 0);
    // The capture yields a point, but a point is not a record, so the count stays 0.
    EXPECT_EQ(Run(wordsCapture({0x7F7F}, 16), 1000000), 0);
}

TEST_F(XyDrawingTest, AxesBoxAndPointsOfThePart)
{
    // n = 8: 0x7F7F at (159, 40), 0x8080 at (39, 160); n = 4 below.
    Run(wordsCapture({0x7F7F, 0x8080, 0x7F7F}, 16), 1000000);
    Draw();
    ASSERT_GE(list.iCount, 4);
    // The items come in the order of XyView::Draw: the axes' pen, the horizontal line, the
    // vertical line, and the figure after them.
    EXPECT_EQ(list.ppItems[0]->iType, kJxGSelectPen);
    EXPECT_EQ(static_cast<const JxG_CPen *>(list.ppItems[0]->pSub)->crColor, 0xA0A000u);
    ASSERT_EQ(list.ppItems[1]->iType, kJxGDrawLine);
    const auto *x = static_cast<const JxG_DrawLine *>(list.ppItems[1]);
    const auto *y = static_cast<const JxG_DrawLine *>(list.ppItems[2]);
    EXPECT_EQ((std::vector<int>{x->x1, x->y1, x->x2, x->y2}), (std::vector<int>{10, 100, 190, 100}));
    EXPECT_EQ((std::vector<int>{y->x1, y->y1, y->x2, y->y2}), (std::vector<int>{100, 10, 100, 190}));
    const std::vector<JxGPoint> points = Points();
    ASSERT_EQ(points.size(), 3u);
    // 0x7F is 127, scaled to 298; (298 + 500) x 0.2 is 159.6, cut to 159. Y is negated before
    // that: (-298 + 500) x 0.2 is 40.4, cut to 40.
    EXPECT_EQ(points[0].x, 159);
    EXPECT_EQ(points[0].y, 40);
    EXPECT_EQ(points[1].x, 39);
    EXPECT_EQ(points[1].y, 160);
    // The release call frees every item the plug-in appended.
    host.Bind().DrawItQ(nullptr, &list, nullptr, 0, 0, 0);
    EXPECT_EQ(list.iCount, 0);

    host.Cfg().dwSettings[0] = 4;
    Run(wordsCapture({0x0F, 0x01}, 8), 1000000);
    Draw();
    std::vector<JxGPoint> four = Points();
    ASSERT_EQ(four.size(), 2u);
    // The low four bits 1111 are -1, and -1 x 600 / 15 is -40.
    EXPECT_EQ(four[0].x, 92); // (-40, 0)
    EXPECT_EQ(four[0].y, 100);
    EXPECT_EQ(four[1].x, 108); // (40, 0)
    // The 40 at angle 0 turns by 33 degrees to 33.5 and -21.8, both cut toward zero.
    host.Cfg().wDecoderFlags = 1; // IQ: 0x01 at (33, -21)
    Run(wordsCapture({0x0F, 0x01}, 8), 1000000);
    Draw();
    four = Points();
    ASSERT_EQ(four.size(), 2u);
    EXPECT_EQ(four[1].x, int32_t((33 + 500) * 0.2));
    EXPECT_EQ(four[1].y, int32_t((-21 + 500) * 0.2));

    // n outside 4..32: the previous points stay.
    host.Cfg().dwSettings[0] = 33;
    // This capture alone would give one point. Finding two shows that the refused run left the
    // buffer and its count untouched.
    Run(wordsCapture({0x7F7F}, 16), 1000000);
    Draw();
    EXPECT_EQ(Points().size(), 2u);
}

TEST_F(XyDrawingTest, PointsEqualPythonsArithmetic)
{
    std::vector<uint64_t> words;
    uint64_t x = 0x243F6A8885A308D3ull;
    for (int i = 0; i < 300; ++i) {
        // A fixed seed and shifts give the same words on every run. Twenty bits are kept because
        // the largest n, 10, needs two axes of ten channels.
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        words.push_back(x & 0xFFFFF);
        // Flipping the lowest bit makes each word differ from its neighbour, so each one stores a
        // change of its own.
        if (words.size() > 1 && words.back() == words[words.size() - 2])
            words.back() ^= 1;
    }
    for (int iq = 0; iq < 2; ++iq)
        for (uint32_t n : {5u, 8u, 10u}) {
            host.Cfg().dwSettings[0] = n;
            host.Cfg().wDecoderFlags = uint16_t(iq);
            Run(wordsCapture(words, 20), 1000000);
            Draw();
            // The arguments are n, the mode and then the words. div cuts toward zero as C++ does;
            // Python's own // would round down and make -76800 / 255 into -302 instead of -301.
            QStringList args{"-c",
                             "import sys, math\n"
                             "n, iq = int(sys.argv[1]), int(sys.argv[2])\n"
                             "m = (1 << n) - 1\n"
                             "def s(v): return v - (1 << n) if v >> (n - 1) & 1 else v\n"
                             "def div(a, b): q = abs(a) // abs(b); return q if (a < 0) == (b < 0) else -q\n"
                             "for w in sys.argv[3:]:\n"
                             "    w = int(w)\n"
                             "    x = div(s(w & m) * 600, m); y = div(-(s((w >> n) & m) * 600), m)\n"
                             "    if iq:\n"
                             "        r = math.sqrt(x * x + y * y); a = math.atan2(y, x) + 0.5759586531416667\n"
                             "        x = int(r * math.cos(a)); y = -int(r * math.sin(a))\n"
                             "    print(int((x + 500) * 0.2), int((y + 500) * 0.2))\n",
                             QString::number(n), QString::number(iq)};
            for (uint64_t w : words)
                args << QString::number(w);
            const jxtest::PythonRun model = jxtest::RunPython(args);
            ASSERT_TRUE(model.ok()) << model;
            const QStringList lines = QString::fromUtf8(model.out).split('\n', Qt::SkipEmptyParts);
            // The list leaves out a point equal to the one kept before it.
            QStringList expected;
            // Repeats do occur: with n = 5 a change on channels 10 to 19 alone leaves the point
            // where it was. Comparing across the whole run works because 300 points fit in one
            // polyline.
            for (const QString &l : lines)
                if (expected.isEmpty() || expected.back() != l)
                    expected << l;
            QStringList ours;
            for (const JxGPoint &p : Points())
                ours << QString("%1 %2").arg(p.x).arg(p.y);
            EXPECT_EQ(ours, expected) << "n " << n << " iq " << iq;
        }
}

TEST_F(XyDrawingTest, LongCapturesDrawInChunksAndAShorterOneOnlyItsOwn)
{
    std::vector<uint64_t> words;
    for (int i = 0; i < 20000; ++i)
        words.push_back(uint64_t(i & 0xFFFF));
    // Held for one sample each, the words differ from one to the next, so there are 20000 points
    // in three chunks.
    Run(wordsCapture(words, 16, 1), 1000000);
    Draw();
    std::vector<int> sizes;
    for (const JxG_Polyline *p : Polylines())
        sizes.push_back(p->iCount);
    ASSERT_EQ(sizes.size(), 3u);
    // Upper bounds, not exact sizes: neighbouring X values lie less than half a pixel apart at n =
    // 8, so many points repeat and the list leaves them out.
    EXPECT_LE(sizes[0], 8192);
    EXPECT_LE(sizes[2], 3617);
    Run(wordsCapture({0x7F7F, 0x8080}, 16), 1000000);
    Draw();
    // The buffer still has room for 20000 points; only the count keeps the old ones out of the
    // figure.
    EXPECT_EQ(Points().size(), 2u);
}

TEST_F(XyDrawingTest, LissajousFigureOffscreen)
{
    std::vector<uint64_t> words;
    for (int i = 0; i < 4000; ++i) {
        const double t = i * 2 * M_PI / 4000;
        // An amplitude of 120 fits a signed 8-bit value, and the mask keeps its two's complement:
        // -120 becomes 0x88. Y goes to channels 8 to 15. Scaled, the figure spans about pixels 43
        // to 156.
        const auto xv = uint64_t(int64_t(std::lround(120 * std::sin(3 * t))) & 0xFF);
        const auto yv = uint64_t(int64_t(std::lround(120 * std::sin(2 * t + 0.5))) & 0xFF);
        words.push_back(xv | (yv << 8));
    }
    host.Cfg().dwSettings[1] = 14;
    Run(wordsCapture(words, 16, 1), 1000000);
    Draw();
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    EXPECT_TRUE(list.Render(&painter));
    // Painting has to be finished before the image is saved and its pixels are read.
    painter.end();
    image.save(QDir::temp().filePath("xy_lissajous.png"));
    int lit = 0;
    for (int yy = 0; yy < 200; ++yy)
        for (int xx = 0; xx < 200; ++xx)
            lit += image.pixel(xx, yy) != qRgb(0, 0, 0);
    // Drawn one pixel wide, the axes cover about 361 pixels, so passing 500 takes the figure
    // itself.
    EXPECT_GT(lit, 500);
}
