/*
 * Multiplies waits and timer delays by the time factor and divides measured time by it, so the
 * code under test keeps reckoning in its own milliseconds: at factor 4, sleepMs(50) takes 200 ms
 * and elapsedMs() reports about 50.
 */
#include "testing/StretchedClock.h"

#include "testing/TimeFactor.h"

#include <QThread>
#include <QTimer>

#include <limits>

StretchedClock::StretchedClock()
{
    m_timer.start();
    setProgramClock(this);
}

StretchedClock::~StretchedClock()
{
    setProgramClock(nullptr);
}

void StretchedClock::sleepMs(qint64 ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms * jx::test::TimeFactor()));
}

qint64 StretchedClock::elapsedMs()
{
    return m_timer.elapsed() / jx::test::TimeFactor();
}

void StretchedClock::singleShot(qint64 ms, QObject *context, std::function<void()> fn)
{
    if (!context)
        return;
    const qint64 stretched = ms * jx::test::TimeFactor();
    // Clamped while still 64 bits wide, as the timer takes an int.
    QTimer::singleShot(int(qBound<qint64>(0, stretched, std::numeric_limits<int>::max())), context, std::move(fn));
}

QDateTime StretchedClock::currentDateTime()
{
    return QDateTime::currentDateTime();
}
