#pragma once
// The label sets of one waveform view: saving, recalling, overwriting and clearing the label
// table as a named set, with its dialog and menu. The view owns it and keeps the labels.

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

class WaveformLabelSets
{
public:
    explicit WaveformLabelSets(WaveformArea &view) : m_view(view) {}

    void onUpdateLabelSaveRecallList();
    int LabelSaveRecallDialog(int iLabelDialogType);
    void SaveLabelSetNow(const QString &name);
    void onLabelBtnSaveClicked();
    void onLabelBtnOverwriteClicked();
    void onLabelBtnClearAllClicked();
    void onCloseLabelSaveRecallDialog();
    void DeleteAllLabels();
    void RecallLabelSet(const QString &name);

private:
    WaveformArea &m_view;
};
