// The SMBus plug-in's bus layer and transfer classifier as a host runs them: the transfer formats
// of the layout table on generated traffic, byte-count and PEC verdicts (the PEC from Python's
// crcmod), repeated STARTs as two segments, Quick Command, 8-bit addressing, the range rules,
// glitches and the 5 ms clock-high reset.
#include "plugins/dec_smbus/tests/SMBusHostFixture.h"
#include "testing/python/RunPython.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <sstream>
#include <string>

using namespace smbustest;

namespace {

std::string hex(const std::vector<uint32_t> &codes)
{
    std::ostringstream s;
    for (uint32_t c : codes)
        s << std::hex << std::setw(8) << std::setfill('0') << c << " ";
    return s.str();
}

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

struct Case {
    const char *name;
    uint16_t options;
    bool eightBit;
    std::function<void(I2cBusGenerator &)> traffic;
    std::vector<uint32_t> expected;
};

} // namespace

class SMBusDecodeTest : public SMBusHostFixture
{
};

TEST_F(SMBusDecodeTest, TransferFormatsAndVerdicts)
{
    const uint8_t readWordPec = crcmodPec({0x16, 0x09, 0x17, 0x34, 0x12});
    const uint8_t blockPec = crcmodPec({0x16, 0x40, 0x03, 0xA1, 0xA2, 0xA3});
    const uint8_t writeBytePec = crcmodPec({0x16, 0x21, 0x5A});
    const std::vector<Case> cases = {
        {"write byte", 0, false,
         [](I2cBusGenerator &g) { g.Start(); g.Address7(0x0B, false); g.Byte(0x21); g.Byte(0x5A); g.Stop(); },
         {kStart, kAddr | 0x0B, kW, kAck, kCmd | 0x21, kAck, kData | 0x5A, kAck, kStop + 887}},
        {"read word as two segments", 0, false,
         [](I2cBusGenerator &g) {
             g.Start(); g.Address7(0x0B, false); g.Byte(0x09); g.RepeatedStart(); g.Address7(0x0B, true);
             g.Byte(0x34); g.Byte(0x12, false); g.Stop();
         },
         {kStart, kAddr | 0x0B, kW, kAck, kCmd | 0x09, kAck, kSr, kAddr | 0x0B, kR, kAck, kData | 0x34, kAck,
          kData | 0x12, kNack, kStop + 0}},
        {"read word with a right PEC", 0x0004, false,
         [readWordPec](I2cBusGenerator &g) {
             g.Start(); g.Address7(0x0B, false); g.Byte(0x09); g.RepeatedStart(); g.Address7(0x0B, true);
             g.Byte(0x34); g.Byte(0x12); g.Byte(readWordPec, false); g.Stop();
         },
         {kStart, kAddr | 0x0B, kW, kAck, kCmd | 0x09, kAck, kSr, kAddr | 0x0B, kR, kAck, kData | 0x34, kAck,
          kData | 0x12, kAck, kPec | readWordPec, kNack, kStop + 0}},
        {"read word with a wrong PEC", 0x0004, false,
         [readWordPec](I2cBusGenerator &g) {
             g.Start(); g.Address7(0x0B, false); g.Byte(0x09); g.RepeatedStart(); g.Address7(0x0B, true);
             g.Byte(0x34); g.Byte(0x12); g.Byte(uint8_t(readWordPec ^ 1), false); g.Stop();
         },
         {kStart, kAddr | 0x0B, kW, kAck, kCmd | 0x09, kAck, kSr, kAddr | 0x0B, kR, kAck, kData | 0x34, kAck,
          kData | 0x12, kAck, kPec | kPecWrong | uint8_t(readWordPec ^ 1), kNack, kStop + 0}},
        {"block write of 3 with PEC", 0x0004, false,
         [blockPec](I2cBusGenerator &g) {
             g.Start(); g.Address7(0x0B, false);
             for (uint8_t b : {0x40, 0x03, 0xA1, 0xA2, 0xA3})
                 g.Byte(b);
             g.Byte(blockPec);
             g.Stop();
         },
         {kStart, kAddr | 0x0B, kW, kAck, kCmd | 0x40, kAck, kCount | 3, kAck, kData | 0xA1, kAck, kData | 0xA2,
          kAck, kData | 0xA3, kAck, kPec | blockPec, kAck, kStop + 1431}},
        {"block write with a byte count of 4", 0x0004, false,
         [](I2cBusGenerator &g) {
             g.Start(); g.Address7(0x0B, false);
             for (uint8_t b : {0x40, 0x04, 0xA1, 0xA2, 0xA3, 0x00})
                 g.Byte(b);
             g.Stop();
         },
         {kStart, kAddr | 0x0B, kW, kAck, kCmd | 0x40, kAck, kCount | kCountWrong | 4, kAck, kData | 0xA1, kAck,
          kData | 0xA2, kAck, kData | 0xA3, kAck, kPec | kPecWrong | 0x00, kAck, kStop + 1431}},
        {"write byte with PEC", 0x0004, false,
         [writeBytePec](I2cBusGenerator &g) {
             g.Start(); g.Address7(0x0B, false); g.Byte(0x21); g.Byte(0x5A); g.Byte(writeBytePec); g.Stop();
         },
         {kStart, kAddr | 0x0B, kW, kAck, kCmd | 0x21, kAck, kData | 0x5A, kAck, kPec | writeBytePec, kAck, kStop + 887}},
        {"send byte", 0, false, [](I2cBusGenerator &g) { g.Start(); g.Address7(0x0B, false); g.Byte(0x21); g.Stop(); },
         {kStart, kAddr | 0x0B, kW, kAck, kData | 0x21, kAck, kStop + 807}},
        {"receive byte", 0, false,
         [](I2cBusGenerator &g) { g.Start(); g.Address7(0x0B, true); g.Byte(0x21, false); g.Stop(); },
         {kStart, kAddr | 0x0B, kR, kAck, kData | 0x21, kNack, kStop + 811}},
        {"write word", 0, false,
         [](I2cBusGenerator &g) { g.Start(); g.Address7(0x0B, false); g.Byte(0x21); g.Byte(0x34); g.Byte(0x12); g.Stop(); },
         {kStart, kAddr | 0x0B, kW, kAck, kCmd | 0x21, kAck, kLow | 0x34, kAck, kHigh | 0x12, kAck, kStop + 1159}},
        {"quick command", 0, false, [](I2cBusGenerator &g) { g.Start(); g.Address7(0x0B, false); g.Stop(); },
         {kStart, kAddr | 0x0B, kW, kAck, kStop}},
        {"8-bit addressing is write-only", 0, true,
         [](I2cBusGenerator &g) { g.Start(); g.Byte(0x17); g.Byte(0x21); g.Byte(0x5A); g.Stop(); },
         {kStart, kAddr | 0x17, kAck, kCmd | 0x21, kAck, kData | 0x5A, kAck, kStop + 887}},
        // An EEPROM's reset after power-up (nine clocks with SDA high, a START and at once a
        // STOP), then its acknowledge poll and a write: the STOP cancels the START it follows.
        {"a START cancelled by a STOP, then an acknowledge poll", 0, false,
         [](I2cBusGenerator &g) {
             for (int k = 0; k < 9; ++k)
                 g.ClockBit(true, 0);
             g.StartStop();
             g.Idle(400);
             g.Start(); g.Address7(0x50, false); g.Stop();
             g.Idle(400);
             g.Start(); g.Address7(0x50, false); g.Byte(0x10); g.Byte(0xA5); g.Stop();
         },
         {kStart, kAddr | 0x50, kW, kAck, kStop, kStart, kAddr | 0x50, kW, kAck, kCmd | 0x10, kAck, kData | 0xA5, kAck,
          kStop + 887}},
        {"a repeated START cancelled by a STOP ends the transfer", 0, false,
         [](I2cBusGenerator &g) {
             g.Start(); g.Address7(0x50, false); g.Byte(0x10);
             g.StartStop();
             g.Idle(400);
             g.Start(); g.Address7(0x50, true); g.Byte(0x5A, false); g.Stop();
         },
         {kStart, kAddr | 0x50, kW, kAck, kData | 0x10, kAck, kStop + 807, kStart, kAddr | 0x50, kR, kAck, kData | 0x5A,
          kNack, kStop + 811}},
        {"10-bit first byte", 0, false,
         [](I2cBusGenerator &g) { g.Start(); g.Address10(0x2A5, false); g.Byte(0x11); g.Stop(); },
         {kStart, kIdle | 0x7A, kW, kAck, kIdle | 0xA5, kAck, kData | 0x11, kAck, kStop + 807}},
    };
    for (const Case &c : cases) {
        Options(c.options);
        EightBit(c.eightBit);
        I2cBusGenerator g;
        c.traffic(g);
        EXPECT_EQ(hex(BusCodes(g)), hex(c.expected)) << c.name;
    }
}

// Records sit where their symbols begin: the address at the first SCL rise after the START, the
// START where SDA fell, STOP at the last raw record.
TEST_F(SMBusDecodeTest, PositionsOfWriteByte)
{
    I2cBusGenerator g;
    g.Start();
    const int64_t startAt = g.LastSdaFall();
    g.Address7(0x0B, false);
    const int64_t firstRise = g.SclRises().front();
    g.Byte(0x21);
    g.Stop();
    const std::vector<Record> r = Bus(g);
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[0].second, startAt);
    EXPECT_EQ(r[1].second, firstRise);
    EXPECT_EQ(r[2].second, g.SclRises()[7]); // the R/W bit's clock
}

TEST_F(SMBusDecodeTest, RangeRules)
{
    I2cBusGenerator g;
    g.Start(); g.Address7(0x0B, false); g.Byte(0x21); g.Stop();
    const std::vector<uint32_t> whole = BusCodes(g);
    // Cursor A after cursor B, From A To B: decoded as the exchanged range.
    host.Cfg().i64Marks[2] = g.Build().End();
    host.Cfg().i64Marks[3] = 1;
    host.Cfg().dwSettings[0] = 2 | (3 << 4);
    EXPECT_EQ(hex(BusCodes(g)), hex(whole));
    // An empty range: one idle record at its end.
    host.Cfg().i64Marks[2] = host.Cfg().i64Marks[3] = 500;
    const std::vector<Record> empty = Decode(g.Build());
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0], Record(kIdle, 500));
}

TEST_F(SMBusDecodeTest, GlitchesUnderTheWidth)
{
    auto traffic = [](I2cBusGenerator &g) {
        g.Start();
        g.Address7(0x0B, false);
        g.Glitch(0, 20, 1); // a one-sample pulse on SMBCLK while it is low
        g.Byte(0x21);
        g.Stop();
    };
    I2cBusGenerator g;
    traffic(g);
    IgnoreGlitch(true);
    EXPECT_EQ(hex(BusCodes(g)), hex({kStart, kAddr | 0x0B, kW, kAck, kData | 0x21, kAck, kStop + 807}));
    IgnoreGlitch(false);
    EXPECT_NE(hex(BusCodes(g)), hex({kStart, kAddr | 0x0B, kW, kAck, kData | 0x21, kAck, kStop + 807}));
}

// SMBCLK high for more than 5 ms then falling puts the bit state back to idle: the byte after it
// is not read, and the STOP closes an unclassified transfer.
TEST_F(SMBusDecodeTest, ClockHighFor5msResets)
{
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x0B, false);
    g.ClockBit(true, 6000); // 6 ms high at 1 MS/s
    g.Byte(0x55);
    g.Stop();
    EXPECT_EQ(hex(BusCodes(g)), hex({kStart, kAddr | 0x0B, kW, kAck, kStop}));
}
