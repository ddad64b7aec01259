// The PMBus decoder as a host runs it: the PMBus transactions as records (with and without PEC,
// the PEC from Python's crcmod), extended commands, the record positions, glitches under the
// filter width, Timeout Check's clock-low durations, and a transaction longer than the buffers.
#include "plugins/dec_pmbus/tests/PMBusHostFixture.h"
#include "testing/python/RunPython.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <sstream>
#include <string>

using namespace pmtest;

namespace {

// Prints the codes as six-digit hex, so a failed comparison shows both sequences side by side in
// readable form.
std::string hex(const std::vector<uint32_t> &codes)
{
    std::ostringstream s;
    for (uint32_t c : codes)
        s << std::hex << std::setw(6) << std::setfill('0') << c << " ";
    return s.str();
}

// Gets the expected PEC from Python's crcmod, so the decoder is checked against an independent
// implementation. The bytes travel as one hex argument and the result comes back as a decimal
// number. Python with crcmod must be installed; a failed run is reported but does not stop the
// test.
uint8_t crcmodPec(const std::vector<uint8_t> &bytes)
{
    QString h;
    for (uint8_t b : bytes)
        h += QString::asprintf("%02x", b);
    const jxtest::PythonRun run = jxtest::RunPython(QStringList{
        "-c", "import sys,crcmod.predefined\nprint(crcmod.predefined.mkCrcFun('crc-8')(bytes.fromhex(sys.argv[1])))", h});
    EXPECT_TRUE(run.ok()) << run;
    return uint8_t(QString::fromLatin1(run.out).trimmed().toUInt());
}

// One row of the transaction table: the option bits to set, a function that drives the generator,
// and the record codes expected from it. The expected lists leave out the idle records that Ends
// reports before and after the traffic.
struct Case {
    const char *name;
    uint16_t options;
    std::function<void(I2cBusGenerator &)> traffic;
    std::vector<uint32_t> expected;
};

// A write of `bytes` after the address 0x40 (write), then STOP.
void write(I2cBusGenerator &g, std::vector<uint8_t> bytes)
{
    g.Start();
    g.Address7(0x40, false);
    for (uint8_t b : bytes)
        g.Byte(b);
    g.Stop();
}
// A read: the command written, a repeated START, then `bytes` read (the last not acknowledged).
void read(I2cBusGenerator &g, uint8_t command, std::vector<uint8_t> bytes)
{
    g.Start();
    g.Address7(0x40, false);
    g.Byte(command);
    g.RepeatedStart();
    g.Address7(0x40, true);
    // The second argument is the acknowledge. It is false for the last byte, so a single-byte read
    // is not acknowledged at all.
    for (size_t i = 0; i < bytes.size(); ++i)
        g.Byte(bytes[i], i + 1 < bytes.size());
    g.Stop();
}

} // namespace

// Adds nothing to the host fixture; it only gives these tests their suite name.
class PMBusDecodeTest : public PMBusHostFixture
{
};

// Runs a table of PMBus transactions through the decoder and compares the record codes of each
// with a hand-written list.
TEST_F(PMBusDecodeTest, TransactionsAsRecords)
{
    // The PEC covers the address bytes as they appear on the wire: 0x40 shifted left with the R/W
    // bit is 0x80 for a write and 0x81 for a read. The reads below therefore include both address
    // bytes, with the command between them.
    const uint8_t writeWordPec = crcmodPec({0x80, 0x21, 0x00, 0x0C});
    const uint8_t readWordPec = crcmodPec({0x80, 0x8B, 0x81, 0x00, 0x0C});
    const uint8_t blockPec = crcmodPec({0x80, 0x9A, 0x81, 0x03, 'A', 'B', 'C'});
    const uint8_t extendedPec = crcmodPec({0x80, 0xFE, 0x10, 0x55});
    // The four records that open a write to 0x40; head puts them before a row's own records.
    const std::vector<uint32_t> writeHead = {kS, Addr(0x40), kW, kAck};
    auto head = [&](std::vector<uint32_t> tail) {
        std::vector<uint32_t> all = writeHead;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    // The four records after a repeated START that turns to reading; cat joins such pieces into
    // one list.
    const std::vector<uint32_t> readHead = {kSr, Addr(0x40), kR, kAck};
    auto cat = [](std::vector<uint32_t> a, const std::vector<uint32_t> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The last argument of Byte, and the first of AckOf, is the byte's index after the address. It
    // starts at 0 and restarts after a repeated START, so the first byte read is again index 0.
    // The wrong PEC is the right one with its lowest bit flipped, so that row differs from the one
    // before it only in the PEC record.
    const std::vector<Case> cases = {
        {"send byte", 0, [](I2cBusGenerator &g) { write(g, {0x03}); }, head({Byte(kCmd, 0x03, 0), AckOf(0), kP})},
        {"send byte with PEC on: a command and no PEC check", kOptPec, [](I2cBusGenerator &g) { write(g, {0x03}); },
         head({Byte(kCmd, 0x03, 0), AckOf(0), kP})},
        {"write byte", 0, [](I2cBusGenerator &g) { write(g, {0x01, 0x80}); },
         head({Byte(kCmd, 0x01, 0), AckOf(0), Byte(kWd, 0x80, 1), AckOf(1), kP})},
        {"write word with a right PEC", kOptPec,
         [&](I2cBusGenerator &g) { write(g, {0x21, 0x00, 0x0C, writeWordPec}); },
         head({Byte(kCmd, 0x21, 0), AckOf(0), Byte(kWd, 0x00, 1), AckOf(1), Byte(kWd, 0x0C, 2), AckOf(2),
               Byte(kPecOk, writeWordPec, 3), AckOf(3), kP})},
        {"write word with a wrong PEC", kOptPec,
         [&](I2cBusGenerator &g) { write(g, {0x21, 0x00, 0x0C, uint8_t(writeWordPec ^ 1)}); },
         head({Byte(kCmd, 0x21, 0), AckOf(0), Byte(kWd, 0x00, 1), AckOf(1), Byte(kWd, 0x0C, 2), AckOf(2),
               Byte(kPecBad, writeWordPec ^ 1, 3), AckOf(3), kP})},
        {"write word with PEC off: the last byte is data", 0,
         [&](I2cBusGenerator &g) { write(g, {0x21, 0x00, 0x0C, writeWordPec}); },
         head({Byte(kCmd, 0x21, 0), AckOf(0), Byte(kWd, 0x00, 1), AckOf(1), Byte(kWd, 0x0C, 2), AckOf(2),
               Byte(kWd, writeWordPec, 3), AckOf(3), kP})},
        {"read byte", 0, [](I2cBusGenerator &g) { read(g, 0x78, {0x42}); },
         cat(head({Byte(kCmd, 0x78, 0), AckOf(0)}), {kSr, Addr(0x40), kR, kAck, Byte(kRd, 0x42, 0), AckOf(0, true), kP})},
        {"read word with PEC", kOptPec, [&](I2cBusGenerator &g) { read(g, 0x8B, {0x00, 0x0C, readWordPec}); },
         cat(head({Byte(kCmd, 0x8B, 0), AckOf(0)}),
             cat(readHead, {Byte(kRd, 0x00, 0), AckOf(0), Byte(kRd, 0x0C, 1), AckOf(1), Byte(kPecOk, readWordPec, 2),
                            AckOf(2, true), kP}))},
        {"block read with PEC", kOptPec,
         [&](I2cBusGenerator &g) { read(g, 0x9A, {0x03, 'A', 'B', 'C', blockPec}); },
         cat(head({Byte(kCmd, 0x9A, 0), AckOf(0)}),
             cat(readHead, {Byte(kRd, 0x03, 0), AckOf(0), Byte(kRd, 'A', 1), AckOf(1), Byte(kRd, 'B', 2), AckOf(2),
                            Byte(kRd, 'C', 3), AckOf(3), Byte(kPecOk, blockPec, 4), AckOf(4, true), kP}))},
        {"block write", 0, [](I2cBusGenerator &g) { write(g, {0xB0, 0x02, 0x11, 0x22}); },
         head({Byte(kCmd, 0xB0, 0), AckOf(0), Byte(kWd, 0x02, 1), AckOf(1), Byte(kWd, 0x11, 2), AckOf(2),
               Byte(kWd, 0x22, 3), AckOf(3), kP})},
        {"block write-block read process call", 0,
         [](I2cBusGenerator &g) {
             // Command 0x1A, a count of 1 and the byte 0x8B are written; after the repeated START
             // a count of 1 and the byte 0xB0 are read. The counts are expected as plain data
             // records.
             g.Start(); g.Address7(0x40, false); g.Byte(0x1A); g.Byte(0x01); g.Byte(0x8B);
             g.RepeatedStart(); g.Address7(0x40, true); g.Byte(0x01); g.Byte(0xB0, false); g.Stop();
         },
         cat(head({Byte(kCmd, 0x1A, 0), AckOf(0), Byte(kWd, 0x01, 1), AckOf(1), Byte(kWd, 0x8B, 2), AckOf(2)}),
             cat(readHead, {Byte(kRd, 0x01, 0), AckOf(0), Byte(kRd, 0xB0, 1), AckOf(1, true), kP}))},
        {"extended command with PEC", kOptPec, [&](I2cBusGenerator &g) { write(g, {0xFE, 0x10, 0x55, extendedPec}); },
         head({Byte(kExt, 0xFE, 0), AckOf(0), Byte(kCmd, 0x10, 1), AckOf(1), Byte(kWd, 0x55, 2), AckOf(2),
               Byte(kPecOk, extendedPec, 3), AckOf(3), kP})},
        {"0xFF is an ordinary command", 0, [](I2cBusGenerator &g) { write(g, {0xFF, 0x10}); },
         head({Byte(kCmd, 0xFF, 0), AckOf(0), Byte(kWd, 0x10, 1), AckOf(1), kP})},
        {"after a repeated START every byte is data, a write too", 0,
         [](I2cBusGenerator &g) {
             // The same value 0x8B is sent twice after a write address. The first is expected as a
             // command, the second, after the repeated START, as write data with index 0.
             g.Start(); g.Address7(0x40, false); g.Byte(0x8B); g.RepeatedStart(); g.Address7(0x40, false);
             g.Byte(0x8B); g.RepeatedStart(); g.Address7(0x40, true); g.Byte(0x12, false); g.Stop();
         },
         cat(head({Byte(kCmd, 0x8B, 0), AckOf(0)}),
             cat({kSr, Addr(0x40), kW, kAck, Byte(kWd, 0x8B, 0), AckOf(0)},
                 cat(readHead, {Byte(kRd, 0x12, 0), AckOf(0, true), kP})))},
        {"8-bit addressing", kOptEightBit, [](I2cBusGenerator &g) { write(g, {0x03}); },
         {kS, kA8 | 0x80u << 8, kAck, Byte(kCmd, 0x03, 0), AckOf(0), kP}},
        {"a nacked address", 0,
         [](I2cBusGenerator &g) { g.Start(); g.Address7(0x41, false, false); g.Stop(); },
         {kS, Addr(0x41), kW, kNack, kP}},
        {"a START whose first SCK rise never comes", 0, [](I2cBusGenerator &g) { g.Start(); }, {}},
    };
    for (const Case &c : cases) {
        // The options stay in the fixture from one row to the next, so each row sets its own, zero
        // included.
        Options(c.options);
        // SCK is channel 0 and SDA channel 1; a fresh generator keeps one row's traffic out of the
        // next.
        I2cBusGenerator g(0, 1, 50);
        c.traffic(g);
        EXPECT_EQ(hex(BusCodes(g)), hex(c.expected)) << c.name;
    }
}

// Checks where the records end, using the generator's own edge positions for a write of one
// command byte.
TEST_F(PMBusDecodeTest, RecordsEndWhereTheirFieldsEnd)
{
    I2cBusGenerator g(0, 1, 50);
    g.Start();
    // Read straight after the START, because later data bits move SDA again and would replace this
    // edge.
    const int64_t startFall = g.LastSdaFall();
    g.Address7(0x40, false);
    g.Byte(0x01);
    g.Stop();
    const int64_t stopRise = g.LastSdaRise();
    // A byte takes nine rises, eight bits and the acknowledge: 0 to 8 belong to the address, 9 to
    // 17 to the command, and 18 is the clock of the STOP.
    const std::vector<int64_t> &rises = g.SclRises();
    const std::vector<Record> r = Ends(g.Build());
    // Idle, START, address, W, ACK, command, ACK, STOP and idle make nine. The assertion ends the
    // test before the indexing below could run past a shorter list.
    ASSERT_EQ(r.size(), 9u);
    EXPECT_EQ(host.Cfg().pPositions[0], 0);
    EXPECT_EQ(r[0], Record(kIdle, startFall));
    EXPECT_EQ(r[1], Record(kS, rises[0]));           // to the first SCK rise
    EXPECT_EQ(r[2], Record(Addr(0x40), rises[7]));   // to the R/W bit's rise
    EXPECT_EQ(r[3], Record(kW, rises[8]));           // to the acknowledge clock
    EXPECT_EQ(r[4], Record(kAck, rises[9]));         // to the next byte's first rise
    EXPECT_EQ(r[5], Record(Byte(kCmd, 0x01, 0), rises[17]));
    EXPECT_EQ(r[6], Record(AckOf(0), rises[18]));    // the STOP's clock
    EXPECT_EQ(r[7], Record(kP, stopRise));
    EXPECT_EQ(r[8].first, kIdle);
    // The closing idle record runs to the end of the capture.
    EXPECT_EQ(r[8].second, g.Build().End());
}

// A bus that only idles has no START, so the decoder gives a single record.
TEST_F(PMBusDecodeTest, RangeWithoutStartGivesTheClosingRecordOnly)
{
    I2cBusGenerator g(0, 1, 50);
    g.Idle(1000);
    EXPECT_EQ(Run(g.Build(), 1000000), 1);
    // Either no report or a report without rows is accepted.
    EXPECT_TRUE(host.Report().isEmpty() || ReadReport(host.Report()).rows.empty());
}

// Decodes the same write with and without two short pulses; the clean traffic supplies the
// expected records.
TEST_F(PMBusDecodeTest, GlitchesUnderTheFilterWidthAreIgnored)
{
    // A bit begins with its 50-sample low, so offset 20 falls in the low phase and offset 75 in
    // the high phase. Both pulses last 2 samples.
    auto traffic = [](I2cBusGenerator &g, bool glitches) {
        g.Start();
        g.Address7(0x40, false);
        if (glitches) {
            g.Glitch(1, 75, 2); // SDA pulse while SCK is high: a START and a STOP
            g.Glitch(0, 20, 2); // SCK pulse in the low phase: an extra bit
        }
        g.Byte(0x7A);
        g.Byte(0x00);
        g.Stop();
    };
    I2cBusGenerator clean(0, 1, 50), glitched(0, 1, 50);
    traffic(clean, false);
    traffic(glitched, true);
    // Field 2 means 3 samples, so the 2-sample pulses are shorter than the filter width and
    // disappear. The clean traffic is decoded under the same filter, which must leave it
    // unchanged.
    Filter(true, 2); // 3 samples
    const std::vector<uint32_t> expected = BusCodes(clean);
    EXPECT_EQ(hex(BusCodes(glitched)), hex(expected));
    // The field's stored default, 0, is a width of one sample: it filters nothing.
    Filter(true, 0);
    EXPECT_NE(hex(BusCodes(glitched)), hex(expected));
    // The width that worked above has no effect once the filter is switched off.
    Filter(false, 2);
    EXPECT_NE(hex(BusCodes(glitched)), hex(expected));
}

// In Timeout Check mode the records hold clock-low durations instead of bus fields, and only lows
// that reach the threshold are stored.
TEST_F(PMBusDecodeTest, TimeoutCheckStoresClockLowDurations)
{
    struct Row {
        const char *name;
        int32_t whole, fraction, digits;
        std::vector<uint32_t> durations;
    };
    // Each bit's SCK low lasts 50 samples (50 us at 1 MS/s); two lows are stretched.
    const std::vector<Row> rows = {
        {"100 us", 100, 0, 0, {250, 350}},
        {"300 us", 300, 0, 0, {350}},
        {"249.5 us", 249, 5, 1, {250, 350}},
        {"250.5 us", 250, 50, 2, {350}},
        {"negative fraction digits: 3 x 100 us", 0, 3, -2, {350}},
    };
    // The threshold is whole + fraction / 10^digits in us, one sample per us here. 249 + 5/10 lets
    // the 250-sample low through, 250 + 50/100 drops it, and 3 / 10^-2 is 300.
    for (const Row &row : rows) {
        Options(kOptTimeout | kOptStretch);
        Threshold(row.whole, row.fraction, row.digits);
        I2cBusGenerator g(0, 1, 50);
        g.Start();
        g.Address7(0x40, false);
        // The stretch is added to the normal low of 50 samples, giving 250 here and 350 for the
        // next byte.
        g.StretchNext(200);
        g.Byte(0x01);
        g.StretchNext(300);
        g.Byte(0x02);
        g.Stop();
        // The idle time and the second, unstretched transaction must add no durations: an idle
        // clock is high, and the ordinary lows of 50 samples are below the thresholds in the
        // table.
        g.Idle(500);
        g.Start();
        g.Address7(0x40, false);
        g.Stop();
        const std::vector<Record> r = Ends(g.Build());
        std::vector<uint32_t> codes, expected;
        // An idle record comes before each duration and one more closes the list, so two durations
        // make five records.
        for (uint32_t d : row.durations) {
            expected.push_back(kIdle);
            expected.push_back(d);
        }
        expected.push_back(kIdle);
        for (size_t i = 0; i < r.size(); ++i) {
            codes.push_back(r[i].first);
            // A measured record's code is its length in samples, so it must equal the distance
            // between its end and the end of the record before it.
            if (r[i].first != kIdle) {
                EXPECT_EQ(r[i].second - r[i - 1].second, int64_t(r[i].first)) << row.name;
            }
        }
        EXPECT_EQ(hex(codes), hex(expected)) << row.name;
    }
}

// Sends 600 bytes in one transaction and checks that none is lost, repeated or out of order.
TEST_F(PMBusDecodeTest, TransactionLongerThanTheBuffersKeepsEveryByte)
{
    Options(kOptPec);
    I2cBusGenerator g(0, 1, 20);
    g.Start();
    g.Address7(0x40, false);
    // The values wrap at 256, for example 37 * 7 = 259 is sent as 3. Neighbouring bytes differ, so
    // a dropped or doubled byte shows up.
    for (int i = 0; i < 600; ++i)
        g.Byte(uint8_t(i * 7));
    g.Stop();
    const std::vector<uint32_t> codes = BusCodes(g);
    // S, address, W, ACK, then 600 bytes with their acknowledges, then STOP.
    ASSERT_EQ(codes.size(), 4u + 1200u + 1u);
    EXPECT_EQ(codes[4], Byte(kCmd, 0, 0));
    // Byte i sits at 4 + 2i and its acknowledge one later: byte 1 at 6 and 7, byte 599 at 1202 and
    // 1203, with the STOP at 1204. PEC is on, yet the last byte is expected as data too.
    for (int i = 1; i < 600; ++i) {
        EXPECT_EQ(codes[size_t(4 + 2 * i)], Byte(kWd, uint8_t(i * 7), i)) << i;
        EXPECT_EQ(codes[size_t(5 + 2 * i)], AckOf(i)) << i;
    }
    EXPECT_EQ(codes.back(), kP);
    const std::vector<Record> r = Ends(g.Build());
    // Record ends may be equal but must not go backwards anywhere in the long list.
    for (size_t i = 1; i < r.size(); ++i)
        ASSERT_LE(r[i - 1].second, r[i].second) << i;
}
