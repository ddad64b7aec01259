// SIGTERM, SIGHUP and SIGINT ask the program to close, once, from its event loop; a second one
// while it closes ends it by that signal; the dispositions before come back with the object.
#include "core/app/TerminationSignals.h"
#include "core/app/UnattendedClose.h"

#include "testing/EventLoopWait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

void (*dispositionOf(int signalNumber))(int)
{
    struct sigaction now = {};
    ::sigaction(signalNumber, nullptr, &now);
    return now.sa_handler;
}

} // namespace

TEST(TerminationSignals, EachSignalAsksOnceToCloseFromTheEventLoop)
{
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(::strsignal(signalNumber));
        const auto before = dispositionOf(signalNumber);
        {
            TerminationSignals termination;
            ASSERT_TRUE(termination.installed());
            QSignalSpy asked(&termination, &TerminationSignals::requested);
            ASSERT_EQ(::raise(signalNumber), 0);
            // The handler only wrote into the pipe: the request comes from the loop.
            EXPECT_EQ(asked.count(), 0);
            EXPECT_EQ(TerminationSignals::received(), signalNumber);
            ASSERT_TRUE(asked.wait(jx::test::HangBound()));
            ASSERT_EQ(asked.count(), 1);
            EXPECT_EQ(asked[0][0].toInt(), signalNumber);
        }
        EXPECT_EQ(dispositionOf(signalNumber), before);
        EXPECT_EQ(TerminationSignals::received(), 0);
    }
}

TEST(TerminationSignals, OneObjectAtATimeCatchesThem)
{
    TerminationSignals first;
    TerminationSignals second;
    EXPECT_TRUE(first.installed());
    EXPECT_FALSE(second.installed());
    QSignalSpy toFirst(&first, &TerminationSignals::requested);
    QSignalSpy toSecond(&second, &TerminationSignals::requested);
    ASSERT_EQ(::raise(SIGHUP), 0);
    ASSERT_TRUE(toFirst.wait(jx::test::HangBound()));
    EXPECT_EQ(toSecond.count(), 0);
}

TEST(TerminationSignalsDeathTest, ASecondSignalWhileClosingEndsTheProcessByIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct
    {
        int first, second;
    } cases[] = {{SIGTERM, SIGTERM}, {SIGHUP, SIGINT}, {SIGINT, SIGTERM}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::strsignal(c.second));
        EXPECT_EXIT(
            {
                TerminationSignals termination;
                ::raise(c.first);
                ::raise(c.second);
                std::_Exit(0);
            },
            ::testing::KilledBySignal(c.second), "");
    }
}

TEST(TerminationSignals, ASignalClosesTheProgramAsItsWindowsCloseDoes)
{
    // The programs' wiring: the request starts the unattended close of their window.
    TerminationSignals termination;
    UnattendedClose unattended;
    QObject::connect(&termination, &TerminationSignals::requested, &unattended, &UnattendedClose::start);
    int closes = 0;
    unattended.setClose([&] { return ++closes > 0; });
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(WaitUntil([&] { return unattended.closed(); }));
    EXPECT_EQ(closes, 1);
}
