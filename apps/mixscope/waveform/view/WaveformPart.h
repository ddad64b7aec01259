#pragma once
// The base of the waveform view's parts. Each part does one kind of the view's work (its mouse,
// zoom, menus, labels, pictures, files ...) on the state the view keeps: it holds only the view,
// which owns it, declares it a friend and hands the calls of its own members to it.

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

class WaveformPart
{
public:
    explicit WaveformPart(WaveformArea &view) : m_view(view) {}
    WaveformPart(const WaveformPart &) = delete;
    WaveformPart &operator=(const WaveformPart &) = delete;

protected:
    WaveformArea &m_view;
};
