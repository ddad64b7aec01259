#pragma once
// The hand-shake between whoever refills or replaces the capture lists and the drawing passes
// that read them. The lists carry no lock: each side raises its own flag before it looks at the
// other's, so a writer and a drawing pass never hold the lists together.

#include <atomic>
#include <functional>

class CaptureBusyGate
{
public:
    // Waits one polling step (100 ms by default); tests replace it.
    using PollFunction = std::function<void()>;

    CaptureBusyGate();
    void SetPollFunction(PollFunction fn) { m_poll = std::move(fn); }

    // Writer side: raise the busy flag, then wait until no drawing pass reads the lists.
    void WaitDataIdle();
    void ClearBusy();
    // Raises the busy flag without waiting (a capture freezes the picture and starts).
    void SetBusy() { m_fDataBusy.store(true); }
    bool IsBusy() const { return m_fDataBusy.load(); }

    // Drawing side: true when the pass may read the lists; false while a writer holds them
    // (the pass then shows its stored picture). Every true is paired with EndDraw.
    bool BeginDraw();
    void EndDraw();
    bool IsDrawing() const { return m_fDrawing.load(); }

private:
    std::atomic<bool> m_fDataBusy{false};
    std::atomic<bool> m_fDrawing{false};
    PollFunction m_poll;
};

// A writer's hold on the lists for one scope. Off the GUI thread it waits for the drawing pass in
// flight and keeps later ones out until it ends; on the GUI thread no pass can be in flight, so
// it holds nothing. A hold taken while the gate is already up (a capture that froze the
// picture) leaves the flag to whoever raised it.
class CaptureWriteHold
{
public:
    CaptureWriteHold(CaptureBusyGate &gate, bool onGuiThread);
    ~CaptureWriteHold();
    CaptureWriteHold(const CaptureWriteHold &) = delete;
    CaptureWriteHold &operator=(const CaptureWriteHold &) = delete;

private:
    CaptureBusyGate &m_gate;
    bool m_fRaised = false;
};
