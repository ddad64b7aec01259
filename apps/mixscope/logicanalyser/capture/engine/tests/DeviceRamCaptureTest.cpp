// A device-memory capture end to end: the controller programs a simulated analyser through the
// built run time, loaded by name through the binding, polls its information block, reads the
// memory on the conversion thread and fills the window's lists.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/CaptureRecorder.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/SimulatedAnalysers.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/TestCaptureWindow.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int64_t kDepth = 1 << 20;       // 1 MiB of device memory
constexpr int64_t kRate = 100000000;      // 100 MHz: 10 ns a sample, one sample per trigger clock
constexpr uint64_t kPeriodPs = 10000;
constexpr int kSampleBytes = 2;           // 16 channels
constexpr int64_t kSamples = kDepth / kSampleBytes;
constexpr uint8_t kTriggerOffset = 5;     // byte 57: samples past the trigger's 16-byte unit
constexpr int kUnfinishedPolls = 4;

// Never zero, so that the leading-zero skip of a free-running capture keeps every sample; a
// change every 37 samples and an odd bit pattern, so that a shifted or swapped half shows.
uint32_t Pattern(int64_t i)
{
    const int64_t u = i + (1 << 22);
    return 0x8000u | (static_cast<uint32_t>((u / 37) * 0x9E5) & 0x7FFF);
}

struct Transition
{
    uint64_t ts;
    uint16_t value;
};

// What the lists must hold: a sample where the value changes, and the closing sample at the end.
std::vector<Transition> ExpectedTransitions(int64_t triggerSample)
{
    std::vector<Transition> out;
    uint32_t last = 0;
    for (int64_t i = 0; i < kSamples; ++i) {
        const uint32_t v = Pattern(i - triggerSample);
        if (i == 0 || v != last)
            out.push_back({static_cast<uint64_t>(i) * kPeriodPs, static_cast<uint16_t>(v)});
        last = v;
    }
    const uint64_t end = static_cast<uint64_t>(kSamples) * kPeriodPs;
    if (out.back().ts + 1000000 <= end && Pattern(kSamples - 1 - triggerSample) == last)
        out.push_back({end, static_cast<uint16_t>(last)});
    return out;
}

class DeviceRamCapture : public SimulatedAnalysers<::testing::TestWithParam<bool>>
{
protected:
    void Plug(int count, const std::function<uint32_t(int, int64_t)> &pattern) { PlugLogic(count, pattern, kUnfinishedPolls, kTriggerOffset); }
};

class StackedDeviceRamCapture : public SimulatedAnalysers<::testing::Test>
{
protected:
    void Plug(int count, const std::function<uint32_t(int, int64_t)> &pattern) { PlugLogic(count, pattern, kUnfinishedPolls, kTriggerOffset); }
};

} // namespace

TEST_P(DeviceRamCapture, ListsHoldThePatternsTransitionsWithTheTriggerOnItsSample)
{
    Plug(1, [](int, int64_t i) { return Pattern(i); });
    if (HasFatalFailure())
        return;
    TestCaptureWindow window;
    ZUV_LaCapture capture(&window);
    CaptureLists lists;
    if (GetParam())
        lists.UseMappedLists();
    CaptureSummary overview;
    capture.SetCaptureLists(&lists);
    capture.SetOverviewLists(&overview);
    capture.setVMIndex(vmSlots.data(), 1);
    capture.ApplyCaptureConfig(Config(kRate));
    capture.SetMemoryDepth(kDepth);
    CaptureRecorder rec(capture);
    RunToEnd(capture, rec);
    if (HasFatalFailure())
        return;

    EXPECT_EQ(rec.events.first(), "SetRunning");
    EXPECT_EQ(rec.events.last(), "ClearRunning");
    // Armed and waiting (8), triggered (9), ready (1), read (1), converted (2), finished (4).
    EXPECT_EQ(rec.flags, (QList<int>{8, 9, 1, 2, 4}));
    EXPECT_DOUBLE_EQ(rec.progress.first().first, 16.0 * (kDepth / 16 / (kUnfinishedPolls + 1)) / kDepth);

    const int64_t triggerSample = kSamples / 2 + kTriggerOffset;
    EXPECT_EQ(capture.TriggerAddress(0), triggerSample);
    EXPECT_TRUE(rec.triggerValid);
    EXPECT_EQ(rec.trigger, static_cast<qulonglong>(triggerSample) * kPeriodPs);
    EXPECT_TRUE(rec.events.contains(QString("UpdateTrigPos(%1,true)").arg(triggerSample * kPeriodPs)));

    const std::vector<Transition> expected = ExpectedTransitions(triggerSample);
    ASSERT_EQ(lists.EntryCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(lists.TimeStamp(i), expected[i].ts) << "entry " << i;
        uint16_t v;
        std::memcpy(&v, lists.Sample(i), 2);
        ASSERT_EQ(v, expected[i].value) << "entry " << i;
    }
    EXPECT_EQ(overview.BlockCount(), (expected.size() + CaptureSummary::kBlockEntries - 1) / CaptureSummary::kBlockEntries);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(RamAndMappedLists, DeviceRamCapture, ::testing::Values(false, true));

// Three analysers at 100 kHz: 64-bit samples, instrument 0 dropping 15 samples and instrument 1
// seven, as their cascade delays ask.
TEST_F(StackedDeviceRamCapture, ThreeAnalysersGiveAlignedSixtyFourBitSamples)
{
    auto value = [](int d, int64_t i) { return 0x8000u | (static_cast<uint32_t>(d) << 12) | (Pattern(i) & 0xFFF); };
    Plug(3, value);
    if (HasFatalFailure())
        return;
    TestCaptureWindow window;
    ZUV_LaCapture capture(&window);
    CaptureLists lists;
    capture.SetCaptureLists(&lists);
    capture.setVMIndex(vmSlots.data(), 3);
    capture.ApplyCaptureConfig(Config(100000));
    capture.SetMemoryDepth(kDepth);
    CaptureRecorder rec(capture);
    RunToEnd(capture, rec);
    if (HasFatalFailure())
        return;

    const int64_t triggerSample = kSamples / 2 + kTriggerOffset;
    for (int d = 0; d < 3; ++d)
        EXPECT_EQ(capture.TriggerAddress(d), triggerSample) << d;
    for (const auto &a : analysers) {
        auto lock = a->captureLock();
        EXPECT_FALSE(a->capture().runBlocks.empty()) << "every analyser ran";
    }
    ASSERT_EQ(lists.m_u16SampleBytes, 8);
    constexpr uint64_t kP = 10000000; // 10 us
    const int64_t skips[3] = {15, 7, 0};
    const int64_t steps = kSamples - 15;
    std::vector<std::pair<uint64_t, uint64_t>> expected;
    uint64_t last = 0;
    for (int64_t j = 0; j < steps; ++j) {
        uint64_t v = 0;
        for (int d = 0; d < 3; ++d)
            v |= uint64_t(value(d, j + skips[d] - triggerSample)) << (16 * d);
        if (j == 0 || v != last)
            expected.emplace_back(uint64_t(j) * kP, v);
        last = v;
    }
    if (expected.back().first != uint64_t(steps - 1) * kP)
        expected.emplace_back(uint64_t(steps - 1) * kP, last); // the closing sample
    ASSERT_EQ(lists.EntryCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        uint64_t v;
        std::memcpy(&v, lists.Sample(i), 8);
        ASSERT_EQ(lists.TimeStamp(i), expected[i].first) << "entry " << i;
        ASSERT_EQ(v, expected[i].second) << "entry " << i;
    }
    EXPECT_TRUE(rec.triggerValid);
    EXPECT_EQ(rec.trigger, static_cast<qulonglong>(triggerSample - 15) * kP);
    EXPECT_EQ(rec.events.last(), "ClearRunning");
}
