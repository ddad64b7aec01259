// The HDQ decoder as a host loads it, on generated gauge traffic: the records of breaks,
// recoveries, command bytes and data bytes with their spans, the edge cases of the timing windows
// as a table (each also decoded from its inverted twin with the inverted-line setting), and
// positions that never go back.
#include "HdqBus.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace HdqBus;

namespace {

constexpr uint64_t kRate = 10000000; // 100 ns a sample

constexpr uint32_t kGap = 0x01000000, kBreak = 0x08000000, kRecovery = 0x04000000, kWrite = 0x10000000,
                   kRead = 0x20000000, kAddressError = 0x02000000, kRwError = 0x02000001, kDataError = 0x02000002;
constexpr uint32_t address(uint32_t a) { return 0x80000000u | a; }
constexpr uint32_t data(uint32_t v) { return 0x40000000u | v; }

struct Decoded {
    int reported = 0;
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions; // one longer: record i spans position i to i + 1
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

class HdqDecodeTest : public PluginHostFixture
{
protected:
    HdqDecodeTest() : PluginHostFixture("dec_hdq", kRate) {}

    Decoded Published(const PulseTrain &t, uint64_t rate = kRate, int64_t tail = 20000)
    {
        Decoded d;
        d.reported = Run(t.ToCapture(0, tail), rate);
        const _PLUGINCFG &cfg = host.Cfg();
        if (!cfg.pCodes || !cfg.pPositions || d.reported < 0)
            return d;
        for (int i = 0; i < d.reported; ++i)
            d.codes.push_back(cfg.pCodes[i]);
        for (int i = 0; i <= d.reported; ++i)
            d.positions.push_back(cfg.pPositions[i]);
        return d;
    }
    void SetInverted(bool on)
    {
        host.Cfg().dwSettings[1] = on ? 0x1000u : 0u;
    }
};

namespace {

PulseTrain lead(uint64_t rate)
{
    PulseTrain t(rate, true);
    t.Space(500000);
    return t;
}

struct Case {
    const char *name;
    uint64_t rate;
    std::function<void(PulseTrain &)> build;
    std::vector<uint32_t> codes;
};

const std::vector<Case> &cases()
{
    static const std::vector<Case> kCases = {
        {"NoEdges", kRate, [](PulseTrain &) {}, {kGap}},
        // A write and a read after one break: the second command follows the data byte without one.
        {"WriteThenReadAfterOneBreak", kRate,
         [](PulseTrain &t) { Writer(t).Break().WriteRegister(0x01, 0x84).ReadRegister(0x08, 0x5A).Idle(); },
         {kGap, kBreak, kRecovery, address(0x01), kWrite, data(0x84), kGap, address(0x08), kRead, data(0x5A), kGap}},
        {"SeveralCommandsAfterOneBreak", kRate,
         [](PulseTrain &t) {
             Writer(t).Break().ReadRegister(0x7F, 0xFF).ReadRegister(0x00, 0x00).WriteRegister(0x55, 0xA5).Idle();
         },
         {kGap, kBreak, kRecovery, address(0x7F), kRead, data(0xFF), kGap, address(0x00), kRead, data(0x00), kGap,
          address(0x55), kWrite, data(0xA5), kGap}},
        // A read/write bit of 60 µs is no host 1: the command is a read.
        {"ReadWriteBitPastFiftyMicrosecondsReadsAsRead", kRate,
         [](PulseTrain &t) {
             Writer w(t);
             w.Break();
             for (int b = 0; b < 7; ++b)
                 w.Bit(kHost.zero, kHost.cell);
             w.Bit(60000, 250000).Byte(0x3C, kGauge).Idle();
         },
         {kGap, kBreak, kRecovery, address(0x00), kRead, data(0x3C), kGap}},
        // Exactly 190 µs low is a break, and exactly 0.8 x 40 µs high its recovery.
        {"BreakOfExactly190AndRecoveryOf32Microseconds", kRate,
         [](PulseTrain &t) { Writer(t).Break(190000, 32000).WriteRegister(0x12, 0x34).Idle(); },
         {kGap, kBreak, kRecovery, address(0x12), kWrite, data(0x34), kGap}},
        {"PulseJustShortOfABreakIsNone", kRate,
         [](PulseTrain &t) { Writer(t).Break(189900, 60000).WriteRegister(0x12, 0x34).Idle(); }, {kGap}},
        {"RecoveryJustShortIsNone", kRate,
         [](PulseTrain &t) { Writer(t).Break(200000, 31900).WriteRegister(0x12, 0x34).Idle(); }, {kGap}},
        // A break after three data bits abandons the byte without an error; the next command is whole.
        {"BreakInsideADataByte", kRate,
         [](PulseTrain &t) {
             Writer w(t);
             w.Break().Command(0x21, true);
             w.Bit(kHost.one, kHost.cell).Bit(kHost.zero, kHost.cell).Bit(kHost.one, kHost.cell);
             w.Break().WriteRegister(0x22, 0x99).Idle();
         },
         {kGap, kBreak, kRecovery, address(0x21), kWrite, kGap, kBreak, kRecovery, address(0x22), kWrite, data(0x99),
          kGap}},
        // A seventh address bit in neither window drops the command with an address error record;
        // a command without a break after it is not read.
        {"SeventhAddressBitOutOfWindow", kRate,
         [](PulseTrain &t) {
             Writer w(t);
             w.Break();
             for (int b = 0; b < 6; ++b)
                 w.Bit(kHost.one, kHost.cell);
             w.Bit(75000, kHost.cell).Bit(kHost.one, 250000).Byte(0x11, kHost);
             w.Idle().WriteRegister(0x05, 0x06).Idle();
         },
         {kGap, kBreak, kRecovery, kAddressError, kGap}},
        {"ReadWriteCellTooLong", kRate,
         [](PulseTrain &t) { Writer(t).Break().Command(0x10, false, 1000000).Byte(0x01, kGauge).Idle(); },
         {kGap, kBreak, kRecovery, address(0x10), kRwError, kGap}},
        {"DataCellTooShort", kRate,
         [](PulseTrain &t) {
             Writer w(t);
             w.Break().Command(0x10, true).Bit(kHost.one, kHost.cell).Bit(kHost.one, 100000);
             w.Byte(0xFF, kHost).Idle();
         },
         {kGap, kBreak, kRecovery, address(0x10), kWrite, kDataError, kGap}},
        // At 1 GS/s a pulse of one sample is forgotten with both of its edges: inside a break,
        // in the recovery, inside an address bit's low pulse and in a data bit's high time.
        {"OneSamplePulsesAtOneGigasample", 1000000000,
         [](PulseTrain &t) {
             Writer(t).Break().WriteRegister(0x2A, 0xC3).Idle();
             t.Glitch(600000, 1).Glitch(730000, 1).Glitch(800000, 1);
             t.Glitch(760000 + 7 * 190000 + 250000 + 3 * 190000 + 150000, 1);
         },
         {kGap, kBreak, kRecovery, address(0x2A), kWrite, data(0xC3), kGap}},
    };
    return kCases;
}

void expectOrdered(const Decoded &d, const char *name)
{
    ASSERT_EQ(d.positions.size(), d.codes.size() + 1) << name;
    for (size_t i = 1; i < d.positions.size(); ++i)
        EXPECT_LE(d.positions[i - 1], d.positions[i]) << name << " at " << i;
}

} // namespace

TEST_F(HdqDecodeTest, TimingCasesAndTheirInvertedTwins)
{
    for (const Case &c : cases()) {
        PulseTrain t = lead(c.rate);
        c.build(t);
        t.Space(200000);
        SetInverted(false);
        const Decoded plain = Published(t, c.rate);
        EXPECT_EQ(hexList(plain.codes), hexList(c.codes)) << c.name;
        expectOrdered(plain, c.name);
        ASSERT_FALSE(plain.positions.empty()) << c.name;
        EXPECT_EQ(plain.positions.front(), 0) << c.name;
        EXPECT_EQ(plain.positions.back(), host.Cfg().i64Marks[0]) << c.name;

        PulseTrain twin = t;
        twin.Invert();
        SetInverted(true);
        const Decoded inverted = Published(twin, c.rate);
        EXPECT_EQ(hexList(inverted.codes), hexList(plain.codes)) << c.name << " inverted";
        EXPECT_EQ(inverted.positions, plain.positions) << c.name << " inverted";
    }
}

// The one-sample pulses change nothing: the same records and spans as the clean capture.
TEST_F(HdqDecodeTest, ForgottenPulsesLeaveTheSameSpans)
{
    PulseTrain clean = lead(1000000000);
    Writer(clean).Break().WriteRegister(0x2A, 0xC3).Idle();
    clean.Space(200000);
    PulseTrain glitched = clean;
    glitched.Glitch(600000, 1).Glitch(730000, 1).Glitch(1010000, 1).Glitch(2000000, 1);
    const Decoded a = Published(clean, 1000000000);
    const Decoded b = Published(glitched, 1000000000);
    EXPECT_EQ(a.codes, b.codes);
    EXPECT_EQ(a.positions, b.positions);
    // Two samples at 1 GS/s are a pulse of their own: inside the seventh address bit it ends it.
    PulseTrain wide = clean;
    wide.Glitch(2000000, 2);
    EXPECT_NE(Published(wide, 1000000000).codes, a.codes);
}

// Where each record begins and ends, at 100 ns a sample.
TEST_F(HdqDecodeTest, RecordSpans)
{
    PulseTrain t = lead(kRate); // the break falls at 50 µs x 100 = sample 5000
    Writer(t).Break().WriteRegister(0x01, 0x84).ReadRegister(0x08, 0x5A).Idle();
    t.Space(200000);
    const Decoded d = Published(t);
    ASSERT_EQ(d.codes.size(), 11u);
    const int64_t brk = 5000, brkEnd = 7000, first = 7600, rw = first + 7 * 1900, data0 = rw + 2500;
    const int64_t lastData = data0 + 7 * 1900, dataEnd = lastData + 1900;
    // The second command starts where the first one's last bit cell ends, before its 190 µs tail:
    // the data record ends there and the gap between them has no length.
    const int64_t second = lastData + 1900, rw2 = second + 7 * 1900, data2 = rw2 + 2500;
    const std::vector<int64_t> expected = {0,     brk,    brkEnd, first,   rw,   data0, dataEnd, second,
                                           rw2, data2, data2 + 7 * 2000 + 1900, d.positions.back()};
    EXPECT_EQ(d.positions, expected);
}

// Cursor A to B: only the command between them; the closing gap still ends at the capture end.
TEST_F(HdqDecodeTest, DecodeRangeFromCursors)
{
    PulseTrain t = lead(kRate);
    Writer(t).Break().WriteRegister(0x11, 0x22).Idle(2000000).Break().WriteRegister(0x33, 0x44).Idle();
    t.Space(200000);
    const int64_t second = t.SampleAt(500000 + 260000 + 7 * 190000 + 250000 + 8 * 190000 + 2000000);
    host.Cfg().i64Marks[2] = second - 100; // Cursor A just before the second break
    host.Cfg().dwSettings[0] = 0x02;       // from Cursor A to the buffer tail
    Decoded d = Published(t);
    EXPECT_EQ(hexList(d.codes),
              hexList({kGap, kBreak, kRecovery, address(0x33), kWrite, data(0x44), kGap}));
    host.Cfg().i64Marks[2] = second - 100;
    host.Cfg().dwSettings[0] = 0x20; // the same range given backwards
    d = Published(t);
    EXPECT_EQ(d.codes.size(), 7u);
}

// Rates the limits cannot be made of write nothing at all; a set stop word ends the pass.
TEST_F(HdqDecodeTest, RatesWithoutLimitsAndTheStopWord)
{
    PulseTrain t = lead(kRate);
    Writer(t).Break().WriteRegister(0x11, 0x22).Idle();
    Run(t.ToCapture(0, 1000), 0);
    EXPECT_EQ(host.RawCount(), -1);
    Run(t.ToCapture(0, 1000), 5000000000ull);
    EXPECT_EQ(host.RawCount(), -1);
    // 4 GS/s still decodes (these samples, read 400 times faster, hold no bits: the gap alone).
    Run(t.ToCapture(0, 1000), 4000000000ull);
    EXPECT_EQ(host.RawCount(), 1);
    // Stopped before the first batch: only the leading position, no closing gap.
    host.StopAfterSamples(1);
    Run(t.ToCapture(0, 1000), kRate);
    EXPECT_EQ(host.RawCount(), 0);
    host.StopAfterSamples(0);
}
