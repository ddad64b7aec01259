// The window's mouse handling: hit tests of the zones, the drags of markers, cursors, the trigger
// level and references, the rubber band, the wheel, the zone view's clicks, and the same on the
// FFT tab's plot.
#pragma once

#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "apps/scopeapp/waveform/parts/WfmPart.h"

class WfmMouse : public WfmPart
{
public:
    explicit WfmMouse(WfmSubWnd &window);

    QPoint surfaceOrigin() const;
    int hitTest(QPoint p) const;
    bool waveformPaneCollapsed() const;
    void mousePressEvent(QMouseEvent *event);
    void leftPress(QMouseEvent *event);
    void beginMarkerDrag(int zone);
    void beginCursorDrag(int zone, int slot, QPoint point);
    void beginTrigLevelDrag();
    void zoomViewClick(CtrlPanelParam settings, QPoint p);
    void otherPress(QMouseEvent *event);
    void mouseMoveEvent(QMouseEvent *event);
    void mouseReleaseEvent(QMouseEvent *event);
    void wheelEvent(QWheelEvent *event);
    void clearHistory();
    static void setTrackingTree(QWidget *widget, bool on);
    void enterEvent();
    void leaveEvent();
    int shownFftIndex() const;
    QPoint toReportPoint(QPoint windowPoint) const;
    int fftHitTest(QPoint q, int index) const;
    void fftPress(QMouseEvent *event, int index);
    void fftMove(QMouseEvent *event);
    void fftWheel(QWheelEvent *event, int index);
    void setFftDrawingArea(QWidget *area);
    void showReportPane(bool show);

    // What the part keeps (GUI thread); the window and the other parts read it too.
    DragTracker *pDragTrackerA = nullptr; // drags on "wdWave"
    DragTracker *pDragTrackerB = nullptr; // drags on the FFT tab's plot
    int iPressSlot = -1, iFFTPressSlot = -1, iDragRef = -1;
    QPoint ptFFTPress, ptFFTCur;          // report-tab coordinates
    bool fFFTDragHorz = false, fFFTDragDecided = false;
    QPoint pDragCur, ptDragLast;
    bool fBandActive = false;
    int iBandZone = 0;
    QPoint ptBandStart, ptBandEnd;
};
