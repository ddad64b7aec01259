#include "apps/mixscope/protocol/worker/cPAPtlWorkTh.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QThread>

cPAPtlWorkTh::cPAPtlWorkTh(void *user, Callback callback) : m_pUser(user), m_callback(callback) {}

bool cPAPtlWorkTh::HasCallback() const { return m_callback.load() != nullptr; }

void cPAPtlWorkTh::Wake()
{
    QMutexLocker lock(&m_wakeLock);
    ++m_wakeups;
    m_wake.wakeAll();
}

void cPAPtlWorkTh::Signal(int mode)
{
    const bool has = HasCallback();
    m_mode = has ? mode : 0;
    if (has)
        Wake();
}

void cPAPtlWorkTh::Stop()
{
    // A stop asked before the loop has begun holds: the loop then ends at once.
    m_stopRequested = true;
    // Woken whatever the callback and whether or not the loop has begun: a loop that began as
    // the stop came waits until it sees the request.
    Wake();
    if (m_running.load()) {
        m_busy = false;
        m_running = false;
        m_mode = 0;
        // The loop's end is awaited (bounded), so the owner's alive flag is clear on return.
        QMutexLocker lock(&m_wakeLock);
        QDeadlineTimer bound(kStopWaitMs);
        while (!m_ended && !bound.hasExpired() && QThread::currentThread() != thread())
            m_wake.wait(&m_wakeLock, 50);
    }
    m_callback = nullptr;
}

void cPAPtlWorkTh::ResetBusy()
{
    m_mode = 0;
    m_busy = false;
}

void cPAPtlWorkTh::process()
{
    m_running = !m_stopRequested.load();
    uint64_t seen = 0;
    {
        QMutexLocker lock(&m_wakeLock);
        seen = m_wakeups;
    }
    while (true) {
        if (m_pAlive)
            m_pAlive->store(true);
        const int mode = m_mode.load();
        if (mode == 0 || mode == 1) {
            // Mode 0 waits for a wake-up; mode 1 waits a second unless woken (stop, new mode).
            QMutexLocker lock(&m_wakeLock);
            if (mode == 0) {
                while (m_wakeups == seen && m_running.load() && !m_stopRequested.load())
                    m_wake.wait(&m_wakeLock, 1000);
            } else if (m_wakeups == seen && m_running.load() && !m_stopRequested.load()) {
                m_wake.wait(&m_wakeLock, 1000);
            }
            seen = m_wakeups;
        }
        if (!m_running.load() || m_stopRequested.load())
            break;
        m_result = 0;
        m_busy = true;
        if (const Callback cb = m_callback.load())
            cb(m_pUser, &m_busy, &m_result);
    }
    if (m_pAlive)
        m_pAlive->store(false);
    {
        QMutexLocker lock(&m_wakeLock);
        m_ended = true;
        m_wake.wakeAll();
    }
    emit finished();
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        QThread::currentThread()->quit();
}
