#pragma once
// Test stand-in for the program's clock: time stands still until the test moves it. A sleeping
// thread wakes when advance() passes its deadline; single-shot waits whose time has come run
// inside advance() (queued to their context's thread when that is another one). With automatic
// advance, sleeps return at once and move the time by their length, for code that polls.
// The destructor wakes every sleeper, so that no thread stays blocked after the test.

#include "core/seams/ProgramClock.h"

#include <QPointer>

#include <condition_variable>
#include <mutex>
#include <vector>

class ScriptedClock final : public ProgramClock
{
public:
    // Installs itself for the life of the object; time starts at startMs.
    explicit ScriptedClock(qint64 startMs = 0);
    ~ScriptedClock() override;
    ScriptedClock(const ScriptedClock &) = delete;
    ScriptedClock &operator=(const ScriptedClock &) = delete;

    // Moves the time on by ms and runs what fell due, in deadline order.
    void advance(qint64 ms);
    void setAutoAdvance(bool on);
    void setCurrentDateTime(const QDateTime &at);

    // Threads sleeping in the clock now.
    int sleepers() const;
    // Waits (really, up to the tree's hang guard) until at least count threads sleep in the clock.
    bool waitForSleepers(int count) const;
    // Single-shot waits not yet run.
    int pendingSingleShots() const;

    void sleepMs(qint64 ms) override;
    qint64 elapsedMs() override;
    void singleShot(qint64 ms, QObject *context, std::function<void()> fn) override;
    QDateTime currentDateTime() override;

private:
    struct Shot
    {
        qint64 due;
        quint64 order; // ties run in the order they were asked for
        QPointer<QObject> context;
        std::function<void()> fn;
    };

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    qint64 m_now;
    bool m_autoAdvance = false;
    bool m_released = false;
    int m_sleepers = 0;
    quint64 m_nextOrder = 0;
    std::vector<Shot> m_shots;
    QDateTime m_dateTime;
};
