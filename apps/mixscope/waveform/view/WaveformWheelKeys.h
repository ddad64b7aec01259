#pragma once
// The zoom, scrolling and keys of one waveform view: the time-base steps and menu, the wheel
// and pinch rules, panning with inertia, the scroll bars and the keyboard. The view owns it and
// keeps the time base and range.

#include "apps/mixscope/waveform/view/WaveformPart.h"

class WaveformWheelKeys : public WaveformPart
{
public:
    using WaveformPart::WaveformPart;

    uint64_t FirstTimeStamp() const;
    // The minimum sample period of the enclosing window in ps (0: none, or no window).
    uint64_t MinSamplePeriod() const;
    // Step i lies at or under the period limit (the view never zooms in past it).
    bool IsUnderPeriodLimit(int i) const;
    uint64_t SpanOfStep(int i) const;
    // start limited to the capture: the capture end less half a span at most, the first time
    // stamp for a capture shorter than half a span.
    uint64_t ClampStart(int64_t start) const;
    void WheelAt(const QPoint &pos, int delta);
    void ZoomStep(const QPoint &pos, int steps);
    void wheelEvent(QWheelEvent *event);
    void onZoomBtnClicked();
    void OnPinch(QGestureEvent *event);
    void BuildTimeDivMenu();
    void SetStepKeepingCentre(int index);
    void onTimeDivMenuClicked(QAction *pAction);
    bool SetTimeDiv(uint64_t ps);
    void ZoomToRange(uint64_t a, uint64_t b);
    void GoToTime(uint64_t t, bool fCursor);
    void onSetCenterTimeStamp(qulonglong ui64TimeStamp);
    void CentreOnCursor(int c);
    void PanStep(int dx);
    void StartInertia();
    void ArmNewtonTick();
    void StopInertia();
    void onNewtonTimer();
    void UpdateScrollBars(bool keepEnabled);
    void onHScrollBarDragged(int iValue);
    void onHScrollBarAction(int iAction);
    void onHScroll(int iValue);
    void onVScroll(int iValue);
    void ScrollLabelRows(int steps);
    void keyPressEvent(QKeyEvent *event);
};
