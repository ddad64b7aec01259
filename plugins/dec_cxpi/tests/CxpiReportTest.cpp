// CXPI's labels and report through the plug-in as a host loads it, read with the independent
// report reader: decimal column names, the extended frame in three rows, the wake-up row with the
// bit-rate text, the parity error in white on red, sixteen data columns.
#include "plugins/dec_cxpi/tests/CxpiHostFixture.h"
#include "testing/report/ReportReader.h"

namespace {

// Makes the two-digit code that a report cell in colour pair k is expected to carry. The digits
// are 2k+2 and 2k+3 in hexadecimal, so pair 5 gives 12 and 13, "CD", and pair 6 gives 14 and 15,
// "EF". Pair 6 is the highest that fits, since the next digit would run past F.
QString pairCode(int k)
{
    auto digit = [](int x) { return QChar(x < 10 ? '0' + x : 'A' + x - 10); };
    return QString(digit(2 * k + 2)) + digit(2 * k + 3);
}

} // namespace

TEST_F(CxpiHostTest, ColumnNamesFollowTheRadixAndTheDataColumns)
{
    EXPECT_EQ(host.ReportColumns(),
              "Clock,ID(h),DLC,NM/CT,D0(h),D1(h),D2(h),D3(h),D4(h),D5(h),D6(h),D7(h),CRC(h),Error,Information");
    host.Cfg().dwRadix = 1;
    EXPECT_TRUE(host.ReportColumns().startsWith("Clock,ID(d),DLC,NM/CT,D0(d)"));
    CxpiSetup s;
    // This choice widens the data block from D0-D7 to D0-D15, which moves the CRC, Error and
    // Information columns eight places to the right.
    s.columns = 1;
    Set(s);
    host.Cfg().dwRadix = 0;
    EXPECT_TRUE(host.ReportColumns().contains("D15(h),CRC(h)"));
    CxpiSignal signal({10000000, 20000, true, false});
    signal.Bytes(Frame(1, {2}), 1).Idle(30);
    ASSERT_GT(Run(signal.ToCapture(), 10000000), 0);
    // The widths are read as 32-bit words laid over the identity field, after a decode that gave
    // records. Clock has no width here: 3 leading columns, 16 data columns, CRC, Error,
    // Information and a closing 0 make the 23 words.
    const auto *widths = reinterpret_cast<const uint32_t *>(host.Info().u64Identity);
    std::vector<uint32_t> w(widths, widths + 23);
    std::vector<uint32_t> expected = {56, 100, 60};
    expected.insert(expected.end(), 16, 42);
    expected.insert(expected.end(), {64, 120, 310, 0});
    EXPECT_EQ(w, expected);
}

TEST_F(CxpiHostTest, AnExtendedFrameInThreeRowsAndAWakeUpRow)
{
    // The low nibble 0xF of the second byte marks the extended form, in which the next byte holds
    // the real length, here 20.
    std::vector<uint8_t> ext = {CxpiIdByte(0x10), 0x0F, 20};
    for (int k = 0; k < 20; ++k)
        ext.push_back(uint8_t(k));
    // Computed before the CRC bytes are appended, so it covers the identifier, both length bytes
    // and the data, 23 bytes in all. The high byte is then sent first.
    const uint32_t crc16 = PythonCrc(ext, true);
    ext.push_back(uint8_t(crc16 >> 8));
    ext.push_back(uint8_t(crc16));
    CxpiSignal signal({10000000, 20000, true, false});
    signal.WakeUp(20).Idle(30).Bytes(ext, 1).Idle(30);
    Set(CxpiSetup());
    ASSERT_GT(Run(signal.ToCapture(), 10000000), 0);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    // One wake-up row, then 20 data bytes split 8, 8 and 4. The assertion ends the test on a wrong
    // count, before rows[3] could be read out of range.
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(t.rows[0].cells.last(), "Bit Rate: 20 kbps / Wake-up Pulse");
    EXPECT_EQ(t.rows[1].cells[0], "10");
    EXPECT_EQ(t.rows[1].cells[1], "20 (Ext)");
    EXPECT_EQ(t.rows[1].cells.mid(3, 8), (QStringList{"00", "01", "02", "03", "04", "05", "06", "07"}));
    // The third row of the frame starts at data byte 16, hence "10". Cells leave out the clock, so
    // data begins at cell 3 and the CRC is cell 3 + 8 = 11, filled on the last row only.
    EXPECT_EQ(t.rows[3].cells.mid(3, 4), (QStringList{"10", "11", "12", "13"}));
    EXPECT_EQ(t.rows[3].cells[11], QString::asprintf("%04X", crc16));
    EXPECT_EQ(t.rows[3].Code(11), pairCode(6));
    EXPECT_TRUE(t.rows[1].cells[11].isEmpty());
}

TEST_F(CxpiHostTest, AParityErrorIsItsLabelAndARedErrorCell)
{
    std::vector<uint8_t> f = Frame(0x12, {1});
    // Flipping bit 7 leaves the seven identifier bits alone, so the label still reads 12.
    f[0] ^= 0x80; // the parity bit wrong
    // The CRC covers the byte as sent.
    f.back() = uint8_t(PythonCrc(std::vector<uint8_t>(f.begin(), f.end() - 1), false));
    CxpiSignal signal({10000000, 20000, true, false});
    signal.Bytes(f, 1).Idle(30);
    Set(CxpiSetup());
    const std::vector<Record> r = Decode(signal.ToCapture());
    ASSERT_EQ(r.size(), 6u); // idle, identifier, DLC, data, CRC, idle: no frame-error record
    const DecodeLabel id = host.Label(r[1].first);
    EXPECT_EQ(id.text, "ID:12 Parity ERR");
    EXPECT_EQ(id.fillColor, 0x3333E1u);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_EQ(t.rows.size(), 1u);
    // Cell 12 is the Error column: three leading cells, eight data cells and the CRC come before
    // it.
    EXPECT_EQ(t.rows[0].cells[12], "Parity");
    EXPECT_EQ(t.rows[0].Code(12), pairCode(5));
}

// Labels are made from the record code alone, so no capture is decoded first. The top byte gives
// the kind, with 0x80 added for an error: 0x06 is a good CRC and 0x86 a bad one. In the last case
// 0x3F sets six bits, and each adds its name followed by a space, which is why the text ends in
// one.
TEST_F(CxpiHostTest, LabelsOfEveryKind)
{
    struct Case {
        uint32_t code;
        const char *text;
    } cases[] = {
        {0xFFFFFFFFu, "Idle"}, {0xFFFFFFFEu, "Unknown"}, {0x01000080u, "PTYPE:80"}, {0x030000C5u, "DLC:5 NM:0 CT:3"},
        {0x04000014u, "DLCEXT:20"}, {0x0500005Au, "5A"}, {0x0608002Cu, "CRC:OK (2C)"}, {0x8610ABCDu, "CRC:ERR (ABCD)"},
        {0x07000000u, "Wake-up Pulse"}, {0x8800003Fu, "ERR: Framing IBS IFS DLC Counter Incomplete "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(host.Label(c.code).text, c.text) << std::hex << c.code;
    EXPECT_EQ(host.ChannelName(0), "CXPI");
    EXPECT_EQ(host.DisplayName(), "CXPI");
}
