// The mixed-signal frame decoder on streams and device chunks Python wrote from the nibble
// layout: the slot-list cases, the values on even and odd nibbles, the clipped flag, the
// calibration from a record Python wrote, and two instruments' device memories spooled and merged.
#include "apps/mixscope/records/capture/ZuvSlotLayout.h"
#include "apps/mixscope/logicanalyser/capture/convert/DeviceSpool.h"
#include "apps/mixscope/logicanalyser/capture/convert/ZuvFrameDecoder.h"
#include "apps/mixscope/logicanalyser/capture/convert/tests/ConvertFixture.h"
#include "apps/mixscope/logicanalyser/capture/engine/tests/FakeConversionSource.h"

#include <memory>

namespace {

// The masks and rates of a row go into the layout function, and slotList is the period that must
// come out. In it 0 stands for a logic word, and entries such as 1, 9 and 10 for a sample of the
// channel one below, so {1, 9, 1001, 10} carries channels 0, 8 and 9, while 1001 names no channel
// of the mask. The layout test and the stream test both run over these rows, so a new row needs to
// suit both.
struct SlotCase
{
    const char *name;
    uint32_t laMask, dsoMask;
    int64_t laRate, dsoRate;
    std::vector<int32_t> slotList;
    // The set bits of laMask as comma-separated numbers for the Python writer, empty without
    // logic; keep it in step with the mask, as 0x0104 is "2,8".
    const char *logicChannels;
};

// The last row has logic at twice the analog rate (100 and 50 MHz), so its period holds two logic
// words after the one sample: {1, 0, 0}.
const SlotCase kSlotCases[] = {
    {"balanced 0x0301", 0, 0x0301, 100000000, 100000000, {1, 9, 1001, 10}, ""},
    {"channels 0-2 without logic", 0, 0x0007, 100000000, 100000000, {1, 2, 3, 1001}, ""},
    {"logic 0-3 with channel 0", 0x000F, 0x0001, 100000000, 100000000, {1, 0}, "0,1,2,3"},
    {"logic 2 and 8 with channel 0", 0x0104, 0x0001, 100000000, 50000000, {1, 0, 0}, "2,8"},
};

} // namespace

TEST(ZuvSlotList, EdgeCasesAsATable)
{
    for (const SlotCase &c : kSlotCases)
        EXPECT_EQ(BuildZuvSlotLayout(c.laMask, c.dsoMask, c.laRate, c.dsoRate).slotList, c.slotList) << c.name;
    // A period with a single analog channel is one 12-bit sample; four logic channels alone fill
    // one nibble.
    EXPECT_EQ(ZuvFrameBits(0, 0x1, 100000000, 100000000), 12);
    EXPECT_EQ(ZuvFrameBits(0xF, 0, 100000000, 100000000), 4);
    // 250 and 100 MHz share 50 MHz, but 3 and 9 must give 1 although both divide by 3, so the
    // function can't stand in for a general greatest common divisor.
    EXPECT_EQ(CommonRateFactor(250000000, 100000000), 50000000);
    EXPECT_EQ(CommonRateFactor(3, 9), 1);
}

class FrameStream : public ConvertTest
{
};

// Python writes the stream from the expected slot list and also returns the values it put in, so
// the decoder is compared with a second implementation of the nibble layout.
TEST_F(FrameStream, PythonStreamsGivePythonsValuesFlagsAndTransitions)
{
    for (const SlotCase &c : kSlotCases) {
        SCOPED_TRACE(c.name);
        QStringList entries;
        for (int32_t e : c.slotList)
            entries << QString::number(e);
        // A 0 in the slot list doesn't tell how wide a logic word is, so the writer gets its
        // nibble count separately, taken from the layout function.
        const int logicNibbles = BuildZuvSlotLayout(c.laMask, c.dsoMask, c.laRate, c.dsoRate).logicNibbles;
        const QJsonObject want = python({"nibbles", path(""), entries.join(","), QString::number(logicNibbles), "601",
                                         QString::number(c.laRate), QString::number(c.dsoRate), c.logicChannels});
        const std::vector<char> data = readFile("frames.bin");
        ASSERT_EQ(data.size(), size_t(want["bytes"].toInt()));
        ZuvFrameDecoder d;
        d.Setup(c.laMask, c.dsoMask, c.laRate, c.dsoRate, nullptr, nullptr, 1);
        // The stream was written in the table's order; a decoder with another order would make the
        // comparisons below meaningless, so a mismatch ends the test here.
        ASSERT_EQ(d.SlotList(), c.slotList);
        CaptureLists lists;
        // The ring runs from 0 to its full size without wrapping, and the trigger offset of 2^62 -
        // 1 lies far beyond the data.
        d.ConvertStream(reinterpret_cast<const uint8_t *>(data.data()), data.size(), lists, 0, data.size(), ~0ull >> 2,
                        data.size(), 0);
        EXPECT_EQ(ListEntries(lists), JsonEntries(want["transitions"]));
        const QJsonObject samples = want["samples"].toObject();
        const QJsonArray clipped = want["clipped"].toArray();
        for (int r = 0; r < 16; ++r) {
            const AnalogChannelData &rec = d.Records()[r];
            const QString key = QString::number(r);
            if (!samples.contains(key)) {
                // A record whose channel has no slot in the period must stay without samples.
                EXPECT_TRUE(rec.samples.empty()) << r;
                continue;
            }
            const std::vector<int16_t> expected = JsonSamples(samples[key]);
            // The count is asserted first because it bounds the copy on the next line; elements of
            // samples past sampleCount are not compared.
            ASSERT_EQ(rec.sampleCount, int64_t(expected.size())) << r;
            EXPECT_EQ(std::vector<int16_t>(rec.samples.begin(), rec.samples.begin() + rec.sampleCount), expected) << r;
            EXPECT_EQ(rec.flags, clipped.contains(r) ? 1 : 0) << r;
        }
        // Without a clipped channel in the row, the flag comparison above would never expect a 1.
        EXPECT_FALSE(clipped.isEmpty());
    }
}

TEST_F(FrameStream, CalibrationFromARecordPythonWrote)
{
    const QJsonObject want = python({"cabinfo", path("")});
    // The decoder keeps pointers into these buffers and doesn't own them, so they are declared
    // before it and outlive it.
    const std::vector<char> cab = readFile("cab.bin"), corr = readFile("corr.bin");
    ASSERT_EQ(cab.size(), 512u);
    ZuvFrameDecoder d;
    d.Setup(0, 0xFFFF, 100000000, 100000000, reinterpret_cast<const uint8_t *>(cab.data()),
            reinterpret_cast<const uint8_t *>(corr.data()), 1);
    for (int sense = 0; sense < 2; ++sense)
        for (int single = 0; single < 2; ++single) {
            // 0x3000 sets the sensitive bits of both halves at once; Python's rows are keyed by
            // sense then single, so "10" is the sensitive input with the normal scale.
            d.LoadCalibration(sense ? 0x3000 : 0, single != 0);
            const QJsonArray rows = want[QString("%1%2").arg(sense).arg(single)].toArray();
            for (int c = 0; c < 16; ++c) {
                const AnalogChannelData &r = d.Records()[c];
                // The comparison is exact, without a tolerance, so the decoder's arithmetic has to
                // round just as Python's does.
                EXPECT_EQ(r.zeroLevel, rows[c].toArray()[0].toDouble()) << sense << single << c;
                EXPECT_EQ(r.offset, rows[c].toArray()[1].toDouble()) << sense << single << c;
                EXPECT_EQ(r.scale, rows[c].toArray()[2].toDouble()) << sense << single << c;
                EXPECT_EQ(r.probeFactor, 1);
            }
        }
    // Only the sensitive bit of its half counts: 0x1000 for records 0-7, 0x2000 for the others.
    d.LoadCalibration(0x1000, false);
    // Records 7 and 8 sit on either side of the boundary: with 0x1000 alone, 7 takes the sensitive
    // row "10" and 8 keeps "00".
    EXPECT_EQ(d.Records()[7].zeroLevel, want["10"].toArray()[7].toArray()[0].toDouble());
    EXPECT_EQ(d.Records()[8].zeroLevel, want["00"].toArray()[8].toArray()[0].toDouble());
    // With null calibration pointers LoadCalibration must still fill in usable constants, here for
    // the sensitive input and the one-channel scale.
    ZuvFrameDecoder none;
    none.Setup(0, 0x1, 100000000, 100000000, nullptr, nullptr, 1);
    none.LoadCalibration(0x3000, true);
    EXPECT_EQ(none.Records()[0].zeroLevel, 2036.967443);
    EXPECT_EQ(none.Records()[0].scale, -0.006291004);
}

// The spools are first checked one by one for trigger position, start address and byte count, then
// the whole conversion is run, so a failure shows which stage went wrong.
TEST_F(FrameStream, TwoInstrumentsDeviceChunksMergeOnTheSpoolsTriggerPositions)
{
    const QJsonObject want = python({"device_chunks", path("")});
    FakeConversionSource source;
    const QJsonArray devices = want["devices"].toArray();
    for (int j = 0; j < 2; ++j)
        source.devices[static_cast<size_t>(j)] = readFile(QString("chunks%1.bin").arg(j));
    source.chunk = 1040; // the controller hands out one chunk with its trailer per read
    for (int j = 0; j < 2; ++j) {
        DeviceSpool spool;
        // Reading from a copy leaves the original source unread for ConvertDevices below.
        FakeConversionSource one = source;
        std::vector<char> buffer(1040);
        ASSERT_TRUE(spool.Fill(one, j, buffer.data(), buffer.size()));
        const QJsonObject dev = devices[j].toObject();
        EXPECT_TRUE(spool.TriggerFound()) << j;
        EXPECT_EQ(spool.TriggerPosition(), dev["triggerPosition"].toInt()) << j;
        EXPECT_EQ(spool.StartAddress(), dev["startAddress"].toInt()) << j;
        EXPECT_EQ(spool.SpooledBytes(), dev["spooled"].toInt()) << j;
    }
    CaptureLists lists;
    {
        ZuvFrameDecoder d;
        // These masks give the period {1, 0}: 12 bits of analog and 4 of logic, so a frame of one
        // instrument takes two bytes.
        d.Setup(0x000F, 0x0001, 100000000, 100000000, nullptr, nullptr, 2);
        std::vector<char> buffer(1040);
        d.ConvertDevices(2, source, lists, 0, buffer.data(), buffer.size());
        EXPECT_EQ(source.readDone, 1);
        // An instrument takes 16 bits in the merged sample even with four logic channels in use,
        // so two make 32; likewise channel 0 of instrument 1 is record 16.
        EXPECT_EQ(lists.m_u16ChannelBits, 32);
        EXPECT_EQ(ListEntries(lists), JsonEntries(want["transitions"]));
        const std::vector<int16_t> a0 = JsonSamples(want["analog0"]), a16 = JsonSamples(want["analog16"]);
        const AnalogChannelData *r = d.Records();
        ASSERT_EQ(r[0].sampleCount, int64_t(a0.size())) << "the zero frames at its end are dropped";
        ASSERT_EQ(r[16].sampleCount, int64_t(a16.size())) << "the instrument that ended early adds no more";
        EXPECT_EQ(std::vector<int16_t>(r[0].samples.begin(), r[0].samples.begin() + r[0].sampleCount), a0);
        EXPECT_EQ(std::vector<int16_t>(r[16].samples.begin(), r[16].samples.begin() + r[16].sampleCount), a16);
        EXPECT_TRUE(d.TriggerFound());
        EXPECT_EQ(d.TriggerTime(), uint64_t(want["triggerTime"].toDouble()));
        EXPECT_EQ(r[0].sourceValue, 0);
        EXPECT_EQ(r[8].sourceValue, 0);
        std::unique_ptr<AnalogChannelData[]> taken(d.TakeRecords());
    }
    // Checked after the inner block, because the temporary files need only be gone once the
    // decoder is destroyed.
    EXPECT_TRUE(tempFiles().isEmpty());
}

TEST_F(FrameStream, AnInstrumentStartPastItsSpoolYieldsNoSamples)
{
    // Instrument 1 is told its data starts at an address whose frame lead lies past the little
    // it spooled: it gives nothing, instrument 0 its frames.
    std::vector<uint32_t> words(64, 0x11111111u);
    // Builds one chunk as the data words followed by a four-word trailer. With 64 data words that
    // makes 68 words, the 4 * 68 bytes used as read size below; with none, the trailer stands
    // alone.
    auto chunk = [](std::vector<uint32_t> data, uint8_t flags, uint32_t low, uint32_t trig) {
        data.push_back(low);
        data.push_back(0);
        data.push_back(flags);
        data.push_back(trig);
        return FakeConversionSource::Words(data);
    };
    FakeConversionSource source;
    source.devices[0] = chunk(words, 0x02, 0, 8187);
    std::vector<char> tail = chunk({}, 0x08, 0, 0);
    source.devices[0].insert(source.devices[0].end(), tail.begin(), tail.end());
    source.devices[1] = chunk(std::vector<uint32_t>(2, 0x22222222u), 0x02, 0, 0);
    source.devices[1].insert(source.devices[1].end(), tail.begin(), tail.end());
    source.chunk = 4 * 68;
    ZuvFrameDecoder d;
    d.Setup(0x000F, 0x0001, 100000000, 100000000, nullptr, nullptr, 2);
    CaptureLists lists;
    std::vector<char> buffer(4 * 68);
    source.chunk = 4 * 68;
    d.ConvertDevices(2, source, lists, 0, buffer.data(), buffer.size());
    // An instrument without samples must not empty the other one's records, so both sides are
    // checked.
    EXPECT_GT(d.Records()[0].sampleCount, 0);
    EXPECT_EQ(d.Records()[16].sampleCount, 0);
    std::unique_ptr<AnalogChannelData[]> taken(d.TakeRecords());
}
