#pragma once
// Trigger and wall-clock time of a capture, as the window, the report threads and the remote
// commands ask for them.

#include <cstdint>

class CaptureLists;

class CaptureTiming
{
public:
    // Trigger time stamp (ps) while the trigger is valid, else 0.
    int64_t GetTriggerTimeStamp() const { return m_fTrigValid ? m_i64TrigTS : 0; }
    // Wall-clock time of the first entry, milliseconds since the epoch.
    int64_t GetCaptureTime() const { return m_i64CaptureTime; }

    // From the stop and trigger clocks (ms since the epoch, null or 0 when not given): the
    // trigger clock when the trigger is valid or no stop clock is given, else the stop clock,
    // each moved back to the first entry. Nothing happens without clocks or entries.
    void SetCaptureTimeRange(CaptureLists &lists, const int64_t *pStopClock, const int64_t *pTrigClock);

    bool m_fTrigValid = false;
    int64_t m_i64TrigTS = 0;      // trigger time stamp, ps
    int64_t m_i64CaptureTime = 0; // ms since the epoch, 0 when unknown
};
