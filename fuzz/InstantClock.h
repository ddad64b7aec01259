#pragma once
// A program clock for fuzz targets: every wait passes at once and only moves the clock's time,
// so that the pauses a reader makes by design (retries of a file, polls of a device) never read
// as a hang.

#include "core/seams/ProgramClock.h"

#include <algorithm>

namespace fuzz {

class InstantClock final : public ProgramClock
{
public:
    void sleepMs(qint64 ms) override { now += std::max<qint64>(ms, 0); }
    qint64 elapsedMs() override { return now; }
    void singleShot(qint64, QObject *, std::function<void()>) override {}
    QDateTime currentDateTime() override { return QDateTime(); }
    qint64 now = 0;
};

} // namespace fuzz
