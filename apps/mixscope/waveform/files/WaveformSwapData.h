#pragma once
// The swap data of one waveform view: the capture parked in a file while its window is in the
// background, and read back. The view owns it and keeps the capture.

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

class WaveformSwapData
{
public:
    explicit WaveformSwapData(WaveformArea &view) : m_view(view) {}

    bool SaveRawData(jXDataStream *pStream, bool fRelease, std::atomic<int> *piProgress, bool fFromSWFilter);
    bool LoadRawData(jXDataStream *pStream, std::atomic<int> *piProgress);
    bool GetAnalogSaveRange(qint64 i64Start, qint64 i64End, qint64 *pi64First, qint64 *pi64Last) const;
    QStringList GetDecodeChannelNames(int iLabel) const;

private:
    WaveformArea &m_view;
};
