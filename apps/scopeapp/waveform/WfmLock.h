// One lock of a waveform window. The renderer's draw pass and the analysis workers take it
// through the main window's callbacks as a lock(true) ... lock(false) pair and then read the
// data it guards through the window's getters, which take it again: so the lock is re-entrant
// for its owner. An unlock from a thread that does not hold it is refused (a plain mutex
// would be undefined there). Its words are guarded by the C++ library's mutex, whose hand-overs
// the thread checker sees (Qt's own mutex waits on futexes it cannot).
#pragma once

#include <QThread>

#include <condition_variable>
#include <mutex>

class WfmLock
{
public:
    WfmLock() = default;
    WfmLock(const WfmLock &) = delete;
    WfmLock &operator=(const WfmLock &) = delete;

    void Lock()
    {
        const Qt::HANDLE me = QThread::currentThreadId();
        std::unique_lock<std::mutex> guard(m_mutex);
        if (m_depth > 0 && m_owner == me) {
            ++m_depth;
            return;
        }
        ++m_waiting;
        m_free.wait(guard, [this] { return m_depth == 0; });
        --m_waiting;
        m_owner = me;
        m_depth = 1;
    }

    // Takes the lock only when that needs no wait (free, or already the caller's).
    bool TryLock()
    {
        const Qt::HANDLE me = QThread::currentThreadId();
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_depth > 0 && m_owner != me)
            return false;
        m_owner = me;
        ++m_depth;
        return true;
    }

    // False when the calling thread does not hold the lock.
    bool Unlock()
    {
        const Qt::HANDLE me = QThread::currentThreadId();
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_depth == 0 || m_owner != me)
            return false;
        if (--m_depth == 0) {
            m_owner = nullptr;
            m_free.notify_one();
        }
        return true;
    }

    bool IsHeld() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_depth > 0;
    }

    // Threads waiting for the lock.
    int Waiting() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_waiting;
    }

    // Holds the lock for a scope.
    class Holder
    {
    public:
        explicit Holder(WfmLock &lock) : m_lock(lock) { m_lock.Lock(); }
        ~Holder() { m_lock.Unlock(); }
        Holder(const Holder &) = delete;
        Holder &operator=(const Holder &) = delete;

    private:
        WfmLock &m_lock;
    };

private:
    mutable std::mutex m_mutex; // guards the words below
    std::condition_variable m_free;
    Qt::HANDLE m_owner = nullptr;
    int m_depth = 0;
    int m_waiting = 0;
};

// A copy of `value` taken under `lock`, and a store under it.
template <typename T> T CopyUnder(WfmLock &lock, const T &value)
{
    WfmLock::Holder hold(lock);
    return value;
}

template <typename T> void StoreUnder(WfmLock &lock, T &target, const T &value)
{
    WfmLock::Holder hold(lock);
    target = value;
}
