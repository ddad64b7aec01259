// Long captures from the simulated analyser through the exports: a 256 MiB stream through the
// read queue and through the read thread with every byte accounted for, the pre-trigger window
// placed around the trigger, a trigger reported by a status block split over two reads, and the
// frames of an LA-mode family-4 instrument.
#include "libs/acqlink/readqueue/tests/StreamLibrary.h"
#include "testing/TimeFactor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using sim::SimStreamPlan;
using sim::StreamChecksum;

namespace {

constexpr uint64_t kMiB = 1024 * 1024;

struct StreamCapture : ::testing::Test
{
    void SetUp() override { ASSERT_TRUE(lib.loaded()); }

    // Waits (bounded) until the read thread has ended by itself.
    uint32_t waitForEnd(int32_t slot)
    {
        const auto deadline = std::chrono::steady_clock::now() + jx::test::HangGuard();
        uint64_t valid = 0;
        uint32_t state = lib.paReadThreadStatus(slot, &valid);
        while (state < 4 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
            state = lib.paReadThreadStatus(slot, &valid);
        }
        return state;
    }

    // The kept words of the buffer, oldest first.
    struct Kept
    {
        uint64_t readIndex, words, triggerIndex;
    };
    Kept kept(int32_t slot)
    {
        uint64_t r = 0, w = 0, t = 0;
        const uint32_t valid = lib.paReadThreadInfo(slot, &r, &w, &t);
        return {r / 4, valid / 4, t};
    }

    StreamLibrary lib;
};

} // namespace

TEST_F(StreamCapture, QueueCarries256MiBWithStatusBlocksCutOut)
{
    auto dev = lib.connect(313, 3);
    ASSERT_TRUE(dev);
    SimStreamPlan plan;
    plan.totalBytes = 256 * kMiB;
    plan.bytesPerSecond = 32 * kMiB;   // 8 s of the USB clock: a status request every 2 s
    plan.statusOffset = 1020;          // each status block starts in a read's last word
    dev->setPlan(plan);
    ASSERT_EQ(lib.paInitReadQueue(0, 64, 65536), 1);   // 1024 blocks of 64 KiB
    StreamChecksum got;
    // Bounded by the time since the last block, not by a count of empty polls: on a busy machine
    // the reading thread may get no processor for thousands of polls.
    auto quietUntil = std::chrono::steady_clock::now() + jx::test::HangGuard();
    while (got.bytes() < plan.totalBytes && std::chrono::steady_clock::now() < quietUntil) {
        uint8_t *block = nullptr;
        int32_t length = 0;
        ASSERT_EQ(lib.paReadQueueData(0, &block, &length), 1);
        if (!block) {
            std::this_thread::yield();
            continue;
        }
        quietUntil = std::chrono::steady_clock::now() + jx::test::HangGuard();
        ASSERT_GT(length, 0);
        ASSERT_LE(length, 64 * 1024);
        got.add(block, static_cast<uint64_t>(length));
    }
    // What the instrument sent is read before the close: a status request the reading thread
    // makes while the close stops the instrument starts the simulated stream over.
    EXPECT_EQ(got.bytes(), plan.totalBytes);
    EXPECT_EQ(dev->deliveredBytes(), plan.totalBytes);
    EXPECT_EQ(got.value(), dev->deliveredChecksum());
    EXPECT_GE(dev->statusBlocksSent(), 3);
    lib.paCloseReadQueue(0);
    EXPECT_EQ(lib.paReadQueueDataCnt(0), 0);
}

TEST_F(StreamCapture, ReadThreadKeepsTheWindowAroundTheTriggerOf256MiB)
{
    auto dev = lib.connect(313, 3);
    ASSERT_TRUE(dev);
    ASSERT_EQ(lib.paSetSampleRate(0, 100000000), 1);
    SimStreamPlan plan;
    plan.totalBytes = 256 * kMiB;
    plan.bytesPerSecond = 400 * kMiB;
    plan.triggerWord = 48 * static_cast<int64_t>(kMiB);   // at 192 MiB
    plan.markTriggerWord = true;
    dev->setPlan(plan);
    const uint64_t size = 64 * kMiB;
    std::vector<uint32_t> dest(size / 4);
    ASSERT_EQ(lib.paSetReadDatUnit(0, 1), 1);
    ASSERT_EQ(lib.paReadThread(0, dest.data(), size, 0, 25), size);
    EXPECT_EQ(waitForEnd(0), 4u);   // triggered and full
    const uint64_t cap = size / 4, pre = 25 * (cap / 100);
    const Kept k = kept(0);
    // The window ran round the buffer until the trigger; the trigger falls where it was written.
    const uint64_t trig = static_cast<uint64_t>(plan.triggerWord);
    EXPECT_EQ(k.triggerIndex / 4, trig % cap);
    EXPECT_EQ(dest[k.triggerIndex / 4], plan.dataWord(trig));
    EXPECT_EQ(k.readIndex, (trig - pre) % cap);
    ASSERT_GT(k.words + 12800, cap);
    StreamChecksum atDevice, atCaller;
    const uint64_t first = static_cast<uint64_t>(plan.triggerWord) - pre;
    for (uint64_t i = 0; i < k.words; ++i) {
        atDevice.addWord(plan.dataWord(first + i));
        atCaller.addWord(dest[(k.readIndex + i) % cap]);
    }
    EXPECT_EQ(atCaller.value(), atDevice.value());
    EXPECT_EQ(lib.paReadThreadStatus(0, nullptr), 4u);
}

class StatusPosition : public StreamCapture, public ::testing::WithParamInterface<uint32_t>
{
};

TEST_P(StatusPosition, StatusBlockInTheStreamReportsTheTriggerAndTheEnd)
{
    auto dev = lib.connect(313, 3);
    ASSERT_TRUE(dev);
    ASSERT_EQ(lib.paSetSampleRate(0, 100000000), 1);
    SimStreamPlan plan;
    plan.totalBytes = 12 * kMiB;
    plan.word = [](uint64_t i) { return static_cast<uint32_t>(i) & 0x3FFFFFFFu; };   // no trigger bit
    plan.burstBytes = 1 * kMiB;        // a pause longer than the read time-out after each MiB
    plan.burstGapMs = 5000;
    plan.triggerWord = 1500000;        // reported by the first status block past it
    plan.statusOffset = GetParam();    // 1020: the block runs on into the next read
    dev->setPlan(plan);
    const uint64_t size = 16 * kMiB;
    std::vector<uint32_t> dest(size / 4);
    ASSERT_EQ(lib.paReadThread(0, dest.data(), size, 0, 10), size);
    EXPECT_EQ(waitForEnd(0), 5u);   // the device reported the end
    EXPECT_GE(dev->statusBlocksSent(), 12);
    const uint64_t cap = size / 4, pre = 10 * (cap / 100);
    const Kept k = kept(0);
    const uint32_t trigWord = dest[k.triggerIndex / 4];
    EXPECT_GT(trigWord, plan.triggerWord);
    EXPECT_LE(trigWord, plan.triggerWord + kMiB / 4 + 255);
    // Kept: the window before the trigger and everything after it, as consecutive words.
    EXPECT_EQ(k.words, pre + (plan.totalBytes / 4 - trigWord));
    const uint32_t first = dest[k.readIndex];
    for (uint64_t i = 0; i < k.words; ++i)
        ASSERT_EQ(dest[(k.readIndex + i) % cap], first + i) << "kept word " << i;
    EXPECT_EQ(first + k.words, plan.totalBytes / 4);
}

INSTANTIATE_TEST_SUITE_P(Offsets, StatusPosition, ::testing::Values(0u, 512u, 1020u));

TEST_F(StreamCapture, LaModeFramesPlaceTheTriggerBySample)
{
    auto dev = lib.connect(403, 4);
    ASSERT_TRUE(dev);
    ASSERT_EQ(lib.paSelectProtocol(0, ACQLINK_MODE_FAMILY4_LA), 1);
    ASSERT_EQ(lib.paSetSampleRate(0, 100000000), 1);
    SimStreamPlan plan;
    plan.frames = true;
    plan.totalBytes = 6 * kMiB;
    plan.bytesPerSecond = 100 * kMiB;
    plan.triggerWord = 1000003;
    dev->setPlan(plan);
    const uint64_t size = 8 * kMiB;
    std::vector<uint32_t> dest(size / 4);
    const uint64_t usable = lib.paReadThread(0, dest.data(), size, 0, 20);
    ASSERT_EQ(usable, 256u * 8188 * 4);   // whole frames' data words
    EXPECT_EQ(waitForEnd(0), 4u);
    const uint64_t cap = usable / 4, pre = 20 * (cap / 100);
    uint64_t r = 0, w = 0, t = 0;
    const uint64_t validBytes = lib.paReadThreadInfo(0, &r, &w, &t);
    EXPECT_EQ(t % 8, 0u);             // sample position 0 within its word
    const uint64_t trigIndex = t / 8;
    EXPECT_EQ(trigIndex, 1000003u % cap);
    EXPECT_EQ(r / 4, (1000003u - pre) % cap);
    EXPECT_EQ(dest[trigIndex], plan.dataWord(1000003));
    EXPECT_EQ(dev->deliveredBytes(), plan.totalBytes);
    EXPECT_EQ(w / 4, plan.totalBytes / 4 % cap);
    EXPECT_EQ(validBytes / 4, pre + (plan.totalBytes / 4 - 1000003));
}

TEST_F(StreamCapture, ExportsRefuseWhatTheyCannotServe)
{
    auto dev = lib.connect(313, 3);
    ASSERT_TRUE(dev);
    dev->setPlan(SimStreamPlan{});
    EXPECT_EQ(lib.paSetReadDatUnit(0, 0), 0);   // would divide the roundings by zero
    EXPECT_EQ(lib.paSetReadDatUnit(0, 8193), 0);
    EXPECT_EQ(lib.paSetReadDatUnit(0, 8192), 1);
    EXPECT_EQ(lib.paSetReadDatUnit(33, 1), 0);
    std::vector<uint32_t> small(0x400000 / 4 - 1);
    EXPECT_EQ(lib.paReadThread(0, small.data(), small.size() * 4, 0, 10), 0u);
    EXPECT_EQ(lib.paReadThread(-1, small.data(), 0x400000, 0, 10), 0u);
    EXPECT_EQ(lib.paInitReadQueue(0, 1, 65537), 0);
    EXPECT_EQ(lib.paInitReadQueue(0, 0, 64), 0);
    EXPECT_EQ(lib.paInitReadQueue(5, 64, 0), 0);   // empty slot
    ASSERT_EQ(lib.paInitReadQueue(0, 64, 0), 1);
    uint8_t *block = reinterpret_cast<uint8_t *>(1);
    int32_t length = -1;
    EXPECT_EQ(lib.paReadQueueData(0, &block, &length), 1);   // empty after a 10 ms wait
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(length, 0);
    lib.paPauseReadQueue(0, 1);
    lib.paPauseReadQueue(0, 0);
    lib.paReadQueueClear(0);
    EXPECT_EQ(lib.paReadQueueDataCnt(0), 0);
    EXPECT_EQ(lib.paReadQueueDataCnt(40), 0);
    lib.paCloseReadQueue(0);
    EXPECT_EQ(lib.paReadQueueData(0, &block, &length), 0);   // no queue
}
