// A PC-memory capture end to end: the controller starts the run time's read thread on a
// simulated streaming analyser, the ring runs round until the trigger, and the conversion reads
// the ring from its oldest byte, across the wrap, into the window's lists.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/CaptureRecorder.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/StreamingAnalyser.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/TestCaptureWindow.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "common/triggers/LaTrigFwBlocks.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace RL = RuntimeLibraryLoader;

namespace {

constexpr uint64_t kMiB = 1024 * 1024;
constexpr uint64_t kPeriodPs = 10000; // 100 MHz

// Two 16-bit samples a word, changing every few words; bit 30 stays clear for the trigger mark.
uint32_t StreamWord(uint64_t i)
{
    const uint32_t a = static_cast<uint32_t>((i / 7) & 0x3FFF) | 0x8000u;
    const uint32_t b = static_cast<uint32_t>((i / 5) & 0x7FFF) | 0x8000u;
    return a << 16 | b;
}

// A PC-memory capture of the channels in `channels` at `rate`, on a ring of at least 4 MiB, and
// triggered (a single-level trigger's block): the ring keeps the window around the trigger.
void SetUpTriggeredPcRamCapture(ZUV_LaCapture &capture, int32_t slot, uint32_t channels, int64_t rate)
{
    int vm[1] = {slot};
    capture.setVMIndex(vm, 1);
    LaCaptureConfig config;
    config.iLaWorkMode = LA_WORK_PC_RAM;
    config.iLASel = channels;
    config.i64SampleRate = rate;
    config.i64DsoSampleRate = 50000000;
    capture.ApplyCaptureConfig(config);
    capture.SetMemoryDepth(64 * kMiB);
    capture.CurrentTrigger().trigType = 2;
    capture.SetFwTrigBlock(std::vector<uint8_t>(sizeof(jx::triggers::LaTrigFwBlock), 0));
}

class PcRamCapture : public StreamingAnalyser
{
protected:
    void SetUp() override
    {
        sim::SimStreamPlan p;
        p.totalBytes = 16 * kMiB;
        p.bytesPerSecond = 400 * kMiB;
        p.word = StreamWord;
        p.triggerWord = static_cast<int64_t>(11 * kMiB / 4); // the window around it wraps the 4 MiB ring
        p.markTriggerWord = true;
        Connect(p);
    }
};

} // namespace

TEST_F(PcRamCapture, TheWrappedRingGivesThePlansTransitions)
{
    TestCaptureWindow window;
    ZUV_LaCapture capture(&window);
    CaptureLists lists;
    capture.SetCaptureLists(&lists);
    SetUpTriggeredPcRamCapture(capture, slot, 0xFFFF, 100000000);
    CaptureRecorder rec(capture);

    RunPolledToEnd(capture, rec);
    if (HasFatalFailure())
        return;

    // The words the ring kept, oldest first, as the run time reports them.
    uint64_t r = 0, w = 0, t = 0;
    const uint64_t valid = lib.paReadThreadInfo(0, &r, &w, &t);
    ASSERT_GT(valid, 0u);
    ASSERT_LT(w, r) << "the ring has wrapped";
    // The ring the read thread used: what it holds from its read position round to its write
    // position (its usable part of the controller's buffer).
    const uint64_t ring = valid + r - w;
    EXPECT_LE(ring, 4 * kMiB);
    const uint64_t kept = valid;
    const uint64_t firstWord = static_cast<uint64_t>(plan.triggerWord) - (t + ring - r) % ring / 4;
    std::vector<std::pair<uint64_t, uint16_t>> expected;
    uint32_t last = 0;
    uint64_t n = 0;
    for (uint64_t i = 0; i < kept / 4; ++i) {
        const uint32_t word = plan.dataWord(firstWord + i);
        for (uint32_t v : {word >> 16, word & 0xFFFF}) {
            if (n == 0 || v != last)
                expected.emplace_back(n * kPeriodPs, static_cast<uint16_t>(v));
            last = v;
            ++n;
        }
    }
    // The trigger mark on the first sample of the word the read thread saw it in.
    EXPECT_TRUE(rec.triggerValid);
    EXPECT_EQ(rec.trigger, (t + ring - r) % ring / 2 * kPeriodPs);
    ASSERT_EQ(lists.EntryCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        uint16_t v;
        std::memcpy(&v, lists.Sample(i), 2);
        ASSERT_EQ(lists.TimeStamp(i), expected[i].first) << "entry " << i;
        ASSERT_EQ(v, expected[i].second) << "entry " << i;
    }
}

namespace {

// A fast stream's rate, the samples a trigger clock of its firmware and the bits of a sample
// the instrument packs its words with.
struct FastStream
{
    int64_t rate;
    int clockSamples;
    int bits;
};

void PrintTo(const FastStream &s, std::ostream *os) { *os << s.rate << " Hz"; }

// Channel 0 rises at the trigger sample and stays high; channels 1 and 3 take turns every 37
// samples. Channel 2 stays low: at a nibble a sample it holds bit 30, the word's trigger mark.
uint32_t EdgeAtTrigger(int64_t i)
{
    return (i >= 0 ? 1u : 0u) | (((i + (1 << 22)) / 37) % 2 ? 2u : 8u);
}

class FastPcRamCapture : public StreamingAnalyser, public ::testing::WithParamInterface<FastStream>
{
protected:
    void SetUp() override
    {
        // The instrument packs the stream as it packs its memory for the rate it was set up for.
        capture.family = 3;
        capture.packedBits = -1;
        capture.fastClockSamples = GetParam().clockSamples;
        sim::SimStreamPlan p;
        p.totalBytes = 16 * kMiB;
        p.bytesPerSecond = 400 * kMiB;
        p.sample = EdgeAtTrigger;
        p.triggerWord = static_cast<int64_t>(11 * kMiB / 4);
        p.markTriggerWord = true;
        Connect(p);
    }
};

} // namespace

// Four channels streamed at a fast rate: a byte a sample up to 1 GHz (four samples a trigger
// clock share a 32-bit word), a nibble at 2 GHz (eight). The trigger mark lands on the first
// sample of the word the read thread saw the trigger in, where channel 0 rose.
TEST_P(FastPcRamCapture, TheTriggerMarkLandsOnTheTriggeringEdge)
{
    const FastStream s = GetParam();
    TestCaptureWindow window;
    ZUV_LaCapture capture(&window);
    CaptureLists lists;
    capture.SetCaptureLists(&lists);
    SetUpTriggeredPcRamCapture(capture, slot, 0xF, s.rate);
    CaptureRecorder rec(capture);

    RunPolledToEnd(capture, rec);
    if (HasFatalFailure())
        return;

    uint64_t r = 0, w = 0, t = 0;
    const uint64_t valid = lib.paReadThreadInfo(0, &r, &w, &t);
    ASSERT_GT(valid, 0u);
    // Bytes from the oldest kept one to the trigger word, across the wrap when there is one.
    const uint64_t ring = w < r ? valid + r - w : 0;
    const uint64_t bytes = t >= r ? t - r : t + ring - r;
    const int64_t period = 1000000000000 / s.rate;
    const int64_t before = static_cast<int64_t>(bytes * 8 / static_cast<uint64_t>(s.bits));
    int64_t edge = -1;
    for (uint64_t i = 0; i < lists.EntryCount() && edge < 0; ++i)
        if (*lists.Sample(i) & 1)
            edge = static_cast<int64_t>(lists.TimeStamp(i));
    ASSERT_EQ(edge, before * period) << "the stream's rising edge, " << s.bits << " bits a sample";
    EXPECT_TRUE(rec.triggerValid);
    EXPECT_EQ(static_cast<int64_t>(rec.trigger), edge) << "trigger address " << capture.TriggerAddress(0);
}

INSTANTIATE_TEST_SUITE_P(Rates, FastPcRamCapture,
                         ::testing::Values(FastStream{100000000, 1, 8}, FastStream{1000000000, 4, 8},
                                           FastStream{2000000000, 8, 4}));
