// The GUI thread's wait for work done elsewhere: it asks once a check interval and sleeps between,
// and the window's events are delivered meanwhile.
#include "apps/scopeapp/shell/support/EventLoopWait.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

TEST(EventLoopWait, AsksOnceACheckIntervalAndDeliversTheWindowsEventsMeanwhile)
{
    constexpr int kCheckMs = 20;
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> asked;
    RunEventsUntil(
        [&] {
            asked.push_back(clock.elapsed());
            return asked.size() == 5 && delivered;
        },
        kCheckMs);
    EXPECT_TRUE(delivered);
    ASSERT_EQ(asked.size(), 5u);
    // A coarse timer may fire a little early, never many times an interval: a loop that spun
    // would ask again within the same millisecond.
    for (size_t i = 1; i < asked.size(); ++i)
        EXPECT_GE(asked[i] - asked[i - 1], kCheckMs * 3 / 4) << i;
}

TEST(EventLoopWait, WorkAlreadyDoneIsNotWaitedFor)
{
    int asked = 0;
    RunEventsUntil([&] { return ++asked > 0; });
    EXPECT_EQ(asked, 1);
}
