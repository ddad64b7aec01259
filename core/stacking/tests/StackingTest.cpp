// The shared stacking pieces: the chain verdict over link words, the order's rules, and the
// link-check thread's frame with a recording family (start, reads, pause, stop) on the scripted clock.
#include "core/stacking/StackChain.h"
#include "core/stacking/StackLinkThread.h"
#include "core/stacking/tests/RecordingLinks.h"
#include "testing/ScriptedClock.h"
#include "testing/TimeFactor.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>


namespace {

// Fills words 1 to 3, which the named accessors read; the other five stay zero.
StackLinkWords words(uint32_t ready, uint32_t a, uint32_t b)
{
    StackLinkWords w;
    w.words[1] = ready;
    w.words[2] = a;
    w.words[3] = b;
    return w;
}

// Place 0 heads the chain and has nothing upstream, so the judging starts at place 1, which
// expects 100 and 200; place 2 expects 101 and 201.
TEST(StackChain, VerdictPerPlace)
{
    // Upstream of place k sends (100 + k - 1, 200 + k - 1).
    struct Case
    {
        const char *name;
        // Entry 0 holds the words of place 1, hence the k - 1 in the lookup below.
        std::vector<StackLinkWords> at;   // places 1..
        StackInputState first, second;
        // The first place whose inputs are wrong, or -1 for a right chain.
        int failing;
        bool reported;
    };
    // In the last case place 1 gets 100 and 200 as expected, while place 2 gets the same codes
    // instead of 101 and 201, so both inputs are incorrect and 2 is the failing place. In the
    // second case the codes are right, but word 1 is 0, and both inputs count as not connected.
    const Case cases[] = {
        {"right chain of three", {words(1, 100, 200), words(1, 101, 201)}, kInputOk, kInputOk, -1, true},
        {"not running yet", {words(0, 100, 200)}, kInputNotConnected, kInputNotConnected, 1, false},
        {"first input missing", {words(1, 0, 200)}, kInputNotConnected, kInputOk, 1, true},
        {"second from the wrong one", {words(1, 100, 201)}, kInputOk, kInputIncorrect, 1, true},
        {"breaks at the second link", {words(1, 100, 200), words(1, 100, 200)}, kInputIncorrect, kInputIncorrect, 2, true},
    };
    for (const Case &c : cases) {
        // One place more than there are entries, for the head.
        const StackChainVerdict v = JudgeStackChain(
            int(c.at.size()) + 1,
            [&](int k, StackLinkWords &out) {
                out = c.at[size_t(k - 1)];
                return true;
            },
            [](int k, uint32_t &a, uint32_t &b) {
                a = 100 + uint32_t(k - 1);
                b = 200 + uint32_t(k - 1);
            });
        EXPECT_EQ(v.first, c.first) << c.name;
        EXPECT_EQ(v.second, c.second) << c.name;
        EXPECT_EQ(v.failing, c.failing) << c.name;
        EXPECT_EQ(v.lastReported, c.reported) << c.name;
        EXPECT_EQ(v.ok(), c.failing < 0) << c.name;
    }
    // Words that cannot be had never pass for the previous place's.
    const StackChainVerdict none = JudgeStackChain(3, [](int k, StackLinkWords &out) {
        // Writes words that look reported for place 2 as well but returns false there, so the
        // verdict must go by the return value: place 2 fails and counts as not reported.
        out = words(1, 100, 200);
        return k == 1;
    }, [](int k, uint32_t &a, uint32_t &b) { a = 100 + uint32_t(k - 1), b = 200 + uint32_t(k - 1); });
    EXPECT_EQ(none.failing, 2);
    EXPECT_FALSE(none.lastReported);
    // A single instrument has no link to judge, so the empty callbacks are not needed.
    EXPECT_EQ(JudgeStackChain(1, nullptr, nullptr).failing, -1);
    EXPECT_EQ(JoinStackWarning("A bad", "B bad"), "A bad, B bad!");
    EXPECT_EQ(JoinStackWarning("", "B bad"), "B bad!");
}

TEST(StackChain, OrderFollowsTheTicksAndRows)
{
    QStringList order = {"A", "B"};
    ToggleStackMember(order, "C", true, 3);
    // A second tick of the same member must not add it twice.
    ToggleStackMember(order, "C", true, 3);
    EXPECT_EQ(order, (QStringList{"A", "B", "C"}));
    ToggleStackMember(order, "D", true, 3);   // past the cap: the head goes
    EXPECT_EQ(order, (QStringList{"B", "C", "D"}));
    // Unticking removes C from the middle and keeps the others in their order.
    ToggleStackMember(order, "C", false, 3);
    EXPECT_EQ(order, (QStringList{"B", "D"}));

    // Four columns as in the stack table; the identity stands in the third, the place is written
    // into the fourth.
    QStandardItemModel model(0, 4);
    for (const char *id : {"A", "B", "D"}) {
        auto *tick = new QStandardItem;
        tick->setCheckable(true);
        model.appendRow({tick, new QStandardItem, new QStandardItem(id), new QStandardItem});
    }
    // With the order B, D, row A loses its place and tick, B shows 1 and D shows 2.
    RefreshStackRows(&model, order);
    EXPECT_EQ(model.item(0, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(model.item(0, 3)->text(), "---");
    EXPECT_EQ(model.item(1, 3)->text(), "1");
    EXPECT_EQ(model.item(2, 3)->text(), "2");

    QStringList present = {"A", "B"};
    // A saved order is taken over only if it names the devices present: C is one too many here,
    // and X below is unknown. A refusal leaves the list as it was.
    EXPECT_FALSE(AdoptSavedStackOrder(present, {"B", "A", "C"}));
    EXPECT_FALSE(AdoptSavedStackOrder(present, {"B", "X"}));
    EXPECT_EQ(present, (QStringList{"A", "B"}));
    EXPECT_TRUE(AdoptSavedStackOrder(present, {"B", "A"}));
    EXPECT_EQ(present, (QStringList{"B", "A"}));
}

TEST(StackLinkThread, ReadsEveryInstrumentPerPassAndEndsTheCheckOnStop)
{
    ScriptedClock clock;
    clock.setAutoAdvance(true);
    RecordingLinks t;
    t.addDevice(3);
    t.addDevice(5);
    // The thread starts out paused and would not read a single word without this.
    t.setPaused(false);
    t.start();
    // After a completed pass both devices have words to look up.
    ASSERT_TRUE(t.waitForPasses(2, jx::test::HangBound()));
    StackLinkWords w;
    // Looks up by device index, where 5 sits at position 1; the call after it goes by position,
    // where 0 is device 3.
    ASSERT_TRUE(t.readStatusOfDevice(5, w));
    EXPECT_EQ(w.firstInput(), 5u);
    ASSERT_TRUE(t.readStatus(0, w));
    EXPECT_EQ(w.firstInput(), 3u);
    // Two devices were added, so position 2 is just past the end.
    EXPECT_FALSE(t.readStatus(2, w));
    EXPECT_FALSE(t.readStatusOfDevice(4, w));
    t.requestStop();
    // The log is complete once the thread has ended, so its front and back can be checked. The
    // number of reads in between depends on how many passes ran.
    ASSERT_TRUE(t.wait(jx::test::HangBound()));
    EXPECT_TRUE(t.hasFinished());
    const auto calls = t.calls();
    EXPECT_EQ(calls.front(), "start 3");
    EXPECT_EQ(calls[1], "start 5");
    EXPECT_EQ(calls[2], "read 3");
    EXPECT_EQ(calls[3], "read 5");
    EXPECT_EQ(calls[calls.size() - 2], "end 3");
    EXPECT_EQ(calls.back(), "end 5");
}

TEST(StackLinkThread, PausedFromTheStartStartsAndEndsButNeverReads)
{
    ScriptedClock clock;
    clock.setAutoAdvance(true);
    RecordingLinks t;
    t.addDevice(0);
    t.start();
    // Paused passes are counted although they read nothing; otherwise this wait would never be
    // met.
    ASSERT_TRUE(t.waitForPasses(3, jx::test::HangBound()));
    t.requestStop();
    ASSERT_TRUE(t.wait(jx::test::HangBound()));
    EXPECT_EQ(t.calls(), (std::vector<std::string>{"start 0", "end 0"}));
}

} // namespace
