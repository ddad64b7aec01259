// The read queue on a scripted device: sizes, blocks handed out in order without copying, the
// one block the queue keeps free, an empty take, pause, a wake that ends a blocked read, and a
// clear that meets a read.
#include "libs/acqlink/readqueue/ReadQueue.h"
#include "libs/acqlink/readqueue/tests/ScriptedReadSource.h"
#include "libs/acqlink/readqueue/tests/ThreadSafeClock.h"

#include "libs/acqlink/acqlink.h"
#include "testing/TimeFactor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <numeric>
#include <thread>

using acqlink::ReadQueue;

namespace {

struct QueueFixture : ::testing::Test
{
    QueueFixture() { jxusb::setUsbClock(&clock); }
    ~QueueFixture() override
    {
        queue.close();
        jxusb::setUsbClock(nullptr);
    }
    // Takes blocks until `n` arrived (bounded by the number of empty takes).
    std::vector<std::vector<uint8_t>> takeBlocks(size_t n)
    {
        std::vector<std::vector<uint8_t>> got;
        for (int empty = 0; got.size() < n && empty < 2000;) {
            uint8_t *b = nullptr;
            int32_t len = 0;
            if (!queue.take(&b, &len))
                break;
            if (!b) {
                ++empty;
                continue;
            }
            got.emplace_back(b, b + len);
        }
        return got;
    }

    ThreadSafeClock clock;
    ScriptedReadSource src;
    ReadQueue queue;
};

} // namespace

TEST_F(QueueFixture, BlockCountFromSizes)
{
    src.familyId = 0;
    src.blockWhenEmpty = true;
    EXPECT_TRUE(queue.init(src, 64, 0));
    EXPECT_EQ(queue.blockCount(), 64);
    EXPECT_EQ(src.transferBlockSize, 64 * 1024);
    EXPECT_FALSE(queue.init(src, 1, 65537));
    EXPECT_EQ(queue.blockCount(), 0xFFFF);
    EXPECT_TRUE(queue.init(src, 1, 65536));
    EXPECT_EQ(queue.blockCount(), 65536);
    EXPECT_FALSE(queue.init(src, 0, 64));   // no division by a zero block size
    EXPECT_FALSE(queue.exists());
}

TEST_F(QueueFixture, BlocksArriveInOrderAndOneStaysFree)
{
    src.familyId = 0;
    for (uint32_t b = 0; b < 20; ++b) {
        std::vector<uint32_t> w(256);
        std::iota(w.begin(), w.end(), b * 256);
        src.push(bytesOf(w));
    }
    ASSERT_TRUE(queue.init(src, 1, 8));   // 8 blocks: at most 7 held
    auto got = takeBlocks(20);
    ASSERT_EQ(got.size(), 20u);
    for (uint32_t b = 0; b < 20; ++b) {
        uint32_t first;
        std::memcpy(&first, got[b].data(), 4);
        EXPECT_EQ(first, b * 256);
        EXPECT_EQ(got[b].size(), 1024u);
    }
    EXPECT_EQ(src.runs.load(), 1);   // the direct reader starts the capture itself
}

TEST_F(QueueFixture, EmptyQueueGivesTrueAndNoBlock)
{
    src.familyId = 0;
    src.blockWhenEmpty = true;
    ASSERT_TRUE(queue.init(src, 4, 64));
    uint8_t *b = reinterpret_cast<uint8_t *>(1);
    int32_t len = -1;
    EXPECT_TRUE(queue.take(&b, &len));
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(len, 0);
    src.stoppedFlag = true;   // paStop: nothing is handed out
    EXPECT_FALSE(queue.take(&b, &len));
    src.stoppedFlag = false;
    src.link = -4;            // the device went away
    EXPECT_FALSE(queue.take(&b, &len));
}

TEST_F(QueueFixture, WakeEndsABlockedReadAndCloseJoins)
{
    src.familyId = 0;
    src.blockWhenEmpty = true;   // the read waits as a USB read waits for data
    ASSERT_TRUE(queue.init(src, 4, 64));
    queue.pause(true);
    queue.pause(false);
    queue.wake();
    queue.close();   // stops the capture, wakes the read and joins the thread
    EXPECT_FALSE(queue.exists());
    EXPECT_GE(src.stops.load(), 1);
    uint8_t *b = nullptr;
    int32_t len = 0;
    EXPECT_FALSE(queue.take(&b, &len));
}

TEST_F(QueueFixture, ProtocolReaderCutsStatusBlocksAndKeepsTheLast)
{
    src.familyId = 3;
    std::vector<uint8_t> status(1024, 0);
    const uint32_t tag = ACQLINK_STATUS_TAG;
    std::memcpy(status.data(), &tag, 4);
    std::memcpy(status.data() + 4, &tag, 4);
    status[100] = 0x77;
    std::vector<uint32_t> w(512);
    std::iota(w.begin(), w.end(), 0);
    std::vector<uint8_t> mixed = bytesOf(w);
    mixed.insert(mixed.begin() + 1024, status.begin(), status.end());
    // The first read asks for a status block; its bytes are then outstanding.
    src.push(std::vector<uint8_t>(mixed.begin(), mixed.begin() + 1024));      // the status request's read
    src.push(std::vector<uint8_t>(mixed.begin() + 1024, mixed.end()));
    ASSERT_TRUE(queue.init(src, 4, 64));
    std::vector<uint8_t> got;
    for (const auto &b : takeBlocks(2))
        got.insert(got.end(), b.begin(), b.end());
    EXPECT_EQ(got, bytesOf(w));
    ASSERT_EQ(src.trigInfo.size(), 1024u);
    EXPECT_EQ(src.trigInfo[100], 0x77);
    const auto modes = src.sentModes();
    ASSERT_GE(modes.size(), 1u);
    EXPECT_EQ(modes[0], 2);
}

TEST_F(QueueFixture, ProtocolReaderRearmsACaptureThatNeverDelivers)
{
    src.familyId = 3;
    src.storedMode = 0x80;
    src.clock = &clock;
    src.msPerRead = 2001;   // every read is due for a status request
    std::vector<uint8_t> status(1024, 0);
    const uint32_t tag = ACQLINK_STATUS_TAG;
    std::memcpy(status.data(), &tag, 4);
    std::memcpy(status.data() + 4, &tag, 4);   // write and read positions equal: nothing captured
    for (int i = 0; i < 10; ++i)
        src.push(status);
    ASSERT_TRUE(queue.init(src, 4, 64));
    ASSERT_TRUE(src.waitDrained());
    queue.close();
    EXPECT_EQ(queue.count(), 0);
    const auto modes = src.sentModes();
    // Ten status requests, each followed by the stored word; then the re-arm, twice.
    std::vector<uint16_t> rearm = {0x20, 0x80, 0x20, 0x80};
    ASSERT_GE(modes.size(), 24u);
    EXPECT_EQ(std::vector<uint16_t>(modes.begin() + 20, modes.begin() + 24), rearm);
    EXPECT_EQ(std::count(modes.begin(), modes.end(), uint16_t{0x20}), 2);
}

TEST_F(QueueFixture, ClearDuringAReadKeepsTheBlockWithItsOwnLength)
{
    src.familyId = 0;
    src.push(std::vector<uint8_t>(1024, 'A'));
    src.push(std::vector<uint8_t>(1024, 'B'));
    src.push(std::vector<uint8_t>(512, 'C'));
    // The caller clears the queue while the third block is being read into its slot, and takes
    // only after that.
    auto reads = std::make_shared<int>(0);   // the queue thread's own count
    auto cleared = std::make_shared<std::promise<void>>();
    std::future<void> clearedSeen = cleared->get_future();
    src.duringRead = [this, reads, cleared] {
        if (++*reads == 3) {
            queue.clear();
            cleared->set_value();
        }
    };
    ASSERT_TRUE(queue.init(src, 1, 8));
    ASSERT_EQ(clearedSeen.wait_for(jx::test::HangGuard()), std::future_status::ready);
    const auto got = takeBlocks(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), 512u);
    EXPECT_EQ(got[0], std::vector<uint8_t>(512, 'C'));
    EXPECT_EQ(queue.count(), 0);
}

// The caller holds the block it took last while the thread uses every other block of the ring
// (six staged, one read into that found nothing): that block keeps its bytes until the caller's
// next take, and the rest arrive whole and in order.
TEST_F(QueueFixture, TheBlockTakenLastStaysWholeWhileTheRingFills)
{
    src.familyId = 0;
    src.push(std::vector<uint8_t>(1024, 'a'));
    ASSERT_TRUE(queue.init(src, 1, 8));
    uint8_t *held = nullptr;
    int32_t len = 0;
    for (int empty = 0; !held && empty < 2000; ++empty)
        ASSERT_TRUE(queue.take(&held, &len));
    ASSERT_NE(held, nullptr);
    // Read while the caller holds its block.
    for (uint8_t b = 0; b < 6; ++b)
        src.push(std::vector<uint8_t>(1024, static_cast<uint8_t>('b' + b)));
    // Until the other six are in the ring (bounded).
    const auto deadline = std::chrono::steady_clock::now() + jx::test::HangGuard();
    while (queue.count() < 6 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(queue.count(), 6);
    EXPECT_EQ(std::vector<uint8_t>(held, held + len), std::vector<uint8_t>(1024, 'a'));
    const auto rest = takeBlocks(6);
    ASSERT_EQ(rest.size(), 6u);
    for (uint8_t b = 0; b < 6; ++b)
        EXPECT_EQ(rest[b], std::vector<uint8_t>(1024, static_cast<uint8_t>('b' + b))) << "block " << int(b);
}


// The queue thread comes to the device for a status request just as a stop takes it: the stop
// (the close's, or paStop's while the queue stays open) goes out first, and the queue then sends
// nothing, so that no mode word sets the analyser streaming again behind the stop.
TEST_F(QueueFixture, AStatusRequestThatMeetsAStopSendsNothingAfterIt)
{
    for (const bool byClose : {true, false}) {
        SCOPED_TRACE(byClose ? "the close" : "paStop");
        ScriptedReadSource device;
        device.familyId = 3;       // the protocol reader: its first read is a status request
        device.storedMode = 0x80;
        device.stopTakesDevice = true;
        std::promise<void> atDevice;
        std::atomic<bool> once{false};
        device.beforeDevice = [&] {
            if (once.exchange(true))
                return;
            atDevice.set_value();
            // Held at the door until the stop has been and gone.
            EXPECT_TRUE(device.waitStopped(jx::test::HangGuard()));
        };
        ReadQueue q;
        ASSERT_TRUE(q.init(device, 4, 64));
        ASSERT_EQ(atDevice.get_future().wait_for(jx::test::HangGuard()), std::future_status::ready);
        if (!byClose) {
            // paStop: the flag, the stop command, a wake; whatever the queue thread does at the
            // device after it comes after this stop, before the close's or behind it.
            device.stop();
            q.wake();
        }
        q.close();
        const std::vector<int> sent = device.sentCommands();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), ScriptedReadSource::kStopCommand) << "the stop is the first thing the device gets";
        EXPECT_EQ(std::count(sent.begin(), sent.end(), ScriptedReadSource::kStopCommand), int(sent.size()))
            << "no mode word after the stop; got " << ::testing::PrintToString(sent);
    }
}
