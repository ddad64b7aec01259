// The UNI/O decoder over frames the single-wire bus writer makes from the bus definition:
// standby, header, Manchester bytes with MAK/SAK and NoMAK/NoSAK, at 10 to 50 µs a bit.
#include "plugins/dec_unio/tests/UnioHostFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace SingleWireBus;
using namespace UnioTest;
using Names = std::vector<std::string>;

namespace {

const std::vector<uint8_t> kRead = {0xA0, 0x03, 0x00, 0x10, 0x41, 0x42};

PulseTrain frames(uint64_t bitNs, const std::function<void(UnioWriter &)> &body, uint64_t rate = kRate)
{
    PulseTrain t(rate, true);
    {
        UnioWriter u(t, bitNs);
        body(u);
    }
    return t;
}

} // namespace

const Names kReadNames = {"Unk", "Hdr",  "MAK", "NSAK", "Dev:A0", "MAK", "SAK",  "Cmd:03", "MAK", "SAK", "WAH:00", "MAK",
                          "SAK", "WAL:10", "MAK", "SAK", "D:41",   "MAK", "SAK", "D:42",   "NMAK", "SAK", "Stby"};

// The READ frame at 20 µs a bit, record by record: each byte and its acknowledge take 20
// half-bits of 100 samples from the header's end (7100); MAK begins 16 half-bits into a byte,
// SAK two later; the idle after the final SAK's low half is the closing Standby Pulse.
TEST_F(UnioHostTest, ReadFrameRecordByRecord)
{
    const PulseTrain t = frames(20000, [](UnioWriter &u) { u.Standby(700000).Header(10000).Frame(kRead); });
    std::vector<Record> expected = {{0x10000000, 0}, {0x80000000, 7000}, {0x01000000, 8700}, {0x08000000, 8900}};
    const uint32_t kinds[6] = {0x00010000, 0, 0x00020000, 0x00040000, 0x00080000, 0x00080000};
    for (int i = 0; i < 6; ++i) {
        const int64_t at = 9100 + 2000 * i;
        uint32_t halves = 0;
        for (int bit = 7; bit >= 0; --bit)
            halves = halves << 2 | ((kRead[size_t(i)] >> bit) & 1 ? 1u : 2u);
        expected.push_back({i == 1 ? uint32_t(kRead[1]) : kinds[i] | halves, at});
        expected.push_back({i == 5 ? 0x02000000u : 0x01000000u, at + 1600});
        expected.push_back({0x04000000, at + 1800});
    }
    expected.push_back({0x40000000, 9100 + 2000 * 6});
    EXPECT_EQ(Published(t), expected);
    EXPECT_EQ(m_result, 1);
    EXPECT_EQ(m_codes, m_positions);
}

struct FrameCase {
    const char *name;
    uint64_t bitNs;
    std::function<void(PulseTrain &, uint64_t bitNs)> build;
    uint16_t options;
    Names expected;
};

class UnioFrames : public UnioHostTest, public ::testing::WithParamInterface<FrameCase>
{
};

void plainRead(PulseTrain &t, uint64_t bitNs)
{
    UnioWriter(t, bitNs).Standby(700000).Header(bitNs / 2).Frame(kRead);
}

TEST_P(UnioFrames, Records)
{
    const FrameCase &c = GetParam();
    PulseTrain t(kRate, true);
    c.build(t, c.bitNs);
    host.Cfg().wDecoderFlags = uint16_t(host.Cfg().wDecoderFlags | c.options);
    EXPECT_EQ(Names(t), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bus, UnioFrames,
    ::testing::Values(
        FrameCase{"Read10us", 10000, plainRead, 0, kReadNames}, FrameCase{"Read20us", 20000, plainRead, 0, kReadNames},
        FrameCase{"Read50us", 50000, plainRead, 0, kReadNames},
        // A low line, 700 µs high: a Standby Pulse before the header; a WREN frame ends after
        // its command.
        FrameCase{"StandbyAndWren", 20000,
                  [](PulseTrain &t, uint64_t bit) {
                      t.Mark(50000);
                      UnioWriter(t, bit).Standby(700000).Header(10000).Frame({0xA0, 0x96});
                  },
                  0, {"Unk", "Stby", "Hdr", "MAK", "NSAK", "Dev:A0", "MAK", "SAK", "Cmd:96", "NMAK", "SAK", "Stby"}},
        // 300 µs high is no standby; 400 µs of idle after a frame neither; the second header
        // in its 21-half-bit form (the address starts high).
        FrameCase{"ShortIdlesAndTheLongHeader", 20000,
                  [](PulseTrain &t, uint64_t bit) {
                      t.Mark(50000).Space(300000);
                      UnioWriter(t, bit).Header(10000).Frame({0xA0, 0x96}).Idle(400000).Header(10000).Frame(
                          {0x50, 0x05, 0x7E});
                  },
                  0, {"Unk", "Unk", "Hdr", "MAK", "NSAK", "Dev:A0", "MAK", "SAK", "Cmd:96", "NMAK", "SAK", "Unk",
                      "Hdr", "MAK", "NSAK", "Dev:50", "MAK", "SAK", "Cmd:05", "MAK", "SAK", "D:7E", "NMAK", "SAK",
                      "Stby"}},
        // Twelve short pulses that are no header; a byte that is no command, and data after it.
        FrameCase{"JunkAndAnUnknownCommand", 20000,
                  [](PulseTrain &t, uint64_t bit) {
                      t.Space(700000);
                      for (int i = 0; i < 12; ++i)
                          t.Mark(30000).Space(30000);
                      UnioWriter(t, bit).Standby(700000).Header(10000).Frame({0xA0, 0x44, 0x12});
                  },
                  0, {"Unk", "Unk", "Unk", "Stby", "Hdr", "MAK", "NSAK", "Dev:A0", "MAK", "SAK", "Unk", "MAK", "SAK",
                      "D:12", "NMAK", "SAK", "Stby"}},
        // 12-bit addressing: the family byte first, then the device address.
        FrameCase{"TwelveBitAddress", 20000,
                  [](PulseTrain &t, uint64_t bit) {
                      UnioWriter(t, bit).Standby(700000).Header(10000).Frame({0xA1, 0xF0, 0x05, 0x33});
                  },
                  1, {"Unk", "Hdr", "MAK", "NSAK", "Fam:A1", "MAK", "SAK", "Dev:F0", "MAK", "SAK", "Cmd:05", "MAK",
                      "SAK", "D:33", "NMAK", "SAK", "Stby"}},
        // Short pulses before a standby pulse, twice: the first time in the pass the standby
        // pulse before them becomes unknown and the later one begins after their first pulse.
        FrameCase{"ShortPulsesBeforeAStandbyPulse", 20000,
                  [](PulseTrain &t, uint64_t bit) {
                      t.Mark(50000).Space(700000);
                      for (int twice = 0; twice < 2; ++twice) {
                          for (int i = 0; i < 3; ++i)
                              t.Mark(30000).Space(30000);
                          UnioWriter(t, bit).Standby(700000).Header(10000).Frame({0xA0, 0x96}).Idle(700000);
                      }
                  },
                  0, {"Unk", "Unk", "Unk", "Stby", "Hdr", "MAK", "NSAK", "Dev:A0", "MAK", "SAK", "Cmd:96", "NMAK",
                      "SAK", "Stby", "Unk", "Stby", "Hdr", "MAK", "NSAK", "Dev:A0", "MAK", "SAK", "Cmd:96", "NMAK",
                      "SAK", "Stby"}},
        // NoMAK and NoSAK do not end the frame: no standby record follows the idle.
        FrameCase{"NoMakNoSakKeepsTheFrame", 20000,
                  [](PulseTrain &t, uint64_t bit) {
                      UnioWriter(t, bit)
                          .Standby(700000)
                          .Header(10000)
                          .Byte(0xA0, UnioAck::kAck, UnioAck::kAck)
                          .Byte(0x05, UnioAck::kNoAck, UnioAck::kNoAck)
                          .Idle(1000000);
                      t.Mark(10000).Space(10000);
                  },
                  0, {"Unk", "Hdr", "MAK", "NSAK", "Dev:A0", "MAK", "SAK", "Cmd:05", "NMAK", "NSAK", "Unk"}}),
    [](const ::testing::TestParamInfo<FrameCase> &info) { return std::string(info.param.name); });

// A MAK whose middle edge comes early: 7.6 µs low of a 20 µs bit (ratio 0.38) ends the pass
// with the input tolerance at 10 % (the edge must come after 40 % of the bit), and passes at 15 %.
TEST_F(UnioHostTest, EarlyMakEdgeByTheInputTolerance)
{
    PulseTrain t(kRate, true);
    UnioWriter(t, 20000).Standby(700000).Header(10000).Frame(kRead);
    // The MAK after READ (whose last half-bit is high) begins at 1270 µs; its last 2.4 µs low go high.
    t.Glitch(1277600, 24);
    const std::vector<std::string> cut = {"Unk", "Hdr", "MAK", "NSAK", "Dev:A0", "MAK", "SAK", "Cmd:03", "Unk", "Unk"};
    EXPECT_EQ(Names(t), cut);
    EXPECT_EQ(m_result, 1);
    host.Cfg().dwSettings[2] = (host.Cfg().dwSettings[2] & ~(0xFu << 20)) | 12u << 20;
    EXPECT_EQ(Names(t).size(), kReadNames.size());
}

// Where the special form puts its records: the standby pulse after the low start becomes unknown
// at its own start, the short pulses are unknown from their first edge to the end of the first
// one, and the standby pulse runs from there to the header; two decodes agree.
TEST_F(UnioHostTest, ShortPulsesBeforeAStandbyPulseFirstTimePositions)
{
    PulseTrain t(kRate, true);
    t.Mark(50000).Space(700000);
    for (int i = 0; i < 3; ++i)
        t.Mark(30000).Space(30000);
    UnioWriter(t, 20000).Standby(700000).Header(10000).Frame({0xA0, 0x96});
    const std::vector<Record> first = Published(t);
    ASSERT_GE(first.size(), 5u);
    EXPECT_EQ(std::vector<Record>(first.begin(), first.begin() + 5),
              (std::vector<Record>{{0x10000000, 0}, {0x10000000, 500}, {0x10000000, 7500}, {0x40000000, 7800},
                                   {0x80000000, 7500 + 1800 + 7000}}));
    EXPECT_EQ(Published(t), first);
}

// Forty READ frames, about a thousand records: Analysis publishes what the stream entries give,
// records held back and moved on in order; the range ends at the chosen cursor.
TEST_F(UnioHostTest, LongCaptureAnalysisAndStreamsAgreeAndTheRangeEnds)
{
    PulseTrain t(kRate, true);
    {
        UnioWriter u(t, 20000);
        for (int f = 0; f < 40; ++f)
            u.Standby(700000).Header(10000).Frame({0xA0, 0x03, uint8_t(f), 0x10, 0x41, 0x42, 0x43, uint8_t(f)});
        u.Idle(700000);
    }
    const std::vector<Record> streamed = Published(t);
    ASSERT_EQ(streamed.size(), 1 + 40u * 28); // each frame: header, MAK, NoSAK, 8 bytes with acknowledges, standby
    const int n = Run(t.ToCapture(0, 2000), kRate);
    EXPECT_EQ(int64_t(n), m_positions - 1);
    ASSERT_GE(host.Codes().size(), size_t(n));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(host.Codes()[size_t(i)], streamed[size_t(i)].first) << i;
        EXPECT_EQ(host.Positions()[size_t(i)], streamed[size_t(i)].second) << i;
    }
    for (size_t i = 1; i < streamed.size(); ++i)
        ASSERT_LE(streamed[i - 1].second, streamed[i].second) << i;
    EXPECT_EQ(PluginLoadProgress(&host.Cfg()), 1000);

    // End selector 2 (cursor A) halfway: nothing after it.
    const int64_t cursor = m_capture.End() / 2;
    host.Cfg().i64Marks[2] = cursor;
    host.Cfg().dwSettings[0] = 2u << 4;
    const std::vector<Record> half = Published(t);
    ASSERT_FALSE(half.empty());
    EXPECT_LT(half.size(), streamed.size() * 2 / 3);
    EXPECT_LE(half.back().second, cursor);
    for (size_t i = 0; i + 1 < half.size(); ++i)
        EXPECT_EQ(half[i], streamed[i]) << i;
}

// A refused capture publishes nothing, not the last decode's records; a stop keeps what reached
// the stores, cut so that every code has the position that ends it.
TEST_F(UnioHostTest, RefusedAndStoppedDecodes)
{
    PulseTrain t(kRate, true);
    {
        UnioWriter u(t, 20000);
        for (int f = 0; f < 30; ++f)
            u.Standby(700000).Header(10000).Frame(kRead);
        u.Idle(700000);
    }
    const Capture capture = t.ToCapture(0, 2000);
    ASSERT_GT(Run(capture, kRate), 600);
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(Run(capture, kRate), 0);
    EXPECT_EQ(host.RawCount(), -1);
    m_refuse = true;
    EXPECT_TRUE(Published(t).empty());
    EXPECT_EQ(m_result, 0);
    m_refuse = false;

    // The stop word set after about half the capture's changes.
    static uint32_t *stop = nullptr;
    static int64_t reads = 0;
    static const Capture *served = nullptr;
    stop = &m_stop;
    reads = 0;
    served = &capture;
    for (int64_t limit : {int64_t(200), int64_t(600), int64_t(1301)}) {
        m_stop = 0;
        reads = -limit;
        _PLUGINCFG &cfg = host.Cfg();
        cfg.pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 0; };
        cfg.pfnSample = [](int64_t index, uint8_t *word) {
            if (++reads == 0)
                PluginStoreStopWord(stop, 1);
            return served->Sample(index, word);
        };
        cfg.pStopWord = &m_stop;
        StreamHost streams;
        host.Bind().InitProc(nullptr, streams.Streams());
        EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 0) << limit;
        const size_t codes = streams.Codes().size(), positions = streams.Positions().size();
        EXPECT_LT(codes, 30u * 23) << limit;
        if (positions > 0)
            EXPECT_EQ(codes + 1, positions) << limit;
        else
            EXPECT_EQ(codes, 0u) << limit;
    }
}
