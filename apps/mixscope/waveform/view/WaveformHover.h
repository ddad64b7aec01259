#pragma once
// The hover readouts of one waveform view: the pointer's column on the ruler with the tooltip of
// what lies under it, and the zoom-area selection's box. The view owns it and keeps the state.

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

class WaveformHover
{
public:
    explicit WaveformHover(WaveformArea &view) : m_view(view) {}

    int HitTestRow(int y, int *row, int *channel) const;
    void DrawHoverReadout(QPainter &, QPainter &B, const QPoint &p);
    QPoint AnalogPoint(int row, int64_t t, double v) const;
    bool ZoomAreaChannelMask(std::vector<uint8_t> &mask, int row, const QPoint &p, QString *name) const;
    void DrawZoomAreaReadout(QPainter &A, QPainter &B);

private:
    WaveformArea &m_view;
};
