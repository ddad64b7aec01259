// SPD images written by a Python script from the JEDEC layouts, read over generated SMBus traffic
// byte by byte (the byte number written, then one byte read after a repeated START) and decoded
// by the plug-in as a host loads it: the transaction report carries the SPD interpreter's lines,
// which agree with Debian's decode-dimms on the same image for the fields both read.
#include "plugins/dec_smbus/tests/SMBusBusEvents.h"
#include "plugins/dec_smbus/tests/SMBusHostFixture.h"
#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The image's bytes, read back from the script's hex dump.
std::vector<int> writeImage(const QString &kind, const QString &path)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_smbus/tests/spd_image.py", {kind, path});
    EXPECT_TRUE(run.ok()) << run;
    std::vector<int> bytes;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return bytes;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        for (int i = 1; i < parts.size(); ++i)
            bytes.push_back(parts[i].toInt(nullptr, 16));
    }
    return bytes;
}

// decode-dimms' "name   value" lines by name.
std::map<QString, QString> decodeDimms(const QString &path)
{
    std::map<QString, QString> fields;
    QProcess p;
    p.start("decode-dimms", {"-x", path});
    if (!p.waitForFinished(jx::test::HangBound()))
        return fields;
    const QRegularExpression re("^(\\S.*\\S)\\s{2,}(\\S.*)$");
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        const QRegularExpressionMatch m = re.match(line.trimmed());
        if (m.hasMatch())
            fields.emplace(m.captured(1), m.captured(2).trimmed());
    }
    return fields;
}

} // namespace

class SMBusSpdReportTest : public SMBusHostFixture
{
protected:
    // The interpreter's lines of each byte read, by byte number: its name line and decoded line.
    std::map<int, QStringList> ReadBytes(const std::vector<int> &image, const std::vector<int> &numbers, int memoryType,
                                         bool spd = true)
    {
        I2cBusGenerator g;
        for (int n : numbers) {
            g.Start();
            g.Address7(0x50, false);
            g.Byte(uint8_t(n));
            g.RepeatedStart();
            g.Address7(0x50, true);
            g.Byte(uint8_t(image[size_t(n)]), false);
            g.Stop();
            g.Idle(300);
        }
        Options(uint16_t((spd ? 0x0040 : 0) | (memoryType << 8)));
        Run(g.Build(), 1000000);
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        EXPECT_TRUE(t.ok);
        std::map<int, QStringList> out;
        if (!t.ok)
            return out;
        // A name line ends with its byte number, "(12)"; the decoded line follows it.
        const int info = int(t.columns.size()) - 1;
        const QRegularExpression number("\\(([0-9A-F]{2})\\)?$");
        int current = -1;
        for (const ReportRow &r : t.rows) {
            if (!r.cells[0].isEmpty())
                continue;
            const QString line = r.cells[info];
            if (line.startsWith("00 [7:0] ")) {
                const QRegularExpressionMatch m = number.match(line);
                current = m.hasMatch() ? m.captured(1).toInt(nullptr, 16) : -1;
            }
            if (current >= 0)
                out[current] << line;
        }
        return out;
    }
};

TEST_F(SMBusSpdReportTest, Ddr4ImageAgreesWithDecodeDimms)
{
    JX_REQUIRE_OR_SKIP(!QStandardPaths::findExecutable("decode-dimms").isEmpty(), "decode-dimms (i2c-tools) is missing");
    // An unbuffered module and a registered one.
    for (const char *kind : {"ddr4", "ddr4r"}) {
        SCOPED_TRACE(kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString(kind) + ".hex");
        const std::vector<int> image = writeImage(kind, path);
        ASSERT_EQ(image.size(), 512u);
        const std::map<QString, QString> dd = decodeDimms(path);
        ASSERT_FALSE(dd.empty());

        const std::vector<int> numbers = {2, 3, 5, 12, 13, 18, 20, 21, 24, 25, 26, 30, 31};
        std::map<int, QStringList> lines = ReadBytes(image, numbers, 0);
        for (int n : numbers)
            ASSERT_EQ(lines[n].size(), 2) << n << lines[n].join("|").toStdString();
        auto text = [&](int n) { return lines[n][1].mid(QString("01 [7:0] ").size()); };
        EXPECT_EQ(lines[2][0], "00 [7:0] Key Byte/DRAM Device Type(02)");

        EXPECT_EQ(text(2), dd.at("Fundamental Memory type"));
        EXPECT_EQ(text(3).section('/', 0, 0), dd.at("Module Type"));
        // "8 x 15 x 10 x 64": rows and columns
        const QStringList brc = dd.at("Banks x Rows x Columns x Bits").split(" x ");
        ASSERT_EQ(brc.size(), 4);
        EXPECT_EQ(text(5), QString("Col = %1 Bits Row = %2 Bits").arg(brc[2], brc[1]));
        EXPECT_TRUE(text(12).contains("Device Width = " + dd.at("SDRAM Device Width"))) << text(12).toStdString();
        EXPECT_TRUE(text(12).contains("Number of Ranks = " + dd.at("Ranks") + " Package Ranks"));
        EXPECT_TRUE(text(13).startsWith("Primary Bus Width = " + dd.at("Primary Bus Width")));
        // tCKmin and the speed grade
        const QString speed = dd.at("Maximum module speed").section(' ', 0, 0);
        EXPECT_TRUE(text(18).contains("(DDR4-" + speed + ")")) << text(18).toStdString();
        EXPECT_EQ(text(18).section(' ', 0, 0).toDouble(), dd.at("Minimum Cycle Time (tCKmin)").section(' ', 0, 0).toDouble());
        // CAS latencies: the two bytes' lists against decode-dimms' "16T, 15T, ..."
        QStringList ours;
        for (int n : {20, 21})
            for (const QString &l : text(n).section(" = ", 1).split(',', Qt::SkipEmptyParts))
                ours << l.trimmed();
        QStringList theirs;
        for (const QString &l : dd.at("Supported CAS Latencies").split(", "))
            theirs << l.chopped(1);
        std::sort(theirs.begin(), theirs.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        EXPECT_EQ(ours, theirs);
        EXPECT_EQ(text(24), dd.at("Minimum CAS Latency Time (tAA)"));
        EXPECT_EQ(text(25), dd.at("Minimum RAS to CAS Delay (tRCD)"));
        EXPECT_EQ(text(26), dd.at("Minimum Row Precharge Delay (tRP)"));
        EXPECT_EQ(text(30), "--");
        EXPECT_EQ(text(31), dd.at("Minimum Recovery Delay (tRFC1)"));
    }
}

TEST_F(SMBusSpdReportTest, Ddr3ImageAgreesWithDecodeDimms)
{
    JX_REQUIRE_OR_SKIP(!QStandardPaths::findExecutable("decode-dimms").isEmpty(), "decode-dimms (i2c-tools) is missing");
    // The module maker in bank 1 (Micron), then one behind four continuation codes (bank 5).
    for (const char *kind : {"ddr3", "ddr3-bank5"}) {
        SCOPED_TRACE(kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString(kind) + ".hex");
        const std::vector<int> image = writeImage(kind, path);
        ASSERT_EQ(image.size(), 256u);
        const std::map<QString, QString> dd = decodeDimms(path);
        ASSERT_FALSE(dd.empty());
        // The timebase first (bytes 10, 11), then the times that use it; the continuation count
        // (117) before the maker's code (118).
        std::vector<int> numbers = {2, 3, 10, 11, 12, 16, 18, 20, 117, 118};
        for (int n = 128; n <= 137; ++n)
            numbers.push_back(n);
        std::map<int, QStringList> lines = ReadBytes(image, numbers, 1);
        for (int n : numbers)
            ASSERT_EQ(lines[n].size(), 2) << n;
        auto text = [&](int n) { return lines[n][1].mid(QString("01 [7:0] ").size()); };
        EXPECT_EQ(text(2), dd.at("Fundamental Memory type"));
        EXPECT_EQ(text(3).section(' ', 0, 0), dd.at("Module Type"));
        EXPECT_EQ(text(11), "Divisor: 8 Timebase: 0.125 ns");
        // "DDR3 666 MHz Clock" against "1333 MT/s"
        const int mts = dd.at("Maximum module speed").section(' ', 0, 0).toInt();
        EXPECT_EQ(text(12), QString("DDR3 %1 MHz Clock").arg(mts / 2));
        EXPECT_EQ(text(16), dd.at("Minimum CAS Latency Time (tAA)"));
        EXPECT_EQ(text(18), dd.at("Minimum RAS# to CAS# Delay (tRCD)"));
        EXPECT_EQ(text(20), dd.at("Minimum Row Precharge Delay (tRP)"));
        EXPECT_EQ(text(118), dd.at("Module Manufacturer"));
        QString part;
        for (int n = 128; n <= 137; ++n)
            part += text(n).mid(1, 1); // "'T'"
        EXPECT_EQ(part, dd.at("Part Number").left(10));
    }
}

// DDR2, DDR and SDRAM images: memory type, row and column bits, width, banks, tCKmin, the DDR2
// CAS set and timings, the manufacturer after its bank's continuation codes and the part number.
TEST_F(SMBusSpdReportTest, OlderImagesAgreeWithDecodeDimms)
{
    JX_REQUIRE_OR_SKIP(!QStandardPaths::findExecutable("decode-dimms").isEmpty(), "decode-dimms (i2c-tools) is missing");
    struct Case {
        const char *kind;
        int memoryType;
        std::vector<int> maker; // bytes 64 on up to the code
    };
    const std::vector<Case> cases = {{"ddr2", 2, {64, 65}},
                                     {"ddr", 3, {64, 65, 66}},
                                     {"sdram", 4, {64}},
                                     // Makers of the later banks: Nanya (4), Crucial (6), EKMemory (8).
                                     {"ddr2-bank4", 2, {64, 65, 66, 67}},
                                     {"ddr-bank6", 3, {64, 65, 66, 67, 68, 69}},
                                     {"sdram-bank8", 4, {64, 65, 66, 67, 68, 69, 70, 71}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString(c.kind) + ".hex");
        const std::vector<int> image = writeImage(c.kind, path);
        ASSERT_EQ(image.size(), 256u);
        const std::map<QString, QString> dd = decodeDimms(path);
        ASSERT_FALSE(dd.empty());
        std::vector<int> numbers = {2, 3, 4, 6, 9, 17, 18, 27, 29};
        numbers.insert(numbers.end(), c.maker.begin(), c.maker.end());
        for (int n = 73; n <= 82; ++n)
            numbers.push_back(n);
        std::map<int, QStringList> lines = ReadBytes(image, numbers, c.memoryType);
        for (int n : numbers)
            ASSERT_EQ(lines[n].size(), 2) << n;
        auto text = [&](int n) { return lines[n][1].mid(QString("01 [7:0] ").size()); };
        // "SDRAM" against "SDR SDRAM"
        EXPECT_TRUE(dd.at("Fundamental Memory type").endsWith(text(2))) << text(2).toStdString();
        int rows = 0, cols = 0, width = 0, banks = 0;
        if (dd.count("Banks x Rows x Columns x Bits")) {
            const QStringList brc = dd.at("Banks x Rows x Columns x Bits").split(" x ");
            ASSERT_EQ(brc.size(), 4);
            banks = brc[0].toInt(), rows = brc[1].toInt(), cols = brc[2].toInt(), width = brc[3].toInt();
        } else {
            rows = dd.at("Number of Row Address Bits").toInt(), cols = dd.at("Number of Col Address Bits").toInt();
            width = dd.at("Data Width").toInt(), banks = dd.at("Number of Device Banks").toInt();
        }
        EXPECT_EQ(text(3), QString("Number of Row Addr = %1").arg(rows));
        EXPECT_EQ(text(4), QString("Number of Column Addr = %1").arg(cols));
        EXPECT_EQ(text(6), QString("%1 Data Width").arg(width));
        EXPECT_EQ(text(17), QString("Number of Banks = %1").arg(banks));
        // "2.50 ns" against "2.50 ns at CAS 5 (tCK min)" / "7.5 ns at CAS 3"
        const QString cycle = dd.count("Minimum Cycle Time") ? dd.at("Minimum Cycle Time") : dd.at("Cycle Time");
        EXPECT_DOUBLE_EQ(text(9).section(' ', 0, 0).toDouble(), cycle.section(' ', 0, 0).toDouble());
        if (QString(c.kind).startsWith("ddr2")) {
            QStringList theirs;
            for (const QString &l : dd.at("Supported CAS Latencies (tCL)").split(", "))
                theirs.prepend(l.chopped(1));
            EXPECT_EQ(text(18), "CAS Latency = " + theirs.join(", "));
            EXPECT_EQ(text(27), dd.at("Minimum Row Precharge Delay (tRP)"));
            EXPECT_EQ(text(29), dd.at("Minimum RAS# to CAS# Delay (tRCD)"));
        }
        EXPECT_EQ(text(c.maker.back()), dd.at("Manufacturer").section(" (", 0, 0));
        QString part;
        for (int n = 73; n <= 82; ++n)
            part += text(n).mid(1, 1); // "'T'"
        EXPECT_EQ(part, dd.at("Part Number").left(10));
    }
}

// With SPD off the report carries no interpreter lines; a memory type without tables neither.
TEST_F(SMBusSpdReportTest, NoLinesWithSpdOffOrAnUntabledType)
{
    QTemporaryDir dir;
    const std::vector<int> image = writeImage("ddr4", dir.filePath("ddr4.hex"));
    ASSERT_EQ(image.size(), 512u);
    EXPECT_EQ(ReadBytes(image, {2, 18}, 0)[18].size(), 2);
    EXPECT_TRUE(ReadBytes(image, {2, 18}, 0, false).empty());
    EXPECT_TRUE(ReadBytes(image, {2, 18}, 7).empty());
}
