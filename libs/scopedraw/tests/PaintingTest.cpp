// The painting entry points and the composition steps on real images: background, highlight,
// pictures, the persistence switch, the second window and the zoom view.
#include "libs/scopedraw/tests/DrawFixture.h"
#include "libs/scopedraw/tests/TestHost.h"

#include "common/format/ScopeNames.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

// An opaque colour that differs from the black, white and grey the tests look for, so a pixel that
// still holds it was not written.
const QColor kUnpainted(1, 2, 3);

// The fill is opaque, so the premultiplied format stores it unchanged and exact comparisons with
// kUnpainted hold.
QImage Canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(kUnpainted);
    return image;
}

// Both edges are included, as QRect's right() and bottom() name the last pixel inside. The area
// must lie within the image. The comparison covers alpha too, so a blended or translucent pixel
// does not count as the colour.
int CountColour(const QImage &image, const QRect &area, QRgb colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// Partly transparent pixels count as well, so a result of 0 means the image is fully transparent.
int CountOpaque(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) != 0;
    return n;
}

class Painting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings changed after this, here and in the test bodies, live in the host. Tests
        // that need drawn layers call UpdateThDraw once their settings are in place.
        host.Bind(display);
        // Constant samples make both traces flat lines, and the two different codes keep them
        // apart, so each can be counted by its channel colour.
        host.wave = MakeAnalogWave({QByteArray(100000, char(150)), QByteArray(100000, char(100))}, 100000000);
        // The plot is 600 x 300 pixels: x runs from 40 to 639 and y from 30 to 329, both ends
        // included.
        host.paint = MakePaintSetting(QRect(QPoint(40, 30), QPoint(639, 329)), QRect(), 2);
        host.paint.param.i64TimeDiv = 100000000;
        for (int ch = 0; ch < 2; ++ch)
            host.paint.param.i64VoltDiv[ch] = 200000;
    }

    // The colour of channel 0's trace inside the plot of a painted screen.
    int TracePixels(const QImage &image, int ch = 0)
    {
        // The count runs over the whole image for the channel given and takes exact colour
        // matches, so tests compare it with a loose lower bound or with zero.
        return CountColour(image, image.rect(), dso::ChannelColor(ch).rgb());
    }

    // The display is declared after the host it is bound to, so it is destroyed first, while the
    // host still exists.
    TestHost host;
    DsoDisplay display;
};

// The paint rectangle is 50 pixels narrower than the canvas, so the strip on the right shows
// whether the fill keeps to its rectangle.
TEST_F(Painting, AnEmptyPaneListFillsOnlyTheBackground)
{
    for (bool white : {true, false}) {
        QImage image = Canvas(200, 100);
        PAINT_SETTING s;
        s.whiteBackground = white;
        QPainter painter(&image);
        display.Paint(QRect(0, 0, 150, 100), &painter, {}, &s);
        painter.end();
        const QRgb background = white ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        EXPECT_EQ(CountColour(image, QRect(0, 0, 150, 100), background), 150 * 100);
        EXPECT_EQ(CountColour(image, QRect(150, 0, 50, 100), kUnpainted.rgb()), 50 * 100);
    }
}

TEST_F(Painting, TheHighlightDimsThePlotOutsideItsRangeAndMargins)
{
    // The dimming is an exclusive-or of grey over what the pane shows without it.
    PAINT_SETTING s = MakePaintSetting(QRect(QPoint(10, 20), QPoint(400, 90)), QRect(), 1);
    // Both pictures come from the same call with an empty pane list, so the highlight range is the
    // one thing that can make them differ.
    auto paint = [&](const PAINT_SETTING &setting) {
        QImage image = Canvas(420, 100);
        QPainter painter(&image);
        display.Paint(image.rect(), &painter, {}, &setting);
        return image;
    };
    // This must be taken before the range is set, because the same settings object is used for
    // both pictures.
    const QImage plain = paint(s);
    // The range counts horizontally: its top and bottom are 0, yet row 50 is dimmed.
    s.highlightRange = QRect(QPoint(100, 0), QPoint(200, 0));
    const QImage image = paint(s);
    const QRgb dim = qRgb(50, 50, 50);
    for (int x = 0; x < 420; ++x) {
        // The range 100 to 200 keeps a margin of 15 pixels on the left (85 to 99) and 34 on the
        // right (201 to 234). The plot's last column, 400, stays as it was.
        const bool dimmed = (x >= 10 && x <= 84) || (x >= 235 && x <= 399);
        const QRgb base = plain.pixel(x, 50);
        // The exclusive-or also hits the alpha byte, so it is set back to opaque here. A black
        // base gives 50 per component, a white one 255 ^ 50 = 205.
        ASSERT_EQ(image.pixel(x, 50), dimmed ? ((base ^ dim) | 0xFF000000u) : base) << "x " << x;
        ASSERT_EQ(image.pixel(x, 19), plain.pixel(x, 19)) << "above the plot, x " << x;
    }
}

TEST_F(Painting, APictureWithoutDataIsTransparentAndRelayoutFillsTheCallersTables)
{
    // The wave is left as constructed, so the picture has no trace to show, but the layout must
    // still be worked out for its size.
    WAVE_DATA empty;
    PAINT_SETTING s;
    s.altImageSet = true;
    s.imageFlags = PAINT_SETTING::kImageRelayout;
    s.param = host.paint.param;
    s.screenFont = QFont("Arial", 10);
    const QImage picture = display.GetPixmap(640, 480, &empty, {}, s).toImage();
    ASSERT_EQ(picture.size(), QSize(640, 480));
    EXPECT_EQ(CountOpaque(picture), 0);
    // The same layout is calculated directly, with the same parameters, size and font, as the
    // reference for the tables GetPixmap wrote into s.
    PAINT_SETTING direct;
    display.RecalculateCtrlRect(&direct, s.param, QSize(640, 480), s.screenFont);
    for (int p = 0; p < kPaintPanes; ++p)
        EXPECT_EQ(s.ctrlRects[p], direct.ctrlRects[p]) << "pane " << p;
    // The waveform area is the picture less the zoom view bar the settings ask for.
    EXPECT_EQ(s.ctrlRects[0][CtrlRect::kScreen], direct.ctrlRects[0][CtrlRect::kScreen]);
    // The last row of a 480 pixel high picture is 479, so the waveform area reaches the bottom
    // edge.
    EXPECT_EQ(s.ctrlRects[0][CtrlRect::kScreen].bottom(), 479);
}

TEST_F(Painting, APictureDrawsItsOwnLayersAndLeavesTheScreensAlone)
{
    display.UpdateThDraw();
    // This copy keeps the screen's layer as it was before the picture is drawn, for the comparison
    // at the end. The argument selects the set: false for the screen's, true for the one pictures
    // use.
    const QList<QImage> screen = display.AnalogLayers(false);
    ASSERT_EQ(screen.size(), 1);
    PAINT_SETTING s = host.paint;
    s.altImageSet = true;
    s.imageFlags = PAINT_SETTING::kImageRelayout;
    s.screenFont = QFont("Arial", 10);
    // The picture has another size and layout than the screen, so drawing it into the screen's set
    // would show up in the comparison below.
    const QImage picture = display.GetPixmap(800, 500, &host.wave, {}, s).toImage();
    EXPECT_GT(TracePixels(picture, 0), 300);
    EXPECT_GT(TracePixels(picture, 1), 300);
    EXPECT_TRUE(display.AnalogLayers(true).isEmpty()); // the next picture starts from nothing
    EXPECT_EQ(display.AnalogLayers(false).size(), 1);
    EXPECT_EQ(display.AnalogLayers(false)[0], screen[0]);
    if (qEnvironmentVariableIsSet("SCOPEDRAW_PNG_DIR"))
        picture.save(qEnvironmentVariable("SCOPEDRAW_PNG_DIR") + "/picture.png");
}

TEST_F(Painting, HighUpdateRatePersistenceDrawsTheStandardLayerInBothEntryPoints)
{
    // The screen's layers are drawn once and reused by the three rows, so the settings handed to
    // Paint decide whether the trace appears.
    display.UpdateThDraw();
    PAINT_SETTING s = host.paint;
    s.altImageSet = true;
    display.ConvertWaveToPixmap_Std(&host.wave, s);
    struct Row
    {
        int level;
        uint32_t flags;
        bool standard;
    };
    // Level 0 means no persistence and shows the standard layer. Level 3 shows it when the mode
    // flag is set and hides it when the flag is missing.
    for (const Row &row : {Row{0, 0, true}, Row{3, ModeFlag::kPersistence, true}, Row{3, 0, false}}) {
        PAINT_SETTING screen = host.paint;
        screen.param.iPersistLevel = row.level;
        screen.param.uModeFlags = row.flags;
        QImage image = Canvas(700, 400);
        QPainter painter(&image);
        display.Paint(image.rect(), &painter, {}, &screen);
        painter.end();
        EXPECT_EQ(TracePixels(image) > 0, row.standard) << "Paint, level " << row.level << " flags " << row.flags;

        PAINT_SETTING picture = screen;
        picture.altImageSet = true;
        // The picture's set is drawn again for each row, so a row does not depend on what the
        // previous one left there.
        display.ConvertWaveToPixmap_Std(&host.wave, picture);
        QImage drawn = Canvas(700, 400);
        QPainter picturePainter(&drawn);
        display.Paint_Image(drawn.rect(), &picturePainter, {}, &picture);
        picturePainter.end();
        EXPECT_EQ(TracePixels(drawn) > 0, row.standard) << "Paint_Image, level " << row.level;
    }
}

TEST_F(Painting, TheScreenComposesTheLastPassLayersPaneByPane)
{
    host.paint.param.iPanelCount = 2;
    // The second pane starts from null rectangles and gets just a plot, 100 pixels high and 10
    // below the first one.
    host.paint.ctrlRects[1] = NullCtrlRects();
    host.paint.ctrlRects[1][CtrlRect::kPlot] = QRect(QPoint(40, 340), QPoint(639, 439));
    // Bit 1 puts channel 1 in the second pane. The checks below expect its colour there and not at
    // all in the first pane, which keeps channel 0.
    host.paint.param.iPanelMask[1] = 0x2;
    display.UpdateThDraw();
    QImage image = Canvas(700, 450);
    QPainter painter(&image);
    // With no settings passed, the paint has to rely on those of the pass just drawn.
    display.Paint(image.rect(), &painter, {}, nullptr);
    painter.end();
    EXPECT_GT(CountColour(image, QRect(QPoint(40, 30), QPoint(639, 329)), dso::ChannelColor(0).rgb()), 300);
    EXPECT_EQ(CountColour(image, QRect(QPoint(40, 30), QPoint(639, 329)), dso::ChannelColor(1).rgb()), 0);
    EXPECT_GT(CountColour(image, QRect(QPoint(40, 340), QPoint(639, 439)), dso::ChannelColor(1).rgb()), 300);
    if (qEnvironmentVariableIsSet("SCOPEDRAW_PNG_DIR"))
        image.save(qEnvironmentVariable("SCOPEDRAW_PNG_DIR") + "/screen.png");
}

TEST_F(Painting, TheSecondWindowPaintsItsLayerOrNothing)
{
    // An empty rectangle list draws nothing and leaves the paint lock free for the next paint.
    QImage image = Canvas(300, 200);
    {
        // The block ends the painter before the pixels are read and the image is painted on again.
        QPainter painter(&image);
        display.Paint_SecDisplayWnd(image.rect(), &painter);
    }
    EXPECT_EQ(CountColour(image, image.rect(), kUnpainted.rgb()), 300 * 200);
    host.paint.secondWnd.shown = SECOND_WND_SETTING::kShown;
    host.paint.secondWnd.timePerDiv = 100000000;
    host.paint.secondWnd.voltPerDiv[0] = 200000;
    // The last rectangle is the plot, 260 x 180 pixels. The 20 columns to its left must come out
    // as plain black background.
    host.paint.secondWnd.rects = {QRect(0, 0, 300, 200), QRect(0, 0, 300, 200), QRect(QPoint(20, 10), QPoint(279, 189))};
    // The pass has to run after the second window is set up, since it draws the layer that the
    // paint below copies.
    display.UpdateThDraw();
    {
        QPainter painter(&image);
        display.Paint_SecDisplayWnd(image.rect(), &painter);
    }
    EXPECT_GT(CountColour(image, QRect(QPoint(20, 10), QPoint(279, 189)), dso::ChannelColor(0).rgb()), 100);
    EXPECT_EQ(CountColour(image, QRect(0, 0, 20, 200), qRgb(0, 0, 0)), 20 * 200);
}

TEST_F(Painting, TheZoomViewIsDrawnOnlyWhenOn)
{
    host.paint.ctrlRects[0][CtrlRect::kZoomBand] = QRect(0, 0, 700, 12);
    host.paint.ctrlRects[0][CtrlRect::kZoomView] = QRect(50, 2, 400, 8);
    display.UpdateThDraw();
    for (int zoom : {0, 1}) {
        // The zoom switch is changed on a copy after the pass, so the same layers serve both
        // rounds and the switch alone decides what is drawn.
        PAINT_SETTING s = host.paint;
        s.param.iZoomView = zoom;
        QImage image = Canvas(700, 400);
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        display.DrawZoomView(s, &painter);
        painter.end();
        if (zoom == 0) {
            EXPECT_EQ(CountColour(image, image.rect(), kUnpainted.rgb()), 700 * 400);
            continue;
        }
        // The band covers rows 0 to 11. Row 10 lies inside it, and row 14 is the last one painted
        // below it.
        EXPECT_EQ(image.pixel(10, 10), QColor(Qt::darkGray).darker(150).rgb());
        EXPECT_EQ(image.pixel(10, 0), qRgb(255, 255, 255)); // the band's top line
        EXPECT_EQ(image.pixel(10, 14), QColor(Qt::darkGray).darker(150).rgb()); // 3 pixels below the band
        EXPECT_EQ(image.pixel(10, 15), kUnpainted.rgb());
    }
}

TEST_F(Painting, ABlitBeyondItsListDrawsNothing)
{
    display.UpdateThDraw();
    QImage image = Canvas(100, 100);
    QPainter painter(&image);
    // The fixture has one pane and so one layer, at index 0. The indices tried lie before the
    // list, just past it and well past it.
    for (int pane : {-1, 1, 3, 7})
        display.DrawWave_Std(host.paint, &painter, pane);
    // The wave holds analog channels alone, so there is no digital layer for pane 0 either.
    display.DrawDigitalWave(host.paint, &painter, 0);
    painter.end();
    EXPECT_EQ(CountColour(image, image.rect(), kUnpainted.rgb()), 100 * 100);
}

} // namespace
