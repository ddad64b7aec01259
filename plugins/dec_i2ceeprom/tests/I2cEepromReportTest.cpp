// The transfer report, read back by the independent reader of the report format.
#include "plugins/dec_i2ceeprom/tests/I2cEepromHostFixture.h"

#include "testing/report/ReportReader.h"

using G = I2cBusGenerator;

// A write and a random read make three rows, not two: the repeated START closes the address-only
// write and opens a row for the read.
TEST_F(I2cEepromHostTest, WriteAndRandomReadLines)
{
    SetOptions(0x402);
    G g;
    g.Start();
    // 0xA2 is 1010 001 0: control code A, chip select 1, write. 0xA3 further down differs only in
    // the last bit, which makes it a read.
    g.Byte(0xA2);
    g.Byte(0x10);
    g.Byte(0x41);
    g.Byte(0x22);
    g.Stop();
    g.Idle(200);
    g.Start();
    g.Byte(0xA2);
    g.Byte(0x10);
    g.RepeatedStart();
    g.Byte(0xA3);
    g.Byte(0x5C, false);
    g.Stop();
    const std::vector<Record> records = Decode(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    // Four leading columns, sixteen data cells from index 4 and one text column give 21, so the
    // text stands at index 20.
    ASSERT_EQ(t.columns.size(), 21);
    EXPECT_EQ(t.columns[0], "Control Code");
    ASSERT_EQ(t.rows.size(), 3u);
    const ReportRow &write = t.rows[0];
    // A row carries the position of its START, here the very first record.
    EXPECT_EQ(write.clock, records[0].second);
    EXPECT_EQ(write.cells[0], "A");
    EXPECT_EQ(write.cells[1], "1");
    EXPECT_EQ(write.cells[2], "Write");
    EXPECT_EQ(write.cells[3], "10");
    EXPECT_EQ(write.cells[4], "41");
    EXPECT_EQ(write.cells[5], "22");
    EXPECT_EQ(write.cells[20], "A\""); // the quote as it is
    EXPECT_EQ(t.rows[1].cells[2], "Write");
    EXPECT_EQ(t.rows[1].cells[3], "10");
    // No data byte came before the repeated START, so the first data cell stays empty. The read
    // row in turn has no word address of its own.
    EXPECT_EQ(t.rows[1].cells[4], "");
    EXPECT_EQ(t.rows[2].cells[2], "Read");
    EXPECT_EQ(t.rows[2].cells[3], "");
    EXPECT_EQ(t.rows[2].cells[4], "5C");
    // 0x5C is the backslash; like the quote 0x22 above, it must reach the text column unescaped.
    EXPECT_EQ(t.rows[2].cells[20], "\\");
}

// Twenty data bytes: D0 to D15 on the first line, D0 to D3 on a second whose clock is the
// seventeenth byte's position.
TEST_F(I2cEepromHostTest, TwentyBytesMakeSixteenAndFour)
{
    // This form shows the slave address in seven bits: 0xA0 shifted right by one is 50. It fills
    // one column instead of two, so data starts at index 3 and the text stands at index 19.
    SetOptions(0x802);
    G g;
    g.Start();
    g.Byte(0xA0);
    g.Byte(0x00);
    // The values run from 0x30 to 0x43, all printable: the first sixteen read "0" to "?" and the
    // last four "@ABC".
    for (int i = 0; i < 20; ++i)
        g.Byte(uint8_t(0x30 + i));
    g.Stop();
    const std::vector<Record> records = Decode(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns[0], "Slave Address(7b)");
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells[0], "50");
    EXPECT_EQ(t.rows[0].cells[1], "Write");
    EXPECT_EQ(t.rows[0].cells[2], "00");
    EXPECT_EQ(t.rows[0].cells[3], "30");
    EXPECT_EQ(t.rows[0].cells[18], "3F");
    EXPECT_EQ(t.rows[0].cells[19], "0123456789:;<=>?");
    EXPECT_EQ(t.rows[1].cells[3], "40");
    EXPECT_EQ(t.rows[1].cells[6], "43");
    EXPECT_EQ(t.rows[1].cells[7], "");
    EXPECT_EQ(t.rows[1].cells[19], "@ABC");
    // Only data records advance the count, because the type test comes first in the condition.
    // With fewer than seventeen of them the -1 stays and the clock comparison fails.
    int64_t seventeenth = -1;
    int seen = 0;
    for (const Record &r : records)
        if ((r.first & 0xFFFFFF00u) == 0x00020000u && ++seen == 17)
            seventeenth = r.second;
    EXPECT_EQ(t.rows[1].clock, seventeenth);
}

TEST_F(I2cEepromHostTest, LcsCommandSelectNamedByItsValue)
{
    SetOptions(0x410);
    G g;
    g.Start();
    g.Byte(0xFB); // control code F, OE 1, command select 3
    g.Byte(0x35);
    g.Byte(0x01);
    g.Stop();
    Decode(g.Build());
    // The label is looked up by a whole record code: the command select type 0x00010000 with the
    // value 3 in its low byte.
    EXPECT_EQ(host.Label(0x00010003).text, "Command Select: 03");
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.columns.size(), 23);
    EXPECT_EQ(t.columns[22], "Information");
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells[0], "F");
    EXPECT_EQ(t.rows[0].cells[1], "01");
    EXPECT_EQ(t.rows[0].cells[2], "Assign Addr");
    EXPECT_EQ(t.rows[0].cells[3], "35");
    EXPECT_EQ(t.rows[0].cells[4], "");
    EXPECT_EQ(t.rows[0].cells[5], "01");
    EXPECT_EQ(t.rows[0].cells[22], "");
}

// Two address bytes take cells 2 and 3, which moves the data to cell 4 and the text to cell 20.
// The slave address is shown as sent, A0, not shifted. The data byte 0x0A is a line feed, so the
// text column must show a dot in its place.
TEST_F(I2cEepromHostTest, TwoByteAddressColumns)
{
    SetOptions(0x2007);
    G g;
    g.Start();
    g.Byte(0xA0);
    g.Byte(0x7F);
    g.Byte(0x80);
    g.Byte(0x0A);
    g.Stop();
    Decode(g.Build());
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns[0], "Slave Address(8b)");
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells[0], "A0");
    EXPECT_EQ(t.rows[0].cells[1], "Write");
    EXPECT_EQ(t.rows[0].cells[2], "7F");
    EXPECT_EQ(t.rows[0].cells[3], "80");
    EXPECT_EQ(t.rows[0].cells[4], "0A");
    EXPECT_EQ(t.rows[0].cells[20], ".");
}

// Runs with the fixture's default options. Decoding must still give a positive result; only the
// report stays empty. The flag has to be set before Run.
TEST_F(I2cEepromHostTest, NoReportWhenTheHostSaysSo)
{
    G g;
    g.Start();
    g.Byte(0xA0);
    g.Byte(0x10);
    g.Stop();
    host.Cfg().dwFlags |= kCfgNoReport;
    EXPECT_GT(Run(g.Build(), 1000000), 0);
    EXPECT_TRUE(host.Report().isEmpty());
}
