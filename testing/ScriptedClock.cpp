/*
 * Keeps a hand-driven time in m_now, which the test, sleeping threads and pending shots share
 * under m_mutex. sleepMs blocks on m_changed until m_now reaches its deadline, singleShot queues a
 * callback, and advance steps m_now from one due shot to the next and then to its target,
 * notifying as it goes. A deadline counts from the moment the sleep begins, so a test calls
 * waitForSleepers before advance when a thread must already be asleep.
 */
#include "testing/ScriptedClock.h"

#include "testing/TimeFactor.h"

#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <chrono>

ScriptedClock::ScriptedClock(qint64 startMs)
    : m_now(startMs), m_dateTime(QDate(2024, 1, 1), QTime(12, 0))
{
    setProgramClock(this);
}

ScriptedClock::~ScriptedClock()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
    }
    m_changed.notify_all();
    // Sleepers leave the clock before it goes.
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_sleepers == 0; });
    lock.unlock();
    setProgramClock(nullptr);
}

void ScriptedClock::advance(qint64 ms)
{
    qint64 target;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        target = m_now + std::max<qint64>(ms, 0);
    }
    // Shots that fall due (also ones asked for by a shot that ran) run at their own time.
    for (;;) {
        // The shot is moved out under the lock but run after it is released, because its callback
        // may call singleShot or elapsedMs, which take the same non-recursive mutex.
        Shot shot;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto next = std::min_element(m_shots.begin(), m_shots.end(), [](const Shot &a, const Shot &b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
            if (next == m_shots.end() || next->due > target)
                break;
            shot = std::move(*next);
            m_shots.erase(next);
            // An automatic sleep may have moved the time past this shot: due at 50 with m_now at
            // 80, it runs at 80 and the time does not step back.
            m_now = std::max(m_now, shot.due);
        }
        m_changed.notify_all();
        // The QPointer is null once the context is destroyed; such a shot is dropped.
        if (!shot.context)
            continue;
        if (shot.context->thread() == QThread::currentThread())
            shot.fn();
        else
            QMetaObject::invokeMethod(shot.context.data(), std::move(shot.fn), Qt::QueuedConnection);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_now = target;
    }
    m_changed.notify_all();
}

void ScriptedClock::setAutoAdvance(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_autoAdvance = on;
}

void ScriptedClock::setCurrentDateTime(const QDateTime &at)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dateTime = at;
}

int ScriptedClock::sleepers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sleepers;
}

bool ScriptedClock::waitForSleepers(int count) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, jx::test::HangGuard(), [&] { return m_sleepers >= count; });
}

int ScriptedClock::pendingSingleShots() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_shots.size());
}

void ScriptedClock::sleepMs(qint64 ms)
{
    if (ms <= 0)
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_released)
        return;
    if (m_autoAdvance) {
        m_now += ms;
        lock.unlock();
        m_changed.notify_all();
        return;
    }
    const qint64 deadline = m_now + ms;
    ++m_sleepers;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_released || m_now >= deadline; });
    // The destructor waits for this count to reach zero, hence the notify that follows.
    --m_sleepers;
    lock.unlock();
    m_changed.notify_all();
}

qint64 ScriptedClock::elapsedMs()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_now;
}

void ScriptedClock::singleShot(qint64 ms, QObject *context, std::function<void()> fn)
{
    if (!context)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shots.push_back(Shot{m_now + std::max<qint64>(ms, 0), m_nextOrder++, QPointer<QObject>(context), std::move(fn)});
}

QDateTime ScriptedClock::currentDateTime()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // m_dateTime is the reading at elapsed time 0: with startMs 5000 and the default date, the
    // clock first reads 12:00:05.
    return m_dateTime.addMSecs(m_now);
}
