// The report: the transfer lines, and the table lines a conversion table in the data folder gives,
// read back by the independent report reader and compared with a Python model of the same table
// applied to the same bytes.
#include "plugins/dec_i2c_table/tests/I2cCvtTabHostFixture.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

struct Transfer {
    bool repeated;
    bool read;
    std::vector<uint8_t> bytes;
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

const char kTable[] =
    "## a register map of a made-up sensor\n"
    "#LSB:\n"
    "#DAT:10h,Config,W,3\n"
    "#BIT_V:01,1,7:4,Mode\n"
    "#BIT_S: 0001b,Standby\n"
    "#BIT_S: 001xb,Run\n"
    "#BIT_V:01,1,0,Enable\n"
    "#BIT_V:02,2,15:0,Threshold\n"
    "#BIT_V:02,2,0:7,LowFirst,B\n"
    "#DAT:20h,Name,RW,-6\n"
    "#DAT:30h,Temp,RW,2\n"
    "#BIT_V:00,2,11:0,Raw,B\n"
    "#BIT_V:01,1,7:0,High\n"
    "#DAT:40h,Short,W,5\n"
    "#BIT_V:04,1,3:0,Missing\n";

} // namespace

TEST_F(I2cCvtTabHostTest, TableLinesEqualThePythonModel)
{
    QTemporaryDir dir;
    const QString table = dir.filePath("sensor.txt");
    ASSERT_TRUE(writeFile(table, kTable));
    ASSERT_TRUE(writeFile(dir.filePath("JxI2C_CvtTab.txt"), "/nowhere/else.txt\r\n" + table.toUtf8() + "\r\n"));
    host.SetDataFolder(dir.path() + "/");
    host.Cfg().dwSettings[2] = 0x80000000u | (1u << 20);

    const std::vector<Transfer> transfers{
        {false, false, {0x10, 0x03, 0x21, 0x34, 0x12}},
        {false, false, {0x10, 0x03, 0x11, 0xFF, 0x00}},
        {false, false, {0x20, 'H', 'e', 'l', 'l', 0x01, 'x'}},
        {false, false, {0x30}},                 // the register byte alone
        {true, true, {0x55, 0x9A, 0x0C}},       // its read after a repeated START
        {false, false, {0x40, 0x01}},           // shorter than its count: zeros
        {false, false, {0x77, 0x01, 0x02}},     // no packet
    };
    I2cBusGenerator g(0, 1, 20);
    QByteArray list;
    for (size_t i = 0; i < transfers.size(); ++i) {
        const Transfer &t = transfers[i];
        if (t.repeated)
            g.RepeatedStart();
        else
            g.Start();
        g.Address7(0x48, t.read);
        for (size_t k = 0; k < t.bytes.size(); ++k)
            g.Byte(t.bytes[k], !(t.read && k + 1 == t.bytes.size()));
        // The register write runs on into the repeated START of its read.
        if (!(i + 1 < transfers.size() && transfers[i + 1].repeated)) {
            g.Stop();
            g.Idle(100);
        }
        list += t.repeated ? "Sr " : "S ";
        list += t.read ? "R" : "W";
        for (uint8_t b : t.bytes)
            list += " " + QByteArray::number(b, 16);
        list += "\n";
    }
    Decode(g.Build());
    const ReportTable r = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(r.ok);
    QStringList ours;
    for (const ReportRow &row : r.rows)
        if (row.cells[2].contains('(') || row.cells[2].contains('['))
            ours << row.cells[2] + "|" + row.cells[3];

    ASSERT_TRUE(writeFile(dir.filePath("transfers.txt"), list));
    const jxtest::PythonRun model = jxtest::RunPythonScript("plugins/dec_i2c_table/tests/cvt_table_model.py",
                                                            {table, dir.filePath("transfers.txt")});
    ASSERT_TRUE(model.ok()) << model;
    QStringList theirs = QString::fromUtf8(model.out).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(ours, theirs);

    // A few lines spelled out, so that a fault both share still shows.
    EXPECT_TRUE(theirs.contains("Config (10h)|Byte Count = 3"));
    EXPECT_TRUE(theirs.contains("01   [07:04] Mode= 2|Run"));
    EXPECT_TRUE(theirs.contains("02-03[15:00] Threshold= 1234|"));
    EXPECT_TRUE(theirs.contains("Name (20h)|Hell.x"));
    // The read after the register byte: field byte 1 is the read's second byte.
    EXPECT_TRUE(theirs.contains("01   [07:00] High= 9A|"));
}

TEST_F(I2cCvtTabHostTest, TransferLinesCarryAddressDataAndNacks)
{
    I2cBusGenerator g(0, 1, 20);
    g.Start();
    g.Address7(0x50, false);
    for (int i = 0; i < 40; ++i)
        g.Byte(uint8_t('A' + i % 26), i != 38);
    g.Stop();
    Decode(g.Build());
    const ReportTable r = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.columns, (QStringList{"Status", "Address(7b)", "Data", "Description", "NACK", "ASCII", "Information"}));
    // A 40-byte transfer: lines of 1, 16, 16 and 7 bytes.
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[0].cells[0], "Start");
    EXPECT_EQ(r.rows[0].cells[1], "Wr 50");
    EXPECT_EQ(r.rows[0].cells[2], "41");
    EXPECT_EQ(r.rows[1].cells[2].split(' ').size(), 16);
    EXPECT_EQ(r.rows[3].cells[2].split(' ').size(), 7);
    EXPECT_EQ(r.rows[3].cells[4], "D38");
    EXPECT_EQ(r.rows[0].cells[5], "A");
}
