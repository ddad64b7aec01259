// The bulk pipe's requests and replies through libscopehw.so on a simulated scope: a block read
// is one exchange that no other thread's request cuts into, the USB watchdog does not take a
// block being read for a silent instrument, and a block that comes out of step with its request
// is a failed read.
#include "libs/scopehw/scopehw.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopehw/tests/ScopeTestSettings.h"
#include "libs/usbport/tests/ScopeBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

namespace {

using namespace DsoHwOrdinal;

template <typename F> F ord(int n)
{
    return reinterpret_cast<F>(DsoHwCtrlOrdinal(n));
}

constexpr uint32_t kRegisterReadTag = 0x57423275u;

// A scope that runs a hook at the first bulk read of a data block: what happens on the host's
// other threads, or on the pipe, while the block is being read.
class HookedScope : public sim::SimScope
{
public:
    using SimScope::SimScope;

    void atNextBlockRead(std::function<void()> hook)
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        hook_ = std::move(hook);
    }

    int bulkIn(uint8_t *data, size_t length, uint32_t timeoutMs) override
    {
        std::function<void()> hook;
        {
            std::lock_guard<std::recursive_mutex> lock(mutex_);
            // Status replies are 128 bytes; a block's pieces are larger.
            if (length > 1024)
                hook.swap(hook_);
        }
        if (hook)
            hook();
        return SimScope::bulkIn(data, length, timeoutMs);
    }

    // The pipe as a read of another thread cutting in leaves it: the block's first `bytes` gone
    // to that read, and its status reply queued behind the block.
    void loseHeadBehindAStatusReply(size_t bytes)
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        std::vector<uint8_t> lost(bytes);
        bulkInQueue_.take(lost.data(), bytes);
        const uint32_t request[8] = {0, 0, 0, 0, 0, kRegisterReadTag, 0, 32};
        onBulkOut(reinterpret_cast<const uint8_t *>(request), sizeof request);
    }

    std::function<void()> hook_;
};

uint8_t expectedSample(int64_t i)
{
    return uint8_t((i % 2) * 60 + (i / 2) % 50);
}

struct Rig
{
    explicit Rig(const char *serial)
    {
        sim::SimScope::Options o = ScopeBench::scope(502, serial);
        o.controller.storeMode = 1;
        o.sample = [](int c, int64_t k) { return uint8_t(c * 60 + k % 50); };
        scope = std::make_shared<HookedScope>(o);
        scope->attach(&bench.registry, "sim:01");
        bench.registry.plug("sim:01", scope);
        ctrl = new DsoHwCtrl(QString());
        const QList<_DEV_INFO> found = ord<DevList>(kScanDevices)(ctrl);
        EXPECT_EQ(found.size(), 1);
        EXPECT_EQ(ord<Open>(kOpenDevices)(ctrl, QList<QString>{serial}), 1);
        EXPECT_TRUE(ord<Apply>(kApplySettings)(ctrl, scopetest::ChannelSettings(4, {0, 1})));
        EXPECT_TRUE(ord<RunFn>(kRun)(ctrl, 1));
    }
    ~Rig() { delete ctrl; }

    // The record holds a whole block of the scope's samples.
    static void expectWhole(const WAVE_DATA *w)
    {
        ASSERT_TRUE(w->dataPresent);
        ASSERT_EQ(w->buffers.size(), 1);
        ASSERT_GT(w->bufferSizes[0], 4000);
        for (int64_t i = 0; i < 4000; ++i)
            ASSERT_EQ(w->buffers[0]->at(size_t(i)), expectedSample(i)) << i;
    }

    ScopeBench bench;
    std::shared_ptr<HookedScope> scope;
    DsoHwCtrl *ctrl = nullptr;
};

TEST(ScopeExchange, TheWatchdogTakesABlockBeingReadForAnAnsweringInstrument)
{
    Rig r("ZS-0400");
    EXPECT_EQ(ord<Count>(kGetAcqStatus)(r.ctrl), 4);
    bool expiredDuringRead = true;
    r.scope->atNextBlockRead([&] {
        // Two seconds into the read of a long block the watchdog looks: the instrument is
        // answering, so it must not poll the status in the middle of the block.
        r.bench.clock.sleepMs(2000);
        expiredDuringRead = r.ctrl->IsWatchDogExpired();
    });
    Rig::expectWhole(ord<Read>(kReadWaveform)(r.ctrl, 1));
    EXPECT_FALSE(expiredDuringRead);
    // Silent for longer than its limit while running, the watchdog expires as before.
    r.bench.clock.sleepMs(1500);
    EXPECT_TRUE(r.ctrl->IsWatchDogExpired());
}

TEST(ScopeExchange, AStatusPollFromAnotherThreadWaitsForTheBlockBeingRead)
{
    Rig r("ZS-0401");
    EXPECT_EQ(ord<Count>(kGetAcqStatus)(r.ctrl), 4);
    std::thread poller;
    std::atomic<int> polled{-1};
    r.scope->atNextBlockRead([&] {
        // The window's watchdog polls while the acquisition thread reads the block.
        poller = std::thread([&] { polled = ord<Count>(kGetAcqStatus)(r.ctrl); });
    });
    const WAVE_DATA *w = ord<Read>(kReadWaveform)(r.ctrl, 1);
    ASSERT_TRUE(poller.joinable());
    poller.join();
    Rig::expectWhole(w);
    EXPECT_EQ(ord<Count>(kGetLastError)(r.ctrl), 0);
    // The poll read the status block itself, not the block's first bytes: after the read the
    // instrument captures again at once, so data is ready.
    EXPECT_EQ(polled.load(), 4);
    // Nothing was left in the pipe: the next block reads in step.
    ASSERT_TRUE(ord<RunFn>(kRun)(r.ctrl, 0));
    Rig::expectWhole(ord<Read>(kReadWaveform)(r.ctrl, 1));
}

TEST(ScopeExchange, ABlockOutOfStepWithItsRequestIsAFailedReadThatLeavesTheImageAlone)
{
    Rig r("ZS-0402");
    // Five blocks out of step in a row: each read fails (no data for the host), and none counts
    // as a block that disagrees with its settings, which would have the image written again.
    const size_t writes = r.scope->registerWrites().size();
    for (int i = 0; i < 5; ++i) {
        r.scope->atNextBlockRead([&] { r.scope->loseHeadBehindAStatusReply(128); });
        WAVE_DATA *w = ord<Read>(kReadWaveform)(r.ctrl, 1);
        EXPECT_FALSE(w->dataPresent) << i;
        EXPECT_EQ(w->bufferSizes[0], 0) << i;
    }
    ASSERT_TRUE(ord<RunFn>(kRun)(r.ctrl, 0));
    EXPECT_EQ(r.scope->registerWrites().size(), writes);
    // The reply behind each block was read with it: the next block is whole.
    Rig::expectWhole(ord<Read>(kReadWaveform)(r.ctrl, 1));
    EXPECT_EQ(ord<Count>(kGetLastError)(r.ctrl), 0);
}

} // namespace
