// The read loop of an analyser capture on the stand-in run time, with a scripted read queue and
// trigger-information blocks, and the program's clock moved by the test: the force stop drains
// up to the snapshot's write position (also across the wrap), the device-full stop waits for
// more than 5000 ms without data (never before a first block), the drain stop ends on an empty
// device, a demo force stop at the first empty read, a force stop that no block follows at once
// when the device has handed over all it wrote and else after more than 5000 ms; and a stop at
// any point ends both workers.
#include "apps/mixscope/protocol/capture/tests/CaptureFixture.h"
#include "apps/mixscope/protocol/models/PADataModel.h"
#include "testing/TimeFactor.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace pacapture_test {
namespace {

std::vector<uint8_t> block(uint8_t seed, size_t n = 4096)
{
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = uint8_t(seed + i);
    return b;
}

class ReadLoop : public StandInWorld
{
protected:
    PACapture *startCapture(bool demo = false)
    {
        static const int slotList[2] = {0, -1};
        auto *c = new PACapture(slotList, demo ? -1 : 1, &session, nullptr, PACapture::kAnalyser, nullptr, nullptr);
        c->connect(c, &PACapture::sig_SetCaptureForceStop, c,
                   [this](QNP_FW_TRIG_INFO info) {
                       snapshots.fetch_add(1);
                       snapshotWrite.store(info.writePosition());
                   },
                   Qt::DirectConnection);
        start(c);
        EXPECT_TRUE(waitForCall("paInitReadQueue(0"));
        // A stop in the decode worker's first pass ends it without decoding (as it should);
        // these tests stop later.
        EXPECT_TRUE(waitForDecodeCalls(1));
        return c;
    }
    // Polls (really, bounded by the hang guard) until done() holds.
    template <typename Done>
    static bool pollUntil(Done done)
    {
        const auto deadline = std::chrono::steady_clock::now() + jx::test::HangGuard();
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool waitForDecodeCalls(size_t n)
    {
        return pollUntil([&] { return moduleRecord().take().size() >= n; });
    }
    // Waits (really, bounded) until the module has been handed n bytes.
    bool waitForDecoded(size_t n)
    {
        return pollUntil([&] { return moduleRecord().bytes().size() >= n; });
    }
    bool waitForSnapshots(int n)
    {
        return pollUntil([&] { return snapshots.load() >= n; });
    }
    bool stillRunningAfter(int ms)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return !ended.load();
    }
    int queued() { return standIn.queuedCount("paReadQueueData", 0); }
    // A user stop, with the status the device shows when the quiet loop first looks (queued, so
    // that the test knows it has looked before it scripts the drain).
    void stopLookingAt(uint16_t write, uint16_t read)
    {
        queueTrigInfo(write, read, 0);
        capture->Stop(false);
        const auto deadline = std::chrono::steady_clock::now() + jx::test::HangGuard();
        while (standIn.queuedCount("paGetInfo", 12) > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(standIn.queuedCount("paGetInfo", 12), 0) << "the stop never looked at the device";
    }

    std::atomic<int> snapshots{0};
    std::atomic<int> snapshotWrite{-1};
};

struct DrainCase
{
    const char *name;
    uint16_t write, read;                 // the snapshot
    std::vector<uint16_t> readsAfter;      // the read position seen after each block
    size_t blocksTaken;                    // blocks read before the loop ends
};

class ForceStop : public ReadLoop, public ::testing::WithParamInterface<DrainCase>
{
};

TEST_P(ForceStop, DrainsUpToTheSnapshotsWritePosition)
{
    const DrainCase &c = GetParam();
    startCapture();
    stopLookingAt(c.write, c.read);   // the device still holds data: the drain waits for it
    // The snapshot, then one reading after each block.
    queueTrigInfo(c.write, c.read, 0);
    for (uint16_t r : c.readsAfter)
        queueTrigInfo(c.write, r, 0);
    for (size_t k = 0; k < c.readsAfter.size() + 1; ++k)
        queueBlock(0, block(uint8_t(k)));
    ASSERT_TRUE(join());
    EXPECT_EQ(snapshots.load(), 1);
    EXPECT_EQ(snapshotWrite.load(), c.write);
    EXPECT_EQ(queued(), int(c.readsAfter.size() + 1 - c.blocksTaken));
    std::vector<uint8_t> want;
    for (size_t k = 0; k < c.blocksTaken; ++k) {
        const auto b = block(uint8_t(k));
        want.insert(want.end(), b.begin(), b.end());
    }
    EXPECT_EQ(moduleRecord().bytes(), want);
    // The device restarted for the drain, then stopped.
    const auto tail = callsAfter("laSetTrigState(0,1)");
    ASSERT_GE(tail.size(), 3u);
    EXPECT_EQ(tail[1], "paRun(0)");
    EXPECT_EQ(tail[2], "paStop(0)");
    EXPECT_NE(std::find(tail.begin(), tail.end(), "paCloseReadQueue(0)"), tail.end());
    EXPECT_FALSE(capture->HasDecodeWorker());
}

INSTANTIATE_TEST_SUITE_P(
    ReadLoop, ForceStop,
    ::testing::Values(DrainCase{"ReadBelowWriteEndsAtIt", 500, 100, {400, 499, 500}, 3},
                      DrainCase{"ReadAlreadyPastWrite", 500, 100, {600}, 1},
                      // Read above write: the position wrapped; the drain ends at or below W.
                      DrainCase{"WrappedEndsAtOrBelowWrite", 100, 60000, {65000, 65535, 100}, 3},
                      DrainCase{"WrappedEndsBelowWrite", 100, 60000, {50}, 1}),
    [](const ::testing::TestParamInfo<DrainCase> &i) { return std::string(i.param.name); });

TEST_F(ReadLoop, DeviceFullStopWaitsMoreThan5000MsAfterTheLastBlock)
{
    startCapture();
    setTrigInfo(10, 20, QNP_FW_TRIG_INFO::kMemoryFull | QNP_FW_TRIG_INFO::kHalted);
    capture->Stop(true);
    // No block yet: however long it is quiet, the time rule does not apply.
    clock.advance(60000);
    EXPECT_TRUE(stillRunningAfter(100));
    queueBlock(0, block(1));
    ASSERT_TRUE(waitForDecoded(4096));
    clock.advance(5000);
    EXPECT_TRUE(stillRunningAfter(100));
    clock.advance(1);
    ASSERT_TRUE(join());
    EXPECT_EQ(snapshots.load(), 0);
}

TEST_F(ReadLoop, DeviceFullStopEndsAtOnceWhenTheMemoryIsEmpty)
{
    startCapture();
    setTrigInfo(10, 20, QNP_FW_TRIG_INFO::kMemoryFull);   // full, not yet halted
    capture->Stop(true);
    queueBlock(0, block(1));
    ASSERT_TRUE(waitForDecoded(4096));
    EXPECT_TRUE(stillRunningAfter(50));
    setTrigInfo(30, 30, QNP_FW_TRIG_INFO::kMemoryFull | QNP_FW_TRIG_INFO::kHalted);
    ASSERT_TRUE(join());
}

TEST_F(ReadLoop, StopAfterDrainEndsOnceDataCameAndTheDeviceReadsEmpty)
{
    startCapture();
    setTrigInfo(30000, 0, QNP_FW_TRIG_INFO::kMemoryFull);   // 45 % full
    capture->StopAfterDrain();
    EXPECT_TRUE(stillRunningAfter(50));
    queueBlock(0, block(7));
    ASSERT_TRUE(waitForDecoded(4096));
    EXPECT_TRUE(stillRunningAfter(50));
    setTrigInfo(30000, 30000, QNP_FW_TRIG_INFO::kMemoryFull);   // empty
    ASSERT_TRUE(join());
    EXPECT_EQ(moduleRecord().bytes(), block(7));
}

TEST_F(ReadLoop, ADemoForceStopEndsAtTheFirstEmptyRead)
{
    startCapture(true);
    capture->Stop(false);
    ASSERT_TRUE(join());
    EXPECT_EQ(snapshots.load(), 0);
    EXPECT_TRUE(standIn.callsOf("paRun").empty());
}

// A real device's stop is handed over with its next block; when none comes, the loop ends once
// it has been quiet for more than 5000 ms after the stop, and both workers end.
TEST_F(ReadLoop, AForceStopWithoutDataEndsAfterMoreThan5000Ms)
{
    startCapture();
    capture->Stop(false);
    clock.advance(5000);
    EXPECT_TRUE(stillRunningAfter(100));
    clock.advance(1);
    ASSERT_TRUE(join());
    EXPECT_EQ(snapshots.load(), 0) << "no block, no hand-over";
    EXPECT_TRUE(standIn.callsOf("paRun").empty());
    const auto tail = callsAfter("paStop(0)");
    EXPECT_NE(std::find(tail.begin(), tail.end(), "paCloseReadQueue(0)"), tail.end());
    EXPECT_FALSE(capture->HasDecodeWorker());
}

// A user stop that no block follows, from a device that has handed over all it wrote: nothing
// to drain, the loop ends at once (no hand-over, the device stopped and its queue closed). A
// device that was streaming until the stop is given the time a flowing stream needs to bring its
// next block (more than 200 ms) before it is asked.
class QuietStop : public ReadLoop, public ::testing::WithParamInterface<bool>
{
};

TEST_P(QuietStop, AForceStopFromADeviceThatHasHandedOverAllEndsWithoutWaiting)
{
    const bool streamedBefore = GetParam();
    startCapture();
    if (streamedBefore) {
        queueBlock(0, block(9));
        ASSERT_TRUE(waitForDecoded(4096));
    }
    setTrigInfo(300, 300, 0);
    capture->Stop(false);
    if (streamedBefore) {
        EXPECT_TRUE(stillRunningAfter(100));
        clock.advance(201);
    }
    ASSERT_TRUE(join());
    EXPECT_EQ(snapshots.load(), 0) << "nothing to hand over";
    EXPECT_TRUE(standIn.callsOf("paRun").empty());
    const auto tail = callsAfter("paStop(0)");
    EXPECT_NE(std::find(tail.begin(), tail.end(), "paCloseReadQueue(0)"), tail.end());
    EXPECT_FALSE(capture->HasDecodeWorker());
}

INSTANTIATE_TEST_SUITE_P(ReadLoop, QuietStop, ::testing::Bool(), [](const ::testing::TestParamInfo<bool> &i) {
    return std::string(i.param ? "AfterABlock" : "NoBlockEver");
});

// A drain that runs dry before the device reports the snapshot's position delivered: the quiet
// time counts from the last block, not from the stop.
TEST_F(ReadLoop, AForceStopsDrainThatRunsDryEndsMoreThan5000MsAfterItsLastBlock)
{
    startCapture();
    stopLookingAt(500, 100);
    setTrigInfo(500, 100, 0);   // the snapshot and every later reading: 400 units never delivered
    clock.advance(3000);
    queueBlock(0, block(5));
    ASSERT_TRUE(waitForDecoded(4096));
    // The hand-over is signalled by the read loop after the block reaches the module.
    ASSERT_TRUE(waitForSnapshots(1)) << "waited for the snapshot's hand-over";
    EXPECT_EQ(snapshots.load(), 1);
    clock.advance(2001);   // 5001 ms after the stop, 2001 after the block
    EXPECT_TRUE(stillRunningAfter(100));
    clock.advance(3000);
    ASSERT_TRUE(join());
    EXPECT_EQ(moduleRecord().bytes(), block(5));
    EXPECT_FALSE(capture->HasDecodeWorker());
}

TEST_F(ReadLoop, BlocksReachTheModuleInOrderWhileTheCaptureRuns)
{
    startCapture();
    std::vector<uint8_t> want;
    for (int k = 0; k < 40; ++k) {
        const auto b = block(uint8_t(3 * k), 4096 - size_t(k % 4) * 8);
        queueBlock(0, b);
        want.insert(want.end(), b.begin(), b.end());
    }
    ASSERT_TRUE(waitForDecoded(want.size()));
    capture->Stop(false);
    queueTrigInfo(0, 0, 0);
    queueTrigInfo(0, 0, 0);
    queueBlock(0, block(200));
    ASSERT_TRUE(join());
    const auto last = block(200);
    want.insert(want.end(), last.begin(), last.end());
    EXPECT_EQ(moduleRecord().bytes(), want);
}

// The record models belong to the window's thread: the workers' time stamps and live-update
// switches reach them queued, never called from the capture or decode thread.
TEST_F(ReadLoop, ModelStampsAreQueuedToTheModelsThread)
{
    PADataModel model1(&session, nullptr, nullptr, 0), model2(&session, nullptr, nullptr, 1);
    const QDateTime before = model1.StartTime();
    static const int slotList[2] = {0, -1};
    auto *c = new PACapture(slotList, -1, &session, nullptr, PACapture::kAnalyser, nullptr, nullptr);
    c->AttachModels(&model1, &model2, nullptr, nullptr);
    start(c);
    ASSERT_TRUE(waitForCall("paInitReadQueue(0"));
    c->Stop(false);
    ASSERT_TRUE(join());
    EXPECT_EQ(model1.StartTime(), before);
    EXPECT_FALSE(model1.MarkTime().isValid());
    QCoreApplication::processEvents();
    const QDateTime stamped = clock.currentDateTime();
    EXPECT_EQ(model1.StartTime(), stamped);
    EXPECT_EQ(model2.StartTime(), stamped);
    EXPECT_EQ(model1.MarkTime(), stamped);
    EXPECT_EQ(model2.MarkTime(), stamped);
}

TEST_F(ReadLoop, ACaptureWithoutDevicesEndsByItself)
{
    static const int none[1] = {-1};
    for (int mode : {int(PACapture::kAnalyser), int(PACapture::kMonitor)}) {
        ended.store(false);
        RecordingMonitor monitor;
        auto *c = new PACapture(none, 0, &session, nullptr, mode, nullptr, &monitor);
        start(c);
        ASSERT_TRUE(join()) << mode;
        EXPECT_FALSE(c->HasDecodeWorker());
        delete capture;
        capture = nullptr;
        delete thread;
        thread = nullptr;
    }
}

// Wherever the stop comes, the capture and its decode worker end.
struct StopPoint
{
    const char *name;
    bool demo;
    bool pauseFirst;      // both loops paused (the window's pause toggle) when the stop comes
    int blocksBefore;     // blocks read before the stop
    bool beforeStart;     // the stop asked for before the thread runs
};

class StopAnywhere : public ReadLoop, public ::testing::WithParamInterface<StopPoint>
{
};

TEST_P(StopAnywhere, BothWorkersEnd)
{
    const StopPoint &p = GetParam();
    static const int slotList[2] = {0, -1};
    auto *c = new PACapture(slotList, p.demo ? -1 : 1, &session, nullptr, PACapture::kAnalyser, nullptr, nullptr);
    if (p.beforeStart)
        c->Stop(false);
    for (int k = 0; k < p.blocksBefore; ++k)
        queueBlock(0, block(uint8_t(k)));
    start(c);
    if (!p.beforeStart) {
        ASSERT_TRUE(waitForCall("paInitReadQueue(0"));
        if (p.blocksBefore > 0 || p.pauseFirst) {
            ASSERT_TRUE(waitForDecodeCalls(1));
        }
        ASSERT_TRUE(waitForDecoded(size_t(p.blocksBefore) * 4096));
        if (p.pauseFirst)
            c->OnPauseState();
        c->Stop(false);
    }
    if (!p.demo) {
        queueTrigInfo(0, 0, 0);
        queueTrigInfo(0, 0, 0);
        queueBlock(0, block(99));
    }
    ASSERT_TRUE(join());
    EXPECT_TRUE(ended.load());
    EXPECT_FALSE(c->HasDecodeWorker());
}

INSTANTIATE_TEST_SUITE_P(
    ReadLoop, StopAnywhere,
    ::testing::Values(StopPoint{"DemoBeforeStart", true, false, 0, true},
                      StopPoint{"BeforeStart", false, false, 0, true},
                      StopPoint{"DemoFirstPass", true, false, 0, false},
                      StopPoint{"AfterBlocks", false, false, 3, false},
                      StopPoint{"DemoAfterBlocks", true, false, 3, false},
                      StopPoint{"WhilePaused", false, true, 1, false},
                      StopPoint{"DemoWhilePaused", true, true, 0, false}),
    [](const ::testing::TestParamInfo<StopPoint> &i) { return std::string(i.param.name); });

} // namespace
} // namespace pacapture_test
