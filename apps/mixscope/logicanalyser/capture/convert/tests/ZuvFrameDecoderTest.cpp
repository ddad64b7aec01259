// The mixed-signal stream: a period of one 12-bit sample of analog channel 0 and two logic
// words, written nibble by nibble into a ring that has wrapped; the decoder gives the logic
// transitions, the analog samples in order and the trigger time at the trigger's position.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/records/capture/ZuvSlotLayout.h"
#include "apps/mixscope/logicanalyser/capture/convert/ZuvFrameDecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

constexpr int64_t kLaRate = 100000000; // 10 ns
constexpr int64_t kDsoRate = 50000000; // 20 ns

struct NibbleWriter
{
    std::vector<uint8_t> &ring;
    uint64_t nibble; // where the next nibble goes, wrapping at the ring's end
    void put(uint32_t v)
    {
        const uint64_t n = nibble % (2 * ring.size());
        uint8_t &b = ring[n / 2];
        b = (n & 1) ? static_cast<uint8_t>((b & 0x0F) | (v & 0xF) << 4) : static_cast<uint8_t>((b & 0xF0) | (v & 0xF));
        ++nibble;
    }
};

uint32_t Analog(uint64_t k) { return 1 + (k * 37) % 4000; }
uint32_t Logic(uint64_t i) { return (i / 3) & 1; } // channel 2 toggles every three logic samples

} // namespace

TEST(ZuvFrameDecoder, SetupLaysOutThePeriodAndMapsLogicBitsToTheirChannels)
{
    ZuvFrameDecoder d;
    d.Setup(0x0104, 0x1, kLaRate, kDsoRate, nullptr, nullptr, 2);
    EXPECT_EQ(d.SlotList(), BuildZuvSlotLayout(0x0104, 0x1, kLaRate, kDsoRate).slotList);
    EXPECT_EQ(d.SlotList(), (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(d.RecordCount(), 32);
    EXPECT_EQ(d.MapLogic(0x1), 0x0004); // packed bit 0 is channel 2
    EXPECT_EQ(d.MapLogic(0x2), 0x0100); // packed bit 1 is channel 8
    EXPECT_EQ(d.MapLogic(0x3), 0x0104);
}

TEST(ZuvFrameDecoder, AWrappedStreamGivesTheLogicTransitionsAnalogSamplesAndTrigger)
{
    // 5 nibbles a period (3 analog, 2 logic words of 1 nibble); a ring of 2,000 periods read
    // from period 1,000 on, the trigger at period 1,500.
    constexpr uint64_t kRing = 5000, kStart = 2500, kPeriods = 2000;
    std::vector<uint8_t> ring(kRing, 0);
    NibbleWriter w{ring, 2 * kStart};
    for (uint64_t k = 0; k < kPeriods; ++k) {
        const uint32_t a = Analog(k);
        for (int n = 0; n < 3; ++n)
            w.put(a >> (4 * n));
        w.put(Logic(2 * k));
        w.put(Logic(2 * k + 1));
    }
    const uint64_t trigger = (2 * kStart + 5 * 1500) / 2 % kRing; // bytes, in the wrapped part
    ZuvFrameDecoder d;
    d.Setup(0x4, 0x1, kLaRate, kDsoRate, nullptr, nullptr, 1);
    CaptureLists lists;
    d.ConvertStream(ring.data(), kRing, lists, kStart, kStart, trigger, kRing, 0);

    std::vector<std::pair<uint64_t, uint16_t>> expected;
    for (uint64_t i = 0; i < 2 * kPeriods; ++i)
        if (i == 0 || Logic(i) != Logic(i - 1))
            expected.emplace_back(i * 10000, static_cast<uint16_t>(Logic(i) << 2));
    // The end sample: the last logic value at the analog samples' end.
    expected.emplace_back(kPeriods * 20000, static_cast<uint16_t>(Logic(2 * kPeriods - 1) << 2));
    ASSERT_EQ(lists.EntryCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        uint16_t v;
        std::memcpy(&v, lists.Sample(i), 2);
        ASSERT_EQ(lists.TimeStamp(i), expected[i].first) << i;
        ASSERT_EQ(v, expected[i].second) << i;
    }
    const AnalogChannelData &ch0 = d.Records()[0];
    ASSERT_EQ(ch0.sampleCount, int64_t(kPeriods));
    for (uint64_t k = 0; k < kPeriods; ++k)
        ASSERT_EQ(ch0.samples[k], int16_t(Analog(k))) << k;
    EXPECT_TRUE(d.Records()[1].samples.empty()) << "channel 1 is not in the stream";
    EXPECT_EQ(ch0.samplePeriodPs, 20000);
    EXPECT_TRUE(d.TriggerFound());
    EXPECT_EQ(d.TriggerTime(), 1500u * 20000);
    EXPECT_EQ(ch0.triggerSample, 1500);
    EXPECT_EQ(ch0.flags, 0);
    // No calibration records: the fixed scale of the insensitive input.
    EXPECT_EQ(ch0.zeroLevel, 2039.854842);
    EXPECT_EQ(ch0.scale, -0.012472655);
    EXPECT_EQ(ch0.probeFactor, 1);
    std::unique_ptr<AnalogChannelData[]> taken(d.TakeRecords());
    EXPECT_EQ(d.Records(), nullptr);
}

TEST(ZuvFrameDecoder, CalibrationFromTheRecordsTheSensitiveInputAndTheCorrection)
{
    std::vector<uint8_t> cal(2 * 512, 0), corr(2 * 512, 0);
    auto put = [](std::vector<uint8_t> &r, int at, float v) { std::memcpy(r.data() + at, &v, 4); };
    cal[256] = 0xAA;
    put(cal, 4 * (3 + 16), -2041.0f); // channel 3, insensitive: zero code (negated)
    put(cal, 4 * 3, -0.0124f);        // several channels' scale
    put(cal, 257 + 4 * 3, -0.0130f);  // one channel's scale
    put(cal, 4 * (9 + 48), -2035.5f); // channel 9, sensitive
    put(cal, 4 * (9 + 32), -0.0063f);
    corr[128] = 0xAA;
    put(corr, 4 * 3, 0.002f);         // zero correction of channel 3, insensitive
    ZuvFrameDecoder d;
    d.Setup(0x0, 0x0208, kLaRate, kDsoRate, cal.data(), corr.data(), 2);
    d.LoadCalibration(0x2000, false);
    const AnalogChannelData *r = d.Records();
    EXPECT_EQ(r[3].zeroLevel, 2041.0);
    EXPECT_EQ(r[3].scale, double(-0.0124f));
    EXPECT_EQ(r[3].offset, double(0.002f));
    EXPECT_EQ(r[9].zeroLevel, 2035.5) << "sensitive input of group B";
    EXPECT_EQ(r[9].scale, double(-0.0063f));
    EXPECT_EQ(r[9].offset, 0.0);
    EXPECT_EQ(r[16 + 3].zeroLevel, 2036.967443) << "instrument 1 is not calibrated; 0x2000 covers records past 7";
    EXPECT_EQ(r[16 + 9].scale, -0.006291004) << "its sensitive input's fixed scale";
    d.LoadCalibration(0, true);
    EXPECT_EQ(r[3].scale, double(-0.0130f)) << "one channel in the group";
}
