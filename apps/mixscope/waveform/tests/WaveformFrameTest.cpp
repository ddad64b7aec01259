// A frame of a small capture grabbed from the widget, its pixels checked against positions the
// test works out from the layout rules (row tops, rails, x of a time), not from the painters.
#include "ViewFixture.h"

#include <cstring>

#include "apps/mixscope/waveform/paint/WaveformPainters.h"
#include "apps/mixscope/widgets/WaveformPalette.h"

#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

constexpr int kRowHeight = 45;

QColor Rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

class WaveformFrame : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        SetEnvSettingValue(0, kRowHeight);
        SetEnvSettingValue(2, 2);  // no texts in channel rows
        SetEnvSettingValue(21, 1); // grid lines
        MakeView();
        // Channel 0: low, high from column 100, low from 200, a burst inside column 300, high
        // from 500; channels 1-3 follow channel 0 one column later; the capture ends at 800.
        Append(T(0), 0x0);
        Append(T(100), 0x1);
        Append(T(101), 0xF);
        Append(T(200), 0xE);
        Append(T(201), 0x0);
        Append(T(300) + 1000, 0x1);
        Append(T(300) + 2000, 0x0);
        Append(T(300) + 3000, 0x1);
        Append(T(300) + 4000, 0x0);
        Append(T(500), 0x1);
        Append(T(501), 0xF);
        Append(T(800), 0x0);
        m_view->GetCaptureLists()->PrepareForRead();

        const int32_t c0 = 0, c1 = 1, bus[3] = {1, 2, 3}, line[4] = {0, 1, 2, 3};
        AddLabel("CH-00", kLabelSignal, &c0, 1, 5, 0, 0);
        AddLabel("INV", kLabelSignal, &c1, 1, 6, 0, kChFlagInverse);
        AddLabel("BUS", kLabelGroup, bus, 3, 4, kValueHex, 0);
        AddLabel("LINE", kLabelGroup, line, 4, 10, kValueAnalog, 0);

        m_view->onTrigCursorPosChanged(T(430), true);
        CURSOR_INFO &ci = m_view->CursorInfo();
        ci.i64Position[0] = int64_t(T(600));
        ci.i64Position[1] = int64_t(T(650));
    }

    void AddLabel(const char *name, int kind, const int32_t *ch, int n, int colour, int valueType, uint32_t flags)
    {
        CHINFO l;
        std::strcpy(l.szName, name);
        l.iType = kind;
        l.SetChannels(ch, n);
        l.uiColor = uint32_t(colour);
        l.iHeight = kRowHeight;
        l.uiValueType = uint32_t(valueType);
        l.uiFlags = flags;
        ASSERT_TRUE(m_view->onAddLabel(&l));
    }

    int RowTop(int k) const { return m_view->WaveformRect().top() + k * (kRowHeight + 1); }
    int X(int column) const { return m_view->WaveformRect().left() + column; }
    static QColor Palette(int i) { return jx::waveform::PaletteColour(i); }
};

TEST_F(WaveformFrame, StripesRailsEdgesBusCellsGridTriggerAndCursors)
{
    const QImage img = Grab(QStringLiteral("waveform_frame"));
    const int h = kRowHeight - 2;
    // Stripes: even rows black, odd rows (64, 64, 64), away from traces and grid lines.
    EXPECT_EQ(img.pixelColor(X(50), RowTop(0) + h / 2), Rgb(0, 0, 0));
    EXPECT_EQ(img.pixelColor(X(50), RowTop(1) + h / 2), Rgb(64, 64, 64));
    // Below the last label the stripes go on over the table's unused records.
    EXPECT_EQ(img.pixelColor(X(50), RowTop(5) + 10), Rgb(64, 64, 64));

    // Channel 0 on the low rail before column 100, on the high rail after, the edge between.
    const QColor green = Palette(5);
    EXPECT_EQ(img.pixelColor(X(50), RowTop(0) + h - 2), green);
    EXPECT_EQ(img.pixelColor(X(150), RowTop(0) + 2), green);
    EXPECT_NE(img.pixelColor(X(150), RowTop(0) + h - 2), green);
    EXPECT_EQ(img.pixelColor(X(100), RowTop(0) + h / 2), green);
    // A burst inside column 300 starting and ending low: a bar over the full swing there, and
    // the burst's last fall, whose entry is in force at column 301, drawn as that column's edge.
    EXPECT_EQ(img.pixelColor(X(300), RowTop(0) + h / 2), green);
    EXPECT_NE(img.pixelColor(X(299), RowTop(0) + h / 2), green);
    EXPECT_NE(img.pixelColor(X(302), RowTop(0) + h / 2), green);

    // The inverted row draws its high level (channel 1 from column 101) on the lower rail.
    const QColor blue = Palette(6);
    EXPECT_EQ(img.pixelColor(X(150), RowTop(1) + h - 2), blue);
    EXPECT_EQ(img.pixelColor(X(50), RowTop(1) + 2), blue);

    // Bus cells of channels 1-3: the value changes at 101; the closing bevel leaves the top rail
    // 2 pixels before the boundary and meets the middle on it.
    const QColor yellow = Palette(4);
    const int busMid = RowTop(2) + h / 2;
    EXPECT_EQ(img.pixelColor(X(99), RowTop(2) + 2), yellow);
    EXPECT_EQ(img.pixelColor(X(101), busMid), yellow);
    EXPECT_NE(img.pixelColor(X(101), RowTop(2) + 2), yellow);
    // Channel 0's burst leaves the bus's own channels alone: no boundary there.
    EXPECT_NE(img.pixelColor(X(300), busMid), yellow);
    // The capture ends at column 800: the last cell ends square 2 pixels before it.
    EXPECT_EQ(img.pixelColor(X(798), busMid), yellow);
    EXPECT_EQ(img.pixelColor(X(798), RowTop(2) + 5), yellow);
    EXPECT_NE(img.pixelColor(X(820), RowTop(2) + 2), yellow);

    // The line graph of channels 0-3 (its window is an analyser window): value 15 at the top
    // rail at 101, then a straight segment to 0 at the bottom rail from 501 to 800, passing the
    // middle around 640.
    const QColor gold = Palette(10);
    EXPECT_EQ(img.pixelColor(X(101), RowTop(3) + 2), gold);
    int mid = 0;
    for (int y = RowTop(3) + 15; y < RowTop(3) + 29; ++y)
        mid += img.pixelColor(X(640), y) == gold ? 1 : 0;
    EXPECT_EQ(mid, 1);

    // Grid lines every division from the trigger at column 430: dashed (0, 110, 110).
    int grid = 0, gaps = 0;
    for (int y = RowTop(1) + 5; y < RowTop(1) + 35; ++y)
        (img.pixelColor(X(530), y) == Rgb(0, 110, 110) ? grid : gaps)++;
    EXPECT_GT(grid, 5);
    EXPECT_GT(gaps, 5);

    // The red trigger mark below the ruler's baseline, left of the trigger cursor's line.
    const int base = m_view->TimeRulerRect().bottom() - 1;
    EXPECT_EQ(img.pixelColor(X(430) - 1, base - 2), Rgb(255, 0, 0));

    // Cursor A's line at column 600 in its colour, through the rows.
    EXPECT_EQ(img.pixelColor(X(600), RowTop(1) + h / 2), Rgb(24, 234, 2));
    EXPECT_EQ(img.pixelColor(X(650), RowTop(1) + h / 2), Palette(4));
}

TEST_F(WaveformFrame, SnapshotWhileBusyAndNoticeAfterResize)
{
    const QImage before = Grab(QStringLiteral("waveform_before_capture"));
    m_view->onStartCapture();
    ASSERT_TRUE(m_view->IsDataBusy());
    // New data while busy changes nothing on screen: the frozen picture is shown.
    Append(T(900), 0x3);
    QImage busy = Grab(QStringLiteral("waveform_snapshot"));
    EXPECT_EQ(busy.pixelColor(X(150), RowTop(0) + 2), before.pixelColor(X(150), RowTop(0) + 2));

    m_view->resize(m_view->width() + 40, m_view->height());
    m_view->LayoutRegions(false);
    busy = Grab(QStringLiteral("waveform_resized_notice"));
    // Rows are status rows now, and the notice box is light grey: it ends hs + 11 rows above the
    // waveform rectangle's bottom.
    const auto *bar = m_view->findChild<QScrollBar *>(QStringLiteral("wdHScrollBar"));
    ASSERT_NE(bar, nullptr);
    const int noticeRow = m_view->WaveformRect().bottom() - bar->height() - 13;
    int grey = 0;
    for (int x = m_view->WaveformRect().left(); x < m_view->WaveformRect().right(); ++x)
        grey += busy.pixelColor(x, noticeRow) == QColor(Qt::lightGray) ? 1 : 0;
    EXPECT_GT(grey, 100);

    m_view->onStopCapture();
    EXPECT_FALSE(m_view->IsDataBusy());
}

TEST_F(WaveformFrame, GoToBandTonesAllButAHundredPixelsAroundTheMarker)
{
    m_view->GetCaptureLists()->PrepareForRead();
    m_view->onDataUpdate();
    const jx::waveform::WaveformWindow shown = m_view->MakeWindow();
    auto frame = [&](bool marker, uint64_t t, const jx::waveform::WaveformWindow &window) {
        jx::waveform::WaveformScene scene = m_view->MakeScene();
        scene.gotoMarker = marker;
        scene.gotoMarkerTS = t;
        QImage back(m_view->size(), QImage::Format_ARGB32), over(m_view->size(), QImage::Format_ARGB32);
        over.fill(Qt::transparent);
        {
            QPainter A(&back), B(&over);
            B.setCompositionMode(QPainter::CompositionMode_Source);
            jx::waveform::DrawView(A, B, scene, window);
        }
        return back;
    };
    // Sample the stripes of rows 6 (black) and 5 (grey) below the labels, off the grid.
    const int black = RowTop(6) + 20, grey = RowTop(5) + 20;
    const QImage band = frame(true, T(500), shown);
    EXPECT_EQ(band.pixelColor(X(475), black), Rgb(0, 0, 0));
    EXPECT_EQ(band.pixelColor(X(525), grey), Rgb(64, 64, 64));
    // Toned by an exclusive or with (50, 50, 50) outside the band.
    EXPECT_EQ(band.pixelColor(X(375), black), Rgb(50, 50, 50));
    EXPECT_EQ(band.pixelColor(X(625), grey), Rgb(64 ^ 50, 64 ^ 50, 64 ^ 50));
    // No marker, or one before the window: no band; one beyond its end tones the whole rectangle.
    EXPECT_EQ(frame(false, T(500), shown).pixelColor(X(375), black), Rgb(0, 0, 0));
    jx::waveform::WaveformWindow later = shown;
    later.start = T(100);
    EXPECT_EQ(frame(true, T(50), later).pixelColor(X(375), black), Rgb(0, 0, 0));
    const QImage beyond = frame(true, T(5000), shown);
    EXPECT_EQ(beyond.pixelColor(X(975), black), Rgb(50, 50, 50));
    EXPECT_EQ(beyond.pixelColor(X(25), black), Rgb(50, 50, 50));
}

} // namespace
