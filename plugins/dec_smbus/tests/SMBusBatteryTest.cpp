// Smart Battery traffic generated on the bus and decoded by the plug-in as a host loads it: with
// Smart Battery the only interpreter, the Smart Battery report (a line per transfer with the
// command's name, its value and unit, the transfer's duration; flag lines after Battery Mode and
// Battery Status) against a Python model of the Smart Battery Data commands; with SPD asked as
// well, the transaction report with the interpreter's lines; sigrok-cli's i2c decoder as a second
// reader of the bus bytes under the battery lines; and the report's edge cases.
#include "plugins/dec_smbus/tests/SMBusBusEvents.h"
#include "plugins/dec_smbus/tests/SMBusHostFixture.h"
#include "testing/RequireOrSkip.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The battery report's columns after the clock.
enum BatteryColumn { kBatAddress, kBatFunction, kBatContent, kBatUnit, kBatDuration, kBatInformation };

struct Span {
    int64_t from, to; // the START's SDA fall, the STOP's SDA rise
};

// Read Word: the command written, then the word read low byte first after a repeated START.
Span readWord(I2cBusGenerator &g, uint8_t command, uint16_t word, uint8_t address = 0x0B)
{
    g.Start();
    const int64_t from = g.LastSdaFall();
    g.Address7(address, false);
    g.Byte(command);
    g.RepeatedStart();
    g.Address7(address, true);
    g.Byte(uint8_t(word & 0xFF));
    g.Byte(uint8_t(word >> 8), false);
    g.Stop();
    const Span s{from, g.LastSdaRise()};
    g.Idle(300);
    return s;
}

void blockRead(I2cBusGenerator &g, uint8_t command, const std::string &text)
{
    g.Start();
    g.Address7(0x0B, false);
    g.Byte(command);
    g.RepeatedStart();
    g.Address7(0x0B, true);
    g.Byte(uint8_t(text.size()));
    for (size_t i = 0; i < text.size(); ++i)
        g.Byte(uint8_t(text[i]), i + 1 < text.size());
    g.Stop();
    g.Idle(300);
}

void writeWord(I2cBusGenerator &g, uint8_t address, uint8_t command, uint16_t word, int pec = -1)
{
    g.Start();
    g.Address7(address, false);
    g.Byte(command);
    g.Byte(uint8_t(word & 0xFF));
    g.Byte(uint8_t(word >> 8));
    if (pec >= 0)
        g.Byte(uint8_t(pec));
    g.Stop();
    g.Idle(300);
}

struct Word {
    uint8_t command;
    uint16_t word;
    const char *function;
};

// The model's "content|unit|value" line of every word.
std::vector<QStringList> modelOf(const std::vector<Word> &words)
{
    QStringList args;
    for (const Word &w : words)
        args << QString::asprintf("%02X:%04X", w.command, w.word);
    const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_smbus/tests/sbs_model.py", args);
    EXPECT_TRUE(run.ok()) << run;
    std::vector<QStringList> out;
    for (const QByteArray &line : run.out.split('\n'))
        if (!line.isEmpty())
            out.push_back(QString::fromLatin1(line).split('|'));
    EXPECT_EQ(out.size(), words.size());
    out.resize(words.size(), QStringList({"", "", ""}));
    return out;
}

const std::vector<Word> kWords = {
    {0x09, 3500, "Voltage(09)"},
    {0x0A, 0xFC18, "Current(0A)"},
    {0x14, 0xFC18, "ChargingCurrent(14)"},
    {0x08, 2982, "Temperature(08)"},
    {0x0D, 101, "RelativeStateOfCharge(0D)"},
    {0x0D, 64, "RelativeStateOfCharge(0D)"},
    {0x04, 250, "AtRate(04)"},
    {0x0F, 1200, "RemainingCapacity(0F)"},
    {0x11, 95, "RunTimeToEmpty(11)"},
    {0x17, 12, "CycleCount(17)"},
    {0x07, 1, "AtRateOK(07)"},
    {0x1A, 0x0031, "SpecificationInfo(1A)"},
    {0x1B, 0x4A6F, "ManufactureDate(1B)"},
    {0x1C, 0x2B3C, "SerialNumber(1C)"},
    {0x00, 0x0102, "ManufacturerAcess(00)"},
};

// The rounded microseconds of a span at a rate, halves up.
QString micros(const Span &s, uint64_t rate)
{
    return QString::asprintf("%lld us", (long long)std::floor(double(s.to - s.from) * 1e6 / double(rate) + 0.5));
}

} // namespace

class SMBusBatteryTest : public SMBusHostFixture
{
protected:
    ReportTable Report(const I2cBusGenerator &g, uint64_t rate = 1000000)
    {
        Run(g.Build(), rate);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
    const int32_t *Widths() { return reinterpret_cast<const int32_t *>(host.Info().u64Identity); }
};

TEST_F(SMBusBatteryTest, BatteryReportShowsEachWordInItsUnit)
{
    Options(0x0020);
    I2cBusGenerator g;
    std::vector<Span> spans;
    for (const Word &w : kWords)
        spans.push_back(readWord(g, w.command, w.word));
    const uint64_t rate = 3000000; // durations that need rounding
    const ReportTable t = Report(g, rate);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, QStringList({"Address(7b)", "Function", "Content", "Unit", "Duration", "Information"}));
    const std::vector<QStringList> want = modelOf(kWords);
    ASSERT_EQ(t.rows.size(), kWords.size());
    for (size_t i = 0; i < kWords.size(); ++i) {
        const QStringList &c = t.rows[i].cells;
        EXPECT_EQ(c[kBatAddress], "0B") << i;
        EXPECT_EQ(c[kBatFunction], kWords[i].function) << i;
        EXPECT_EQ(c[kBatContent], want[i][0]) << kWords[i].function;
        EXPECT_EQ(c[kBatUnit], want[i][1]) << kWords[i].function;
        EXPECT_EQ(c[kBatDuration], micros(spans[i], rate)) << kWords[i].function;
        EXPECT_EQ(c[kBatInformation], "") << kWords[i].function;
        EXPECT_EQ(t.rows[i].clock, spans[i].from) << kWords[i].function;
    }
}

// The commands and words sigrok-cli reads off the same samples, through the model, give the
// battery report's lines.
TEST_F(SMBusBatteryTest, SigrokReadsTheBytesUnderTheBatteryLines)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    Options(0x0020);
    I2cBusGenerator g;
    for (const Word &w : kWords)
        readWord(g, w.command, w.word);
    const ReportTable t = Report(g);
    ASSERT_TRUE(t.ok);

    QTemporaryDir dir;
    const QString path = dir.filePath("battery.bin");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(g.Raw());
    f.close();
    const std::vector<BusEvent> bytes =
        OnlyEvents(SigrokEvents(SigrokRawInput(path, 1000000), I2cSigrokDecoder("0", "1")), {"DW", "DR"}, false);
    ASSERT_EQ(bytes.size(), 3 * kWords.size());
    std::vector<Word> read;
    for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
        EXPECT_EQ(bytes[i].kind, "DW");
        read.push_back({uint8_t(bytes[i].value), uint16_t(bytes[i + 1].value | bytes[i + 2].value << 8), ""});
    }
    const std::vector<QStringList> want = modelOf(read);
    ASSERT_EQ(t.rows.size(), read.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(t.rows[i].cells[kBatFunction], kWords[i].function);
        EXPECT_EQ(t.rows[i].cells[kBatContent], want[i][0]) << kWords[i].function;
        EXPECT_EQ(t.rows[i].cells[kBatUnit], want[i][1]) << kWords[i].function;
    }
}

TEST_F(SMBusBatteryTest, FlagWordsAndTextsInTheBatteryReport)
{
    Options(0x0020);
    I2cBusGenerator g;
    readWord(g, 0x16, 0x10C0);
    readWord(g, 0x03, 0x0281);
    blockRead(g, 0x21, "ABC");
    const ReportTable t = Report(g);
    ASSERT_TRUE(t.ok);
    QStringList got;
    for (const ReportRow &r : t.rows)
        got << (r.cells[kBatFunction] + "|" + r.cells[kBatContent] + "|" + r.cells[kBatUnit]);
    EXPECT_EQ(got, QStringList({"BatteryStatus(16)|10C0h|bit flags", "|Alarms{OVER_TEMP_ALARM}|", "|Status{INITIALIZED|",
                                "|DISCHARGING}|", "|Error{None}|", "BatteryMode(03)|0281h|bit flags",
                                "|Int_Chg_Ctrller_Supt|", "|Cond_Cyc_Request|", "|Pri_role|", "DeviceName(21)|ABC|string"}))
        << got.join("\n").toStdString();
    // Flag lines carry the clock of their transfer's line.
    EXPECT_EQ(t.rows[1].clock, t.rows[0].clock);
}

// With SPD asked as well the transaction report is written, the interpreter's lines after each
// battery transfer in its Information column.
TEST_F(SMBusBatteryTest, TransactionReportCarriesTheInterpreterLines)
{
    Options(0x0060);
    I2cBusGenerator g;
    const std::vector<Word> words = {kWords[0], kWords[1], kWords[3], kWords[4], kWords[11], kWords[12]};
    for (const Word &w : words)
        readWord(g, w.command, w.word);
    readWord(g, 0x16, 0x10C0);
    blockRead(g, 0x21, "ABC");
    readWord(g, 0x09, 3500, 0x0C); // not the battery: no interpreter lines
    const ReportTable t = Report(g);
    ASSERT_TRUE(t.ok);
    const int info = int(t.columns.size()) - 1;
    QStringList lines;
    for (const ReportRow &r : t.rows)
        if (r.cells[0].isEmpty())
            lines << r.cells[info];
    const std::vector<QStringList> want = modelOf(words);
    QStringList expected;
    for (size_t i = 0; i < words.size(); ++i)
        expected << QString("00 [7:0] ") + words[i].function << "01 [15:0] " + want[i][2];
    expected << "00 [7:0] BatteryStatus(16)" << "01 [15:0] 10C0h" << "Alarms{OVER_TEMP_ALARM}"
             << "Status{INITIALIZED/DISCHARGING}" << "Error{None}";
    // The block's count byte is the first character the interpreter collects.
    expected << "00 [7:0] DeviceName(21)" << "04 [7:0]   = 43 .ABC";
    for (QString &e : expected)
        e = e.trimmed();
    EXPECT_EQ(lines, expected) << lines.join("\n").toStdString();
}

TEST_F(SMBusBatteryTest, BatteryReportEdgeCases)
{
    {
        SCOPED_TRACE("a transfer without STOP, then the next");
        Options(0x0020);
        I2cBusGenerator g;
        g.Start();
        g.Address7(0x0B, false);
        g.Byte(0x09);
        g.Byte(0xAC);
        g.RepeatedStart(6000); // the clock stays high past 5 ms: the bus starts afresh
        g.Address7(0x0B, false);
        g.Byte(0x0D);
        g.RepeatedStart();
        g.Address7(0x0B, true);
        g.Byte(50);
        g.Byte(0, false);
        g.Stop();
        g.Idle(300);
        const ReportTable t = Report(g);
        ASSERT_TRUE(t.ok);
        ASSERT_EQ(t.rows.size(), 2u);
        EXPECT_EQ(t.rows[0].cells[kBatFunction], "Voltage(09)");
        EXPECT_EQ(t.rows[0].cells[kBatInformation], "None Stop!");
        EXPECT_EQ(t.rows[1].cells[kBatContent], "50");
        EXPECT_EQ(t.rows[1].cells[kBatUnit], "%");
    }
    {
        SCOPED_TRACE("the battery filter");
        Options(0x0020);
        host.Cfg().dwSettings[0] = 0x100000;
        I2cBusGenerator g;
        readWord(g, 0x09, 3500, 0x50);
        readWord(g, 0x09, 3500);
        const ReportTable t = Report(g);
        ASSERT_TRUE(t.ok);
        ASSERT_EQ(t.rows.size(), 1u);
        EXPECT_EQ(t.rows[0].cells[kBatAddress], "0B");
        EXPECT_EQ(t.rows[0].cells[kBatInformation], "");
        host.Cfg().dwSettings[0] = 0;
    }
    {
        SCOPED_TRACE("other addresses and commands, ManufacturerData");
        Options(0x0020);
        I2cBusGenerator g;
        writeWord(g, 0x50, 0x09, 0x1234);
        writeWord(g, 0x0B, 0x45, 0x1234);
        writeWord(g, 0x0B, 0x23, 0x4241);
        const ReportTable t = Report(g);
        ASSERT_TRUE(t.ok);
        QStringList got;
        for (const ReportRow &r : t.rows)
            got << (r.cells[kBatAddress] + "|" + r.cells[kBatFunction] + "|" + r.cells[kBatContent] + "|" + r.cells[kBatUnit]);
        EXPECT_EQ(got, QStringList({"50|Undefined Cmd(09)|1234h|word", "0B|Undefined Cmd(45)|1234h|word",
                                    "0B|ManufacturerData(23)|41 42|"}))
            << got.join("\n").toStdString();
        // Colour pair 5 ("CD") for an empty Information.
        ASSERT_EQ(t.rows.size(), 3u);
        EXPECT_EQ(t.rows[0].Code(kBatInformation).toStdString(), "CD");
    }
    {
        SCOPED_TRACE("a wrong PEC");
        Options(0x0024);
        I2cBusGenerator g;
        writeWord(g, 0x0B, 0x09, 3500, 0x00); // the PEC of these bytes is not 0
        const ReportTable t = Report(g);
        ASSERT_TRUE(t.ok);
        ASSERT_EQ(t.rows.size(), 1u);
        EXPECT_EQ(t.rows[0].cells[kBatContent], "3500");
        EXPECT_EQ(t.rows[0].cells[kBatInformation], "Invalid PEC");
        // The alert colour pair 6 ("EF") marks it.
        EXPECT_EQ(t.rows[0].Code(kBatInformation).toStdString(), "EF");
    }
    {
        SCOPED_TRACE("8-bit addressing");
        Options(0x0020);
        EightBit(true);
        I2cBusGenerator g;
        writeWord(g, 0x0B, 0x09, 3500);
        const ReportTable t = Report(g);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.columns[kBatAddress], "Address(7b)");
        ASSERT_EQ(t.rows.size(), 1u);
        EXPECT_EQ(t.rows[0].cells[kBatAddress], "16");
        EXPECT_EQ(t.rows[0].cells[kBatContent], "3500");
        EightBit(false);
    }
    {
        SCOPED_TRACE("no transfer: the header alone");
        Options(0x0020);
        I2cBusGenerator g;
        g.Idle(1000);
        const ReportTable t = Report(g);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.columns.size(), 6);
        EXPECT_TRUE(t.rows.empty());
    }
}

TEST_F(SMBusBatteryTest, BatteryColumnsAndWidths)
{
    struct Row {
        uint16_t options;
        uint32_t range;
        const char *columns;
        int widths;
    };
    const std::vector<Row> rows = {
        {0x0020, 0, "Clock,Address(7b),Function,Content,Unit,Duration,Information", 15},
        {0x0024, 0, "Clock,Address(7b),Function,Content,Unit,Duration,Information", 16},
        // the hidden show-Smart-Battery choice of older settings asks for it as the check box does
        {0x0000, 0x10000, "Clock,Address(7b),Function,Content,Unit,Duration,Information", 15},
    };
    I2cBusGenerator g;
    writeWord(g, 0x0B, 0x09, 3500);
    for (const Row &row : rows) {
        Options(row.options);
        host.Cfg().dwSettings[0] = row.range;
        Run(g.Build(), 1000000);
        EXPECT_EQ(host.ReportColumns().toStdString(), row.columns) << row.options;
        int n = 0;
        while (Widths()[n] != 0)
            ++n;
        EXPECT_EQ(n, row.widths) << row.options;
        EXPECT_EQ(Widths()[0], 90);
        EXPECT_EQ(Widths()[14], 400);
    }
    host.Cfg().dwSettings[0] = 0;
}
