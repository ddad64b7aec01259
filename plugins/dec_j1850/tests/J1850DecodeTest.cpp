// The J1850 plug-in's decode as a host runs it: VPW and PWM frames written from the standard's
// timing decode to the records the writer put in, at 1 and 16 MS/s; the frame rules of both
// methods as a table of captures with their records; a refused data check, a rate of 0 and a
// channel the host does not have.
#include "plugins/dec_j1850/tests/J1850HostFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace J1850Bus;
using namespace J1850Test;

namespace {

constexpr uint32_t code(uint32_t kind, uint32_t low = 0) { return kind << 28 | low; }

PulseTrain lead(uint64_t rate)
{
    PulseTrain t(rate, false);
    t.Space(500 * kUs);
    return t;
}

} // namespace

class J1850RateTest : public J1850HostFixture, public ::testing::WithParamInterface<uint64_t>
{
};

// VPW: a frame without response, a GM response announced by a short NB (checked CRC), one by a
// long NB (bytes only), a full twelve-byte frame; with Chrysler the long NB announces the CRC.
TEST_P(J1850RateTest, VpwFramesGiveTheWritersRecords)
{
    for (int maker : {0, 1}) {
        host.Cfg().dwSettings[2] = uint32_t(maker);
        PulseTrain t = lead(GetParam());
        Vpw w(t, maker == 0 ? 1 : 0);
        w.Frame({0x68, 0x6A, 0xF1, 0x01, 0x00});
        const Response shortNb{{0x10, 0x41}, true, true}, longNb{{0x22}, false, true};
        w.Frame({0x68, 0x6A, 0xF1, 0x01, 0x0D}, &shortNb);
        w.Frame({0x48, 0x6B, 0x10}, &longNb);
        w.Frame({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        const std::vector<Record> got = All(t, int64_t(GetParam() / 1000));
        const std::vector<Record> expected = Framed(w.Records(), t);
        EXPECT_EQ(got, expected) << "maker " << maker << "\n" << Dump(got) << "--\n" << Dump(expected);
    }
}

// PWM: a frame without response, one with a response (always with its CRC), a twelve-byte frame.
TEST_P(J1850RateTest, PwmFramesGiveTheWritersRecords)
{
    UsePwm();
    PulseTrain t = lead(GetParam());
    Pwm w(t);
    w.Frame({0x61, 0x6A, 0xF1, 0x01, 0x00});
    const Response response{{0x41, 0x00, 0xBE}, true, true};
    w.Frame({0x61, 0x6A, 0xF1}, &response);
    w.Frame({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    const std::vector<Record> got = All(t, int64_t(GetParam() / 1000));
    const std::vector<Record> expected = Framed(w.Records(), t);
    EXPECT_EQ(got, expected) << Dump(got) << "--\n" << Dump(expected);
}

INSTANTIATE_TEST_SUITE_P(Rates, J1850RateTest, ::testing::Values(uint64_t(1000000), uint64_t(16000000)));

class J1850RulesTest : public J1850HostFixture
{
};

// The frame rules as captures at 1 MS/s (a sample a microsecond) and the records they give
// between the range's two boundaries.
TEST_F(J1850RulesTest, FrameRulesAsATable)
{
    struct Case {
        const char *name;
        bool pwm;
        std::function<void(PulseTrain &)> write;
        std::vector<Record> records; // without the two range boundaries
        int64_t tail = 1000;
        uint32_t flags = 0;
    };
    std::vector<uint8_t> thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen.push_back(uint8_t(0x11 * (i + 1)));
    auto bits = [](PulseTrain &t, int n) {
        // n bits of 0x5A repeated onto VPW's alternating levels, from a fresh SOF.
        Vpw w(t);
        w.Sof();
        for (int i = 0; i < n; ++i)
            w.Bit((0x5A >> (7 - i % 8)) & 1);
        return w.Now();
    };
    // VPW frame start: SOF at 500 us, the first bit at 700 us; a byte lasts 8 pulses.
    std::vector<Case> cases = {
        {"no change on the line", false, [](PulseTrain &t) { t.Space(2000 * kUs); }, {}},
        {"a lone 00 is a good CRC", false,
         [](PulseTrain &t) { Vpw(t).RawFrame({0x00}).Idle(400); },
         {{code(0xD), 500}, {code(0xB, 0x00), 700}, {code(0x4), 1468}, {code(0x3), 1748}, {code(0xE), 1768}}},
        {"any other lone byte is a bad CRC", false,
         [](PulseTrain &t) { Vpw(t).RawFrame({0xFF}).Idle(400); },
         // FF: passive long, active short, ... 4 x (128 + 64)
         {{code(0xD), 500}, {code(0xA, 0xFF), 700}, {code(0x4), 1468}, {code(0x3), 1748}, {code(0xE), 1768}}},
        {"twenty bits: two bytes and four extra bits", false,
         [&](PulseTrain &t) {
             bits(t, 20);
             t.Space(100 * kUs); // passive 100 us: no rule
             t.Mark(64 * kUs);
             t.Space(600 * kUs);
         },
         {}},
        {"a gap of 250 us inside a frame ends it in error", false,
         [](PulseTrain &t) { Vpw(t).RawFrame({0x00}).Idle(250).Pulse(true, 64).Idle(600); },
         {{code(0xD), 500}, {code(0xB, 0x00), 700}}},
        {"capture ending in a short closing gap", false,
         [](PulseTrain &t) { Vpw(t).RawFrame({0x00}); },
         {{code(0xD), 500}, {code(0xB, 0x00), 700}, {code(0xE), 1468}}, 150},
        {"PWM: a 12 us active phase ends the frame", true,
         [](PulseTrain &t) { Pwm(t).Sof().Byte(0xA5).Cell(12, 24).Cell(8, 24).Idle(300); },
         {{code(0xD), 500}, {code(0xA, 0xA5), 548}}},
        {"PWM: a 48 us cell active 16 us is no SOF", true,
         [](PulseTrain &t) { Pwm(t).Cell(16, 48).Byte(0x00).Idle(300); }, {}},
        {"PWM: a 40 us phase with the next edge at 120 us is a break", true,
         [](PulseTrain &t) { Pwm(t).Cell(40, 120).Cell(8, 300); },
         {{code(0x2), 500}, {code(0x3), 540}}},
        {"PWM: a 40 us phase with the next edge at 100 us is not", true,
         [](PulseTrain &t) { Pwm(t).Cell(40, 100).Cell(8, 300); }, {}},
        {"PWM: an edge 80 us after the last bit is ignored", true,
         [](PulseTrain &t) { Pwm(t).Sof().Byte(0x00, 80).Cell(8, 300); },
         // the frame stays open, the ignored cell's bit is lost and the cell from the ignored
         // edge ends the data: seven zeros and a one
         {{code(0xD), 500},
          {code(0xA, 0x01), 548},
          {code(0x4), 548 + 7 * 24 + 80 + 24},
          {code(0x3), 548 + 7 * 24 + 80 + 72},
          {code(0xE), 548 + 7 * 24 + 80 + 96}}},
        {"PWM: a 10 us last cell opens a response", true,
         [](PulseTrain &t) { Pwm(t).Sof().Byte(0x01, 10).Byte(0x00).Idle(300); },
         {{code(0xD), 500},
          {code(0xA, 0x01), 548},
          {code(0x7), 548 + 7 * 24 + 24},
          {code(0x9, 0x00), 548 + 7 * 24 + 10},
          {code(0x4), 548 + 7 * 24 + 10 + 7 * 24 + 24},
          {code(0x3), 548 + 7 * 24 + 10 + 7 * 24 + 72},
          {code(0xE), 548 + 7 * 24 + 10 + 7 * 24 + 96}}},
        {"PWM: a capture ending active flushes the frame", true,
         [](PulseTrain &t) { Pwm(t).Sof().Byte(0x12); t.Mark(50 * kUs); },
         {{code(0xD), 500}, {code(0xA, 0x12), 548}}, 0},
        {"LSB first: 01 reads 80", false,
         [](PulseTrain &t) { Vpw(t).Frame({0x01}); },
         {}, 1000, kLsbBit},
    };
    // The twenty-bit frame: bytes 5A 5A, the error record at the seventeenth bit.
    {
        PulseTrain t(1000000, false);
        t.Space(500 * kUs);
        Vpw w(t);
        w.Sof();
        std::vector<uint64_t> at;
        for (int i = 0; i < 20; ++i) {
            at.push_back(w.Now() / kUs);
            w.Bit((0x5A >> (7 - i % 8)) & 1);
        }
        cases[3].records = {{code(0xD), 500}, {code(0xC, 0x5A), int64_t(at[0])}, {code(0xC, 0x5A), int64_t(at[8])},
                            {code(0x1, 4), int64_t(at[16])}};
    }
    {
        // LSB first: the data byte 01 as received reads 80; its CRC byte is assembled reversed and
        // still checked against the CRC of the bits as received.
        const uint8_t crc = Crc({0x01});
        uint8_t reversed = 0;
        for (int b = 0; b < 8; ++b)
            reversed |= uint8_t(((crc >> b) & 1) << (7 - b));
        PulseTrain t(1000000, false);
        t.Space(500 * kUs);
        Vpw w(t);
        w.Frame({0x01});
        std::vector<Record> r;
        for (const auto &e : w.Records())
            r.emplace_back(e.first, int64_t(e.second / kUs));
        r[1].first = code(0xC, 0x80);
        r[2].first = reversed == crc ? code(0xB, reversed) : code(0xA, reversed);
        cases.back().records = r;
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(host.DefaultSettings());
        if (c.pwm)
            UsePwm();
        host.Cfg().dwSettings[1] |= c.flags;
        PulseTrain t(1000000, false);
        t.Space(500 * kUs);
        c.write(t);
        int reported = 0;
        const std::vector<Record> got = All(t, c.tail, &reported);
        std::vector<Record> expected{{code(0xE), 0}};
        expected.insert(expected.end(), c.records.begin(), c.records.end());
        expected.emplace_back(code(0xE), RangeEnd());
        EXPECT_EQ(got, expected) << Dump(got) << "--\n" << Dump(expected);
        EXPECT_EQ(reported, int(expected.size()) - 1);
    }
}

// A thirteen-byte frame keeps eleven data bytes and checks the twelfth as its CRC; the
// thirteenth gives no record, and the frame's boundary waits for the next SOF. A hundred bits
// keep eleven bytes, a checked twelfth and four extra bits.
TEST_F(J1850RulesTest, TwelveByteLimitAndPendingBoundary)
{
    for (int bitsInFrame : {104, 100}) {
        SCOPED_TRACE(bitsInFrame);
        PulseTrain t = lead(1000000);
        Vpw w(t);
        w.Sof();
        std::vector<int64_t> at;
        std::vector<uint8_t> bytes;
        for (int i = 0; i < 13; ++i)
            bytes.push_back(uint8_t(0x11 * (i + 1)));
        for (int i = 0; i < bitsInFrame; ++i) {
            at.push_back(int64_t(w.Now() / kUs));
            w.Bit((bytes[size_t(i / 8)] >> (7 - i % 8)) & 1);
        }
        // 104 bits end active: a passive 100 us breaks the frame. 100 bits end passive: an
        // active 100 us.
        const bool endsActive = bitsInFrame % 2 == 0;
        w.Pulse(!endsActive, 100);
        const int64_t brokenAt = int64_t(w.Now() / kUs);
        if (endsActive)
            w.Pulse(true, 64); // a pulse after the break that starts nothing
        w.Idle(600);
        const uint64_t next = w.Now();
        Vpw good(t);
        good.Frame({0x42});
        std::vector<Record> expected{{code(0xE), 0}, {code(0xD), 500}};
        for (int i = 0; i < 11; ++i)
            expected.emplace_back(code(0xC, bytes[size_t(i)]), at[size_t(8 * i)]);
        const uint8_t crc = Crc(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 11));
        expected.emplace_back(bytes[11] == crc ? code(0xB, bytes[11]) : code(0xA, bytes[11]), at[88]);
        if (bitsInFrame == 100)
            expected.emplace_back(code(0x1, 4), at[96]);
        expected.emplace_back(code(0xE), brokenAt);
        for (const auto &r : good.Records())
            expected.emplace_back(r.first, int64_t(r.second / kUs));
        (void)next;
        const std::vector<Record> got = All(t);
        expected.emplace_back(code(0xE), RangeEnd());
        EXPECT_EQ(got, expected) << Dump(got) << "--\n" << Dump(expected);
    }
}

// Two frames with responses, each filling its own twelve bytes; then PWM's response that would
// pass the limit is flushed (its first byte, its CRC checked), with its boundary before the next
// SOF at the last cell's start and a bit time.
TEST_F(J1850RulesTest, EachFrameHasItsOwnLimit)
{
    {
        PulseTrain t = lead(1000000);
        Vpw w(t);
        const Response r{{0xA1, 0xA2}, true, true};
        w.Frame({1, 2, 3, 4, 5, 6, 7, 8, 9}, &r); // 10 + 3 would pass: 9 + 1 + 2 + 1 = 13
        const std::vector<Record> first = All(t);
        // the response holds 3 bytes against 10: flushed, its bytes kept and checked
        bool sawIfrCrc = false, sawEof = false;
        for (const Record &rec : first) {
            sawIfrCrc |= (rec.first >> 28) == 0x9;
            sawEof |= (rec.first >> 28) == 0x4;
        }
        EXPECT_TRUE(sawIfrCrc);
        EXPECT_FALSE(sawEof) << Dump(first);
    }
    {
        PulseTrain t = lead(1000000);
        Vpw w(t);
        const Response r{{0xA1, 0xA2}, true, true};
        w.Frame({1, 2, 3, 4, 5, 6, 7, 8}, &r); // 9 + 3 = 12
        w.Frame({1, 2, 3, 4, 5, 6, 7, 8}, &r);
        const std::vector<Record> got = All(t);
        EXPECT_EQ(got, Framed(w.Records(), t)) << Dump(got);
    }
    {
        UsePwm();
        PulseTrain t = lead(1000000);
        Pwm w(t);
        const Response r{{0x55}, true, true};
        w.Frame({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, &r); // 11 + 2
        Pwm next(t);
        next.Frame({0x42});
        const std::vector<Record> got = All(t);
        // The writer's records up to the IFR CRC, then the boundary at the CRC byte's last cell
        // start and 24 us, then the next frame.
        std::vector<Record> expected{{code(0xE), 0}};
        const Expected &recs = w.Records();
        for (size_t i = 0; i + 3 < recs.size(); ++i)
            expected.emplace_back(recs[i].first, int64_t(recs[i].second / kUs));
        const int64_t crcStart = int64_t(recs[recs.size() - 4].second / kUs);
        expected.emplace_back(code(0xE), crcStart + 7 * 24 + 24);
        for (const auto &e : next.Records())
            expected.emplace_back(e.first, int64_t(e.second / kUs));
        expected.emplace_back(code(0xE), RangeEnd());
        EXPECT_EQ(got, expected) << Dump(got) << "--\n" << Dump(expected);
    }
}

// A VPW break inside a frame: the frame's whole bytes and its extra bit, Break, EOF and IFS, and
// the boundary at the break's end and the IFS time just before the next SOF.
TEST_F(J1850RulesTest, VpwBreak)
{
    PulseTrain t = lead(1000000);
    Vpw w(t);
    w.Sof().Byte(0x11);
    const int64_t second = int64_t(w.Now() / kUs);
    w.Byte(0x22);
    const int64_t extra = int64_t(w.Now() / kUs);
    w.Bit(false); // passive short
    const int64_t brk = int64_t(w.Now() / kUs);
    w.Pulse(true, 320);
    const int64_t end = int64_t(w.Now() / kUs);
    w.Idle(600);
    Vpw next(t);
    next.Frame({0x42});
    std::vector<Record> expected{{code(0xE), 0},          {code(0xD), 500},       {code(0xC, 0x11), 700},
                                 {code(0xC, 0x22), second}, {code(0x1, 1), extra}, {code(0x2), brk},
                                 {code(0x4), end},        {code(0x3), end + 280}, {code(0xE), end + 300}};
    for (const auto &e : next.Records())
        expected.emplace_back(e.first, int64_t(e.second / kUs));
    const std::vector<Record> got = All(t);
    expected.emplace_back(code(0xE), RangeEnd());
    EXPECT_EQ(got, expected) << Dump(got) << "--\n" << Dump(expected);
}

// From = Cursor B with To = Cursor A decodes what From = Cursor A with To = Cursor B decodes; a
// selector of 7 or more reads as the buffer's end.
TEST_F(J1850RulesTest, RangeChoices)
{
    PulseTrain t = lead(1000000);
    Vpw w(t);
    w.Frame({0x01, 0x02});
    const uint64_t second = w.Now();
    w.Frame({0x03, 0x04});
    w.Frame({0x05});
    const std::vector<Record> whole = All(t);
    host.Cfg().i64Marks[2] = t.SampleAt(second) - 10; // Cursor A
    host.Cfg().i64Marks[3] = t.SampleAt(w.Now()) - 100;  // Cursor B
    host.Cfg().dwSettings[1] = 0x32;
    const std::vector<Record> ab = All(t);
    host.Cfg().dwSettings[1] = 0x23;
    const std::vector<Record> ba = All(t);
    EXPECT_EQ(ab, ba);
    ASSERT_FALSE(ab.empty());
    EXPECT_EQ(ab.front(), Record(code(0xE), host.Cfg().i64Marks[2]));
    EXPECT_EQ(ab.back(), Record(code(0xE), host.Cfg().i64Marks[3]));
    EXPECT_EQ(ab[1].first, code(0xD));
    host.Cfg().dwSettings[1] = 0xF7;
    EXPECT_EQ(All(t), whole);
}

// A refused data check after a good decode publishes empty stores; a rate of 0 and a channel of
// 200 refuse without a crash; the stop word ends the pass.
TEST_F(J1850RulesTest, RefusedDecodesPublishNothing)
{
    PulseTrain t = lead(1000000);
    Vpw(t).Frame({0x68, 0x6A, 0xF1, 0x01, 0x00});
    ASSERT_GT(Run(t.ToCapture(0, 1000), 1000000), 5);
    ASSERT_FALSE(host.Report().isEmpty());
    // The host's check refuses an empty capture: nothing of the last decode comes back.
    EXPECT_EQ(Run(Capture(), 1000000), 0);
    EXPECT_EQ(host.RawCount(), 0);
    EXPECT_TRUE(host.Report().isEmpty());
    EXPECT_EQ(Run(t.ToCapture(0, 1000), 0), 0);
    host.Cfg().iChannelMap[0] = 200;
    EXPECT_EQ(Run(t.ToCapture(0, 1000), 1000000), 0);
    host.Cfg().iChannelMap[0] = 0;
    EXPECT_GT(Run(t.ToCapture(0, 1000), 1000000), 5);
}

// The host's stop word ends the pass at once: what was decoded stays and is published, without
// the closing boundary, and the progress does not reach 1000.
TEST_F(J1850RulesTest, StopKeepsWhatWasDecoded)
{
    PulseTrain t = lead(1000000);
    Vpw w(t);
    for (int i = 0; i < 60; ++i)
        w.Frame({uint8_t(i), 0x6A, 0xF1});
    const int whole = Run(t.ToCapture(0, 1000), 1000000);
    ASSERT_GT(whole, 60 * 8);
    // The changes come a batch at a time: the stop is seen at a later batch.
    host.StopAfterSamples(700);
    Run(t.ToCapture(0, 1000), 1000000);
    host.StopAfterSamples(0);
    EXPECT_GT(host.RawCount(), 0);
    EXPECT_LT(host.RawCount(), whole);
    EXPECT_LT(PluginLoadProgress(&host.Cfg()), 1000);
}
