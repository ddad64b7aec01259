#pragma once
// What the wait dialog needs of the protocol-analyser window whose capture stop it shows: the
// state of the window's capture and of its workers (asked from the dialog's worker thread, so
// each answer is safe to give from there), the window's status-bar refresh, its waveform area's
// decode progress, and the cancel of a waveform decode.

#include <QString>

class QObject;

class PaCaptureStopDoor
{
public:
    virtual ~PaCaptureStopDoor() = default;

    // The window's capture-running flag: the dialog watches until it clears.
    virtual bool StopCaptureRunning() const = 0;
    virtual bool StopHasWorker() const = 0;
    // The decode worker had no samples (true without a worker).
    virtual bool StopDecodeIdle() const = 0;
    // The worker's progress figures (0 without a worker).
    virtual bool StopMonitorTransferring() const = 0;
    virtual int StopMonitorProgress() const = 0;
    virtual QString StopPhaseText() const = 0;
    virtual int StopBufferFillPercent() const = 0;
    virtual int StopSummaryProgress() const = 0;
    // A waveform decode follows the capture (the waveform is included and has decoders).
    virtual bool StopWaveformDecodeFollows() const = 0;
    // The object that emits sig_UpdateDecodeProgress(double, int) while the waveform decodes;
    // null when there is none.
    virtual QObject *StopWaveformArea() const = 0;
    // Asks the window to refresh its status bar (the window's sig_UpdateStatusBar).
    virtual void StopUpdateStatusBar() = 0;
    virtual void CancelDecode() = 0;
};
