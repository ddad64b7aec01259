#pragma once
// What the waveform view asks of the analyser window it sits in. The window gives itself the
// accessible name "VirtualSubWindow"; the view walks up its parents to the first widget with that
// name and, when the window implements this interface, asks it the questions below. A window
// that does not implement it counts as one without a live instrument, trigger or clock mode.

#include <QString>

#include <cstdint>

class AnalyserWindowDoor;
class QWidget;

namespace jx::triggers {
struct LaTrigRecord;
}

class WaveformOwner
{
public:
    virtual ~WaveformOwner() = default;

    // No live instrument stands behind the window.
    virtual bool IsOffline() = 0;
    // The capture engine's trigger record with its trigger type; null when there is none.
    virtual const jx::triggers::LaTrigRecord *GetLaTrigRecord(int *trigType) = 0;
    // The clock mode last given to the capture engine is not 0.
    virtual bool HasClockMode() = 0;
    // "MII/RMII" or "MII/RMII/RGMII", by the window's instrument.
    virtual QString MiiProtocolName() = 0;
    // The fastest sample rate of the window's instruments in Hz (asked for every device); 0 when
    // unknown, which sets no zoom-in limit.
    virtual int64_t MaxSampleRate() { return 0; }
};

// The nearest ancestor of widget (itself included) named "VirtualSubWindow", or null.
QWidget *FindOwnerSubWindow(const QWidget *widget);
// That window as a WaveformOwner, or null.
WaveformOwner *FindWaveformOwner(const QWidget *widget);
// That window's door, or null.
AnalyserWindowDoor *FindAnalyserWindowDoor(const QWidget *widget);
