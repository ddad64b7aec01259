// The LP4W series splitter: the word pattern and sample packing by rate, a wrapped ring written
// by Python (logic transitions, each lane's samples, the clipped flag, the trigger time), and two
// instruments read from the controller through temporary files with and without their trailers.
#include "apps/mixscope/logicanalyser/capture/convert/SeriesCaptureSplitter.h"
#include "apps/mixscope/logicanalyser/capture/convert/tests/ConvertFixture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/FakeConversionSource.h"

#include <memory>

// In a pattern 1 is a DSO word and 0 a logic word, as the two single-mask cases at the end show.
TEST(SeriesWordPattern, FollowsTheInstantsOfBothRates)
{
    struct Case { int64_t la, dso; std::vector<int32_t> pattern; };
    // Instants count from one period on, not from zero. For 100 and 250 MHz, logic falls at 10 and
    // 20 ns and the DSO at 4, 8, 12, 16 and 20 ns; sorted, with the DSO first at 20 ns, that gives
    // 1, 1, 0, 1, 1, 1, 0.
    const Case cases[] = {
        {250000000, 250000000, {1, 0}},
        {250000000, 125000000, {0, 1, 0}},
        {500000000, 125000000, {0, 1, 0}},       // both limited to 250 MHz first
        {100000000, 250000000, {1, 1, 0, 1, 1, 1, 0}}, // equal instants (20 ns): the DSO word first
        {50000000, 200000000, {1, 1, 1, 1, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SeriesCaptureSplitter::WordPattern(0xFF, 0x1, c.la, c.dso), c.pattern) << c.la << "/" << c.dso;
    EXPECT_EQ(SeriesCaptureSplitter::WordPattern(0, 0x1, 250000000, 250000000), std::vector<int32_t>{1});
    EXPECT_EQ(SeriesCaptureSplitter::WordPattern(0xFF, 0, 250000000, 250000000), std::vector<int32_t>{0});
}

TEST(SeriesWordPattern, SamplesPerWordAndTheSampleMask)
{
    struct Case { int64_t rate; int perWord; uint16_t mask; };
    // A 32-bit word at up to 250 MHz carries the higher rates by packing: two 16-bit samples at
    // 500 MHz, four 8-bit samples at 1 GHz, which leaves eight logic channels there.
    const Case cases[] = {{250000000, 1, 0xFFFF}, {100000000, 1, 0xFFFF}, {500000000, 2, 0xFFFF}, {1000000000, 4, 0x00FF}};
    for (const Case &c : cases) {
        EXPECT_EQ(SeriesCaptureSplitter::SamplesPerWord(c.rate), c.perWord) << c.rate;
        EXPECT_EQ(SeriesCaptureSplitter::LaSampleMask(c.perWord), c.mask) << c.rate;
    }
}

class SeriesSplitter : public ConvertTest
{
protected:
    // Calibration for 32 slots, with values that differ by slot apart from the constant 10.0, so a
    // record filled from the wrong slot is noticed.
    SeriesSlotCal cal[32];
    void SetUp() override
    {
        ConvertTest::SetUp();
        for (int i = 0; i < 32; ++i)
            cal[i] = {0.01 * (i + 1), 128.0 + i, 0.5 * i, 10.0, static_cast<uint8_t>(0x80 + i)};
    }
};

// Logic at 250 MHz and DSO at 125 MHz give the word pattern 0, 1, 0; DSO mask 0x5 selects lanes 0
// and 2, so record 1 has to stay empty.
TEST_F(SeriesSplitter, AWrappedRingGivesPythonsTransitionsLanesClippingAndTrigger)
{
    const QJsonObject want = python({"series_memory", path("")});
    const std::vector<char> ring = readFile("series_ring.bin");
    ASSERT_EQ(ring.size(), size_t(want["ringSize"].toInt()));
    SeriesCaptureSplitter s;
    s.Setup(0x00FF, 0x5, 250000000, 125000000, cal, 1);
    CaptureLists lists;
    s.SplitMemory(reinterpret_cast<const uint8_t *>(ring.data()), ring.size(), lists, want["ringStart"].toInt(),
                  want["ringEnd"].toInt(), want["trigger"].toInt(), ring.size());
    EXPECT_EQ(ListEntries(lists), JsonEntries(want["transitions"]));
    const std::vector<int16_t> lane0 = JsonSamples(want["lane0"]), lane2 = JsonSamples(want["lane2"]);
    const AnalogChannelData *r = s.Records();
    ASSERT_EQ(r[0].sampleCount, int64_t(lane0.size()));
    EXPECT_EQ(std::vector<int16_t>(r[0].samples.begin(), r[0].samples.begin() + r[0].sampleCount), lane0);
    EXPECT_EQ(std::vector<int16_t>(r[2].samples.begin(), r[2].samples.begin() + r[2].sampleCount), lane2);
    EXPECT_TRUE(r[1].samples.empty());
    // Clipping is kept per lane: lane 0 must be flagged and lane 2 not. The check that Python did
    // clip lane 0 keeps the first comparison from passing on two zeros.
    EXPECT_EQ(r[0].flags, want["clipped0"].toBool() ? 1 : 0);
    EXPECT_EQ(r[2].flags, 0);
    EXPECT_TRUE(want["clipped0"].toBool());
    EXPECT_TRUE(s.TriggerFound());
    EXPECT_EQ(s.TriggerTime(), uint64_t(want["triggerTime"].toDouble()));
    // Trigger time in picoseconds over the 8000 ps sample period, rounded down: 20,000 ps would
    // give sample 2. The product fits 64 bits up to about 147 ms, enough for short test rings
    // only.
    EXPECT_EQ(r[0].triggerSample, int32_t(s.TriggerTime() * 125000000 / 1000000000000ull));
    EXPECT_EQ(r[0].samplePeriodPs, 8000);
    // The calibration fields as the controller gave them, unflipped here.
    EXPECT_EQ(r[2].zeroLevel, 130.0);
    EXPECT_EQ(r[2].scale, 0.03);
    EXPECT_EQ(r[2].probeFactor, 10);
    // The byte is sign-extended: 0x82 becomes -126, not 130.
    EXPECT_EQ(r[2].channelByte, int16_t(int8_t(0x82)));
    std::unique_ptr<AnalogChannelData[]> taken(s.TakeRecords());
}

TEST_F(SeriesSplitter, AConstantLogicSignalGivesOneSampleAndTheEndSample)
{
    const std::vector<char> words = FakeConversionSource::Words(std::vector<uint32_t>(1000, 0x00420042u));
    SeriesCaptureSplitter s;
    s.Setup(0x00FF, 0, 250000000, 125000000, cal, 1);
    CaptureLists lists;
    // The trigger offset is the largest 64-bit value, so it cannot fall inside the 4000 bytes.
    s.SplitMemory(reinterpret_cast<const uint8_t *>(words.data()), words.size(), lists, 0, words.size(), ~0ull,
                  words.size());
    // An unchanged value is stored once at time 0; the second entry marks the end of the data,
    // 1000 words of 4000 ps each.
    EXPECT_EQ(ListEntries(lists), (std::vector<ListEntry>{{0, 0x42}, {1000 * 4000, 0x42}}));
    EXPECT_FALSE(s.TriggerFound());
    std::unique_ptr<AnalogChannelData[]> taken(s.TakeRecords());
}

class SeriesFiles : public SeriesSplitter
{
protected:
    FakeConversionSource source;
    QJsonObject want;
    // Has to run first in a test, since it fills both the device memories and the expected results
    // for the chosen variant.
    void load(const QString &variant)
    {
        want = python({"series_files", path(""), variant});
        source.devices[0] = readFile("series_dev0.bin");
        source.devices[1] = readFile("series_dev1.bin");
        // A period of three 32-bit words is 12 bytes, so 5000 bytes are 416 periods and 8 bytes
        // over; the rest must be carried into the next read.
        source.chunk = 5000; // reads that cut words and periods
    }
};

TEST_F(SeriesFiles, TwoInstrumentsWithTrailersMergeAlignedAndTheFolderIsEmptyAfterwards)
{
    load("trailer");
    std::vector<char> work(1 << 20);
    CaptureLists lists;
    {
        SeriesCaptureSplitter s;
        s.Setup(0x000F, 0x11, 500000000, 125000000, cal, 2);
        s.SplitFiles(2, source, lists, work.data(), work.size());
        EXPECT_EQ(source.readDone, 1);
        // Equal trigger offsets: instrument 0 drops its first 500 ns, instrument 1 294 ns.
        EXPECT_EQ(want["laStart"].toArray()[0].toInt() * 2000, 500000);
        // 147 samples of 2 ns: the start moves 206 ns earlier from one instrument to the next.
        EXPECT_EQ(want["laStart"].toArray()[1].toInt() * 2000, 294000);
        EXPECT_EQ(lists.m_u16ChannelBits, 32);
        EXPECT_EQ(ListEntries(lists), JsonEntries(want["transitions"]));
        const AnalogChannelData *r = s.Records();
        const std::vector<int16_t> lane0 = JsonSamples(want["lane0"]), lane4 = JsonSamples(want["lane4"]);
        ASSERT_EQ(r[0].sampleCount, int64_t(lane0.size())) << "cut to the common count";
        // Lane 4 is held to lane 0's length on purpose, as both records must end at the same
        // sample after the merge.
        ASSERT_EQ(r[4].sampleCount, int64_t(lane0.size()));
        EXPECT_EQ(std::vector<int16_t>(r[0].samples.begin(), r[0].samples.begin() + r[0].sampleCount), lane0);
        EXPECT_EQ(std::vector<int16_t>(r[4].samples.begin(), r[4].samples.begin() + r[4].sampleCount), lane4);
        EXPECT_EQ(r[0].flags, 0);
        EXPECT_EQ(r[4].flags, 1) << "instrument 1 met the converter's end";
        EXPECT_TRUE(s.TriggerFound());
        EXPECT_EQ(s.TriggerTime(), uint64_t(want["triggerTime"].toDouble()));
        // Flipped calibration for the inverted lane samples.
        EXPECT_EQ(r[4].zeroLevel, 255.0 - 132.0);
        // Inverting a sample s to 255 - s while the zero level z becomes 255 - z changes the sign
        // of their difference; the negated scale turns it back, so the converted value stays the
        // same.
        EXPECT_EQ(r[4].scale, -0.05);
        std::unique_ptr<AnalogChannelData[]> taken(s.TakeRecords());
    }
    EXPECT_TRUE(tempFiles().isEmpty()) << tempFiles().join(", ").toStdString();
}

// Losing the trailer must cost only the trigger: the transitions are still merged and compared.
TEST_F(SeriesFiles, AMissingTrailerLeavesTheTriggerInvalid)
{
    load("missing");
    std::vector<char> work(1 << 20);
    CaptureLists lists;
    {
        SeriesCaptureSplitter s;
        s.Setup(0x000F, 0x11, 500000000, 125000000, cal, 2);
        s.SplitFiles(2, source, lists, work.data(), work.size());
        EXPECT_FALSE(s.TriggerFound());
        EXPECT_EQ(ListEntries(lists), JsonEntries(want["transitions"]));
        const AnalogChannelData *r = s.Records();
        // Without a valid trigger the record's trigger sample falls back to its last sample.
        EXPECT_EQ(r[0].triggerSample, r[0].sampleCount - 1);
        std::unique_ptr<AnalogChannelData[]> taken(s.TakeRecords());
    }
    EXPECT_TRUE(tempFiles().isEmpty());
}

namespace {

// Instrument d's LA words at 500 MHz, two samples a word (the first in the low half), sample n
// being d << 12 | n, then its trailer: valid data to the end, the trigger word as given.
std::vector<char> FourthInstrumentWords(int d, uint32_t triggerWord)
{
    std::vector<uint32_t> words;
    // The counter stays below 4096, so it never runs into the instrument number in bits 12 to 15.
    for (uint32_t n = 0; n < 4000; n += 2)
        words.push_back((uint32_t(d) << 12 | n) | (uint32_t(d) << 12 | (n + 1)) << 16);
    words.insert(words.end(), {0u, triggerWord, 0u, SeriesCaptureSplitter::kTrailerMark});
    return FakeConversionSource::Words(words);
}

} // namespace

TEST_F(SeriesSplitter, FromTheFourthInstrumentTheStartIsClampedToTheFirstSample)
{
    FakeConversionSource source;
    // The trigger word is the same for the four instruments, so their starts differ only by the
    // splitter's own shift per instrument.
    for (int d = 0; d < 4; ++d)
        source.devices[static_cast<size_t>(d)] = FourthInstrumentWords(d, 999);
    std::vector<char> work(1 << 16);
    SeriesCaptureSplitter s;
    s.Setup(0x0FFF, 0, 500000000, 125000000, cal, 4);
    CaptureLists lists;
    s.SplitFiles(4, source, lists, work.data(), work.size());
    // Four instruments of 16 bits make 8 bytes; this and the entry count are asserted because the
    // copy below reads 8 bytes of the first entry.
    ASSERT_EQ(lists.m_u16SampleBytes, 8);
    ASSERT_GT(lists.EntryCount(), 0u);
    // 500 ns, 294 ns, 88 ns and, from 500 - 3 x 206 ns below zero, the first sample.
    uint64_t first = 0;
    std::memcpy(&first, lists.Sample(0), 8);
    // At 2 ns a sample the starts are 250, 147 and 44. The fourth would be 500 - 618 = -118 ns, so
    // it begins at sample 0, and only its instrument number is left in the top 16 bits.
    EXPECT_EQ(first, uint64_t(250) | uint64_t(1 << 12 | 147) << 16 | uint64_t(2 << 12 | 44) << 32 | uint64_t(3 << 12) << 48);
    EXPECT_TRUE(s.TriggerFound());
    std::unique_ptr<AnalogChannelData[]> taken(s.TakeRecords());
}

TEST_F(SeriesSplitter, ATrailerPointingOutsideTheDataIsInvalid)
{
    FakeConversionSource source;
    // The data is just 2000 words long, so this trigger word points far past its end although the
    // trailer mark itself is correct.
    source.devices[0] = FourthInstrumentWords(0, 0xFFFFFFF0u);
    std::vector<char> work(1 << 16);
    SeriesCaptureSplitter s;
    s.Setup(0x0FFF, 0, 500000000, 125000000, cal, 1);
    CaptureLists lists;
    s.SplitFiles(1, source, lists, work.data(), work.size());
    EXPECT_FALSE(s.TriggerFound());
    // A rejected trigger position must not discard the samples.
    EXPECT_GT(lists.EntryCount(), 0u);
    std::unique_ptr<AnalogChannelData[]> taken(s.TakeRecords());
}
