// The APML plug-in as a host runs it, on SB-TSI and SB-RMI transactions put on the I2C bus
// generator: the record order of a register read in both addressing modes, the PEC verdicts,
// block writes and byte counts, addresses outside both ranges, a capture without a START, a
// stopped decode, the labels, the report, and mixed traffic against a Python model of the
// transactions (PEC by crcmod's SMBus CRC-8).
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

constexpr uint64_t kRate = 10000000;

// PEC: CRC-8 x^8 + x^2 + x + 1 over the bytes, computed bit by bit for the generator.
uint8_t pec(const std::vector<uint8_t> &bytes)
{
    // The register starts at zero and gets no final inversion; the single byte 01 gives 07.
    uint8_t crc = 0;
    for (uint8_t b : bytes) {
        crc ^= b;
        // The x^8 term falls out with the shifted bit, so 0x07 stands for the remaining x^2 + x +
        // 1.
        for (int i = 0; i < 8; ++i)
            crc = uint8_t(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

// SB-TSI register read: address, command, Sr, address with read, one byte, NACK, STOP.
void registerRead(I2cBusGenerator &g, uint8_t address, uint8_t reg, uint8_t value)
{
    g.Start();
    g.Address7(address, false);
    g.Byte(reg);
    g.RepeatedStart();
    g.Address7(address, true);
    // The false leaves the last byte unacknowledged, as a reader ends a transfer; it shows up as
    // 0x2000 in the expected codes.
    g.Byte(value, false);
    g.Stop();
    g.Idle(100);
}

// Everything goes into one segment closed by a STOP, so without PEC the number of bytes alone
// decides the kind: one is a send byte, two a write byte, three a write word, four or more a block
// write.
void write(I2cBusGenerator &g, uint8_t address, const std::vector<uint8_t> &bytes)
{
    g.Start();
    g.Address7(address, false);
    for (uint8_t b : bytes)
        g.Byte(b);
    g.Stop();
    g.Idle(100);
}

} // namespace

class ApmlTest : public PluginHostFixture
{
protected:
    ApmlTest() : PluginHostFixture("dec_apml", kRate) {}
    // The codes of one decode, and the positions (one leading position before them).
    std::vector<uint32_t> Codes(const I2cBusGenerator &g, uint32_t word2 = 0)
    {
        // Bit 0 is 8-bit addressing, bit 1 PEC and bit 2 the glitch option. The word is set for
        // every run, so the mode of an earlier call does not carry over.
        host.Cfg().dwSettings[2] = word2;
        const int n = Run(g.Build(), kRate);
        std::vector<uint32_t> codes;
        // A run that publishes nothing gives an empty list and leaves pCodes unread.
        if (n > 0)
            codes.assign(host.Cfg().pCodes, host.Cfg().pCodes + n);
        return codes;
    }
    // Dropping idle, gap and unknown records gives a plain write fixed places with 7-bit
    // addressing: START, address, direction and acknowledge are 0 to 3, and from 4 on each byte is
    // followed by its acknowledge.
    static std::vector<uint32_t> withoutIdle(const std::vector<uint32_t> &codes)
    {
        std::vector<uint32_t> out;
        for (uint32_t c : codes)
            if (c != 0x200 && c != 0xF0000000 && c != 0)
                out.push_back(c);
        return out;
    }
};

TEST_F(ApmlTest, TsiRegisterReadInBothAddressModes)
{
    I2cBusGenerator g;
    registerRead(g, 0x4C, 0x01, 0x2D);
    // Both address records are 98, that is 4C shifted left by one, because the direction has its
    // own record in this mode. The two closing idles are the stretch up to the end and the extra
    // code that evens out the leading 0.
    EXPECT_EQ(Codes(g), (std::vector<uint32_t>{0x200, 0x40000000, 0x02000098, 0x10000000, 0x1000, 0x01400001, 0x1000,
                                               0xF0000000, 0x00080000, 0x02000098, 0x20000000, 0x1000, 0x0002002D,
                                               0x2000, 0x80000000 + 1041, 0x200, 0x200}));
    // Record i covers positions i to i+1: the leading 0, then rising ends.
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.pPositions[0], 0);
    for (int i = 1; i < 17; ++i)
        EXPECT_LE(cfg.pPositions[i - 1], cfg.pPositions[i]) << i;
    EXPECT_EQ(host.Label(0x02000098).text, "Addr:SB_TSI(4C)");
    EXPECT_EQ(host.Label(0x01400001).text, "Cmd:SBTSI_x01(01)");
    EXPECT_EQ(host.Label(0x80000000 + 1041).text, "P");

    // With 8-bit addressing the direction is part of the address byte, so 98 and 99 differ and the
    // two direction records disappear.
    EXPECT_EQ(Codes(g, 1), (std::vector<uint32_t>{0x200, 0x40000000, 0x02000098, 0x1000, 0x01400001, 0x1000, 0xF0000000,
                                                  0x00080000, 0x02000099, 0x1000, 0x0002002D, 0x2000,
                                                  0x80000000 + 1041, 0x200, 0x200}));
    // The label of a code depends on the current word 2: 0x02000098 was named by its 7-bit address
    // after the first run and is now named by the full byte. Labels must be asked for while the
    // matching mode is set.
    EXPECT_EQ(host.Label(0x02000099).text, "Rd:SB_TSI(99)");
    EXPECT_EQ(host.Label(0x02000098).text, "Wr:SB_TSI(98)");
}

TEST_F(ApmlTest, PecIsCheckedOverAddressCommandAndData)
{
    struct Case {
        bool good;
        uint32_t pecCode;
    };
    // The address enters the sum as the byte on the bus, 4C shifted left with the write bit clear.
    const uint8_t good = pec({0x98, 0x09, 0x40});
    // Flipping one bit is enough for a mismatch, and the failed case differs from the good one by
    // that bit and the 0x100 flag.
    for (const Case &c : {Case{true, 0x04000000u + good}, Case{false, 0x04000100u + uint8_t(good ^ 1)}}) {
        I2cBusGenerator g;
        write(g, 0x4C, {0x09, 0x40, uint8_t(c.good ? good : good ^ 1)});
        const std::vector<uint32_t> codes = withoutIdle(Codes(g, 2));
        // Four records up to the address acknowledge, three bytes with an acknowledge each and the
        // STOP make 11.
        ASSERT_EQ(codes.size(), 11u);
        EXPECT_EQ(codes[4], 0x01400009u);
        EXPECT_EQ(codes[6], 0x00020040u) << "data role of a write byte";
        EXPECT_EQ(codes[8], c.pecCode);
        // Three bytes were written, but the PEC is set aside, so the kind is that of a write byte
        // and not of a write word.
        EXPECT_EQ(codes[10], 0x80000000u + 887);
        char expected[32];
        std::snprintf(expected, sizeof expected, c.good ? "PEC: %02X" : "Invalid PEC: %02X", unsigned(c.pecCode & 0xFF));
        EXPECT_EQ(host.Label(c.pecCode).text, expected);
    }
}

TEST_F(ApmlTest, BlockWriteAndByteCounts)
{
    struct Case {
        std::vector<uint8_t> bytes;
        uint32_t countCode;
    };
    // Three bytes follow the count. A count of 3 agrees, while 5 adds the mismatch flag 0x200 and
    // gives 0x205 in the low bits.
    for (const Case &c : {Case{{0x73, 0x03, 0x11, 0x22, 0x33}, 0x00800003u}, Case{{0x73, 0x05, 0x11, 0x22, 0x33}, 0x00800205u}}) {
        I2cBusGenerator g;
        write(g, 0x3C, c.bytes);
        const std::vector<uint32_t> codes = withoutIdle(Codes(g));
        ASSERT_EQ(codes.size(), 15u);
        EXPECT_EQ(codes[4], 0x01200073u);
        EXPECT_EQ(codes[6], c.countCode);
        EXPECT_EQ(codes[8], 0x00020011u) << "data role";
        EXPECT_EQ(codes[10], 0x00220022u) << "role-less, count 0: no number";
        EXPECT_EQ(codes[12], 0x10220033u) << "role-less, count 1: WrData1";
        EXPECT_EQ(codes[14], 0x80000000u + 1431);
        EXPECT_EQ(host.Label(0x01200073).text, "Cmd:Rd CPUID/Reg. Cmd Fmt.(73)");
        EXPECT_EQ(host.Label(0x10220033).text, "WrData1:(33)");
    }
    EXPECT_EQ(host.Label(0x00800205).text, "Invalid ByteCount:05");
    EXPECT_EQ(host.Label(0x00800003).text, "ByteCount:03");
}

TEST_F(ApmlTest, OtherAddressCarriesNoDeviceFlags)
{
    I2cBusGenerator g;
    // Four bytes make a block write, so 56 has the data role and 78 is the first byte without one.
    // Neither device range holds 50, so even the role-less byte shows plain data.
    write(g, 0x50, {0x12, 0x34, 0x56, 0x78});
    const std::vector<uint32_t> codes = withoutIdle(Codes(g));
    ASSERT_EQ(codes.size(), 13u);
    EXPECT_EQ(codes[4], 0x01000012u);
    EXPECT_EQ(codes[8], 0x00020056u);
    EXPECT_EQ(codes[10], 0x00020078u);
    EXPECT_EQ(host.Label(0x020000A0).text, "Addr:(50)");
}

TEST_F(ApmlTest, CaptureWithoutStartAndStoppedDecode)
{
    I2cBusGenerator g;
    g.Idle(500);
    host.Cfg().dwSettings[2] = 0;
    const int n = Run(g.Build(), kRate);
    // The result counts positions. Without a START there is no leading 0, so the end of the idle
    // stretch is the one position, though two codes were stored.
    ASSERT_EQ(n, 1);
    EXPECT_EQ(host.Cfg().pCodes[0], 0x200u);
    EXPECT_EQ(host.Cfg().pCodes[1], 0x200u);

    I2cBusGenerator busy;
    registerRead(busy, 0x4C, 0x01, 0x2D);
    // The walk looks for a stop request at line changes, which is why this capture needs traffic.
    host.StopAfterSamples(3);
    EXPECT_EQ(Run(busy.Build(), kRate), 0);
}

TEST_F(ApmlTest, ExportsAnswerAsTheHostExpects)
{
    EXPECT_EQ(host.ReportColumns(), "Clock,Address,Value,Description");
    host.Cfg().iChannelMap[1] = 3;
    EXPECT_EQ(host.ChannelName(1), "3 SDA");
    // No decode has run here, so these are the values the block was given at start: nibbles 1 to 6
    // and then 10, and two inputs.
    EXPECT_EQ(host.Cfg().dwSettings[1], 0xA654321u);
    EXPECT_EQ(host.Cfg().dwInputCount, 2u);
}

TEST_F(ApmlTest, ReportNamesTsiRegistersAndRmiMailbox)
{
    I2cBusGenerator g;
    registerRead(g, 0x4C, 0x01, 0x2D);
    write(g, 0x3C, {0x73, 0x03, 0x08, 0x86, 0x02});
    host.SetWantReport(true);
    ASSERT_GT(Run(g.Build(), kRate), 0);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"Address", "Value", "Description"}));
    QStringList rows;
    // Cells are joined with bars so that a search can span neighbouring cells without depending on
    // the row's place in the report.
    for (const ReportRow &r : t.rows)
        rows << r.cells.join('|');
    const QString text = rows.join('\n');
    EXPECT_TRUE(text.contains("SB-TSI(4C)|SBTSI_x01(01)|CPU Temperature High Byte Register")) << text.toStdString();
    // 2D hexadecimal is 45, so the description proves that the byte was converted and not just
    // repeated.
    EXPECT_TRUE(text.contains("|CpuTempInt(2D)|CPU Integer temp. 45")) << text.toStdString();
    EXPECT_TRUE(text.contains("SB-RMI(3C)||Write Address")) << text.toStdString();
    EXPECT_TRUE(text.contains("|Rd CPUID/Read Reg. Command Fmt.(73)|Read CPUID/Read Register Command Format"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("|Write Data Length(03)|03 byte(s) returned")) << text.toStdString();
    EXPECT_TRUE(text.contains("|WrData1(08)|08 byte(s) to read from register")) << text.toStdString();
    EXPECT_TRUE(text.contains("|WrData2(86)|Read Register Command")) << text.toStdString();
    EXPECT_TRUE(text.contains("|WrData3(02)|Core 1 to access")) << text.toStdString();
}

TEST_F(ApmlTest, MixedTrafficAgreesWithThePythonModel)
{
    // The four values cover both addressing modes, each with PEC off and on. With PEC on, writes
    // that carry no PEC are in the mix too, and their last byte is then judged as one.
    for (uint32_t word2 : {0u, 1u, 2u, 3u}) {
        I2cBusGenerator g;
        g.Idle(300);
        registerRead(g, 0x4C, 0x02, 0x18);
        write(g, 0x4C, {0x01});                    // send byte
        // 78 is 3C shifted left with the write bit clear. With PEC off the third byte is ordinary
        // data and the transfer counts as a write word.
        write(g, 0x3C, {0x01, 0x80, pec({0x78, 0x01, 0x80})});
        // Five bytes follow a count of 3, so the mismatch flag is expected, and enough role-less
        // bytes remain to exercise their numbering.
        write(g, 0x3C, {0x73, 0x03, 0x86, 0x01, 0x10, 0x00, 0x00});
        write(g, 0x50, {0x07, 0x34, 0x12});        // write word
        g.Start();                                 // process call with a word back
        g.Address7(0x38, false);
        g.Byte(0x30);
        g.Byte(0x01);
        g.Byte(0x02);
        g.RepeatedStart();
        g.Address7(0x38, true);
        g.Byte(0x55);
        g.Byte(0x66, false);
        g.Stop();
        g.Idle(80);
        g.Start();                                 // quick read
        // No data follows the address, so the STOP must carry the quick read kind.
        g.Address7(0x4D, true, false);
        g.Stop();
        // Without a report: the report renumbers banked register bytes in the code store.
        host.SetWantReport(false);
        const std::vector<uint32_t> ours = withoutIdle(Codes(g, word2));
        QTemporaryFile raw;
        ASSERT_TRUE(raw.open());
        raw.write(g.Raw());
        // Closing flushes the samples so that the script can read them; the file itself stays
        // until the object goes out of scope.
        raw.close();
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            "plugins/dec_apml/tests/apml_model.py",
            {raw.fileName(), QString::number(word2 & 1), QString::number((word2 >> 1) & 1)});
        ASSERT_TRUE(run.ok()) << run;
        std::vector<uint32_t> model;
        for (const QString &line : QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts))
            model.push_back(line.toUInt(nullptr, 16));
        // Two empty lists would compare equal, so the model must first have produced a real amount
        // of output.
        EXPECT_GT(model.size(), 60u);
        EXPECT_EQ(ours, model) << "word 2 = " << word2;
    }
}

TEST_F(ApmlTest, ReportIndexesBankedRmiRegisterBytes)
{
    // A read of the alert status registers from 10h: each byte is named by its index, and the
    // record code takes the index so that the waveform labels it alike.
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x3C, false);
    g.Byte(0x10);
    g.RepeatedStart();
    g.Address7(0x3C, true);
    g.Byte(0x01, false);
    g.Stop();
    g.Idle(100);
    host.SetWantReport(true);
    const int n = Run(g.Build(), kRate);
    ASSERT_GT(n, 0);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    QStringList rows;
    for (const ReportRow &r : t.rows)
        rows << r.cells.join('|');
    const QString text = rows.join('\n');
    EXPECT_TRUE(text.contains("|x10 Alert Stat Reg.(10)|SB-RMI 10 Alert Status Register")) << text.toStdString();
    EXPECT_TRUE(text.contains("|Data Byte1(01)|MceStat:MCE occurred on core 0")) << text.toStdString();
    EXPECT_TRUE(text.contains("SB-RMI(3C)||Read Address")) << text.toStdString();
    // The code is data 0x20000 plus the RMI flag 0x200000, index 2 from bit 8 and the byte 01.
    EXPECT_EQ(host.Label(0x00220201).text, "Data Byte2(01)");
}
