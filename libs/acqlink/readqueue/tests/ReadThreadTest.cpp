// The reader and parser threads on a scripted device: a ring much shorter than the stream loses
// nothing, the trigger a status block reports falls where the block was read, and a stopped run
// still parses everything that was staged.
#include "libs/acqlink/readqueue/ReadThread.h"
#include "libs/acqlink/readqueue/tests/ScriptedReadSource.h"
#include "libs/acqlink/readqueue/tests/ThreadSafeClock.h"

#include "libs/acqlink/acqlink.h"

#include <gtest/gtest.h>

#include <numeric>

using acqlink::PA_ReadThreadCtx;
using acqlink::ReadThread;

namespace {

struct ClockScope
{
    ClockScope() { jxusb::setUsbClock(&clock); }
    ~ClockScope() { jxusb::setUsbClock(nullptr); }
    ThreadSafeClock clock;
};

std::vector<uint32_t> run(uint32_t first, uint32_t count)
{
    std::vector<uint32_t> w(count);
    std::iota(w.begin(), w.end(), first);
    return w;
}

} // namespace

TEST(ReadThread, ShortRingNeverOverwritesUnparsedBlocks)
{
    ClockScope time;
    ScriptedReadSource src;
    src.familyId = 1;     // copy parser: every word lands in order
    src.rate = 1000;      // 1024-byte staging blocks
    const uint32_t blocks = 3000, words = 256;
    for (uint32_t b = 0; b < blocks; ++b)
        src.push(bytesOf(run(b * words, words)));
    std::vector<uint32_t> dest(0x400000 / 4, 0xFFFFFFFFu);
    ReadThread t;
    t.ctx.stageCount = 3;   // the reader is always about to lap the parser
    ASSERT_EQ(t.start(src, dest.data(), 0x400000, false, 10), 0x400000u);
    ASSERT_TRUE(src.waitDrained());
    t.stop();
    ASSERT_EQ(t.ctx.writeIndex.load(), uint64_t{blocks} * words);
    for (uint32_t i = 0; i < blocks * words; ++i)
        ASSERT_EQ(dest[i], i) << "word " << i;
    EXPECT_EQ(t.state(), PA_ReadThreadCtx::Ended);
    EXPECT_EQ(src.stops.load(), 2);   // before the run and after it
}

TEST(ReadThread, StatusBlockInAReadGapMarksTheTriggerAndEndsTheRun)
{
    ClockScope time;
    ScriptedReadSource src;
    src.familyId = 3;
    std::vector<uint32_t> all;
    for (uint32_t b = 0; b < 10; ++b) {
        auto w = run(b * 12800, 12800);
        all.insert(all.end(), w.begin(), w.end());
        src.push(bytesOf(w));
    }
    // The status poll after the gap: 1020 data bytes, then the status block across two reads.
    const std::vector<uint32_t> lead = run(10 * 12800, 255);
    all.insert(all.end(), lead.begin(), lead.end());
    std::vector<uint8_t> status(1024, 0);
    const uint32_t tag = ACQLINK_STATUS_TAG, done = 1, trig = 0x40000;
    std::memcpy(status.data(), &tag, 4);
    std::memcpy(status.data() + 48, &done, 4);
    std::memcpy(status.data() + 56, &trig, 4);
    std::vector<uint8_t> first = bytesOf(lead);
    first.insert(first.end(), status.begin(), status.begin() + 4);
    src.push({});   // the read gap
    src.push(first);
    std::vector<uint8_t> second(status.begin() + 4, status.end());
    const std::vector<uint32_t> after = run(10 * 12800 + 255, 1);
    second.insert(second.end(), reinterpret_cast<const uint8_t *>(after.data()),
                  reinterpret_cast<const uint8_t *>(after.data()) + 4);
    all.push_back(after[0]);
    src.push(second);

    std::vector<uint32_t> dest(0x400000 / 4);
    ReadThread t;
    ASSERT_EQ(t.start(src, dest.data(), 0x400000, false, 10), 0x400000u);
    ASSERT_TRUE(src.waitDrained());   // the tail's read
    t.stop();
    // The device reported done: the run ends by itself; stop only joins.
    EXPECT_EQ(t.state(), PA_ReadThreadCtx::EndedByDevice);
    ASSERT_TRUE(t.ctx.triggered.load());
    const uint64_t trigAt = t.ctx.triggerIndex.load();
    EXPECT_EQ(dest[trigAt], 10 * 12800 + 255u);   // the first word after the status block
    const uint64_t r = t.ctx.readIndex.load(), n = t.ctx.validWords.load();
    EXPECT_EQ(n, t.ctx.preTriggerWords + 1);
    for (uint64_t i = 0; i < n; ++i)
        ASSERT_EQ(dest[(r + i) % t.ctx.capacityWords], all[all.size() - n + i]) << "kept word " << i;
    const auto modes = src.sentModes();
    ASSERT_GE(modes.size(), 4u);
    EXPECT_EQ(modes[0], 0);      // run with the trigger bit of the stored word only
    EXPECT_EQ(modes[1], 0);      // the status poll: data off, status request
    EXPECT_EQ(modes[2], 2);
    EXPECT_EQ(modes.back(), 0x80);   // the tail
}

TEST(ReadThread, ReadUnitRange)
{
    ReadThread t;
    EXPECT_FALSE(t.setReadUnit(0));
    EXPECT_FALSE(t.setReadUnit(-1));
    EXPECT_FALSE(t.setReadUnit(8193));
    EXPECT_TRUE(t.setReadUnit(8192));
    EXPECT_TRUE(t.setReadUnit(1));
}

TEST(ReadThread, InfoBeforeTheTriggerReportsTheWritePosition)
{
    ClockScope time;
    ScriptedReadSource src;
    src.familyId = 3;
    src.push(bytesOf(run(0, 1000)));
    std::vector<uint32_t> dest(0x400000 / 4);
    ReadThread t;
    ASSERT_NE(t.start(src, dest.data(), 0x400000, false, 10), 0u);
    ASSERT_TRUE(src.waitDrained());
    t.stop();
    uint64_t r = 0, w = 0, trig = 0;
    EXPECT_EQ(t.info(r, w, trig), 4000u);
    EXPECT_EQ(w, 4000u);
    EXPECT_EQ(trig, w);
    EXPECT_EQ(r, 0u);
}

// A slot's staging memory outlives laStop's release: the next capture stages into it again, and
// its words are its own.
TEST(ReadThread, StagingMemoryServesTheNextCaptureAfterTheRelease)
{
    ClockScope time;
    std::vector<uint32_t> dest(0x400000 / 4);
    ReadThread t;
    for (uint32_t capture = 0; capture < 2; ++capture) {
        ScriptedReadSource src;
        src.familyId = 1;   // copy parser
        for (uint32_t b = 0; b < 30; ++b)
            src.push(bytesOf(run(capture * 1000000 + b * 12800, 12800)));
        ASSERT_NE(t.start(src, dest.data(), 0x400000, false, 10), 0u);
        ASSERT_TRUE(src.waitDrained());
        t.stop();
        ASSERT_EQ(t.ctx.writeIndex.load(), 30u * 12800);
        for (uint32_t i = 0; i < 30 * 12800; ++i)
            ASSERT_EQ(dest[i], capture * 1000000 + i) << "capture " << capture << " word " << i;
        t.releaseStaging();   // laStop
    }
}
