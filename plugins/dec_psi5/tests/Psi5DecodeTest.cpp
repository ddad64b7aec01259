// PSI5 frames from the generator decoded by the plug-in as a host loads it: the records equal
// what the generator sent, over both bit rates, both line polarities with both decoder settings
// that read them, the checks (CRC-3 from the Python model of the standard), the payload
// regions and the cases of the decoder's timing.
#include "plugins/dec_psi5/tests/Psi5HostFixture.h"

#include <random>

namespace {

// One row of the line table. Two decoder settings can read the same line: inverting both the
// polarity and the Manchester sense cancels out, so an idle low line decodes with 0, 0 and with 1,
// 1.
struct LineCase {
    const char *name;
    double bitNs;
    uint64_t rate;
    uint32_t rateChoice;
    bool idleHigh;     // the line
    uint32_t polarity; // the decoder's settings that read it
    uint32_t manchester;
};

} // namespace

// Sends six random frames for each pairing of line and check, and compares the complete record
// list, positions included, with one computed from the sent data and the generator's edges.
TEST_F(Psi5HostTest, FramesDecodeAsSentOverRatesPolaritiesAndChecks)
{
    const LineCase lines[] = {
        {"125k idle low, Idle Low Normal", 8000.0, 100000000, 0, false, 0, 0},
        {"125k idle low, Idle High Inverted", 8000.0, 100000000, 0, false, 1, 1},
        {"125k idle high, Idle High Normal", 8000.0, 10000000, 0, true, 1, 0},
        {"125k idle high, Idle Low Inverted", 8000.0, 10000000, 0, true, 0, 1},
        {"189k idle low", 1e9 / 189000.0, 100000000, 1, false, 0, 0},
        {"189k idle high", 1e9 / 189000.0, 50000000, 1, true, 1, 0},
    };
    // The fixed seed gives the same payloads on each run, so a failure can be repeated.
    std::mt19937 random(5);
    for (const LineCase &c : lines) {
        for (uint32_t check : {0u, 1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(c.name) + " check " + std::to_string(check));
            // CRC frames carry 16 data bits and the others 10, so the check field is tried at two
            // different offsets.
            const int l = check == 2 ? 16 : 10;
            std::vector<uint32_t> data;
            std::vector<std::pair<uint32_t, int>> model;
            for (int f = 0; f < 6; ++f) {
                data.push_back(random() & ((1u << l) - 1));
                model.push_back({data.back(), l});
            }
            // The model gets all six frames in one call. The size check after it stops the test
            // before a short answer could be indexed past its end.
            const std::vector<uint32_t> crcs = check == 2 ? PythonCrc3(model) : std::vector<uint32_t>(6, 0);
            ASSERT_EQ(crcs.size(), 6u);
            Psi5Signal signal(Psi5Line{c.rate, c.bitNs, c.idleHigh});
            signal.Idle(30000);
            for (int f = 0; f < 6; ++f) {
                std::vector<int> bits;
                if (check == 0 || check == 1)
                    bits = ParityBits(data[size_t(f)], l, check == 1);
                else if (check == 2)
                    bits = Crc3Bits(crcs[size_t(f)]);
                signal.Frame(data[size_t(f)], l, bits).Idle(40000);
            }
            Psi5Setup s;
            s.rate = c.rateChoice;
            s.dataBits = uint32_t(l);
            s.check = check;
            s.polarity = c.polarity;
            s.manchester = c.manchester;
            Set(s);
            const double d = Period(c.bitNs, c.rate);
            // Number of check bits after the data: three for CRC, none without a check, one for
            // parity.
            const int k = check == 2 ? 3 : check == 3 ? 0 : 1;
            std::vector<Record> expected = {{0xFFFFFFFFu, 0}};
            for (int f = 0; f < 6; ++f) {
                // Each field is a record code and its offset in bit periods from the start of the
                // frame. Two start bits come first, so data begins at 2 and the check at 2 + l,
                // which is 12 for a 10-bit frame.
                std::vector<std::pair<uint32_t, double>> fields = {{0x20000000u + data[size_t(f)], 2.0}};
                if (check == 2)
                    fields.push_back({0x30000000u + crcs[size_t(f)], 2.0 + l});
                else if (check != 3)
                    fields.push_back({0x40000000u + uint32_t(ParityBits(data[size_t(f)], l, check == 1)[0]), 2.0 + l});
                for (const Record &r : FrameRecords(signal.FrameEdges()[size_t(f)], d, l, k, data[size_t(f)], fields))
                    expected.push_back(r);
            }
            EXPECT_EQ(Decode(signal.ToCapture(), c.rate), expected);
        }
    }
}

// Pins the codes and positions as literal numbers, without the FrameRecords helper. 0x2A5 has five
// ones, so the even parity bit is 1 and its record is 0x40000001.
TEST_F(Psi5HostTest, TheEvenParityFrameOf0x2A5AndItsPositions)
{
    Psi5Signal signal(Psi5Line{100000000, 8000.0, false});
    signal.Idle(20000).Frame(0x2A5, 10, ParityBits(0x2A5, 10, false)).Idle(20000);
    Psi5Setup s;
    s.split = 0;
    Set(s);
    // A bit lasts 800 samples here, and the recorded edge lies in the middle of the first bit, so
    // the frame starts 400 samples earlier. From there the data begins after 2 bits (1600), the
    // parity after 12 (9600) and idle after 13 (10400).
    const int64_t o = signal.FrameEdges()[0] - 400;
    const std::vector<Record> expected = {
        {0xFFFFFFFFu, 0}, {0x10000000u, o}, {0x200002A5u, o + 1600}, {0x40000001u, o + 9600}, {0xFFFFFFFFu, o + 10400}};
    EXPECT_EQ(Decode(signal.ToCapture()), expected);
}

TEST_F(Psi5HostTest, ParityAndCrcFailuresCarryBit31)
{
    Psi5Signal signal(Psi5Line{100000000, 8000.0, false});
    const uint32_t crc = PythonCrc3({{0x1234, 16}}).at(0);
    // The exclusive or with 5 flips two of the three CRC bits, so the sent value differs from the
    // right one whatever the model returns.
    signal.Idle(20000).Frame(0x1234, 16, Crc3Bits(crc ^ 5)).Idle(20000);
    Psi5Setup s;
    s.dataBits = 16;
    s.check = 2;
    Set(s);
    const std::vector<Record> r = Decode(signal.ToCapture());
    // The five records are idle, start, data, check and idle, which puts the check at index 3.
    ASSERT_EQ(r.size(), 5u);
    // 0xB0000000 is the CRC kind 0x30000000 with bit 31 added; the low bits hold the CRC as
    // received, not the one expected.
    EXPECT_EQ(r[3].first, 0xB0000000u + (crc ^ 5));
    Psi5Signal odd(Psi5Line{100000000, 8000.0, false});
    // 0x155 has five ones, so even parity sends a 1, while the decoder is set to odd parity and
    // expects 0. The record becomes 0xC0000001.
    odd.Idle(20000).Frame(0x155, 10, ParityBits(0x155, 10, false)).Idle(20000);
    s = Psi5Setup();
    s.check = 1;
    Set(s);
    const std::vector<Record> p = Decode(odd.ToCapture());
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[3].first, 0xC0000000u + uint32_t(ParityBits(0x155, 10, false)[0]));
}

// Checks the decoder's CRC against the Python model over short and long payloads. The 24 frames
// are built first so that the model runs once for all of them.
TEST_F(Psi5HostTest, CrcValuesOfTheModelAreAccepted)
{
    std::vector<std::pair<uint32_t, int>> frames;
    for (int l : {8, 12, 20, 28})
        for (uint32_t v : {0u, 1u, 0x5Au, 0xFFu, 0xABCDu, 0x0FFFFFFFu})
            frames.push_back({v & (l >= 32 ? ~0u : (1u << l) - 1), l});
    const std::vector<uint32_t> crcs = PythonCrc3(frames);
    ASSERT_EQ(crcs.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        Psi5Signal signal(Psi5Line{10000000, 8000.0, false});
        signal.Idle(20000).Frame(frames[i].first, frames[i].second, Crc3Bits(crcs[i])).Idle(20000);
        Psi5Setup s;
        s.dataBits = uint32_t(frames[i].second);
        s.check = 2;
        // Without splitting the payload arrives as one data record, which keeps the check at index
        // 3.
        s.split = 0;
        Set(s);
        const std::vector<Record> r = Decode(signal.ToCapture(), 10000000);
        ASSERT_EQ(r.size(), 5u) << i;
        // The equality also proves that bit 31 is clear, so the frame was accepted.
        EXPECT_EQ(r[3].first, 0x30000000u + crcs[i]) << frames[i].first << " " << frames[i].second;
    }
}

struct RegionCase {
    const char *name;
    Psi5Setup setup;
    uint32_t data;
    std::vector<std::pair<uint32_t, double>> fields; // code and bit offset from o
};

// Regions are cut from the low end of the payload upwards. With 2 messaging bits, 0x2A5 gives 1
// for messaging at bit 2 and 0xA9 for region A at bit 4. Widths that do not fit, or splitting
// turned off, give a single data record instead.
TEST_F(Psi5HostTest, PayloadRegionsInAndOutOfUse)
{
    auto with = [](uint32_t bits, uint32_t split, uint32_t msg, uint32_t fc, uint32_t st, uint32_t rb) {
        Psi5Setup s;
        s.dataBits = bits;
        s.check = 3;
        s.split = split;
        s.messaging = msg;
        s.frameControl = fc;
        s.status = st;
        s.regionB = rb;
        return s;
    };
    const RegionCase cases[] = {
        {"messaging 2 of 10", with(10, 1, 1, 0, 0, 0), 0x2A5, {{0x50000001u, 2}, {0x580000A9u, 4}}},
        {"region A of 8", with(12, 1, 0, 4, 0, 0), 0xAB5, {{0x52000005u, 2}, {0x580000ABu, 6}}},
        {"every region", with(24, 1, 1, 4, 2, 12), 0xC3A5F6,
         {{0x50000002u, 2}, {0x5200000Du, 4}, {0x54000003u, 8}, {0x560003A5u, 10}, {0x5800000Cu, 22}}},
        {"widths past the data bits", with(10, 1, 1, 4, 2, 12), 0x155, {{0x20000155u, 2}}},
        {"split off", with(10, 0, 1, 0, 0, 0), 0x155, {{0x20000155u, 2}}},
        {"region A wider than 25 bits", with(28, 1, 1, 0, 0, 0), 0xFFFFFFFu, {{0x50000003u, 2}, {0x59FFFFFFu, 4}}},
    };
    for (const RegionCase &c : cases) {
        SCOPED_TRACE(c.name);
        Psi5Signal signal(Psi5Line{100000000, 8000.0, false});
        signal.Idle(20000).Frame(c.data, int(c.setup.dataBits), {}).Idle(20000);
        Set(c.setup);
        std::vector<Record> expected = {{0xFFFFFFFFu, 0}};
        for (const Record &r : FrameRecords(signal.FrameEdges()[0], 800.0, int(c.setup.dataBits), 0, c.data, c.fields))
            expected.push_back(r);
        EXPECT_EQ(Decode(signal.ToCapture()), expected);
    }
}

TEST_F(Psi5HostTest, ActivityOnOtherChannelsDoesNotHideTheGap)
{
    Psi5Signal signal(Psi5Line{100000000, 8000.0, false});
    signal.Idle(20000).Frame(0x155, 10, ParityBits(0x155, 10, false)).Idle(20000).Frame(0x2AA, 10, ParityBits(0x2AA, 10, false)).Idle(20000);
    Psi5Setup s;
    Set(s);
    const std::vector<Record> alone = Decode(signal.ToCapture());
    std::vector<LevelChange> changes;
    for (const PulseTrain::Edge &e : signal.Train().Edges())
        changes.push_back({e.sample, 0, e.level});
    // The second channel changes every 250 samples, well within one bit of 800, so the line under
    // test is quiet between frames but the capture as a whole is not. The idle gap has to be found
    // on the decoder's own channel.
    for (int64_t t = 100; t < signal.ToCapture().End() - 1000; t += 250)
        changes.push_back({t, 1, (t / 250) % 2 == 0});
    const Capture busy = Capture::FromLevels(changes, signal.ToCapture().End());
    EXPECT_EQ(Decode(busy), alone);
    // Two frames give nine records: the opening idle, then start, data, parity and idle for each.
    // Without this count, two equally empty results would pass.
    EXPECT_EQ(alone.size(), 9u);
}

TEST_F(Psi5HostTest, ACustomPeriodOfZeroIsThe125kPeriod)
{
    Psi5Signal signal(Psi5Line{100000000, 8000.0, false});
    signal.Idle(20000).Frame(0x155, 10, ParityBits(0x155, 10, false)).Idle(20000);
    Psi5Setup s;
    // The reference is decoded before any Set, on the settings the fixture starts with; the zero
    // and negative custom periods must both match it.
    const std::vector<Record> nominal = Decode(signal.ToCapture());
    s.rate = 2;
    s.customNs = 0;
    Set(s);
    EXPECT_EQ(Decode(signal.ToCapture()), nominal);
    s.customNs = -5;
    Set(s);
    EXPECT_EQ(Decode(signal.ToCapture()), nominal);
}

// The channel map is written directly, and the run itself must return 0 rather than succeed with
// an empty record list.
TEST_F(Psi5HostTest, AChannelPastTheHostsChannelsRefusesTheDecode)
{
    Psi5Signal signal(Psi5Line{100000000, 8000.0, false});
    signal.Idle(20000).Frame(0x155, 10, ParityBits(0x155, 10, false)).Idle(20000);
    host.Cfg().iChannelMap[0] = 16;
    EXPECT_EQ(Run(signal.ToCapture(), 100000000), 0);
}

TEST_F(Psi5HostTest, NamesAndIdentity)
{
    EXPECT_EQ(host.ChannelName(0), "PSI5");
    // Index 1 is past the plug-in's single signal, so the name falls back to the mapped channel
    // number as text.
    host.Cfg().iChannelMap[1] = 42;
    EXPECT_EQ(host.ChannelName(1), "42");
    EXPECT_EQ(host.DisplayName(), "PSI5");
    EXPECT_EQ(host.ReportColumns(), "Clock,Data,CRC/Parity,Information");
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_STREQ(info.szName, "PSI5");
    DECODE_QUICKSET q{};
    ASSERT_TRUE(host.QuickSet(&q, false));
    EXPECT_EQ(q.dwChannels, 1u);
    EXPECT_EQ(q.dwThreshold, 1600u);
    EXPECT_EQ(q.u64SampleRate, 10000000u);
}
