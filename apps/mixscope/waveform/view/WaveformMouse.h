#pragma once
// The mouse of one waveform view: presses, drags and releases over the labels, columns, rows,
// cursors and waveform, with the selection, drop and resize rules they follow. The view owns it
// and keeps the gesture state.

#include "apps/mixscope/waveform/view/WaveformPart.h"

class WaveformMouse : public WaveformPart
{
public:
    using WaveformPart::WaveformPart;

    int RowTop(int i) const;
    int RowAtY(int y) const;
    int RowEdgeAt(const QPoint &p) const;
    // The column whose right gap holds p (-1 none); 0 is the label area.
    int ColumnGapAt(const QPoint &p) const;
    // The drop place of view y in the label area: before row *row (insert), on it (combine);
    // false while nothing may be dropped.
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
};
