#pragma once
// The CSV label import of one waveform view: the rows read from the chosen file, checked and
// added as labels, with the report of the rows refused. The view owns it and keeps the labels.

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

class WaveformCsvImport
{
public:
    explicit WaveformCsvImport(WaveformArea &view) : m_view(view) {}

    void onLableBtnImportFromCSVClicked();
    void onLableBtnImportFromCSVCheck();

private:
    WaveformArea &m_view;
};
