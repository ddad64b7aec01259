// The window's painting and layout: the renderer's settings for the drawing and for pictures, the
// screen's zone tables, the highlighted range, the status box, and the events of the drawing, the
// FFT area and the zone view.
#pragma once

#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "apps/scopeapp/waveform/parts/WfmPart.h"

class WfmPainter : public WfmPart
{
public:
    explicit WfmPainter(WfmSubWnd &window);

    void setReportAreaVisible(bool show);
    bool isReportAreaVisible() const;
    PAINT_SETTING paintSetting(bool picture) const;
    PAINT_SETTING paintSetting(const QSize &size, bool picture) const;
    QRect highlightedRange(const CtrlPanelParam &settings, const QRect &plot) const;
    QPixmap GetPixmap(QSize size);
    QPixmap GetPixmap(int drawFlags, bool whiteBackground, int width, int height);
    QPixmap GetPixmap(int drawFlags, bool whiteBackground, CtrlPanelParam param, int width, int height);
    void relayoutClearRange();
    int analogChannelAt(QPoint point);
    void zoomToTimeRange(double t1, double t2, bool on);
    bool fftAreaEvent(QEvent *event);
    void paintStatusBox(QPainter &painter) const;
    QRect statusBoxRect() const;
    bool eventFilter(QObject *watched, QEvent *event);
    void layoutScreen(const QSize *size);
    void layoutFFTScreen(const QSize &size);
    void relayout();
    QList<QRect> hitRects(int zone) const;
    QList<QRect> hitRectsExtra() const;
};
