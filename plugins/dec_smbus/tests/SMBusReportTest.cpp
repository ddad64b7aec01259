// The SMBus reports through the independent report reader: the transaction report's lines
// (state, address, command, byte count, eight data bytes a line, ASCII, PEC, the format name),
// its column sets and widths, the header alone without transfers, and under Timeout Check the
// clock-low durations as report lines.
#include "plugins/dec_smbus/tests/SMBusHostFixture.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// Indexes into a row's cells, which leave out the Clock column because the reader keeps it as the
// row's own clock field. D0 to D7 take cells 4 to 11, so ASCII follows at 12.
enum Col { kState, kAddress, kCommand, kCountColumn, kD0, kAscii = 12 };
// Cell 13 is Information while the PEC column is off. With it on, PEC takes 13 and Information
// moves to 14.
constexpr int kInfo = 13, kPecCol = 13, kPecInfo = 14;

// A negative pec sends no PEC byte; the parameter is an int so that 0x00 can still be sent as a
// PEC.
void writeByte(I2cBusGenerator &g, uint8_t address, uint8_t command, uint8_t data, int pec = -1)
{
    g.Start();
    g.Address7(address, false);
    g.Byte(command);
    g.Byte(data);
    if (pec >= 0)
        g.Byte(uint8_t(pec));
    g.Stop();
    g.Idle(300);
}

// The PEC by Python's crcmod, a second opinion on the plug-in's CRC.
uint8_t pythonPec(const std::vector<uint8_t> &bytes)
{
    // Two digits per byte, as Python's bytes.fromhex needs: 0x16, 0x21, 0x41 become "162141".
    QString h;
    for (uint8_t b : bytes)
        h += QString::asprintf("%02x", b);
    const jxtest::PythonRun run = jxtest::RunPython(QStringList{
        "-c", "import sys,crcmod.predefined\nprint(crcmod.predefined.mkCrcFun('crc-8')(bytes.fromhex(sys.argv[1])))", h});
    // A failed run marks the test as failed but does not stop it; output that is not a number then
    // converts to 0.
    EXPECT_TRUE(run.ok()) << run;
    return uint8_t(QString::fromLatin1(run.out).trimmed().toUInt());
}

} // namespace

class SMBusReportTest : public SMBusHostFixture
{
protected:
    // Options must be set before this call, since it decodes the capture and reads the report in
    // one go.
    ReportTable Report(const I2cBusGenerator &g, uint64_t rate = 1000000)
    {
        Run(g.Build(), rate);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
    // The identity field carries the address of an int32 array that ends at a zero entry.
    const int32_t *Widths() { return reinterpret_cast<const int32_t *>(host.Info().u64Identity); }
};

TEST_F(SMBusReportTest, WriteByteIsOneLineNamedByItsFormat)
{
    I2cBusGenerator g;
    writeByte(g, 0x0B, 0x21, 0x41);
    const ReportTable t = Report(g);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, QStringList({"State", "Address(7b)", "Command(h)", "Byte Count", "D0", "D1", "D2", "D3", "D4",
                                      "D5", "D6", "D7", "ASCII(D0-D7)", "Information"}));
    ASSERT_EQ(t.rows.size(), 1u);
    const QStringList &c = t.rows[0].cells;
    EXPECT_EQ(c[kState], "S Wr");
    EXPECT_EQ(c[kAddress], "0B");
    EXPECT_EQ(c[kCommand], "21");
    EXPECT_EQ(c[kD0], "41");
    EXPECT_EQ(c[kAscii], "A");
    EXPECT_EQ(c[kInfo], "Write Byte");
    EXPECT_GT(t.rows[0].clock, 0);
}

TEST_F(SMBusReportTest, BlockReadOfTwelveBytesTakesTwoDataLines)
{
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x0B, false);
    g.Byte(0x20);
    g.RepeatedStart();
    g.Address7(0x0B, true);
    g.Byte(12);
    const char *text = "Hello world!";
    // The master acknowledges the first eleven bytes and NACKs the twelfth, which ends the read.
    for (int i = 0; i < 12; ++i)
        g.Byte(uint8_t(text[i]), i < 11);
    g.Stop();
    g.Idle(300);
    const ReportTable t = Report(g);
    ASSERT_TRUE(t.ok);
    // One line for the write of the command, then two for the data: eight bytes and the remaining
    // four.
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].cells.mid(0, 3), QStringList({"S Wr", "0B", "20"}));
    const QStringList &first = t.rows[1].cells, &second = t.rows[2].cells;
    EXPECT_EQ(first[kState], "Sr Rd");
    EXPECT_EQ(first[kCountColumn], "0C");
    EXPECT_EQ(first.mid(kD0, 8), QStringList({"48", "65", "6C", "6C", "6F", "20", "77", "6F"}));
    EXPECT_EQ(first[kAscii], "Hello wo");
    EXPECT_EQ(first[kInfo], "");
    // The fifth cell is empty because only four bytes are left for this line.
    EXPECT_EQ(second.mid(kD0, 5), QStringList({"72", "6C", "64", "21", ""}));
    EXPECT_EQ(second[kAscii], "rld!");
    // The master's NACK of the last byte comes before the format name.
    EXPECT_EQ(second[kInfo], "NACK ;Block Read");
    EXPECT_LT(t.rows[0].clock, t.rows[1].clock);
}

TEST_F(SMBusReportTest, PecColumnMarksAWrongPec)
{
    Options(0x0004);
    I2cBusGenerator g;
    // The PEC covers the address byte as sent on the bus, with its write bit: 0x0B << 1 | 0 =
    // 0x16.
    const uint8_t right = pythonPec({0x16, 0x21, 0x41});
    writeByte(g, 0x0B, 0x21, 0x41, right);
    // XOR with a nonzero constant differs from the right PEC whatever its value is.
    writeByte(g, 0x0B, 0x21, 0x41, uint8_t(right ^ 0x5A));
    const ReportTable t = Report(g);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.columns.size(), 15);
    EXPECT_EQ(t.columns[kPecCol], "PEC");
    EXPECT_EQ(t.columns[kPecInfo], "Information");
    ASSERT_EQ(t.rows.size(), 2u);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X", right);
    EXPECT_EQ(t.rows[0].cells[kPecCol], hex);
    EXPECT_EQ(t.rows[0].cells[kPecInfo], "Write Byte With PEC");
    std::snprintf(hex, sizeof hex, "%02X", right ^ 0x5A);
    EXPECT_EQ(t.rows[1].cells[kPecCol], QString(hex) + " Invalid PEC");
    // A cell's code names its colour pair p as the characters 2p + 2 and 2p + 3: pair 6 "EF", pair 3 "89".
    EXPECT_EQ(t.rows[1].Code(kPecCol).toStdString(), "EF");
    EXPECT_EQ(t.rows[0].Code(kPecCol).toStdString(), "89");
}

TEST_F(SMBusReportTest, ColumnSetsAndWidths)
{
    struct Row {
        const char *name;
        uint16_t options;
        bool eightBit;
        const char *columns;
        int widths;
        int last;
    };
    // The number of widths does not follow the number of column names: 25 widths go with 15 names
    // and also with 16, while Timeout Check has 21 names and 16 widths.
    const std::vector<Row> rows = {
        {"transfers", 0, false,
         "Clock,State,Address(7b),Command(h),Byte Count,D0,D1,D2,D3,D4,D5,D6,D7,ASCII(D0-D7),Information", 25, 70},
        {"transfers with PEC, 8-bit", 0x0004, true,
         "Clock,State,Address(8b),Command(h),Byte Count,D0,D1,D2,D3,D4,D5,D6,D7,ASCII(D0-D7),PEC,Information", 25, 70},
        {"Timeout Check with PEC", 0x0006, false,
         "Clock,Status,Address(7b),D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13,D14,D15,ASCII,Information", 16,
         350},
    };
    I2cBusGenerator g;
    writeByte(g, 0x0B, 0x21, 0x41);
    // The same capture is decoded for each row, so only the options and the address form can
    // change the columns.
    for (const Row &row : rows) {
        Options(row.options);
        EightBit(row.eightBit);
        Run(g.Build(), 1000000);
        EXPECT_EQ(host.ReportColumns().toStdString(), row.columns) << row.name;
        int n = 0;
        while (Widths()[n] != 0)
            ++n;
        EXPECT_EQ(n, row.widths) << row.name;
        EXPECT_EQ(Widths()[n - 1], row.last) << row.name;
    }
}

TEST_F(SMBusReportTest, NoTransfersWritesTheHeaderOnly)
{
    I2cBusGenerator g;
    g.Idle(1000);
    const ReportTable t = Report(g);
    ASSERT_TRUE(t.ok);
    // Fourteen names because the Clock column is not counted.
    EXPECT_EQ(t.columns.size(), 14);
    EXPECT_TRUE(t.rows.empty());
}

// Under Timeout Check the report is a line per clock-low time, written as the labels show it.
TEST_F(SMBusReportTest, TimeoutCheckListsClockLowTimes)
{
    Options(0x0002);
    // Both low times expected below, 500 ns and 1.5 us, lie above the 0.4 us set here.
    host.Cfg().dwSettings[3] = 0;
    host.Cfg().dwSettings[4] = 4;
    host.Cfg().dwSettings[5] = 1; // 0.4 us
    // Clears bits 12 to 15 and keeps the rest of the word; the recorded captures clear the same
    // field to run without a glitch filter.
    host.Cfg().dwSettings[1] &= ~0xF000u;
    // Half a clock period is 500 samples, which at the 1 GS/s passed to Report is a low time of
    // 500 ns.
    I2cBusGenerator g(0, 1, 500);
    g.Start();
    g.Address7(0x0B, false);
    // The stretch adds 1000 samples to one low phase: 500 + 1000 = 1500 ns, shown as 1.50 us.
    g.StretchNext(1000);
    g.Byte(0x21);
    g.Stop();
    g.Idle(2000);
    const ReportTable t = Report(g, 1000000000);
    ASSERT_TRUE(t.ok);
    ASSERT_FALSE(t.rows.empty());
    QStringList times;
    for (const ReportRow &r : t.rows) {
        EXPECT_EQ(r.cells[0], "Clock Low");
        times << r.cells.last();
    }
    // Only the presence of each time is checked, not its position or how often it occurs.
    EXPECT_TRUE(times.contains("500.00 ns")) << times.join(" ").toStdString();
    EXPECT_TRUE(times.contains("1.50 us")) << times.join(" ").toStdString();
}
