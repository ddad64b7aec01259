#pragma once
// Runs the event loop until done() holds or the time is up. Generous by default: the suite runs
// many programs at once under the sanitizers, and a loaded machine must still get there.

#include <QTest>

template <typename Done>
bool WaitUntil(Done done, int ms = 60000)
{
    return QTest::qWaitFor(done, ms);
}
