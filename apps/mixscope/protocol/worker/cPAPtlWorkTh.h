#pragma once
// The protocol worker: runs the selected module's background hook in a thread of its own, when
// woken (mode 0), once a second (mode 1) or continuously (other modes). The window polls the
// alive flag it hands over to learn that the worker has ended.

#include <QMutex>
#include <QObject>
#include <QWaitCondition>

#include <atomic>
#include <cstdint>

class cPAPtlWorkTh : public QObject
{
    Q_OBJECT
public:
    using Callback = bool (*)(void *user, std::atomic<bool> *busy, std::atomic<int32_t> *result);

    cPAPtlWorkTh(void *user, Callback callback);

    // Set by the owner before the thread starts; true at every pass, false when the loop ends.
    void SetAliveFlag(std::atomic<bool> *alive) { m_pAlive = alive; }

    void Signal(int mode);
    // Ends a running loop and waits (bounded, from another thread) until it has ended.
    void Stop();
    void ResetBusy();

    bool IsBusy() const { return m_busy.load(); }
    bool IsRunning() const { return m_running.load(); }
    int Mode() const { return m_mode.load(); }
    int32_t Result() const { return m_result.load(); }

public slots:
    void process();

signals:
    void finished();

private:
    bool HasCallback() const;
    void Wake();

    void *m_pUser;
    std::atomic<Callback> m_callback;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<int32_t> m_result{0};
    std::atomic<int> m_mode{0};
    std::atomic<bool> *m_pAlive = nullptr;
    // A wake-up counts under the mutex, so one given before the worker waits is not lost.
    QMutex m_wakeLock;
    QWaitCondition m_wake;
    uint64_t m_wakeups = 0;
    bool m_ended = false; // the loop has ended (under the mutex)
    static constexpr int kStopWaitMs = 5000;
};
