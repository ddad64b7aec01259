#pragma once
// The mouse of one waveform view: presses, drags and releases over the labels, columns, rows,
// cursors and waveform, with the selection, drop and resize rules they follow. The view owns it
// and keeps the gesture state.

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

class WaveformMouse
{
public:
    explicit WaveformMouse(WaveformArea &view) : m_view(view) {}

    int RowTop(int i) const;
    int RowAtY(int y) const;
    int RowEdgeAt(const QPoint &p) const;
    int ColumnGapAt(const QPoint &p) const;
    bool DropTarget(int y, int *row, bool *onRow) const;
    void mousePressEvent(QMouseEvent *event);
    void mouseReleaseEvent(QMouseEvent *event);
    void mouseMoveEvent(QMouseEvent *event);
    void enterEvent(QEvent *);
    void leaveEvent(QEvent *);
    void ApplySelectionRule(int row, Qt::KeyboardModifiers mods);
    void OnLeftPress(const QPoint &p, Qt::KeyboardModifiers mods);
    void OnMouseMove(const QPoint &p);
    void ResizeColumn();
    void StartLabelAutoScroll();
    void onVScrollTimer();
    void EndDrags();
    void OnLeftRelease(const QPoint &p, Qt::KeyboardModifiers mods);
    void MoveSelectedLabels(int position);
    int HitTestAnalogOffset(const QPoint &point) const;
    void DragAnalogOffset(int label, const QPoint &point);
    void OnRightPress(const QPoint &p);
    void OnRightRelease(const QPoint &p);
    void OpenTriggerSettings();
    void ApplyColumnSettings();

private:
    WaveformArea &m_view;
};
