// The RT SWI decoder as a host loads it, on generated traffic at both speeds: the records of
// breaks, recoveries, written and read bytes and idle separators, the edge cases of the timing
// windows as a table, and positions that never go back.
#include "RtSwiBus.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <string>
#include <vector>

using namespace RtSwiBus;

namespace {

constexpr uint64_t kRate = 10000000; // 100 ns a sample

constexpr uint32_t kIdle = 0x10000000, kBreak = 0xF0000000, kRecovery = 0xE0000000, kStop = 0x70000000;
constexpr uint32_t byteCode(uint32_t index, uint32_t value) { return 0x80000000u | index << 8 | value; }

struct Decoded {
    int reported = 0;
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions; // one longer: position i is where record i begins
};

std::string hexList(const std::vector<uint32_t> &codes)
{
    std::string s;
    char t[16];
    for (uint32_t c : codes) {
        std::snprintf(t, sizeof t, "%08X ", c);
        s += t;
    }
    return s;
}

} // namespace

class RtSwiDecodeTest : public PluginHostFixture
{
protected:
    RtSwiDecodeTest() : PluginHostFixture("dec_rt_swi", kRate) {}

    Decoded Published(const PulseTrain &t, int64_t tail = 20000, uint64_t rate = kRate)
    {
        Decoded d;
        m_capture = t.ToCapture(0, tail);
        d.reported = Run(m_capture, rate);
        const _PLUGINCFG &cfg = host.Cfg();
        if (!cfg.pCodes || !cfg.pPositions || d.reported < 0)
            return d;
        for (int i = 0; i < d.reported; ++i)
            d.codes.push_back(cfg.pCodes[i]);
        for (int i = 0; i <= d.reported; ++i)
            d.positions.push_back(cfg.pPositions[i]);
        return d;
    }
    Capture m_capture;
};

namespace {

struct Case {
    const char *name;
    uint64_t rate;
    PulseTrain (*build)(uint64_t rate);
    std::vector<uint32_t> codes;
};

PulseTrain lead(uint64_t rate)
{
    PulseTrain t(rate, true);
    t.Space(2000000);
    return t;
}

const Case kCases[] = {
    {"StandardWriteOfThreeBytes", kRate,
     [](uint64_t r) {
         PulseTrain t = lead(r);
         Writer(t, kStandard).Transaction({0x5A, 0x01, 0xC3});
         t.Mark(50000).Space(100000); // an edge after the idle line
         return t;
     },
     {kIdle, kBreak, kRecovery, byteCode(0, 0x5A), byteCode(1, 0x01), byteCode(2, 0xC3), kStop, kIdle | 2, kIdle}},
    {"HighSpeedWriteAndRead", 50000000,
     [](uint64_t r) {
         PulseTrain t = lead(r);
         Writer w(t, kHighSpeed);
         w.Break().Write(0xA5).Write(0x3C).Turn().Read(0x96).Read(0x0F).Idle(2000000);
         t.Mark(5000).Space(100000);
         return t;
     },
     // The read's last byte ends with the idle line (its bit period has no end).
     {kIdle, kBreak, kRecovery, byteCode(0, 0xA5), byteCode(1, 0x3C), kIdle, byteCode(2, 0x96), byteCode(3, 0x0F),
      kStop, kIdle | 3, kIdle}},
    // Two bytes written: a break-width pulse is no break; it hands the line to the read phase.
    {"TwoByteTransactionIgnoresABreakWidthPulse", kRate,
     [](uint64_t r) {
         PulseTrain t = lead(r);
         Writer w(t, kStandard);
         w.Break().Write(0x11).Write(0x22);
         t.Mark(110000).Space(40000);
         w.Read(0x33).Idle(2000000);
         return t;
     },
     {kIdle, kBreak, kRecovery, byteCode(0, 0x11), byteCode(1, 0x22), kIdle, byteCode(2, 0x33), kStop, kIdle | 2}},
    // 54.5 µs lies in both bit windows of the standard speed: the 1 window is tested first.
    {"PulseInBothWindowsReadsAsOne", kRate,
     [](uint64_t r) {
         PulseTrain t = lead(r);
         Writer w(t, kStandard);
         w.Break();
         for (int b = 0; b < 8; ++b)
             t.Mark(54500).Space(b == 7 ? 2000000 : 40000);
         return t;
     },
     {kIdle, kBreak, kRecovery, byteCode(0, 0xFF), kStop, kIdle}},
    // A high level of exactly 1 ms between bits is still a bit gap; 100 ns more is an idle line.
    {"HighOfExactlyOneMillisecondIsNoIdle", kRate,
     [](uint64_t r) {
         PulseTrain t = lead(r);
         Writer w(t, kStandard);
         w.Break();
         t.Mark(50000).Space(1000000);
         for (int b = 0; b < 7; ++b)
             t.Mark(70000).Space(b == 6 ? 2000000 : 40000);
         return t;
     },
     {kIdle, kBreak, kRecovery, byteCode(0, 0x80), kStop, kIdle}},
    {"HighLongerThanOneMillisecondIsAnIdle", kRate,
     [](uint64_t r) {
         PulseTrain t = lead(r);
         Writer w(t, kStandard);
         w.Break();
         t.Mark(50000).Space(1000100);
         w.Write(0x00, 2000000);
         return t;
     },
     // The idle line clears the half byte; the next eight bits make byte 0.
     {kIdle, kBreak, kRecovery, kIdle, byteCode(0, 0x00), kStop, kIdle}},
    // The last byte has no edge after it: it and its stop are written from its last edge.
    {"LastByteWithNoEdgeAfterIt", kRate,
     [](uint64_t r) {
         PulseTrain t = lead(r);
         Writer w(t, kStandard);
         w.Break().Write(0x12).Write(0x34, 1000);
         return t;
     },
     {kIdle, kBreak, kRecovery, byteCode(0, 0x12), byteCode(1, 0x34), kStop, kIdle | 1}},
    {"NoEdges", kRate,
     [](uint64_t r) {
         PulseTrain t(r, true);
         t.Space(5000000);
         return t;
     },
     {kIdle}},
    // A bad bit inside a byte moves to the error state; the next break starts over.
    {"BadBitWaitsForTheNextBreak", kRate,
     [](uint64_t r) {
         PulseTrain t = lead(r);
         Writer w(t, kStandard);
         w.Break();
         t.Mark(50000).Space(40000).Mark(15000).Space(200000);
         w.Write(0x77); // not taken: the line waits for a break
         w.Transaction({0x42});
         return t;
     },
     // The break after the waiting line writes the idle separator at its start.
     {kIdle, kBreak, kRecovery, kIdle, kBreak, kRecovery, byteCode(0, 0x42), kStop, kIdle}},
    // A read bit whose period is too short clears the transaction and returns to the write phase.
    {"ShortReadPeriodReturnsToWrite", kRate,
     [](uint64_t r) {
         PulseTrain t = lead(r);
         Writer w(t, kStandard);
         w.Break().Write(0x11).Turn();
         t.Mark(70000).Space(1000);
         w.Write(0x5A, 2000000);
         return t;
     },
     {kIdle, kBreak, kRecovery, byteCode(0, 0x11), kIdle, byteCode(0, 0x5A), kStop, kIdle}},
    // A recovery outside its window: no recovery record, and no bits until the next break.
    {"RecoveryOutOfWindow", kRate,
     [](uint64_t r) {
         PulseTrain t = lead(r);
         Writer w(t, kStandard);
         t.Mark(110000).Space(80000);
         w.Write(0x33);
         w.Transaction({0x44});
         return t;
     },
     {kIdle, kBreak, kIdle, kBreak, kRecovery, byteCode(0, 0x44), kStop, kIdle}},
};

} // namespace

TEST_F(RtSwiDecodeTest, CasesAsATable)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        const PulseTrain t = c.build(c.rate);
        const Decoded d = Published(t, int64_t(c.rate / 100), c.rate); // 10 ms of tail
        EXPECT_EQ(hexList(d.codes), hexList(c.codes));
        EXPECT_EQ(d.reported, int(d.codes.size()));
        ASSERT_EQ(d.positions.size(), d.codes.size() + 1);
        EXPECT_EQ(d.positions[0], 0);
        for (size_t i = 1; i < d.positions.size(); ++i)
            EXPECT_LE(d.positions[i - 1], d.positions[i]) << i;
        // The closing idle separator stands at the capture end.
        EXPECT_EQ(d.positions.back(), m_capture.End()) << c.name;
    }
}

// Where the records stand: the break at the end of its low pulse, the recovery at the end of the
// high level, a byte at its next falling edge, the last byte at the centre of the write phase's
// high window (563.5 µs) after its last edge and its stop one sample later.
TEST_F(RtSwiDecodeTest, PositionsOfTheRecords)
{
    PulseTrain t = lead(kRate);
    Writer(t, kStandard).Break().Write(0x12).Write(0x34, 1000);
    const Decoded d = Published(t, 100000);
    ASSERT_EQ(d.codes.size(), 7u);
    const std::vector<PulseTrain::Edge> edges = t.Edges();
    // edges[0] is the level at sample 0.
    EXPECT_EQ(d.positions[1], edges[1].sample); // the idle separator at the break's start
    EXPECT_EQ(d.positions[2], edges[2].sample);
    EXPECT_EQ(d.positions[3], edges[3].sample);
    EXPECT_EQ(d.positions[4], edges[19].sample); // byte 0 at the first falling edge of byte 1
    const int64_t lastRise = edges.back().sample;
    EXPECT_EQ(d.positions[5], lastRise + 5635);
    EXPECT_EQ(d.positions[6], lastRise + 5636);
}

// The decode range from Cursor A to Cursor B holds only the second transaction; a set stop word
// ends the pass with the leading position alone.
TEST_F(RtSwiDecodeTest, RangeAndStopWord)
{
    PulseTrain t = lead(kRate);
    Writer w(t, kStandard);
    w.Transaction({0x01, 0x02});
    const int64_t from = t.SampleAt(t.Duration());
    w.Transaction({0x03, 0x04, 0x05});
    const int64_t to = t.SampleAt(t.Duration());
    w.Transaction({0x06});
    host.Cfg().dwSettings[0] = 0x10003200;
    host.Cfg().i64Marks[2] = from;
    host.Cfg().i64Marks[3] = to;
    const Decoded d = Published(t);
    EXPECT_EQ(hexList(d.codes), hexList({kIdle, kBreak, kRecovery, byteCode(0, 0x03), byteCode(1, 0x04),
                                         byteCode(2, 0x05), kStop, kIdle | 2}));
    EXPECT_EQ(d.positions.back(), m_capture.End());

    host.StopAfterSamples(1);
    Published(t);
    EXPECT_EQ(host.RawCount(), 0);
    host.StopAfterSamples(0);
}
