#pragma once
// The zoom, scrolling and keys of one waveform view: the time-base steps and menu, the wheel
// and pinch rules, panning with inertia, the scroll bars and the keyboard. The view owns it and
// keeps the time base and range.

#include "apps/mixscope/waveform/paint/WaveformScene.h"
#include "common/labels/CHINFO.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <vector>

class CaptureLists;
class LaDecodeHandler;
class QAction;
class QEvent;
class QGestureEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QPainter;
class QPaintEvent;
class QResizeEvent;
class QWheelEvent;
class QWidget;
class WaveFileLoader;
class WaveformArea;
class jXDataStream;

class WaveformWheelKeys
{
public:
    explicit WaveformWheelKeys(WaveformArea &view) : m_view(view) {}

    uint64_t FirstTimeStamp() const;
    uint64_t MinSamplePeriod() const;
    bool IsUnderPeriodLimit(int i) const;
    uint64_t SpanOfStep(int i) const;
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

private:
    WaveformArea &m_view;
};
