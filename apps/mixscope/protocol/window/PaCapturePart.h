/*
 * Groups one window's capture operations in a helper object whose only data member is a reference
 * to that window. Capture state therefore has to live outside the helper, in the window or in what
 * it reaches.
 */
#pragma once
// The window's capture control: starting a capture with the mode's settings, the capture worker
#include "apps/mixscope/protocol/window/PASubWindow.h"

class PaCapturePart
{
public:
    explicit PaCapturePart(PASubWindow &window) : win(window) {}

    uint8_t * ModeSettings() const;
    bool RepeatSetting(int *limit) const;
    int RecordLimit() const;
    bool DoubleRateFlag();
    void AddMarkerRow(const QString &text);
    void CheckProbe();
    void SelectCaptureProtocol(int devices);
    bool RateOptionSupported(uint32_t protocolId, uint64_t sampleRate, uint8_t limit);
    void onCaptureStart();
    // Static, so it can depend only on its argument and on shared state, not on a particular
    // window.
    static int DevicePositionSpan(qint64 memoryMiB);
    void StartCapture();
    void SetCaptureRunning();
    void ClearCaptureRunning();
    void onSetCaptureForceStop(QNP_FW_TRIG_INFO info);
    void onSetTotalTimeStamp(qulonglong ui64ms);
    void onCaptureStopCheck();
    // An overload of the slot above, so connecting by member pointer needs qOverload to choose
    // one.
    void onCaptureStopCheck(bool fDevFull);
    void FinishCaptureStop(bool fDevFull);
    void EndCaptureUi(bool stopped);
    bool HasCaptureWorker() const;
    void WaitForCaptureEnd();
    void StopCaptureWorker();
    bool StopDecodeIdle() const;
    bool StopMonitorTransferring() const;
    int StopMonitorProgress() const;
    QString StopPhaseText() const;
    int StopBufferFillPercent() const;
    int StopSummaryProgress() const;
    bool StopWaveformDecodeFollows() const;
    QObject * StopWaveformArea() const;
    void CancelDecode();
    void onCapturePause();
    bool PauseCaptureRunning();

private:
    // Not owned, and must outlive this object.
    PASubWindow &win;
};
