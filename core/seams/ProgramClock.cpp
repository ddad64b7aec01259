/*
 * Backs sleeps, elapsed time, timers and the date with Qt's own, the elapsed time counting from
 * the construction of the static clock. WaitUntil builds on whichever clock is installed.
 */
#include "core/seams/ProgramClock.h"

#include "core/seams/SeamSlot.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <limits>

ProgramClock::~ProgramClock() = default;

namespace {

class RealClock final : public ProgramClock
{
public:
    RealClock() { m_timer.start(); }

    void sleepMs(qint64 ms) override
    {
        if (ms > 0)
            QThread::msleep(static_cast<unsigned long>(ms));
    }
    qint64 elapsedMs() override { return m_timer.elapsed(); }
    void singleShot(qint64 ms, QObject *context, std::function<void()> fn) override
    {
        if (!context)
            return;
        // QTimer takes an int here: -5 becomes 0, and anything above 2147483647 ms becomes that
        // value instead of wrapping.
        const int delay = int(qBound<qint64>(0, ms, std::numeric_limits<int>::max()));
        QTimer::singleShot(delay, context, std::move(fn));
    }
    QDateTime currentDateTime() override { return QDateTime::currentDateTime(); }

private:
    QElapsedTimer m_timer;
};

RealClock g_real;
SeamSlot<ProgramClock> g_slot(g_real);

} // namespace

ProgramClock &programClock()
{
    return g_slot.get();
}

void setProgramClock(ProgramClock *clock)
{
    g_slot.install(clock);
}

bool WaitUntil(const std::function<bool()> &done, qint64 timeoutMs, qint64 pollMs)
{
    ProgramClock &clock = programClock();
    const qint64 start = clock.elapsedMs();
    for (;;) {
        if (done())
            return true;
        // The last check catches a condition that came true since the one above; with a timeout of
        // 0, done is asked twice without a sleep.
        if (timeoutMs >= 0 && clock.elapsedMs() - start >= timeoutMs)
            return done();
        // At least 1 ms, so that a pollMs of 0 does not spin.
        clock.sleepMs(qMax<qint64>(pollMs, 1));
    }
}
