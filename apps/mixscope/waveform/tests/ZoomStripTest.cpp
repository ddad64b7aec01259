// The zoom strip: its height and rows, the mask and cursor marks at pixels computed here from
// the strip's mappings, presses and drags moving the view, the overlap picture and the single
// entry capture. The pictures are saved for a person to look at (JX_WIDGET_GRABS).
#include "InteractionFixture.h"

#include "apps/mixscope/records/capture/CaptureDiagnostics.h"
#include "apps/mixscope/widgets/WaveformPalette.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "core/decode/LaDecodeHandler.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace jx::waveform;

class ZoomStrip : public InteractionTest
{
public:
    static constexpr int kW = 404; // rows 400 px wide

    void TearDown() override
    {
        SetWaveformDecodeRows({});
        InteractionTest::TearDown();
    }
    // Twelve single-channel labels, label i on channel i in palette colour i; channel i toggles
    // every (i + 1) * 1000 entries of a 100,000-entry capture, one pixel of the view apart.
    void MakeTwelve()
    {
        MakeOwnedView();
        for (int i = 0; i < 12; ++i) {
            AddLabel("S", {i});
            m_view->LabelTable()[i].uiColor = uint32_t(i);
        }
        for (int k = 0; k < 100000; ++k) {
            uint16_t v = 0;
            for (int i = 0; i < 12; ++i)
                v |= uint16_t(((k / ((i + 1) * 1000)) & 1) << i);
            Append(T(k), v);
        }
        Prepare();
    }
    static bool RowHasColour(const QImage &image, int y0, int h, QRgb colour)
    {
        for (int y = y0; y < y0 + h && y < image.height(); ++y)
            for (int x = 0; x < image.width() - 4; ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                    return true;
        return false;
    }
    // What the window draws: a copy of the picture with the mask and the cursor marks.
    QImage Marked(const QPixmap &picture)
    {
        QPixmap copy = picture.copy();
        {
            QPainter p(&copy);
            m_view->DrawZoomMask(&p, copy.width(), copy.height());
            m_view->DrawZoomCursors(&p, copy.width(), copy.height());
        }
        return copy.toImage();
    }
};

TEST_F(ZoomStrip, SelectedLabelsGiveOneRowEachAtSixteenPixelSteps)
{
    MakeTwelve();
    m_view->SelectLabels({2, 5, 9});
    const int H = m_view->GetZoomWindowHeight(0);
    EXPECT_EQ(H, 54);
    const QImage strip = m_view->RenderZoomWindow(0, kW, H).toImage();
    SaveWidgetGrab(QPixmap::fromImage(strip), "zoomstrip_selected_2_5_9");
    ASSERT_EQ(strip.size(), QSize(kW, 54));
    const int rows[3] = {2, 5, 9};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(RowHasColour(strip, 16 * r, 15, PaletteRgb(i)), i == rows[r]) << "row " << r << " label " << i;
    // The frame: white outer edge, black inside.
    EXPECT_EQ(strip.pixel(kW - 1, 10) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(strip.pixel(kW - 3, 50) & 0xFFFFFF, 0u);
    // Selection 3 with two labels: 38 px, two rows.
    MakeOwnedView();
    AddLabel("A", {0});
    AddLabel("B", {1});
    EXPECT_EQ(m_view->GetZoomWindowHeight(3), 38);
    EXPECT_EQ(m_view->ZoomStripLabels(3), (QList<int>{0, 1}));
    EXPECT_EQ(m_view->GetZoomWindowHeight(-2), 70);
    EXPECT_EQ(m_view->GetZoomWindowHeight(4), 38);
    m_view->SelectLabels({});
    EXPECT_EQ(m_view->ZoomStripLabels(0), (QList<int>{0, 1}));
}

TEST_F(ZoomStrip, MaskAndCursorMarksSitAtTheComputedPixels)
{
    MakeTwelve();
    m_view->SetTimeDivIndex(21); // 10 us/div: 100 us across
    m_view->SetDisplayStart(T(30000));
    m_view->onDataUpdate();
    m_view->onDelCursor(-1);
    const int cursors[2] = {0, 3};
    const uint64_t times[2] = {T(10000), T(75000)};
    for (int k = 0; k < 2; ++k) {
        m_view->CursorInfo().fShow[cursors[k]] = 1;
        m_view->CursorInfo().i64Position[cursors[k]] = int64_t(times[k]);
    }
    const int H = m_view->GetZoomWindowHeight(2);
    const QPixmap strip = m_view->RenderZoomWindow(2, kW, H);
    const QImage plain = strip.toImage(), marked = Marked(strip);
    SaveWidgetGrab(QPixmap::fromImage(marked), "zoomstrip_mask_and_cursors");
    const double ts0 = 0, tN = double(T(99999)), k = (kW - 4) / (tN - ts0);
    const int e = int((double(m_view->GetDisplayStart()) - ts0) * k);
    const int g = int((double(m_view->GetDisplayStart()) - ts0 + double(m_view->GetDisplaySpan())) * k);
    const int y = H / 2;
    auto xored = [&](int x) { return (plain.pixel(x, y) ^ marked.pixel(x, y)) & 0xFFFFFF; };
    EXPECT_EQ(xored(e - 1), 0x606060u) << "masked left of the window";
    EXPECT_EQ(xored(e + 1), 0u) << "the window is clear";
    EXPECT_EQ(xored(g - 1), 0u);
    EXPECT_EQ(xored(g + 1), 0x606060u) << "masked right of the window";
    for (int j = 0; j < 2; ++j) {
        const int x = int((kW - 4) / (tN - ts0) * (double(times[j]) - ts0) + 2.0);
        EXPECT_EQ(marked.pixel(x, H - 2) & 0xFFFFFF, PaletteRgb(CursorColourIndex(cursors[j])) & 0xFFFFFF) << j;
        EXPECT_EQ(x, m_view->ZoomCursorX(cursors[j], kW));
    }
    // A window under 6 px wide is marked by red ticks at its centre.
    m_view->SetTimeDivIndex(12); // 10 ns/div: 100 ns across, well under a strip pixel
    m_view->onDataUpdate();
    const QImage narrow = Marked(strip);
    SaveWidgetGrab(QPixmap::fromImage(narrow), "zoomstrip_narrow_window");
    const int c = int((double(m_view->GetDisplayStart()) - ts0) * k);
    EXPECT_EQ(narrow.pixel(c, 1) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(narrow.pixel(c, H - 1) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(ZoomStrip, PressesAndDragsMoveTheView)
{
    MakeTwelve();
    const uint64_t tN = T(99999), span = m_view->GetDisplaySpan();
    m_view->SetDisplayStart(T(40000));
    auto press = [&](int x) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        m_view->ZoomWindowMouseEvent(&e, kW);
    };
    auto move = [&](int x) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, 5), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        m_view->ZoomWindowMouseEvent(&e, kW);
    };
    auto release = [&](int x) {
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(x, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        m_view->ZoomWindowMouseEvent(&e, kW);
    };
    // Outside the window: jump so that the time under the press sits in the middle.
    press(300);
    const uint64_t t = uint64_t(double(tN) / kW * (300 + 2));
    EXPECT_EQ(m_view->GetDisplayStart(), t - span / 2);
    EXPECT_FALSE(m_view->IsPanning());
    press(0); // time below half a span
    EXPECT_EQ(m_view->GetDisplayStart(), 0u);
    press(kW - 1); // the right edge
    EXPECT_EQ(m_view->GetDisplayStart(), tN - span);
    // Inside the window: grab it and drag, stopping at the capture end less half a span.
    m_view->SetDisplayStart(T(40000));
    const int o = int(double(T(40000)) * (kW - 4) / double(tN));
    press(o + 1);
    EXPECT_TRUE(m_view->IsPanning());
    move(o + 11);
    EXPECT_EQ(m_view->GetDisplayStart(), T(40000) + uint64_t(double(tN) / kW * 10));
    move(o + 400);
    EXPECT_EQ(m_view->GetDisplayStart(), m_view->GetCaptureEnd() - span / 2);
    release(o + 400);
    EXPECT_FALSE(m_view->IsPanning());
}

TEST_F(ZoomStrip, CursorMarksAndPressesKeepOutOfTheListsWhileACaptureRebuildsThem)
{
    // The strip's cursor and mouse handling read the capture's stretch outside a drawing pass:
    // while the data gate is busy they must read nothing (a capture may be replacing the lists).
    MakeTwelve();
    m_view->onDataUpdate();
    m_view->CursorInfo().fShow[0] = 1;
    m_view->CursorInfo().i64Position[0] = int64_t(T(10000));
    ASSERT_GE(m_view->ZoomCursorX(0, kW), 0);
    m_view->BusyGate().SetBusy();
    EXPECT_EQ(m_view->ZoomCursorX(0, kW), -1);
    const uint64_t start = m_view->GetDisplayStart();
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(200, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    m_view->ZoomWindowMouseEvent(&e, kW);
    EXPECT_EQ(m_view->GetDisplayStart(), start);
    m_view->BusyGate().ClearBusy();
    EXPECT_GE(m_view->ZoomCursorX(0, kW), 0);
    EXPECT_FALSE(m_view->BusyGate().IsDrawing()) << "a read outside a pass leaves no pass open";
}

TEST_F(ZoomStrip, ASingleEntryCaptureBehavesAsAnEmptyOne)
{
    MakeOwnedView();
    AddLabel("A", {0});
    Append(T(50), 1);
    Prepare();
    const QPixmap strip = m_view->RenderZoomWindow(1, kW, 22);
    ASSERT_FALSE(strip.isNull());
    const QImage marked = Marked(strip), plain = strip.toImage();
    EXPECT_EQ(marked, plain) << "no mask and no marks";
    const uint64_t start = m_view->GetDisplayStart();
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(200, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    m_view->ZoomWindowMouseEvent(&e, kW);
    EXPECT_EQ(m_view->GetDisplayStart(), start);
    EXPECT_FALSE(m_view->IsPanning());
    // No entries at all: the frame and the status rows, a null overlap picture.
    MakeOwnedView();
    AddLabel("A", {0});
    EXPECT_FALSE(m_view->RenderZoomWindow(1, kW, 22).isNull());
    EXPECT_TRUE(m_view->RenderZoomWindow(-2, kW, 70).isNull());
    EXPECT_TRUE(m_view->RenderZoomWindow(1, 0, 22).isNull());
}

TEST_F(ZoomStrip, OverlapPictureLeavesDecodeAndStackedScopeLabelsOut)
{
    // The decode rows draw a magenta bar, so that a decode row shows where it is drawn.
    WaveformDecodeRows rows;
    rows.drawDecodeRow = [](QPainter &A, QPainter &, const WaveformScene &, const WaveformWindow &, const CHINFO &,
                            int x, int y, int w, int h, int) { A.fillRect(x, y, w, h, Qt::magenta); };
    SetWaveformDecodeRows(rows);
    MakeTwelve();
    AddDecodeLabel("I2C");
    auto *handler = new LaDecodeHandler;
    handler->Settings().dwInputCount = 1;
    m_view->SetDecodeHandler(12, handler);
    AddLabel("Scope", {kExtScopeChannelBase}, kLabelExtScope);
    m_view->LabelTable()[13].uiColor = 14;
    ASSERT_TRUE(QDir().mkpath(CaptureDiagnosticsFolder()));
    QFile::remove(CaptureDiagnosticsFolder() + "DrawTest_overlap.png");
    const QImage overlap = m_view->RenderZoomWindow(-2, kW, 70).toImage();
    SaveWidgetGrab(QPixmap::fromImage(overlap), "zoomstrip_overlap");
    ASSERT_FALSE(overlap.isNull());
    EXPECT_FALSE(RowHasColour(overlap, 0, 70, QColor(Qt::magenta).rgb()));
    EXPECT_TRUE(RowHasColour(overlap, 14, 42, PaletteRgb(3))) << "channel labels in the middle fifths";
    EXPECT_FALSE(RowHasColour(overlap, 0, 14, PaletteRgb(3)));
    const QImage saved(CaptureDiagnosticsFolder() + "DrawTest_overlap.png");
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), overlap.convertToFormat(QImage::Format_RGB32));
    // The selection strip does draw the decode row.
    m_view->SelectLabels({12});
    EXPECT_TRUE(RowHasColour(m_view->RenderZoomWindow(0, kW, 22).toImage(), 0, 15, QColor(Qt::magenta).rgb()));
    // Without the diagnostics folder the picture comes all the same and no file is written.
    QDir(CaptureDiagnosticsFolder()).removeRecursively();
    EXPECT_FALSE(m_view->RenderZoomWindow(-2, kW, 70).isNull());
    EXPECT_FALSE(QFile::exists(CaptureDiagnosticsFolder() + "DrawTest_overlap.png"));
}

} // namespace
