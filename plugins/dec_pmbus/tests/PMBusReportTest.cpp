// The PMBus report through the independent report reader: a line per segment, four data bytes a
// line, acknowledges beside their fields, the PEC layout, the ASCII column, and the Information
// texts split at every "/" into lines of their own, VOUT_MODE's state carried from one
// transaction to the next.
#include "plugins/dec_pmbus/tests/PMBusHostFixture.h"

#include <gtest/gtest.h>

using namespace pmtest;

namespace {

// Indexes into a row's cells, where Clock is not counted because the row keeps it apart in its
// clock member.
enum Col { kStatus, kAddress, kRw, kAckCol, kCommand, kCmdAck, kD0, kD0Ack, kD1, kD1Ack, kD2, kD2Ack, kD3, kD3Ack };
// Without PEC.
constexpr int kStop = 14, kAscii = 15, kInfo = 16;

// Writes the command, then reads after a repeated START, which the report shows as a command line
// followed by a read line. The read ends with a NACK on its last byte, so that byte's Ack cell is
// N.
void readCommand(I2cBusGenerator &g, uint8_t command, std::vector<uint8_t> bytes)
{
    g.Start();
    g.Address7(0x40, false);
    g.Byte(command);
    g.RepeatedStart();
    g.Address7(0x40, true);
    for (size_t i = 0; i < bytes.size(); ++i)
        g.Byte(bytes[i], i + 1 < bytes.size());
    g.Stop();
    g.Idle(200);
}

QStringList column(const ReportTable &t, int c)
{
    QStringList out;
    for (const ReportRow &r : t.rows)
        out << (c < r.cells.size() ? r.cells[c] : QString("<none>"));
    return out;
}

} // namespace

class PMBusReportTest : public PMBusHostFixture
{
};

// Three reads give six lines. The low five bits of mode 0x17 are 10111, as a signed exponent 23 -
// 32 = -9; the bytes 00 0C are the word 0x0C00, 3072, and 3072 / 512 = 6.00 V. The second voltage
// read has no mode left to scale by, hence its empty text.
TEST_F(PMBusReportTest, ReadGivesTwoLinesAndVoutModeStateCarries)
{
    I2cBusGenerator g(0, 1, 50);
    readCommand(g, 0x20, {0x17});
    readCommand(g, 0x8B, {0x00, 0x0C});
    readCommand(g, 0x8B, {0x00, 0x0C});
    const ReportTable t = Report(g);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 6u);
    EXPECT_EQ(t.columns.mid(0, 2), QStringList({"Status", "Address(7b)"}));
    const QStringList write = t.rows[0].cells;
    EXPECT_EQ(write.mid(0, 6), QStringList({"Start", "40", "Write", "A", "VOUT_MODE (20)", "A"}));
    const QStringList read = t.rows[1].cells;
    EXPECT_EQ(read.mid(0, 4), QStringList({"Re-start", "40", "Read", "A"}));
    EXPECT_EQ(read[kD0], "17");
    EXPECT_EQ(read[kD0Ack], "N");
    EXPECT_EQ(read[kStop], "P");
    EXPECT_EQ(read[kInfo], "Mode:ULINEAR16; Exponent(17)");
    EXPECT_EQ(t.rows[3].cells[kInfo], "Voltage(6.00 V)");
    EXPECT_EQ(t.rows[3].cells.mid(kD0, 4), QStringList({"00", "A", "0C", "N"}));
    EXPECT_EQ(t.rows[5].cells[kInfo], ""); // no VOUT_MODE since the last READ_VOUT
    EXPECT_LT(t.rows[0].clock, t.rows[1].clock);
}

TEST_F(PMBusReportTest, InformationTexts)
{
    struct Row {
        const char *name;
        uint8_t command;
        std::vector<uint8_t> data;
        QStringList info; // the read line's Information and the lines after it
    };
    // Words are sent low byte first. 20 F8 is 0xF820: exponent 11111 = -1, mantissa 32, so 16.00.
    // 10 10 is 0x1010: exponent 2, mantissa 16, so 64. The STATUS_WORD texts run from bit 7 to bit
    // 0 of the low byte, then of the high byte. 0xA2 is 1010 0010, which sets bits 7, 5 and 1.
    const std::vector<Row> rows = {
        {"STATUS_WORD 0", 0x79, {0x00, 0x00}, {""}},
        {"STATUS_WORD all ones", 0x79, {0xFF, 0xFF},
         {"BUSY", "OFF", "VOUT_OV_FAULT", "IOUT_OC_FAULT", "VIN_UV_FAULT", "TEMPERATURE", "CML", "NONE OF THE ABOVE",
          "VOUT", "IOUT or POUT", "INPUT", "MFR _SPECIFIC", "POWER_GOOD#", "FANS", "OTHER", "UNKNOWN"}},
        {"READ_TEMPERATURE_1", 0x8D, {0x20, 0xF8}, {"16.00 degree C"}},
        {"STATUS_TEMPERATURE OT and UT faults", 0x7D, {0x90}, {"OT_FAULT", "UT_FAULT"}},
        {"STATUS_CML two faults", 0x7E, {0x81},
         {"Invalid Or Unsupported Command Received", "", "Other Memory Or Logic Fault has occurred [3]", ""}},
        {"PMBUS_REVISION", 0x98, {0x23}, {"Part I Rev.:1.2;Part II Rev.:1.3"}},
        {"MFR_PIN_ACCURACY", 0xAC, {25}, {"2.50"}},
        {"READ_FAN_SPEED_1", 0x90, {0x10, 0x10}, {"64.000000 RPM"}},
        {"OPERATION on", 0x01, {0xA2},
         {"b[7]:Output ON", "b[5:4]:Nominal output voltage is set by VOUT_MARGIN_HIGH",
          "b[1]:Nominal output voltage is updated"}},
        {"STATUS_MFR_SPECIFIC gives nothing", 0x80, {0xFF}, {""}},
    };
    for (const Row &row : rows) {
        I2cBusGenerator g(0, 1, 50);
        readCommand(g, row.command, row.data);
        const ReportTable t = Report(g);
        ASSERT_TRUE(t.ok) << row.name;
        ASSERT_GE(t.rows.size(), 2u) << row.name;
        QStringList info;
        for (size_t i = 1; i < t.rows.size(); ++i)
            info << t.rows[i].cells[kInfo];
        EXPECT_EQ(info, row.info) << row.name;
        // The lines after the read line carry nothing but their Information part.
        for (size_t i = 2; i < t.rows.size(); ++i)
            EXPECT_EQ(t.rows[i].cells[kStop], "") << row.name;
    }
}

// 0xB0 is 1011 0000: bit 7 set, bit 6 clear, bit 5 set and bits 4..2 equal to 100, one Information
// line each. The first shares the read line, so with the command line five lines come out; the
// command line's own text stays empty here because a read follows.
TEST_F(PMBusReportTest, QueryReadBackNamesItsFields)
{
    I2cBusGenerator g(0, 1, 50);
    g.Start(); g.Address7(0x40, false); g.Byte(0x1A); g.Byte(0x01); g.Byte(0x8B);
    g.RepeatedStart(); g.Address7(0x40, true); g.Byte(0x01); g.Byte(0xB0, false); g.Stop();
    const ReportTable t = Report(g);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(column(t, kInfo), QStringList({"", "b[7]:Command is supported", "b[6]:Command is not supported for write",
                                             "b[5]:Command is supported for read", "b[4..2]:8 bit unsigned number"}));
    EXPECT_EQ(t.rows[0].cells[kCommand], "QUERY (1A)");
    EXPECT_EQ(t.rows[0].cells.mid(kD0, 4), QStringList({"01", "A", "8B", "A"}));

    // A QUERY written alone names the command it asks about.
    I2cBusGenerator w(0, 1, 50);
    w.Start(); w.Address7(0x40, false); w.Byte(0x1A); w.Byte(0x01); w.Byte(0x8B); w.Stop();
    EXPECT_EQ(Report(w).rows[0].cells[kInfo], "READ_VOUT (8B)");
}

// Four bytes fit a line, so nine spread as 4, 4 and 1 after the command line. The last line
// carries Stop and the ASCII of all nine bytes, and the continuation lines repeat the read line's
// clock.
TEST_F(PMBusReportTest, NineByteBlockSpreadsOverThreeLines)
{
    I2cBusGenerator g(0, 1, 50);
    readCommand(g, 0x9A, {0x08, 'P', 'M', 0x0D, 'B', 'u', 's', '-', '1'});
    const ReportTable t = Report(g);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(t.rows[0].cells[kCommand], "MFR_MODEL (9A)");
    EXPECT_EQ(t.rows[1].cells.mid(kD0, 8), QStringList({"08", "A", "50", "A", "4D", "A", "0D", "A"}));
    EXPECT_EQ(t.rows[2].cells.mid(kD0, 8), QStringList({"42", "A", "75", "A", "73", "A", "2D", "A"}));
    EXPECT_EQ(t.rows[3].cells.mid(kD0, 4), QStringList({"31", "N", "", ""}));
    EXPECT_EQ(t.rows[3].cells[kStop], "P");
    EXPECT_EQ(t.rows[3].cells[kAscii], ".PM.Bus-1"); // 0x08 and 0x0D are not printable
    EXPECT_EQ(t.rows[1].clock, t.rows[2].clock);
    EXPECT_EQ(t.rows[2].clock, t.rows[3].clock);
}

// The last byte before STOP is taken as the PEC, not as D2. The CRC-8 of 80 21 00 0C is 3D, so 99
// is reported as an error. The eight-bit option shows address 0x40 shifted left, as 80.
TEST_F(PMBusReportTest, PecLayout)
{
    Options(kOptPec | kOptEightBit);
    I2cBusGenerator g(0, 1, 50);
    g.Start(); g.Address7(0x40, false); g.Byte(0x21); g.Byte(0x00); g.Byte(0x0C); g.Byte(0x99); g.Stop();
    const ReportTable t = Report(g);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, QStringList({"Status", "Address(8b)", "Read/Write", "Ack", "Command/Status Mask",
                                      "CMD Ack", "D0", "D0 Ack", "D1", "D1 Ack", "D2", "D2 Ack", "D3", "D3 Ack", "PEC",
                                      "PEC Ack", "Stop", "ASCII", "Information"}));
    ASSERT_EQ(t.rows.size(), 1u);
    const QStringList c = t.rows[0].cells;
    EXPECT_EQ(c.mid(0, 6), QStringList({"Start", "80", "Wr", "A", "VOUT_COMMAND (21)", "A"}));
    // With PEC on, the two PEC cells take 14 and 15 and Stop moves to 16, so kStop does not apply.
    EXPECT_EQ(c.mid(14, 3), QStringList({"99 error", "A", "P"}));
}

// Only the two stretched phases give a line at the threshold of 100, and no bus lines are written
// beside them. Each duration, shown in the D0 cell, is 50 more than the stretch asked for: 200
// gives 250 and 300 gives 350.
TEST_F(PMBusReportTest, TimeoutCheckWritesALinePerDuration)
{
    Options(kOptTimeout | kOptStretch);
    Threshold(100, 0, 0);
    I2cBusGenerator g(0, 1, 50);
    g.Start(); g.Address7(0x40, false); g.StretchNext(200); g.Byte(0x01); g.StretchNext(300); g.Byte(0x02); g.Stop();
    const ReportTable t = Report(g);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(column(t, kStatus), QStringList({"Timeout", "Timeout"}));
    EXPECT_EQ(column(t, kD0), QStringList({"250", "350"}));
}
