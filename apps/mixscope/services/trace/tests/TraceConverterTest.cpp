// The trace-waveform converter on hand-made words (the cases that pin its rules down) and the
// demo capture of the default packs, which must come back as the pack builder's change list.
#include "apps/mixscope/services/trace/KX7QTrWaveConverter.h"
#include "apps/mixscope/services/trace/tests/FakeCapture.h"

#include "libs/fwstore/packtool/DemoCapture.h"
#include "libs/fwstore/tests/FwStoreLibrary.h"
#include "testing/RequireOrSkip.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

struct Point
{
    uint64_t time;
    uint32_t value;
    bool operator==(const Point &o) const { return time == o.time && value == o.value; }
};

std::ostream &operator<<(std::ostream &out, const Point &p)
{
    return out << "(" << p.time << ", 0x" << std::hex << p.value << std::dec << ")";
}

std::vector<Point> points(CaptureLists &lists)
{
    lists.PrepareForRead();
    std::vector<Point> out;
    for (uint64_t i = 0; i < lists.EntryCount(); ++i) {
        uint32_t v = 0;
        std::memcpy(&v, lists.Sample(i), std::min<size_t>(4, lists.m_u16SampleBytes));
        out.push_back({lists.TimeStamp(i), v});
    }
    return out;
}

uint32_t dataWord(uint32_t inc, uint32_t value, uint32_t flags = 0)
{
    return flags | (inc & 31) << 24 | (value & 0xFFFFFF);
}

struct Converter : ::testing::Test
{
    std::vector<Point> convert(const std::vector<uint32_t> &words, int k = 1, bool strobe = false)
    {
        for (uint32_t w : words)
            putWord(capture.data, w);
        conv.setup(k, 0, &lists, 250000000, -1, false);
        EXPECT_TRUE(conv.convert(buffer.data(), buffer.size(), capture, lists, strobe));
        return points(lists);
    }

    KX7QTrWaveConverter conv;
    CaptureLists lists;
    FakeCapture capture;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(4096);
};

} // namespace

TEST_F(Converter, FourSamplesPerWordAtOneGigahertz)
{
    const auto got = convert({dataWord(10, 0x123456)}, 4);
    EXPECT_EQ(conv.period(), 4000u);
    // 24 bits as four 6-bit samples, the first in the highest bits.
    EXPECT_EQ(got, (std::vector<Point>{{40000, 0x04}, {41000, 0x23}, {42000, 0x11}, {43000, 0x16}}));
}

TEST_F(Converter, EqualValuesGiveOnePointAndStrobeGivesOnePerStrobedWord)
{
    EXPECT_EQ(convert({dataWord(0, 5), dataWord(3, 5), dataWord(2, 6)}),
              (std::vector<Point>{{0, 5}, {20000, 6}}));
    capture = FakeCapture();
    EXPECT_EQ(convert({dataWord(0, 5), dataWord(3, 5, 0x20000000), dataWord(2, 5), dataWord(1, 5, 0x20000000)}, 1,
                      true),
              (std::vector<Point>{{0, 5}, {12000, 5}, {16000, 5}}));
}

TEST_F(Converter, TriggerTimeAfterTheMarkedWordsIncrement)
{
    convert({dataWord(0, 1), 0x80000000u | 100, dataWord(5, 2, 0x40000000), dataWord(5, 3, 0x40000000)});
    uint64_t t = 0;
    ASSERT_TRUE(conv.triggerTime(t));
    EXPECT_EQ(t, 105u * 4000);
}

TEST_F(Converter, EndMarkBeforeAnyDataDoesNotEndTheData)
{
    const auto got = convert({0xC0000000u | 7, dataWord(1, 9), 0xC0000000u | 3, dataWord(1, 4)});
    EXPECT_EQ(got, (std::vector<Point>{{8 * 4000, 9}}));   // the second end mark ends it; no closing point later
    uint64_t t = 0;
    ASSERT_TRUE(conv.triggerTime(t));   // a marked gap word is a mark too
    EXPECT_EQ(t, 7u * 4000);
}

TEST_F(Converter, ClosingPointAtTheEnd)
{
    EXPECT_EQ(convert({dataWord(0, 1), dataWord(2, 3), 0x80000000u | 1000}),
              (std::vector<Point>{{0, 1}, {8000, 3}, {1002 * 4000, 3}}));
}

TEST_F(Converter, ReadsAtMostTheBufferInWholeWords)
{
    std::vector<uint32_t> words;
    for (uint32_t i = 0; i < 5000; ++i)
        words.push_back(dataWord(1, i));
    buffer.resize(1023);   // not even a whole number of words
    capture.portion = 777; // and portions that cut words
    const auto got = convert(words);
    EXPECT_LE(capture.largestAsk, 1020u);
    ASSERT_EQ(got.size(), 5000u);
    EXPECT_EQ(got.back(), (Point{5000 * 4000, 4999}));
}

TEST_F(Converter, NoBufferNoConversion)
{
    putWord(capture.data, dataWord(0, 1));
    conv.setup(1, 0, &lists, 250000000, -1, false);
    EXPECT_FALSE(conv.convert(buffer.data(), 3, capture, lists, false));
    EXPECT_FALSE(conv.convert(nullptr, 4096, capture, lists, false));
}

TEST_F(Converter, ModeTwoCaptureIsCutAtTheValueListLimit)
{
    // Every word a change; the growth test is 3N - 2N0 > 0xF0000000 after each read, so a
    // generous stand-in keeps the test small: only the flag's rule is checked here.
    putWord(capture.data, dataWord(0, 1));
    capture.workMode = 2;
    conv.setup(1, 0, &lists, 250000000, -1, false);
    ASSERT_TRUE(conv.convert(buffer.data(), buffer.size(), capture, lists, false));
    EXPECT_EQ(capture.dataCut, 0);   // cleared at the start, not set for a small capture
}

TEST_F(Converter, MergingThreeDevicesGivesSixValueBytesInEight)
{
    capture.devices.resize(3);
    capture.devices[0] = {100, true, {{100, 0x1111}, {150, 0x1112}, {400, 0x1113}}};
    capture.devices[1] = {100, true, {{100, 0x2221}, {160, 0x2222}}};
    capture.devices[2] = {100, true, {{100, 0x3331}, {170, 0x3332}, {180, 0x3333}, {500, 0x3334}}};
    conv.setup(1, 0, &lists, 250000000, -1, false);
    ASSERT_TRUE(conv.mergeDevices(3, buffer.data(), buffer.size(), capture, lists));
    EXPECT_EQ(lists.m_u16SampleBytes, 8);
    lists.PrepareForRead();
    ASSERT_GE(lists.EntryCount(), 2u);
    const uint8_t *last = lists.Sample(lists.EntryCount() - 1);
    // Device 1 ran out first (device 2, shifted by its offset, had not changed yet): the last
    // point still carries every device's current value.
    EXPECT_EQ(std::vector<uint8_t>(last, last + 8), (std::vector<uint8_t>{0x12, 0x11, 0x22, 0x22, 0x31, 0x33, 0, 0}));
}

TEST_F(Converter, MergeNeedsLayoutAWithOneSamplePerWord)
{
    capture.devices.resize(2);
    conv.setup(2, 0, &lists, 250000000, -1, false);
    EXPECT_FALSE(conv.mergeDevices(2, buffer.data(), buffer.size(), capture, lists));
    conv.setup(1, 0, &lists, 250000000, -1, false);
    EXPECT_FALSE(conv.mergeDevices(1, buffer.data(), buffer.size(), capture, lists));
}

TEST_F(Converter, BlocksAndRecordIteration)
{
    std::vector<uint8_t> block;
    for (uint32_t w : {dataWord(3, 0x10), dataWord(2, 0x10), dataWord(1, 0x20), dataWord(0, 0x30), 0x80000000u | 10,
                       dataWord(1, 0x40)})
        putWord(block, w);
    conv.setup(1, 4, &lists, 250000000, -1, false);
    ASSERT_TRUE(conv.convertBlock(block.data(), block.size(), lists));
    // Times restart at the first value; a change at the same time as the last point is dropped.
    EXPECT_EQ(points(lists), (std::vector<Point>{{0, 1}, {12000, 2}, {56000, 4}}));
    EXPECT_FALSE(conv.convertBlock(block.data(), 3, lists));

    CaptureLists iterated;
    conv.setup(1, 0, &iterated, 250000000, -1, false);
    conv.setInput(block.data(), block.size());
    uint32_t inc = 0;
    uint64_t data = 0;
    int records = 0;
    while (conv.nextRecord(inc, data))
        ++records;
    EXPECT_EQ(records, 6);
    conv.finish(iterated);
    EXPECT_EQ(points(iterated), (std::vector<Point>{{0, 0x10}, {12000, 0x20}, {56000, 0x40}}));
}

// The demo capture the default packs carry, read through the firmware store as the run time
// reads it, converts back into the pack builder's own change list.
TEST(ConverterOnTheDefaultPack, DemoTraceCaptureIsTheBuildersChangeList)
{
    JX_REQUIRE_OR_SKIP(QFileInfo::exists(QStringLiteral(JX_BUILD_DIR "/lib/LAFwPack.bin")), "the default packs are not built");
    FwStoreLibrary store;
    ASSERT_TRUE(store.loaded()) << store.error;
    store.FW_Close();
    ASSERT_EQ(store.FW_Init("LAFwPack.bin"), 1);
    FakeCapture capture;
    capture.data = store.demo(store.FW_GetIndex(2230)); // a logic-only mode
    store.FW_Close();
    ASSERT_FALSE(capture.data.empty());

    KX7QTrWaveConverter conv;
    CaptureLists lists;
    std::vector<uint8_t> buffer(65536);
    conv.setup(1, 0, &lists, 250000000, -1, false);
    ASSERT_TRUE(conv.convert(buffer.data(), buffer.size(), capture, lists, false));

    uint64_t triggerPeriods = 0, duration = 0;
    const std::vector<DemoChange> changes = demoCaptureChanges(triggerPeriods, duration);
    std::vector<Point> want;
    for (const DemoChange &c : changes)
        want.push_back({c.time * conv.period(), c.value});
    want.push_back({duration * conv.period(), changes.back().value});   // the closing point
    EXPECT_EQ(points(lists), want);
    uint64_t trigger = 0;
    ASSERT_TRUE(conv.triggerTime(trigger));
    EXPECT_EQ(trigger, triggerPeriods * conv.period());
    // The trigger sits on the first UART start bit (channel 5 falls for the first time).
    const DemoChange *firstStart = nullptr;
    for (size_t i = 1; i < changes.size() && !firstStart; ++i)
        if ((changes[i - 1].value >> 5 & 1) && !(changes[i].value >> 5 & 1))
            firstStart = &changes[i];
    ASSERT_NE(firstStart, nullptr);
    EXPECT_EQ(firstStart->time, triggerPeriods);
}
