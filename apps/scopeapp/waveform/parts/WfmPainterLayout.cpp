// The screen layout of a waveform window: one table of rectangles per zone, which the renderer
// draws into and the mouse handling hit-tests, and the table of the FFT tab's drawing area.
#include "apps/scopeapp/waveform/parts/WfmPainter.h"

#include "apps/scopeapp/waveform/WfmFftLayout.h"
#include "apps/scopeapp/waveform/WfmZones.h"

#include <QWidget>

void WfmPainter::layoutScreen(const QSize *size)
{
    const QSize at = size ? *size : (m_wnd.m_canvas ? m_wnd.m_canvas->size() : QSize());
    {
        std::lock_guard<std::mutex> guard(m_wnd.m_model.m_stateMutex);
        m_wnd.m_model.m_canvasSize = at;
    }
    // paintSetting lays the screen out and keeps the tables it drew with.
    paintSetting(at, false);
}

void WfmPainter::layoutFFTScreen(const QSize &size)
{
    const QList<QRect> table = WfmFftLayout(size, m_wnd.screenFont());
    std::lock_guard<std::mutex> guard(m_wnd.mtxHitRectsExtra);
    m_wnd.lstHitRectsExtra = table;
}

void WfmPainter::relayout()
{
    layoutScreen(nullptr);
    if (m_wnd.m_canvas)
        m_wnd.m_canvas->update();
}

QList<QRect> WfmPainter::hitRects(int zone) const
{
    if (zone < 0 || zone >= WfmSubWnd::kZones)
        return {};
    std::lock_guard<std::mutex> guard(m_wnd.mtxHitRects);
    return m_wnd.lstHitRects[zone];
}

QList<QRect> WfmPainter::hitRectsExtra() const
{
    std::lock_guard<std::mutex> guard(m_wnd.mtxHitRectsExtra);
    return m_wnd.lstHitRectsExtra;
}
