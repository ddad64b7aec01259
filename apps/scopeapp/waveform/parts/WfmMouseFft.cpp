// Mouse and wheel over the FFT tab of a waveform window: a drag on the spectrum's plot pans
// its frequency window or its level, decided once by the first move's larger delta; the wheel
// zooms the span around the frequency under the mouse. Only "FFT 1" has a layout table.
#include "apps/scopeapp/waveform/parts/WfmMouse.h"
#include "apps/scopeapp/waveform/parts/WfmReportTabs.h"

#include "apps/scopeapp/waveform/DragTracker.h"

#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QSplitter>
#include <QWheelEvent>

#include <cmath>

// Maps window positions to the coordinates of the report tab and compares them with the plot
// rectangle in the extra hit table. A press on the plot stores slot 2, which makes mouseMoveEvent
// pass its moves to the pan here; each move measures from the point before it. The rectangle is
// copied under its mutex, and the lock is released before settings are stored or signals sent. The
// callers ask for the shown FFT index first, since -1 also covers missing report tabs.
int WfmMouse::shownFftIndex() const
{
    if (!m_wnd.m_reportTabs || m_wnd.m_reportTabs->isHidden() || m_wnd.m_reportTabs->count() == 0)
        return -1;
    const QString title = m_wnd.m_reportTabs->tabText(m_wnd.m_reportTabs->currentIndex());
    for (int n = 1; n <= 4; ++n)
        if (title == QStringLiteral("FFT %1").arg(n))
            return n - 1;
    return -1;
}

QPoint WfmMouse::toReportPoint(QPoint windowPoint) const
{
    // Report-tab coordinates, moved up by the tab bar, so that they meet the FFT table.
    const QPoint q = m_wnd.m_reportTabs->mapFrom(&m_wnd, windowPoint);
    // The bar is subtracted only while it is visible: with a bar of 24 pixels, y = 100 becomes 76.
    const int bar = m_wnd.m_reportTabs->tabBar()->isVisible() ? m_wnd.m_reportTabs->tabBar()->height() : 0;
    return q - QPoint(0, bar);
}

int WfmMouse::fftHitTest(QPoint q, int index) const
{
    if (index != 0)
        return -1;
    std::lock_guard<std::mutex> guard(m_wnd.mtxHitRectsExtra);
    // The result is the slot number in the extra table, and the bounds test covers a table that is
    // not filled yet.
    return m_wnd.lstHitRectsExtra.size() > 2 && m_wnd.lstHitRectsExtra[2].isValid() && m_wnd.lstHitRectsExtra[2].contains(q) ? 2 : -1;
}

void WfmMouse::fftPress(QMouseEvent *event, int index)
{
    const QPoint q = toReportPoint(event->pos());
    ptFFTPress = ptFFTCur = q;
    // A miss leaves -1 here, so the following moves are not taken for an FFT drag.
    iFFTPressSlot = fftHitTest(q, index);
    pDragTrackerB->leftPress(q, iFFTPressSlot);
    if (iFFTPressSlot == 2) {
        // Each press on the plot lets its first move choose the direction again.
        fFFTDragDecided = false;
        if (pDragTrackerB->panning())
            m_wnd.setCursor(Qt::ClosedHandCursor);
    }
}

void WfmMouse::fftMove(QMouseEvent *event)
{
    const int index = shownFftIndex();
    const QPoint q = toReportPoint(event->pos());
    // Old minus new, so a move to the right gives a negative dx and shifts the window to lower
    // frequencies.
    const int dx = ptFFTCur.x() - q.x();
    const int dy = ptFFTCur.y() - q.y();
    if (!fFFTDragDecided) {
        // A tie counts as horizontal. The choice then holds until the next press, even if the
        // mouse turns.
        fFFTDragHorz = std::abs(dx) >= std::abs(dy);
        fFFTDragDecided = true;
    }
    // The reference point follows the mouse, so each delta is one step and not the whole way.
    ptFFTPress = ptFFTCur = q;
    if (index >= 0 && iFFTPressSlot <= 2 && pDragTrackerB->panning()) {
        QRect plot;
        {
            std::lock_guard<std::mutex> guard(m_wnd.mtxHitRectsExtra);
            plot = m_wnd.lstHitRectsExtra.value(2);
        }
        CtrlPanelParam s = m_wnd.ctrlParam();
        if (index < s.listFftItem.size() && plot.width() > 0 && plot.height() > 0) {
            const CtrlPanelSubItem &item = s.listFftItem[index];
            if (fFFTDragHorz) {
                const double span = double(item.i64EndFreq - item.i64StartFreq);
                // Pixels become a share of the span: dx = -10 on a plot of 500 pixels with a span
                // of 1000 pans by -20.
                s.PanFftSpan(int64_t(std::trunc(dx * span / plot.width())), index);
            } else {
                // The unit picks one of the four scales, so it is clamped to 0 to 3.
                const int unit = std::min(std::max(item.iVertUnit, 0), 3);
                // Eight divisions fill the height: dy = 40 with a scale of 10 on 400 pixels moves
                // the offset by 8.
                s.MoveFftOffset(int64_t(std::trunc(dy * double(item.i64Scale[unit]) * 8 / plot.height())), index);
            }
            m_wnd.setFFTSettings(s.listFftItem);
        }
    }
    emit m_wnd.sigUpdateData(-1);
}

void WfmMouse::fftWheel(QWheelEvent *event, int index)
{
    const QPoint q = toReportPoint(event->position().toPoint());
    if (fftHitTest(q, index) != 2)
        return;
    QRect plot;
    {
        std::lock_guard<std::mutex> guard(m_wnd.mtxHitRectsExtra);
        plot = m_wnd.lstHitRectsExtra.value(2);
    }
    if (plot.width() <= 0)
        return;
    const bool up = event->angleDelta().y() > 0;
    // The shares on either side of the mouse add up to 1. With the plot from 100, 400 wide and the
    // mouse at 200, right is 0.75 and left 0.25.
    const double right = double(plot.left() + plot.width() - q.x()) / plot.width();
    const double left = double(q.x() - plot.left()) / plot.width();
    CtrlPanelParam s = m_wnd.ctrlParam();
    s.ZoomFftSpan(right, left, up, index);
    m_wnd.setFFTSettings(s.listFftItem);
    emit m_wnd.sigUpdateData(-1);
}

void WfmMouse::setFftDrawingArea(QWidget *area)
{
    // The old area loses the window's filter before the pointer is replaced; otherwise its events
    // would keep arriving. A null area just detaches.
    if (m_wnd.m_fftArea)
        m_wnd.m_fftArea->removeEventFilter(&m_wnd);
    m_wnd.m_fftArea = area;
    if (area) {
        area->installEventFilter(&m_wnd);
        // Laid out at once, without waiting for a resize of the new area.
        m_wnd.layoutFFTScreen(area->size());
    }
}

void WfmMouse::showReportPane(bool show)
{
    if (show) {
        // Without tabs there is nothing to show, so the pane stays as it is.
        if (m_wnd.m_reportTabs->count() == 0)
            return;
        m_wnd.m_reportTabs->show();
        m_wnd.m_reportSplit->setSizes(m_wnd.m_reports->reportPaneSizes());
    } else {
        const QList<int> sizes = m_wnd.m_reportSplit->sizes();
        int total = 0;
        for (int v : sizes)
            total += v;
        // The first pane receives the whole length, so sizes of 300 and 200 become 500 and 0.
        m_wnd.m_reportSplit->setSizes({total, 0});
    }
}
