// The logic conversions of the conversion thread over raw words handed out as the controller
// hands them: one instrument (packing by rate, the closing sample, every-sample storage, the
// trigger) and stacked instruments (alignment skips, combined samples, the trigger distance).
#include "core/data/CaptureLists.h"
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaConvertWfmThread.h"
#include "apps/mixscope/logicanalyser/capture/convert/tests/ListEntries.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/FakeConversionSource.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Entry = ListEntry;

std::vector<Entry> Entries(const CaptureLists &lists) { return ListEntries(lists); }

struct Conversion
{
    QList<QPair<quint64, bool>> triggers;
    int done = 0;
};

// Runs the conversion on the calling thread and collects its signals.
Conversion Convert(ZUV_LaConvertWfmThread::Setup setup, CaptureLists &lists, FakeConversionSource &source)
{
    setup.lists = &lists;
    setup.source = &source;
    ZUV_LaConvertWfmThread thread;
    thread.Configure(setup);
    Conversion run;
    QObject::connect(&thread, &ZUV_LaConvertWfmThread::UpdateTrigPos,
                     [&](quint64 at, bool valid) { run.triggers << qMakePair(at, valid); });
    QObject::connect(&thread, &ZUV_LaConvertWfmThread::Done, [&] { ++run.done; });
    thread.start();
    thread.wait();
    QCoreApplication::processEvents();
    return run;
}

ZUV_LaConvertWfmThread::Setup OneInstrument(uint64_t rate, int sampleWidth)
{
    ZUV_LaConvertWfmThread::Setup s;
    s.sampleRate = rate;
    s.sampleWidth = sampleWidth;
    s.workMode = 1;
    s.deviceCount = 1;
    return s;
}

} // namespace

TEST(LogicConversion, AConstantSignalGivesItsFirstSampleAndTheClosingOne)
{
    FakeConversionSource source;
    source.devices[0] = FakeConversionSource::Words(std::vector<uint32_t>(1000, 0x12341234u)); // 2000 samples
    source.chunk = 1024;
    CaptureLists lists;
    const Conversion run = Convert(OneInstrument(100000000, 16), lists, source);
    EXPECT_EQ(Entries(lists), (std::vector<Entry>{{0, 0x1234}, {2000 * 10000, 0x1234}}));
    EXPECT_EQ(run.done, 1);
    EXPECT_EQ(source.readDone, 1);
    EXPECT_EQ(source.overviews, 1);
    // The trigger at sample 0 of the capture (base 0, sub 0).
    EXPECT_EQ(run.triggers, (QList<QPair<quint64, bool>>{qMakePair(quint64(0), true)}));
}

TEST(LogicConversion, AShortConstantSignalGetsNoClosingSampleWithinAMicrosecond)
{
    FakeConversionSource source;
    source.devices[0] = FakeConversionSource::Words(std::vector<uint32_t>(40, 0x00050005u)); // 80 samples, 800 ns
    CaptureLists lists;
    Convert(OneInstrument(100000000, 16), lists, source);
    EXPECT_EQ(Entries(lists), (std::vector<Entry>{{0, 5}}));
}

TEST(LogicConversion, FourSamplesAWordFromTheTopByteAtAGigahertz)
{
    FakeConversionSource source;
    source.devices[0] = FakeConversionSource::Words({0x01020304u, 0x04040405u});
    CaptureLists lists;
    auto setup = OneInstrument(1000000000, 8); // k = 4 over the 250 MHz trigger clock
    setup.trigBase[0] = 1;                     // one base period (4 ns) and one sample (1 ns) in
    setup.trigSub[0] = 1;
    const Conversion run = Convert(setup, lists, source);
    EXPECT_EQ(Entries(lists), (std::vector<Entry>{{0, 1}, {1000, 2}, {2000, 3}, {3000, 4}, {7000, 5}}));
    EXPECT_EQ(run.triggers, (QList<QPair<quint64, bool>>{qMakePair(quint64(5000), true)}));
}

// Four channels at 2 GHz (eight samples a 250 MHz trigger clock, 32 bits of data): a 32-bit
// word a clock, four bits a sample, the first in the top nibble, and every word of the chunk
// read though its samples are narrower than the 8-bit sample width; the trigger a clock and a
// sample in.
TEST(LogicConversion, FourChannelsAtTwoGigahertzTakeFourBitsASample)
{
    FakeConversionSource source;
    source.devices[0] = FakeConversionSource::Words({0x11111111u, 0x11122222u, 0x22333333u});
    CaptureLists lists;
    auto setup = OneInstrument(2000000000, 8);
    setup.trigBase[0] = 1;
    setup.trigSub[0] = 1;
    const Conversion run = Convert(setup, lists, source);
    EXPECT_EQ(Entries(lists), (std::vector<Entry>{{0, 1}, {5500, 2}, {9000, 3}}));
    EXPECT_EQ(run.triggers, (QList<QPair<quint64, bool>>{qMakePair(quint64(4500), true)}));
}

// The bits of a sample the conversion reads, and the trigger clocks 16 bytes of them hold, which
// the trigger address of a device-memory capture counts.
TEST(LogicConversion, SampleBitsFollowTheSamplesOfATriggerClock)
{
    struct Case
    {
        uint64_t rate;
        bool wide;
        int sampleWidth;
        int bits;
        int64_t clocks;
    };
    const Case cases[] = {
        {100000000, false, 8, 8, 16},   // a clock a sample: its own width, four channels too
        {100000000, false, 16, 16, 8},
        {500000000, false, 8, 8, 8},    // two samples a clock: still their own width
        {1000000000, false, 8, 8, 4},   // four a clock: a 32-bit word, a byte each
        {1000000000, true, 16, 16, 2},  // ... a 64-bit word, 16 bits each
        {2000000000, false, 8, 4, 4},   // eight a clock: four channels, a nibble each
        {2000000000, true, 8, 8, 2},    // ... eight channels in 64-bit words
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ZUV_LaConvertWfmThread::SampleBits(c.rate, c.wide, c.sampleWidth), c.bits) << c.rate << " " << c.wide;
        EXPECT_EQ(ZUV_LaConvertWfmThread::ClocksPer16Bytes(c.rate, c.wide, c.sampleWidth), c.clocks)
            << c.rate << " " << c.wide;
    }
}

TEST(LogicConversion, ATriggerBeyondTheLastStoredSampleIsNotValid)
{
    FakeConversionSource source;
    source.devices[0] = FakeConversionSource::Words({0x00010002u, 0x00030004u});
    CaptureLists lists;
    auto setup = OneInstrument(100000000, 16);
    setup.trigBase[0] = 3; // the last sample starts at 30 ns; the trigger 30 ns in is still inside
    Conversion run = Convert(setup, lists, source);
    EXPECT_EQ(run.triggers, (QList<QPair<quint64, bool>>{qMakePair(quint64(30000), true)}));
    setup.trigBase[0] = 4;
    source.positions[0] = 0;
    run = Convert(setup, lists, source);
    EXPECT_EQ(run.triggers, (QList<QPair<quint64, bool>>{qMakePair(quint64(0), false)}));
}

TEST(LogicConversion, EverySampleStorageKeepsRepeatedValues)
{
    FakeConversionSource source;
    source.devices[0] = FakeConversionSource::Words({0x00070007u, 0x00070008u});
    CaptureLists lists;
    auto setup = OneInstrument(100000000, 16);
    setup.everySample = true;
    Convert(setup, lists, source);
    EXPECT_EQ(Entries(lists), (std::vector<Entry>{{0, 7}, {10000, 7}, {20000, 7}, {30000, 8}}));
}

struct SkipRow
{
    uint64_t rate;
    int devices;
    std::vector<int32_t> trigBase;
    std::vector<int64_t> skips;
    int64_t distance;
};

TEST(StackedConversion, SkipsFollowTheHopDelaysAndTheTriggerSkew)
{
    const SkipRow rows[] = {
        {100000, 3, {0, 0, 0}, {15, 7, 0}, -15},
        {100000, 2, {0, 0}, {8, 0}, -8},
        {200000000, 4, {0, 0, 0, 0}, {33, 22, 11, 0}, -33},
        {100000000, 2, {50, 53}, {9, 3}, 41},   // instrument 1 triggered three samples later
        {123456, 3, {4, 4, 2}, {2, 2, 0}, 2},   // no hop at an odd rate; the skew alone
    };
    for (const SkipRow &r : rows) {
        int32_t base[8] = {}, sub[8] = {};
        std::copy(r.trigBase.begin(), r.trigBase.end(), base);
        int64_t skips[8] = {}, distance = 0;
        ZUV_LaConvertWfmThread::StackSkips(r.rate, r.devices, base, sub, skips, &distance);
        EXPECT_EQ(std::vector<int64_t>(skips, skips + r.devices), r.skips) << r.rate << " Hz, " << r.devices;
        EXPECT_EQ(distance, r.distance) << r.rate << " Hz, " << r.devices;
    }
}

TEST(StackedConversion, ThreeInstrumentsGiveSixtyFourBitSamplesAlignedBySkips)
{
    constexpr int kSamples = 4000;
    FakeConversionSource source;
    source.chunk = 4096; // several reads per instrument
    auto value = [](int d, int i) { return static_cast<uint16_t>(0x1000 * (d + 1) + i / 9); };
    for (int d = 0; d < 3; ++d) {
        std::vector<uint32_t> words;
        for (int i = 0; i < kSamples; i += 2)
            words.push_back(static_cast<uint32_t>(value(d, i)) << 16 | value(d, i + 1));
        source.devices[static_cast<size_t>(d)] = FakeConversionSource::Words(words);
    }
    ZUV_LaConvertWfmThread::Setup setup;
    setup.sampleRate = 100000;
    setup.workMode = 1;
    setup.deviceCount = 3;
    for (int d = 0; d < 3; ++d)
        setup.trigBase[d] = 2000;
    CaptureLists lists;
    const Conversion run = Convert(setup, lists, source);
    EXPECT_EQ(lists.m_u16SampleBytes, 8);
    constexpr uint64_t kP = 10000000; // 10 us
    std::vector<Entry> expected;
    uint64_t last = 0;
    const int steps = kSamples - 15;
    for (int j = 0; j < steps; ++j) {
        const uint64_t v = uint64_t(value(0, j + 15)) | uint64_t(value(1, j + 7)) << 16 | uint64_t(value(2, j)) << 32;
        if (j == 0 || v != last)
            expected.push_back({j * kP, v});
        last = v;
    }
    expected.push_back({(steps - 1) * kP, last}); // the closing sample, when not stored already
    if (expected[expected.size() - 2].ts == expected.back().ts)
        expected.pop_back();
    const std::vector<Entry> got = Entries(lists);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i], expected[i]) << "entry " << i;
        ASSERT_EQ(got[i].value >> 48, 0u);
    }
    EXPECT_EQ(run.triggers, (QList<QPair<quint64, bool>>{qMakePair(quint64((2000 - 15) * kP), true)}));
    EXPECT_EQ(run.done, 1);
}

// Transitional storage: trace words with the periods since the last word; the trigger mark's
// time (after its word's increment) plus the trigger's sample within the base period.
TEST(TraceConversion, TransitionalStorageGoesThroughTheTraceConverter)
{
    auto word = [](uint32_t inc, uint32_t value, uint32_t flags = 0) { return flags | (inc & 31) << 24 | (value & 0xFFFFFF); };
    FakeConversionSource source;
    source.devices[0] = FakeConversionSource::Words({word(0, 1), 0x80000000u | 100, word(5, 2, 0x40000000), word(5, 3)});
    CaptureLists lists;
    auto setup = OneInstrument(250000000, 16);
    setup.transitional = true;
    setup.trigSub[0] = 2;
    std::vector<char> work(4096);
    setup.dataBuffer = work.data();
    setup.dataBufferSize = work.size();
    const Conversion run = Convert(setup, lists, source);
    const std::vector<Entry> got = Entries(lists);
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[0], (Entry{0, 1}));
    EXPECT_EQ(got[1], (Entry{105 * 4000, 2}));
    EXPECT_EQ(got[2], (Entry{110 * 4000, 3}));
    EXPECT_EQ(run.triggers, (QList<QPair<quint64, bool>>{qMakePair(quint64(2 * 4000 + 105 * 4000), true)}));
    EXPECT_EQ(source.readDone, 1);
    EXPECT_EQ(run.done, 1);
}
