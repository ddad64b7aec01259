#pragma once
// Waits in tests wait for the event they need, running the event loop; their bound only guards
// against a hang (testing/TimeFactor.h).

#include "testing/TimeFactor.h"

#include <QTest>

// Runs the event loop until done() holds; false when the guard ran out first.
template <typename Done>
bool WaitUntil(Done done, int ms = jx::test::kHangGuardMs)
{
    return QTest::qWaitFor(done, jx::test::HangBound(ms));
}
