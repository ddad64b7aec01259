#pragma once
// Test stand-in for the program's clock where a real peer sets the pace (another process, a
// server thread): real time, with every wait and time-out the code under test makes stretched by
// the tree's time factor, so that a bound the program keeps against its peer holds on a
// sanitizer tree and a loaded machine as on a quiet plain build. The date is the real one.

#include "core/seams/ProgramClock.h"

#include <QElapsedTimer>

class StretchedClock final : public ProgramClock
{
public:
    // Installs itself for the life of the object.
    StretchedClock();
    ~StretchedClock() override;
    StretchedClock(const StretchedClock &) = delete;
    StretchedClock &operator=(const StretchedClock &) = delete;

    void sleepMs(qint64 ms) override;
    qint64 elapsedMs() override;
    void singleShot(qint64 ms, QObject *context, std::function<void()> fn) override;
    QDateTime currentDateTime() override;

private:
    QElapsedTimer m_timer;
};
