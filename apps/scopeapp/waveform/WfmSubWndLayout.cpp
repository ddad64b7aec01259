// The screen layout of a waveform window: one table of rectangles per zone, which the renderer
// draws into and the mouse handling hit-tests, and the table of the FFT tab's drawing area.
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include "apps/scopeapp/waveform/WfmFftLayout.h"
#include "apps/scopeapp/waveform/WfmZones.h"

#include <QWidget>

void WfmSubWnd::layoutScreen(const QSize *size)
{
    const QSize at = size ? *size : (m_canvas ? m_canvas->size() : QSize());
    {
        std::lock_guard<std::mutex> guard(m_stateMutex);
        m_canvasSize = at;
    }
    // paintSetting lays the screen out and keeps the tables it drew with.
    paintSetting(at, false);
}

void WfmSubWnd::layoutFFTScreen(const QSize &size)
{
    const QList<QRect> table = WfmFftLayout(size, screenFont());
    std::lock_guard<std::mutex> guard(mtxHitRectsExtra);
    lstHitRectsExtra = table;
}

void WfmSubWnd::relayout()
{
    layoutScreen(nullptr);
    if (m_canvas)
        m_canvas->update();
}

QList<QRect> WfmSubWnd::hitRects(int zone) const
{
    if (zone < 0 || zone >= kZones)
        return {};
    std::lock_guard<std::mutex> guard(mtxHitRects);
    return lstHitRects[zone];
}

QList<QRect> WfmSubWnd::hitRectsExtra() const
{
    std::lock_guard<std::mutex> guard(mtxHitRectsExtra);
    return lstHitRectsExtra;
}
