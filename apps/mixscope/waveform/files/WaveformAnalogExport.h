#pragma once
// The analog exports of one waveform view: the mixed-signal samples a save stores and the
// instrument's own analog channels written as the record chooses. The view owns it and keeps the
// capture.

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
namespace jx::files {
struct SaveAnalogSetting;
}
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

class WaveformAnalogExport
{
public:
    explicit WaveformAnalogExport(WaveformArea &view) : m_view(view) {}

    void GetAnalogChannelLists(QList<int> *pOwn, QList<int> *pStacked) const;
    bool onSaveAnalog(const jx::files::SaveAnalogSetting &cSetting, std::atomic<int> *pFileLoadProgress,
                      const bool *pfForceStop);

private:
    WaveformArea &m_view;
};
