#pragma once
// The program's sense of time: sleeps, elapsed time, single-shot waits and the date. Every wait
// the programs make (the update check, start-up polling, firmware loads, watchdogs) goes through
// it, so that tests move time themselves (testing/ScriptedClock.h) and never sleep for real.

#include <QDateTime>
#include <QtGlobal>

#include <functional>

class QObject;

class ProgramClock
{
public:
    virtual ~ProgramClock();

    // Blocks the calling thread for ms milliseconds (nothing for ms <= 0).
    virtual void sleepMs(qint64 ms) = 0;

    // Milliseconds on a steady clock since an arbitrary start; only differences mean anything.
    virtual qint64 elapsedMs() = 0;

    // Calls fn once, ms milliseconds from now, in the thread of context (which needs an event
    // loop), unless context was destroyed before.
    virtual void singleShot(qint64 ms, QObject *context, std::function<void()> fn) = 0;

    // The local date and time.
    virtual QDateTime currentDateTime() = 0;
};

// The implementation in force: the real one unless a test installed its own.
ProgramClock &programClock();

// Installs an implementation (not owned); nullptr restores the real one.
void setProgramClock(ProgramClock *clock);

// Polls done every pollMs through the program's clock until it holds or timeoutMs have passed;
// gives done's last answer. A negative timeout waits without bound.
bool WaitUntil(const std::function<bool()> &done, qint64 timeoutMs, qint64 pollMs);
