#pragma once
// The settings one waveform view takes from a foreign loader's file. The view owns it and keeps
// the state.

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

class WaveformForeignSettings
{
public:
    explicit WaveformForeignSettings(WaveformArea &view) : m_view(view) {}

    bool onLoadForeignLAW(const WaveFileLoader *pWaveFileLoader);

private:
    WaveformArea &m_view;
};
