#pragma once
// The one data-rate detector of the program: a thread that makes short 200 MHz captures of one
// channel through the run time, measures the dominant edge rate and draws a small preview of
// the signal with the intervals between its edges.

#include "core/data/CaptureLists.h"

#include <QMutex>
#include <QPixmap>
#include <QThread>

#include <atomic>

class QGraphicsPixmapItem;
class QGraphicsScene;
class QGraphicsView;

class cDetectDataRate : public QThread
{
    Q_OBJECT
public:
    cDetectDataRate(QObject *parent, QGraphicsView *view, int channelCount);
    ~cDetectDataRate() override;

    void SetChannel(int channel) { m_u16Channel = uint16_t(channel); }
    int Channel() const { return m_u16Channel; }
    // Millivolts, signed: a threshold below 0 V reaches the run time as it is.
    void SetThreshold(int millivolts) { m_iThreshold = millivolts; }
    int Threshold() const { return m_iThreshold; }
    int Rate() const { return m_iRate.load(); }
    int LastStepResult() const { return m_iLastStep; }

    // Raises the running flag and starts the thread at the caller's priority.
    void Begin();
    // Clears the running flag, waits for the step in progress and the thread, then stops the
    // capture and closes the read queue.
    void StopDetect();

    // The capture set-up of the detection (under the lock), on CurrentDeviceSlot.
    void SetupCapture();
    // One measuring step: the next block of the read queue measured; 0 without a block.
    int MeasureStep();
    // The rate of one block: its first 1024 bytes are skipped when it has that many.
    int MeasureBlock(const uint8_t *block, int64_t length);

    // Interval text of the preview ("1.5 us", "999 ps").
    static QString IntervalText(quint64 picoseconds);
    // Redraws the preview into the view (GUI thread).
    void DrawPreview();
    int FailureCounter() const { return m_iFailCounter; }
    const QPixmap &Preview() const { return m_Pixmap; }

signals:
    void sig_UpdateWaveformUI();

protected:
    void run() override;

private:
    uint16_t m_u16Channel = 0;
    int m_iLastStep = -2;
    int m_iThreshold = 1600;
    std::atomic<bool> m_fRunning{false};
    std::atomic<int> m_iRate{0};
    int m_iChannelCount = 32;
    CaptureLists m_Lists;
    QGraphicsView *m_pView;
    QGraphicsScene *m_pScene;
    QPixmap m_Pixmap;
    QGraphicsPixmapItem *m_pItem = nullptr;
    int m_iFailCounter = 0;
    QMutex m_Lock;
};
