#pragma once
// The label composition of one waveform view: merging the selected channel and bus labels
// into one, and a bus label back into one label per member. The view owns it and keeps the
// labels.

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
struct LP4W_DSO_CH_CFG;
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

class WaveformLabelCompose
{
public:
    explicit WaveformLabelCompose(WaveformArea &view) : m_view(view) {}

    void MergeSelectedLabels(int a);
    void DecomposeBusLabel(int a);
    bool onAddDefaultZUVLabel(bool fFocus);
    void onZuvChMaskUpdate(int iLAMask, int iMsMask, int iDevCnt, bool fDelUnused, QStringList iaAnalogChName);
    void onDsoStackInfoUpdate(QString, int iDsoChNum);
    void on_ResetDsoPhase();
    void onZd5tDsoChCfgUpdate(const LP4W_DSO_CH_CFG *pZd5tDsoChCfg);
    void onUpdateMappingPort(bool fMapping, QStringList strName, int iChMapBegin);
    void onUpdatePodBMapping(bool fPodBMapping, bool fLoadFile);

private:
    WaveformArea &m_view;
};
