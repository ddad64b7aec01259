// Roll mode: the frame's placement rules, and the loop and reader over the scripted controller
// with blocks of the sizes the edge cases need.
#include "apps/scopeapp/acquisition/tests/AcqHost.h"
#include "apps/scopeapp/acquisition/tests/ScriptedHardware.h"

#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <numeric>

namespace {

constexpr int64_t kCap = DsoAcquisition::kRollCapacity;

TEST(RollPlacement, BlocksRollIntoTheFrameByWholeFrames)
{
    struct Case
    {
        const char *name;
        int64_t n, c, f, cap;
        int64_t fill;
        std::vector<int> head;   // first bytes of the frame afterwards: old data 0.., block 100..
    };
    const Case cases[] = {
        {"appends", 4, 6, 4, 20, 10, {0, 1, 2, 3, 100, 101}},
        {"drops whole frames", 18, 10, 4, 20, 20, {8, 9, 10, 11}},
        {"full block keeps the open frame", 10, 25, 4, 20, 20, {8, 9, 100, 101}},
        {"drop never passes the fill", 2, 19, 4, 20, 19, {100, 101, 102}},
        {"frame size 0 counts as 1", 18, 5, 0, 20, 20, {3, 4, 5}},
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> frame(size_t(c.cap)), block(size_t(c.c));
        std::iota(frame.begin(), frame.end(), uint8_t(0));
        std::iota(block.begin(), block.end(), uint8_t(100));
        EXPECT_EQ(DsoAcquisition::PlaceRollBlock(frame.data(), c.n, block.data(), c.c, c.f, c.cap), c.fill) << c.name;
        for (size_t i = 0; i < c.head.size(); ++i)
            EXPECT_EQ(frame[i], c.head[i]) << c.name << " byte " << i;
    }
}

TEST(RollPlacement, FrameSizeFromTheDeviceBits)
{
    const std::pair<int64_t, int> cases[] = {{32, 4}, {24, 3}, {12, 3}, {8, 1}, {3, 1}, {0, 1}, {-8, 1}, {64, 8}};
    for (const auto &[bits, bytes] : cases)
        EXPECT_EQ(DsoAcquisition::RollFrameBytes(bits), bytes) << bits;
}

struct Rig
{
    Rig()
    {
        host.attach(acq);
        host.set([](CtrlPanelParam &p) { p.uModeFlags |= ModeFlag::kRoll; });
    }
    ~Rig() { acq.Stop(true); }
    AcqHost host;
    ScriptedHardware hw;
    RecordingAnalysis analysis;
    DsoAcquisition acq{&hw, nullptr, &analysis};
};

// The program's clock as the rig's scripted clock, counting the waits that let no time pass.
class CountingClock final : public ProgramClock
{
public:
    explicit CountingClock(ProgramClock &inner) : m_inner(inner) { setProgramClock(this); }
    ~CountingClock() override { setProgramClock(&m_inner); }
    void sleepMs(qint64 ms) override
    {
        if (ms <= 0)
            ++timeless;
        m_inner.sleepMs(ms);
    }
    qint64 elapsedMs() override { return m_inner.elapsedMs(); }
    void singleShot(qint64 ms, QObject *context, std::function<void()> fn) override
    {
        m_inner.singleShot(ms, context, std::move(fn));
    }
    QDateTime currentDateTime() override { return m_inner.currentDateTime(); }
    std::atomic<int> timeless{0};

private:
    ProgramClock &m_inner;
};

// While the host has not taken the frame, the block after it waits for the reader without
// spinning (every wait of the loop lets time pass), and follows as soon as the reader is free:
// here the loop's wait for the reader lasts until it is woken (the hang guard at most).
TEST(RollMode, TheNextBlockWaitsForTheReaderWithoutSpinning)
{
    Rig r;
    CountingClock counting(r.host.clock);
    std::atomic<int> unwoken{0};
    r.acq.setSliceWait([&](QWaitCondition &wake, QMutex &mutex, int ms) {
        if (ms == DsoAcquisition::kStatusPollMs) {
            if (!wake.wait(&mutex, QDeadlineTimer(jx::test::HangBound())))
                ++unwoken;
            return;
        }
        mutex.unlock();
        programClock().sleepMs(ms);
        mutex.lock();
    });
    // The worker ends before the counting clock and the counter go, whatever the test's end.
    struct StopFirst
    {
        DsoAcquisition &acq;
        ~StopFirst() { acq.Stop(true); }
    } stopFirst{r.acq};
    r.hw.queueBlocks({100, 200});
    r.hw.scriptStatus({2, 0});
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1 && r.hw.reads.load() == 2; }));
    // A few seconds of the host holding its frame (the reader's hand-over slices move the clock).
    const qint64 held = r.host.clock.elapsedMs();
    ASSERT_TRUE(eventually([&] { return r.host.clock.elapsedMs() > held + 5000; }));
    EXPECT_EQ(counting.timeless.load(), 0);
    r.host.consume(r.acq);
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 2; }));
    EXPECT_EQ(r.acq.rollBuffer()->bufferSizes[0], 300);
    EXPECT_EQ(unwoken.load(), 0);
}

TEST(RollMode, ALongBlockIsCutToItsLast48MillionBytes)
{
    Rig r;
    r.hw.queueBlocks({60000000});
    r.hw.scriptStatus({1, 0});
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
    EXPECT_EQ(r.acq.Status(), DsoAcquisition::kRolling);
    const WAVE_DATA *w = r.acq.rollBuffer();
    ASSERT_EQ(w->bufferSizes[0], kCap);
    const uint8_t *d = w->buffers[0]->data();
    for (int64_t i : {int64_t(0), int64_t(1), kCap / 2, kCap - 1})
        ASSERT_EQ(d[i], uint8_t(r.hw.blockByte(0, 12000000 + i))) << i;
    EXPECT_EQ(w->flags, kWaveRollFlag);
    EXPECT_EQ(w->recordLength, 1000000);
    EXPECT_EQ(w->i64Item31, 1);
    EXPECT_EQ(r.analysis.seenSizes(), std::vector<int64_t>{kCap});
    EXPECT_EQ(r.acq.rollFrameSize(), 4);
}

TEST(RollMode, AFullFrameDropsWholeFramesForTheNextBlock)
{
    Rig r;
    r.hw.queueBlocks({47999998, 10});
    r.hw.scriptStatus({1, 0});
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 1; }));
    EXPECT_EQ(r.acq.rollBuffer()->bufferSizes[0], 47999998);
    r.hw.scriptStatus({1, 0});
    r.host.consume(r.acq);
    ASSERT_TRUE(eventually([&] { return r.host.frames.load() == 2; }));
    const WAVE_DATA *w = r.acq.rollBuffer();
    ASSERT_EQ(w->bufferSizes[0], kCap);
    const uint8_t *d = w->buffers[0]->data();
    EXPECT_EQ(d[0], uint8_t(r.hw.blockByte(0, 8)));
    EXPECT_EQ(d[kCap - 11], uint8_t(r.hw.blockByte(0, 47999997)));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(d[kCap - 10 + i], uint8_t(r.hw.blockByte(1, i))) << i;
    EXPECT_EQ(w->i64Item31, 2);
}

TEST(RollMode, FailedStatusReadsFetchNothingAndZeroBitsGiveOneByteFrames)
{
    Rig r;
    r.hw.frameBits = 0;
    r.hw.queueBlocks({100});
    r.hw.scriptStatus({0xFF});
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.hw.statusReads.load() > 50; }));
    EXPECT_EQ(r.hw.reads.load(), 0);
    EXPECT_EQ(r.acq.Status(), DsoAcquisition::kRolling);
    EXPECT_EQ(r.acq.rollFrameSize(), 1);
}

TEST(RollMode, LeavingRollModeReturnsAndTheNextNormalPassStopsTheHardwareFirst)
{
    Rig r;
    r.hw.scriptStatus({0});
    // Set before the worker runs: it calls the spy from its own thread.
    std::atomic<int> stopsAtArm{-1};
    r.hw.spy = [&](bool) {
        if (stopsAtArm < 0 && r.hw.runs.load() == 2)
            stopsAtArm = r.hw.stops.load();
    };
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.hw.runs.load() == 1 && r.acq.rollActive(); }));
    EXPECT_EQ(r.hw.stops.load(), 1);   // on entry
    r.host.set([](CtrlPanelParam &p) { p.uModeFlags &= ~ModeFlag::kRoll; });
    ASSERT_TRUE(eventually([&] { return stopsAtArm.load() >= 0; }));
    r.acq.Stop(true);
    r.hw.spy = nullptr;
    EXPECT_EQ(stopsAtArm.load(), 2);
    EXPECT_FALSE(r.acq.rollActive());
}

TEST(RollMode, StoppedRecordIdlesAndStopEndsTheReader)
{
    Rig r;
    r.host.set([](CtrlPanelParam &p) { p.iRunState = 0; });
    r.acq.Start();
    ASSERT_TRUE(eventually([&] { return r.acq.Status() == DsoAcquisition::kIdle && r.acq.readerRunning(); }));
    EXPECT_EQ(r.hw.runs.load(), 0);
    r.acq.Stop(true);
    EXPECT_FALSE(r.acq.readerRunning());
    EXPECT_FALSE(r.acq.isRunning());
}

} // namespace
