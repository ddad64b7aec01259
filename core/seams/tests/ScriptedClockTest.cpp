// The scripted clock is what every timed piece of the programs is tested with: a thread that
// sleeps in it must wake exactly when the test moves time past its deadline, and waits that fall
// due together must run in time order.
#include "testing/EventLoopWait.h"
#include "testing/ScriptedClock.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

TEST(ScriptedClockTest, ASleeperWakesOnlyWhenTimePassesItsDeadline)
{
    ScriptedClock clock(1000);
    std::atomic<bool> woke{false};
    std::unique_ptr<QThread> sleeper(QThread::create([&] {
        programClock().sleepMs(10000);
        woke = true;
    }));
    sleeper->start();
    ASSERT_TRUE(clock.waitForSleepers(1));

    clock.advance(9999);
    EXPECT_FALSE(sleeper->wait(50)) << "woke a millisecond early";
    EXPECT_FALSE(woke);
    clock.advance(1);
    EXPECT_TRUE(sleeper->wait(jx::test::HangBound()));
    EXPECT_TRUE(woke);
    EXPECT_EQ(programClock().elapsedMs(), 11000);
}

TEST(ScriptedClockTest, DueWaitsRunInTimeOrderAndAGoneContextIsSkipped)
{
    ScriptedClock clock;
    QObject context;
    auto gone = std::make_unique<QObject>();
    QStringList ran;
    programClock().singleShot(300, &context, [&] { ran << QStringLiteral("300"); });
    programClock().singleShot(100, &context, [&] {
        ran << QStringLiteral("100");
        // Asked for while time moves: runs within the same advance when it falls due.
        programClock().singleShot(50, &context, [&] { ran << QStringLiteral("150"); });
    });
    programClock().singleShot(200, gone.get(), [&] { ran << QStringLiteral("gone"); });
    programClock().singleShot(900, &context, [&] { ran << QStringLiteral("900"); });
    gone.reset();

    clock.advance(500);
    EXPECT_EQ(ran, (QStringList{"100", "150", "300"}));
    EXPECT_EQ(clock.pendingSingleShots(), 1);
}

TEST(ScriptedClockTest, PollingWaitsMoveTimeWithAutomaticAdvance)
{
    ScriptedClock clock;
    clock.setAutoAdvance(true);
    int polls = 0;
    EXPECT_FALSE(WaitUntil([&] { return ++polls > 1000; }, 100, 10));
    EXPECT_EQ(polls, 12) << "polls at 0, 10, ..., 100 and the last answer";
    EXPECT_TRUE(WaitUntil([] { return true; }, 0, 10));
}

TEST(ScriptedClockTest, GoingAwayReleasesSleepers)
{
    std::unique_ptr<QThread> sleeper;
    {
        ScriptedClock clock;
        sleeper.reset(QThread::create([] { programClock().sleepMs(3600 * 1000); }));
        sleeper->start();
        ASSERT_TRUE(clock.waitForSleepers(1));
    }
    EXPECT_TRUE(sleeper->wait(jx::test::HangBound()));
}
