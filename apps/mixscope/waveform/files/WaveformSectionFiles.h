#pragma once
// The logic-analyser section of one waveform view in project and waveform files: saving and
// loading its settings, labels, cursors and capture, the converted save and the foreign loader's
// capture. Loads run off the GUI thread and touch no widget. The view owns it and keeps the state.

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
namespace jx::section {
struct ViewSection;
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

class WaveformSectionFiles
{
public:
    explicit WaveformSectionFiles(WaveformArea &view) : m_view(view) {}

    void WaitDrawingForFile();
    void SetFileCaptureWidth(int32_t bytes, int64_t n);
    static int GetDecodeIndex(const QString &strDecodeName);
    bool onSaveLAW(jXDataStream *pDataStream, bool fSettingOnly, std::atomic<int> *pFileProgress,
                   qulonglong i64StartTS, qulonglong i64EndTS, int iSWFliterSize, bool *pfForceStop);
    bool onCvtSaveLAW(jXDataStream *pDataStream, uint, bool, std::atomic<int> *piProgress);
    bool onLoadLAW(jXDataStream *pDataStream, std::atomic<int> *pFileLoadProgress, bool *pfForceStop);
    void ApplyLoadedSection(jx::section::ViewSection &section, bool fFile);
    void ApplyFileStage();

private:
    WaveformArea &m_view;
};
