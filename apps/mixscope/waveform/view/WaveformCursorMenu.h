#pragma once
// The cursors and menus of one waveform view: placing, moving and deleting cursors, the right
// menus of the labels, the zoom area and the columns, and what their entries do. The view owns it
// and keeps the cursors and menus.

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

class WaveformCursorMenu
{
public:
    explicit WaveformCursorMenu(WaveformArea &view) : m_view(view) {}

    int CursorX(int c) const;
    int HitTestCursor(const QPoint &p) const;
    void MoveCursorTo(const QPoint &point, int i);
    void onAddNewCursor();
    void onDelCursor(int iCursorIdx);
    void onTrigCursorPosChanged(qulonglong i64TrigPos, bool fTrigValid);
    void ShowRightMenu(const QPoint &point, int type);
    void onRBtnMenuClicked(QAction *pAction);
    void AddCopyOfSelectedLabels();

private:
    WaveformArea &m_view;
};
