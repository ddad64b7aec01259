#pragma once
// The hardware side of the stacking cable check. The thread connects every stack-capable
// device, puts it into the stack-identity mode with its own identity number, and then polls what
// each device sees on its Clk-In and Trig-In inputs, while the dialog reads the latest record of
// each. At the end the devices go back to the idle mode and their slots are released.

#include "apps/mixscope/stacking/StackCableStatus.h"

#include <QList>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

class MultiDevHwCtrlThread : public QThread
{
    Q_OBJECT
public:
    static constexpr uint32_t kStackIdentityMode = 21;
    static constexpr uint32_t kIdleMode = 19;
    static constexpr uint32_t kDemoModel = 403;
    static constexpr int32_t kSetStackIdentity = 4113;
    static constexpr int32_t kStackStatusInfo = 28;

    explicit MultiDevHwCtrlThread(QObject *parent = nullptr);
    ~MultiDevHwCtrlThread() override;

    // Before the start: one stack-capable device (its list index), with a zero status record.
    void addDevice(int deviceIndex);
    int deviceCount() const;

    // The latest record of a position; false when the lock was not had in three tries of 100 ms
    // or the position is past the list.
    bool readStatus(int position, StackCableStatus &out);

    void setPaused(bool paused) { m_paused = paused; }
    bool isPaused() const { return m_paused; }
    // Asks the thread to end (under the lock, so that it ends after the pass it is in).
    void requestStop();
    bool hasFinished() const { return m_finished; }
    // Holds the thread's lock for as long as the returned lock lives, as a long run-time call does.
    std::unique_lock<std::timed_mutex> holdLock() { return std::unique_lock<std::timed_mutex>(m_mutex); }

    // Polling passes completed so far; and a bounded wait for a count of them (for the checks
    // that must see a pass after a change of the cables).
    int passes() const { return m_passes; }
    bool waitForPasses(int count, int timeoutMs);

protected:
    void run() override;

private:
    bool stopping() const { return m_stop; }
    // A sleep through the program's clock that ends early once a stop is asked for.
    void pause(int ms);

    mutable std::timed_mutex m_mutex;   // the two lists and the run-time calls
    std::vector<int> m_deviceIndices;
    std::vector<StackCableStatus> m_status;
    std::vector<int32_t> m_slots;       // per position; 32 when no slot was free
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_paused{true};
    std::atomic<int> m_passes{0};
    std::mutex m_passMutex;
    std::condition_variable m_passDone;
};
