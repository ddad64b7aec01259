#pragma once
// What the capture worker needs of the window's logger and monitor pages, and of the window
// itself. The pages (QDialogs of the GUI thread) and the window implement these; the worker
// calls every operation from the capture thread, so an implementation keeps what it shares
// with the GUI thread atomic or locked, and reaches its widgets only through queued signals.

#include <QString>

#include <cstdint>

// The logger page: the part file being written, its head area and its size.
class PALoggerPage
{
public:
    virtual ~PALoggerPage() = default;

    // The current part's size in bytes (head area and data); notes it as the stop size when
    // the stop flag is set and no stop size is noted yet.
    virtual void SetFileSize(int64_t n) = 0;
    // A split size is set and the file size in MiB exceeds it.
    virtual bool SplitDue() const = 0;
    // Bytes reserved at the head of every part: user-parameter block + 160-byte header.
    virtual int64_t HeaderAreaSize() const = 0;
    // Writes the head area (HeaderAreaSize bytes) into buffer.
    virtual void FillHeaderArea(uint8_t *buffer) = 0;
    // Stamps the part's end date, time and size into the header.
    virtual void StampEnd() = 0;
    // Forms the part path anew (current time, part counter), keeps it, and gives it with ".LOG"
    // when finished, else ".tmp".
    virtual QString PartFileName(bool finished) = 0;
    // Stamps the end, resets the header for the next part, raises the part counter; the path
    // of the part being finished, with ".LOG".
    virtual QString FinishPartName() = 0;
    // The stop size noted after the stop flag was set; -1 when none.
    virtual int64_t StopFileSize() const = 0;
    virtual bool StopFlag() const = 0;
    virtual void ClearStopFileSize() = 0;
    // Emits the page's sig_Run (queued to its On_Run in the GUI thread).
    virtual void SignalRun(bool run) = 0;
};

// The monitor page: what the device does while it captures into its own memory.
class PAMonitorPage
{
public:
    virtual ~PAMonitorPage() = default;

    // 0 "Preparing...", 1 "Waiting...", 2 "Capturing...", 3 "Post-Trigger...",
    // 4 "Pre-Trigger...", 5 "Device memory full..."; index 3 may stop the capture (the page's
    // when-triggered choice), through its queued sig_Run (false).
    virtual void SetStatus(int index) = 0;
    virtual void SetProgress(int percent) = 0;
    virtual void SetWritePosition(int position) = 0;
    virtual void SetTransferred(int64_t bytes) = 0;
    // The module's block holds no trigger condition.
    virtual void SetNoTrigger(bool noTrigger) = 0;
    virtual bool NoTrigger() const = 0;
    // The memory to use (MiB) and the trigger position (percent).
    virtual int MemoryMiB() const = 0;
    virtual int TriggerPosition() const = 0;
    // Wait mode 1: wait for a trigger; 0: wait for stop.
    virtual bool WaitsForTrigger() const = 0;
    virtual int64_t DeviceMemoryBytes() const = 0;
    // Emits the page's sig_Run (queued to its On_Run in the GUI thread).
    virtual void SignalRun(bool run) = 0;
};

// The window's device services the set-up uses (the analyser window base has them).
class PACaptureHost
{
public:
    virtual ~PACaptureHost() = default;

    // Item 29 of the window's first device for the protocol: whether the over-sampling option
    // applies at this rate under the limit byte.
    virtual bool RateOptionSupported(uint32_t protocolId, uint64_t sampleRate, uint8_t limit) = 0;
    // Reads item 19 of the device in slot into the window's status store.
    virtual void ReadStatusItem19(int slot) = 0;
    // Copies the 180-byte tuning block, adapted to the rate.
    virtual void AdjustTuningBlock(uint8_t *dst, const uint8_t *src, uint64_t sampleRate, bool adjust,
                                   bool doubleRate) = 0;
};
