// The capture-word reader: common kinds, time, trigger marks and fields over scripted converter
// records; record mode; and a block captured from the simulated analyser in protocol mode,
// decoded by a test module into records.
#include "core/data/jXListRAM.h"
#include "apps/mixscope/protocol/capture/PAWaveSink.h"
#include "core/data/CaptureLists.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/protocol/testing/ServedProtocolBlock.h"
#include "apps/mixscope/protocol/testing/TestModules.h"
#include "apps/mixscope/services/trace/KX7QTrWaveConverter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <deque>
#include <vector>

namespace W = PACaptureWord;
namespace B = PAParamBlock;

namespace {

// Drives a capture-word reader end to end and checks what it reports. In the stream tests, Rec
// pairs of period count and value go through a scripted converter in place of real decoding, and
// NextWord() consumes one pair per call, updating the time, trigger state and readings that the
// accessors return. The record-mode tests bypass the script and lay out 32-byte records in memory
// instead. The last test sends packed 32-bit words through the simulated analyser and a whole
// session, then checks the rows written to the list. Setup order matters: script, lists,
// Prepare(), then SetSource().
struct Rec
{
    uint32_t header;
    uint64_t data;
};

// Delivers the records it was given, in order.
class ScriptedConverter : public KX7QTrWaveConverter
{
public:
    // Takes its own copy of the queue, because nextRecord() empties it as it goes.
    explicit ScriptedConverter(std::deque<Rec> r) : records(std::move(r)) {}
    // The input is ignored, so the bytes given to SetSource() in the stream tests only have to
    // pass its checks; their content has no effect.
    void setInput(const uint8_t *, uint64_t) override {}
    bool nextRecord(uint32_t &increment, uint64_t &data) override
    {
        // Running out is reported by the return value alone, with both outputs left untouched. The
        // reader turns it into kEnd.
        if (records.empty())
            return false;
        increment = records.front().header;
        data = records.front().data;
        records.pop_front();
        return true;
    }
    std::deque<Rec> records;
};

class ScriptedReader : public TestFwData
{
public:
    using TestFwData::TestFwData;
    std::deque<Rec> script;

protected:
    // Passes a copy of the script, so a second Prepare() and SetSource() on the same reader can
    // play it again from the first record.
    std::unique_ptr<KX7QTrWaveConverter> NewConverter() override
    {
        return std::make_unique<ScriptedConverter>(script);
    }
};

struct Reader : ::testing::Test
{
    void SetUp() override
    {
        RegisterAllTestModules();
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown(), so
        // the modules are unregistered either way.
        ASSERT_EQ(session.Create(2240), 1);
        // One period is 10^12 / 10^8 = 10000 ps, the factor behind the expected times in the tests
        // below.
        B::Put<uint64_t>(session.GetParamData(), B::kSampleRate, 100000000);   // 10000 ps
    }
    void TearDown() override { UnregisterAllTestModules(); }

    // A reader over the records, prepared and given a (dummy) source.
    ScriptedReader &start(std::deque<Rec> records)
    {
        reader = std::make_unique<ScriptedReader>(&session);
        reader->script = std::move(records);
        // One mutex and one list serve both tables. A default QMutex is not recursive, so this
        // setup would deadlock if the reader ever held both locks at once.
        reader->SetRecordLists(&lock, &lock, &list, &list);
        reader->Prepare(64, false, 0);
        EXPECT_TRUE(reader->SetSource(dummy, sizeof dummy));
        return *reader;
    }

    // Declared ahead of the reader, which holds a pointer to it, so that the session is destroyed
    // after the reader.
    PAProtocolSession session;
    std::unique_ptr<ScriptedReader> reader;
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    uint8_t dummy[16] = {};
};

} // namespace

TEST_F(Reader, VoltageReadings)
{
    // Full scale 0xFFF reads as 400. The third value sits in the upper 32 bits with the lower half
    // zero, and still counts: 0xABC is 2748, and 2748 / 4095 * 400 is 268.4, reported as 268.
    auto &r = start({{W::kVoltage1, 0x0FFF}, {W::kVoltage2, 0}, {W::kVoltage1, uint64_t(0xABC) << 32}});
    EXPECT_EQ(r.NextWord(), W::kCommon);
    EXPECT_EQ(r.Voltage(0), 400);
    EXPECT_TRUE(r.VoltageValid(0));
    // Validity is kept per channel and set by that channel's first reading, which is how a
    // measured 0 on channel 1 below differs from no reading at all.
    EXPECT_FALSE(r.VoltageValid(1));
    EXPECT_EQ(r.NextWord(), W::kCommon);
    EXPECT_EQ(r.Voltage(1), 0);
    EXPECT_TRUE(r.VoltageValid(1));
    EXPECT_EQ(r.NextWord(), W::kCommon);
    EXPECT_EQ(r.Voltage(0), 268);
    EXPECT_EQ(r.NextWord(), W::kEnd);
}

TEST_F(Reader, InformationAndDifferenceRecords)
{
    auto &r = start({{W::kInformation, 0xFFFF}, {W::kDifference, 0x1050}});
    // Before any information record the value is -1. The 0xFFFF record is then split: bit 11 alone
    // goes to Info2 (0x0800) and the remaining bits to Info1 (0xF7FF).
    EXPECT_EQ(r.Info1(), -1);
    EXPECT_EQ(r.NextWord(), W::kCommon);
    EXPECT_EQ(uint16_t(r.Info1()), 0xF7FF);
    EXPECT_EQ(uint16_t(r.Info2()), 0x0800);
    EXPECT_EQ(r.NextWord(), W::kCommon);
    // The low byte less the byte above it: 0x50 - 0x10 = 0x40. The result is also stored in the
    // session's parameter block, where code without access to the reader can pick it up.
    EXPECT_EQ(r.Difference(), 0x40u);
    EXPECT_EQ(B::Get<int32_t>(session.GetParamData(), B::kDifference), 0x40);
}

TEST_F(Reader, DataRecordWithTriggerMarkAndDelta)
{
    auto &r = start({{W::kTriggerMark | 5, 0x0ABCDEF0}, {3, 0}});
    EXPECT_EQ(r.NextWord(), W::kData);
    EXPECT_TRUE(r.Trigger());
    EXPECT_EQ(r.Time(), 5u * 10000);
    EXPECT_EQ(r.byteField, 0xF0u);
    // The flag is bit 8 of the value, the lowest bit of 0xDE here, hence 0.
    EXPECT_EQ(r.flagField, 0u);
    EXPECT_EQ(r.wideField, 0xABCu);   // msb 27, width 12: bits 27-16
    EXPECT_EQ(r.NextWord(), W::kEmptyData);   // a data record without data is not parsed
    // Time still moves on for an empty record, 5 + 3 = 8 periods. Skipping its increment would
    // shift every later time stamp.
    EXPECT_EQ(r.Time(), 8u * 10000);
}

TEST_F(Reader, TriggerMarkCarriesFromACommonRecordToTheNextDataRecordOnly)
{
    // The mark on the information record is held until the data record 0x11 and used up there, so
    // 0x22 is unmarked. The voltage record carries no mark, so 0x33 has none to inherit.
    auto &r = start({{W::kInformation | W::kTriggerMark, 1}, {1, 0x11}, {1, 0x22}, {W::kVoltage1, 5}, {1, 0x33}});
    EXPECT_EQ(r.NextWord(), W::kCommon);
    EXPECT_EQ(r.NextWord(), W::kData);
    EXPECT_TRUE(r.Trigger());
    EXPECT_EQ(r.NextWord(), W::kData);
    EXPECT_FALSE(r.Trigger());
    EXPECT_EQ(r.NextWord(), W::kCommon);
    EXPECT_EQ(r.NextWord(), W::kData);
    EXPECT_FALSE(r.Trigger());
}

TEST_F(Reader, SampleRate0TakesTheFallbackClocksPeriod)
{
    B::Put<uint64_t>(session.GetParamData(), B::kSampleRate, 0);
    auto &r = start({{1, 1}});
    // 10^8 ps is 100 µs. A rate of 0 must not reach the division that yields the period.
    EXPECT_EQ(r.SamplePeriod(), 100000000u);   // 10 kHz
    B::Put<uint64_t>(session.GetParamData(), B::kSampleRate, 500000000);
    // The period is worked out in Prepare(), so a changed rate needs another call. 500 MHz would
    // give 2000 ps, but the trigger clock's 4000 ps is used.
    r.Prepare(64, false, 0);
    EXPECT_EQ(r.SamplePeriod(), 4000u);   // 250 MHz trigger clock
}

TEST_F(Reader, EmptySourceEndsAtOnce)
{
    auto &r = start({{1, 1}});
    EXPECT_FALSE(r.SetSource(nullptr, 8));
    EXPECT_FALSE(r.SetSource(dummy, 0));
    // Three bytes cannot hold even one 32-bit word, so a source this short is refused just like a
    // null or empty one.
    EXPECT_FALSE(r.SetSource(dummy, 3));
}

TEST_F(Reader, MarksAreExchangedUnderTheLock)
{
    auto &r = start({});
    r.AddTriggerMark(4);
    r.AddTriggerMark(9);
    QList<uint32_t> marks[2];
    // With true the reader's marks are copied out to the caller's pair of lists; with false the
    // caller's lists replace the reader's, so an empty list clears what was there.
    r.ExchangeMarks(marks, true);
    EXPECT_EQ(marks[0], (QList<uint32_t>{4, 9}));
    marks[1] = {1};
    marks[0].clear();
    r.ExchangeMarks(marks, false);
    QList<uint32_t> back[2];
    r.ExchangeMarks(back, true);
    EXPECT_TRUE(back[0].isEmpty());
    EXPECT_EQ(back[1], (QList<uint32_t>{1}));
    r.ResetState();
    r.ExchangeMarks(back, true);
    EXPECT_TRUE(back[1].isEmpty());
}

TEST_F(Reader, WaveHookAdvancesTheSinkInRawModeOnly)
{
    struct Sink : PAWaveSink
    {
        std::vector<std::pair<uint64_t, uint32_t>> calls;
        uint64_t Advance(uint64_t position, const void *value, int width) override
        {
            uint32_t v = 0;
            // Copies into a 4-byte variable, so this sink can only take widths up to 4.
            std::memcpy(&v, value, size_t(width));
            calls.emplace_back(position, v);
            return position;
        }
    } sink;
    auto &r = start({{7, 1}});
    r.SetOutputs(nullptr, nullptr, &sink, nullptr);
    r.SampleValue() = 0x55;
    r.WaveHook();
    EXPECT_TRUE(sink.calls.empty());
    // Raw mode is chosen in Prepare(), and the source has to be set again afterwards. The position
    // expected below is 7 periods * 10000 ps = 70000, and the value is whatever SampleValue() held
    // at the time of the call.
    r.Prepare(64, true, 0);
    r.SetSource(dummy, sizeof dummy);
    r.NextWord();
    r.WaveHook();
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0], (std::pair<uint64_t, uint32_t>(70000, 0x55)));
}

// The sink over sample lists: samples only go forward, and a value is padded or cut to the
// lists' sample width.
TEST(ListWaveSink, AdvancesForwardOnlyAtTheSampleWidth)
{
    CaptureLists lists;
    lists.SetChannelBits(32);
    PAListWaveSink sink(&lists);
    EXPECT_EQ(sink.Lists(), &lists);
    const uint32_t a = 0x11223344, b = 0x55;
    const uint64_t wide = 0x0102030405060708ull;
    EXPECT_EQ(sink.Advance(100, &a, 4), 100u);
    // The return value is the sink's current position rather than the one asked for, so a caller
    // can tell that its sample was dropped: asking for 50 below still returns 100.
    EXPECT_EQ(sink.Advance(100, &b, 4), 100u) << "a second value for the same position is dropped";
    EXPECT_EQ(sink.Advance(50, &b, 4), 100u) << "nor does an earlier one go in";
    EXPECT_EQ(sink.Advance(200, &b, 1), 200u);
    // On a little-endian machine the first four bytes are the low half, so the cut keeps
    // 0x05060708 and loses 0x01020304.
    EXPECT_EQ(sink.Advance(300, &wide, 8), 300u);
    ASSERT_TRUE(lists.PrepareForRead());
    ASSERT_EQ(lists.EntryCount(), 3u);
    uint32_t v[3];
    for (int i = 0; i < 3; ++i)
        std::memcpy(&v[i], lists.Sample(uint64_t(i)), 4);
    EXPECT_EQ(lists.TimeStamp(0), 100u);
    EXPECT_EQ(v[0], a);
    EXPECT_EQ(v[1], 0x55u) << "padded with zero bytes";
    EXPECT_EQ(v[2], 0x05060708u) << "cut to the sample width";
    sink.Reset();
    EXPECT_EQ(lists.EntryCount(), 0u);
    EXPECT_EQ(sink.Advance(10, &a, 4), 10u) << "after a reset the next sample is the first";
}

namespace {

// 32-byte records: header word, then the value at byte 28.
std::vector<uint8_t> records(std::initializer_list<std::pair<uint32_t, uint32_t>> list, size_t extraBytes = 0)
{
    std::vector<uint8_t> out;
    for (const auto &r : list) {
        uint8_t rec[32] = {};
        std::memcpy(rec, &r.first, 4);
        std::memcpy(rec + 28, &r.second, 4);
        out.insert(out.end(), rec, rec + 32);
    }
    // The filler makes a tail shorter than a record, to show that the reader stops at the last
    // whole one.
    out.resize(out.size() + extraBytes, 0xAA);
    return out;
}

} // namespace

TEST_F(Reader, RecordModeReadsWholeRecordsOnly)
{
    auto &r = start({});
    const uint8_t *current = nullptr;
    uint64_t processed = 0;
    // The value occupies bytes 28 to 31, so a 30-byte record could not contain it and is refused.
    EXPECT_FALSE(r.SetRecordCursor(&current, 30, &processed));
    ASSERT_TRUE(r.SetRecordCursor(&current, 32, &processed));
    const auto block = records({{W::kVoltage2, 0xFFF}, {W::kInformation | 2, 0x00050004}, {W::kDifference, 0x0307},
                                {W::kTriggerMark | 0x20000000 | 1, 0}},
                               20);   // a partial record follows
    ASSERT_TRUE(r.SetSource(block.data(), int64_t(block.size())));
    EXPECT_EQ(r.NextWord(), W::kCommon);
    EXPECT_EQ(r.Voltage(1), 400);
    EXPECT_EQ(r.NextWord(), W::kCommon);
    // Here the two information values are the low and high 16-bit halves of the word, unlike the
    // bit 11 split in the stream test.
    EXPECT_EQ(r.Info1(), 4);
    EXPECT_EQ(r.Info2(), 5);
    EXPECT_EQ(r.Time(), 2u * 10000);
    EXPECT_EQ(r.NextWord(), W::kCommon);   // kind 4 from the value at byte 28
    // Again low byte less the byte above it: 0x07 - 0x03 = 4.
    EXPECT_EQ(r.Difference(), 4u);
    EXPECT_EQ(r.NextWord(), W::kData);
    // The cursor points at the start of the record just read, the fourth: 3 * 32 = 96.
    EXPECT_EQ(current, block.data() + 96);
    EXPECT_TRUE(r.Trigger());
    EXPECT_EQ(r.NextWord(), W::kEnd);      // the partial record is not read
    // Only whole records count: 4 * 32 = 128, leaving out the 20 trailing bytes.
    EXPECT_EQ(processed, 128u);
}

TEST_F(Reader, RecordModeInRawModeHandsTheBlockOn)
{
    auto &r = start({});
    const uint8_t *current = nullptr;
    uint64_t processed = 0;
    ASSERT_TRUE(r.SetRecordCursor(&current, 32, &processed));
    r.Prepare(64, true, 0);
    const auto block = records({{1, 0}, {1, 0}});
    ASSERT_TRUE(r.SetSource(block.data(), int64_t(block.size())));
    // In raw mode no record is consumed here: the first call already reports the end, repeated
    // calls do the same, and the processed count stays 0.
    EXPECT_EQ(r.NextWord(), W::kEnd);
    EXPECT_EQ(r.NextWord(), W::kEnd);
    EXPECT_EQ(processed, 0u);
}

TEST_F(Reader, ScratchArrayHasOneEntryPerWord)
{
    auto &r = start({});
    r.Prepare(400, false, 0);
    // The size given to Prepare() is in bytes: 400 / 4 = 100 entries, so 99 is the last valid
    // index and anything outside 0 to 99 yields null.
    EXPECT_EQ(r.ScratchCapacity(), 100);
    EXPECT_NE(r.Scratch(99), nullptr);
    EXPECT_EQ(r.Scratch(100), nullptr);
    EXPECT_EQ(r.Scratch(-1), nullptr);
    // Entries start zeroed, in every capture.
    EXPECT_EQ(std::count(r.Scratch(99), r.Scratch(99) + 272, 0), 272);
    r.Scratch(5)[0] = 7;
    // Preparing again must wipe what the previous capture left, or a module would start from stale
    // state.
    r.Prepare(400, false, 0);
    EXPECT_EQ(r.Scratch(5)[0], 0);
}

// ---- A protocol capture of the simulated analyser -------------------------------------------

namespace {

// Trace words as the instrument's protocol engine frames them: data words (bits 24-28 periods
// since the previous word, bit 30 trigger mark, 24 data bits) and event words (bit 29) whose
// bits 12-15 carry the common kind.
uint32_t dataWord(uint32_t periods, uint32_t data, bool mark = false)
{
    // The period field has five bits, so at most 31 fit; 32 would silently become 0.
    return (periods & 0x1F) << 24 | (mark ? 0x40000000u : 0) | (data & 0xFFFFFF);
}
uint32_t eventWord(uint32_t periods, uint32_t kind, uint32_t value, bool mark = false)
{
    // For example, (1, 1, 0x234, true) packs to 0x61001234: period 1, event and mark bits, kind 1,
    // value 0x234.
    return (periods & 0x1F) << 24 | 0x20000000u | (mark ? 0x40000000u : 0) | (kind & 0xF) << 12 | (value & 0xFFF);
}

} // namespace

TEST(ProtocolCapture, SimulatedAnalyserBlockDecodedIntoRecords)
{
    const std::vector<uint32_t> words = {
        dataWord(3, 0x123456),
        eventWord(1, 1, 0x234, true),   // information, carrying the trigger mark
        dataWord(2, 0x00FF01),
        dataWord(4, 0x000102),
        eventWord(0, 2, 0xFFF),         // first voltage reading
        dataWord(1, 0x0A0003, true),
    };
    SimBench bench;
    AcqlinkLibrary lib{AcqlinkLibrary::Store::StandIn};
    std::vector<uint8_t> block;
    int64_t got = 0;
    // A protocol-analyser mode of the pack, at 100 MHz.
    ASSERT_NO_FATAL_FAILURE(patest::ReadServedBlock(bench, lib, words, 100000000, block, got));
    ASSERT_EQ(std::memcmp(block.data(), words.data(), words.size() * 4), 0);

    RegisterAllTestModules();
    PAProtocolSession session;
    ASSERT_EQ(session.Create(2240), 1);
    B::Put<uint64_t>(session.GetParamData(), B::kSampleRate, 100000000);
    QMutex lock;
    jXListRAM<PAReportRecord> list;
    session.GetFwData()->SetRecordLists(&lock, &lock, &list, &list);
    EXPECT_EQ(session.RunProtocolDecode(block.data(), got, 3), 4);
    // A further call without data adds no rows; the count stays at 4.
    EXPECT_EQ(session.RunProtocolDecode(nullptr, 0, 0), 4);
    ASSERT_EQ(list.GetCount(), 4u);
    struct Expected
    {
        uint64_t periods;
        bool trigger;
        uint32_t byte, flag, wide;
    };
    // Times add up over all words, events included: 3, then 1 + 2 = 6, then 10, then 0 + 1 = 11.
    // The second row's trigger comes from the information word before it, while the fourth row's
    // mark is its own.
    const Expected expected[] = {{3, false, 0x56, 0, 0x12}, {6, true, 0x01, 1, 0x00}, {10, false, 0x02, 1, 0x00},
                                 {11, true, 0x03, 0, 0x0A}};
    for (uint64_t i = 0; i < 4; ++i) {
        const PAReportRecord *r = list.GetAt(i);
        EXPECT_EQ(r->m_u64Time, expected[i].periods * 10000) << i;
        EXPECT_EQ((r->m_u8Flags & PAReportRecord::kTriggerMark) != 0, expected[i].trigger) << i;
        EXPECT_EQ(r->m_cells[1].toUInt(), expected[i].byte) << i;
        EXPECT_EQ(r->m_cells[2].toUInt(), expected[i].flag) << i;
        EXPECT_EQ(r->m_cells[3].toUInt(), expected[i].wide) << i;
        EXPECT_EQ(r->m_u8Table, 0) << i;
    }
    QList<uint32_t> marks[2];
    ASSERT_NE(session.GetFwData(), nullptr);
    session.GetFwData()->ExchangeMarks(marks, true);
    // The marks are zero-based row numbers in the list, matching the two rows expected to have a
    // trigger.
    EXPECT_EQ(marks[0], (QList<uint32_t>{1, 3}));
    EXPECT_EQ(session.GetFwData()->Voltage(0), 400);
    UnregisterAllTestModules();
}
