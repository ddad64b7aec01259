// The decode waveform lists built from acquisitions: logic channels as change lists, analog
// channels thresholded with hysteresis.
#include "libs/scopecalc/tests/DecodeFixture.h"

#include "common/scope/wave/LogicWaves.h"
#include "common/scope/wave/WaveBase.h"

#include <memory>

namespace {

using EntryList = std::vector<std::pair<uint64_t, uint16_t>>;

// Lists from the builders are released with DeleteWfmList and not with a plain delete. unique_ptr
// skips the deleter for null, so a build that gave no list needs no special care.
struct ListDeleter {
    void operator()(WFM_LIST *l) const { DeleteWfmList(l); }
};
using ListPtr = std::unique_ptr<WFM_LIST, ListDeleter>;

// Builds the logic list and checks the side outputs on the way. The flag starts at 7 so that a 0
// proves the builder wrote it. When no list comes back the outputs are not looked at, and the
// caller gets an empty pointer.
ListPtr Logic(const WAVE_DATA &w)
{
    WAVE_DATA copy;
    uint8_t flag = 7;
    ListPtr list(BuildLogicWaveList(nullptr, &w, &copy, &flag));
    if (list) {
        EXPECT_EQ(flag, 0);
        EXPECT_EQ(copy.recordLength, w.recordLength);
    }
    return list;
}

// Makes no checks of its own, so the caller has to test the pointer before using the list.
ListPtr Analog(const WAVE_DATA &w, const _BUS_DECODE_CFG &cfg)
{
    WAVE_DATA copy;
    return ListPtr(BuildAnalogWaveList(0, &w, &cfg, &copy, nullptr));
}

// The other tests trust the generated acquisitions, so their byte layout is proved first; a
// mistake there would otherwise look like a fault in a list builder.
TEST(DecodeLists, TheAcquisitionsReadAsBuilt)
{
    // The fixtures' layouts, through the views the builders read.
    const WAVE_DATA a = AnalogAcquisition({{1, 2, 3}, {9, 8, 7}}, 1000000);
    std::unique_ptr<WaveBase> ch1(a.CreateWave(1));
    ASSERT_EQ(ch1->GetLength(), 3);
    // Channel 1 is the second code vector, so its samples are 9, 8, 7.
    EXPECT_EQ(ch1->GetSample(0), 9);
    EXPECT_EQ(ch1->GetSample(2), 7);
    const WAVE_DATA l = LogicAcquisition({0x0001, 0x8100, 0x8100}, 1000000);
    QList<int> channels;
    for (int c = 0; c < 16; ++c)
        channels << c;
    std::unique_ptr<LaBusWaveBase> bus(l.CreateLaBusWave(channels));
    ASSERT_EQ(bus->GetLength(), 3);
    EXPECT_EQ(bus->GetValue(0), 0x0001);
    EXPECT_EQ(bus->GetValue(1), 0x8100);
}

// A list holds the first sample, an entry at each change, and a closing entry at the end of the
// record that repeats the last value.
TEST(DecodeLists, LogicChannelsBecomeChanges)
{
    // In the picoseconds of the list one sample is 1,000,000, so sample 3 of the second case
    // stands at 3000000 and its four-sample record closes at 4000000.
    const int64_t rate = 1000000; // 1 us a sample
    struct Case {
        const char *what;
        std::vector<uint16_t> words;
        EntryList expected;
    };
    const Case cases[] = {
        {"a constant record: its start and its end", {0x0005, 0x0005, 0x0005, 0x0005},
         {{0, 0x0005}, {4000000, 0x0005}}},
        {"every change, the second byte holding channels 8-15", {0, 0x0100, 0x0100, 0x8001},
         {{0, 0}, {1000000, 0x0100}, {3000000, 0x8001}, {4000000, 0x8001}}},
        {"one sample", {0x00FF}, {{0, 0x00FF}, {1000000, 0x00FF}}},
    };
    for (const Case &c : cases) {
        ListPtr list = Logic(LogicAcquisition(c.words, rate));
        ASSERT_TRUE(list) << c.what;
        EXPECT_EQ(Entries(*list), c.expected) << c.what;
        EXPECT_EQ(list->u16SampleBits, 16);
        EXPECT_EQ(list->u16SampleBytes, 2);
        // The last time stamp is that of the closing entry, so it marks the end of the record and
        // not the last change.
        EXPECT_EQ(list->u64LastTimeStamp, c.expected.back().first) << c.what;
    }
}

// Three reasons for no list: an acquisition without logic channels, a logic sample rate of zero,
// which would leave no sample period, and null for every argument.
TEST(DecodeLists, NoLogicDataGivesNoList)
{
    WAVE_DATA none = AnalogAcquisition({{1, 2}}, 1000000);
    EXPECT_FALSE(Logic(none));
    WAVE_DATA noRate = LogicAcquisition({1, 2}, 1000000);
    noRate.digitalSampleRate = 0;
    EXPECT_FALSE(Logic(noRate));
    EXPECT_FALSE(BuildLogicWaveList(nullptr, nullptr, nullptr, nullptr));
}

TEST(DecodeLists, AnalogChannelsThresholdWithHysteresis)
{
    const int64_t rate = 1000000;
    // 10 mV a code around code 128, probe 1: 1600 mV is code 288 (out of range), 500 mV code 178.
    struct Case {
        const char *what;
        std::vector<std::vector<uint8_t>> codes;
        std::vector<uint32_t> channels;
        uint32_t thresholdMv;
        double probe;
        EntryList expected;
    };
    // At 500 mV the levels are 173 and 183, and reaching one is enough. In the second case 183
    // switches on at sample 1, 174 holds, 173 switches off at sample 3, 178 and 182 hold, and 183
    // switches on again at sample 6. Channels 0 and 2 together give 0x0005, so the bit follows the
    // channel number and not the place in the selection.
    const Case cases[] = {
        {"wandering within 5 codes of the threshold never changes",
         {{174, 182, 175, 180, 174, 178, 182}}, {0}, 500, 1, {{0, 0}, {7000000, 0}}},
        {"the high level is threshold + 5, the low level threshold - 5",
         {{170, 183, 174, 173, 178, 182, 183}}, {0}, 500, 1,
         {{0, 0}, {1000000, 1}, {3000000, 0}, {6000000, 1}, {7000000, 1}}},
        {"one sample: its start, and its end one period later", {{200}}, {0}, 500, 1, {{0, 1}, {1000000, 1}}},
        {"two channels changing at one sample make one entry",
         {{100, 100, 200}, {0, 0, 0}, {100, 100, 200}}, {0, 2}, 500, 1, {{0, 0}, {2000000, 0x0005}, {3000000, 0x0005}}},
        {"1600 mV at probe factor 10 is compared at 0.16 V (code 144, levels 139 and 149)",
         {{140, 148, 149, 140, 139}}, {0}, 1600, 10, {{0, 0}, {2000000, 1}, {4000000, 0}, {5000000, 0}}},
    };
    for (const Case &c : cases) {
        // The probe factor divides the threshold: 1600 mV at factor 10 is 160 mV, or 16 codes
        // above 128.
        const WAVE_DATA w = AnalogAcquisition(c.codes, rate, 0.01, 128, c.probe);
        const _BUS_DECODE_CFG cfg = BusDecode("UART", c.channels, true, c.thresholdMv);
        ListPtr list = Analog(w, cfg);
        ASSERT_TRUE(list) << c.what;
        EXPECT_EQ(Entries(*list), c.expected) << c.what;
    }
}

// Each acquisition is a copy of a good one with a single thing changed, so a refused list has one
// cause.
TEST(DecodeLists, AnalogListsThatCannotBeBuilt)
{
    const WAVE_DATA good = AnalogAcquisition({{100, 200}}, 1000000);
    WAVE_DATA invalid = good;
    invalid.dataPresent = false;
    WAVE_DATA noBuffer = good;
    // Only the copy's pointer is cleared; the good acquisition keeps its buffer for the cases that
    // use it.
    noBuffer.buffers[0].reset();
    WAVE_DATA noSizes = good;
    noSizes.bufferSizes.clear();
    // Seventeen calibration records: the records must stay 2 bytes, and channel 16 has no bit.
    WAVE_DATA many = good;
    while (many.scaleRecords.size() < 17)
        many.scaleRecords.append(many.scaleRecords[0]);
    struct Case {
        const char *what;
        const WAVE_DATA *wave;
        std::vector<uint32_t> channels;
    };
    // Channel 4 is one past the four calibration records. Channel 1 has a record but no samples,
    // since only one channel was supplied. Channel 16 has a record among the seventeen, but a
    // 16-bit entry ends at bit 15.
    const Case cases[] = {
        {"invalid data", &invalid, {0}},
        {"no first buffer", &noBuffer, {0}},
        {"no sample counts", &noSizes, {0}},
        {"a channel without calibration", &good, {4}},
        {"a channel without samples", &good, {1}},
        {"a channel above 15", &many, {16}},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(Analog(*c.wave, BusDecode("UART", c.channels, true, 1500))) << c.what;

    // The counterpart to the refusals: seventeen records do not stop channel 0 from being built or
    // widen its entries.
    ListPtr wide = Analog(many, BusDecode("UART", {0}, true, 500));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->u16SampleBytes, 2);
    // Samples lie in one byte array beside the time stamps, so it must hold exactly two bytes per
    // stamp.
    EXPECT_EQ(wide->pSamples->GetCount(), 2 * wide->pTimeStamps->GetCount());
    EXPECT_EQ(Entries(*wide), (EntryList{{0, 0}, {1000000, 1}, {2000000, 1}}));
}

TEST(DecodeLists, AppendKeepsTimesIncreasing)
{
    ListPtr list(NewWfmList());
    const uint8_t one[1] = {0x7};
    const uint8_t three[3] = {1, 2, 3};
    WfmListAppend(*list, 10, one, 1);
    WfmListAppend(*list, 10, three, 3); // not after the last: dropped
    WfmListAppend(*list, 5, three, 3);
    WfmListAppend(*list, 11, three, 3); // cut to the list's two bytes
    // The single byte 7 is widened with a zero high byte. Of {1, 2, 3} the first two bytes are
    // kept, low byte first, which reads as 0x0201.
    EXPECT_EQ(Entries(*list), (EntryList{{10, 0x0007}, {11, 0x0201}}));
}

} // namespace
