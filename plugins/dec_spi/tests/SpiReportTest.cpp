// The text report as the host receives it, read back line by line.
#include "plugins/dec_spi/tests/SpiHostFixture.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace {

const SpiBusGenerator::Lines kLines{0, 1, 2, 3};

struct Row {
    int64_t clock = 0;
    QStringList cells;
};

struct Parsed {
    QString header;
    std::vector<Row> rows;
};

// Reads "|@<colours>|@<clock>,"cell",..." lines; cells are quoted with backslash escapes.
Parsed parse(const QByteArray &report)
{
    Parsed p;
    for (const QByteArray &raw : report.split('\n')) {
        QByteArray line = raw;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith("||")) {
            p.header = QString::fromLatin1(line);
            continue;
        }
        if (!line.startsWith("|@"))
            continue;
        const int second = line.indexOf("|@", 2);
        const int comma = line.indexOf(',', second);
        Row r;
        r.clock = line.mid(second + 2, comma - second - 2).toLongLong();
        int i = comma + 1;
        while (i < line.size() && line[i] == '"') {
            QString cell;
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\')
                    ++i;
                cell += QChar(line[i]);
                ++i;
            }
            ++i; // closing quote
            r.cells << (cell == " " ? QString() : cell);
            if (i < line.size() && line[i] == ',')
                ++i;
        }
        p.rows.push_back(r);
    }
    return p;
}

} // namespace

class SpiReportTest : public SpiHostTest
{
protected:
    Parsed Run(const SpiBusGenerator &g, uint64_t rate = 10000000)
    {
        Decode(g.Build(), rate);
        return parse(host.Report());
    }
};

TEST_F(SpiReportTest, DataRowsOfSixteenWordsWithAsciiThenIdle)
{
    Configure(1, false, {0, 2, 1});
    SpiBusGenerator g(kLines, 0, 0);
    g.Select();
    const char *text = "Hello, \"SPI\" bus!xyz";
    for (int i = 0; i < 20; ++i)
        g.Word(uint8_t(text[i]), 0, 8);
    g.Deselect();
    const int64_t idleFrom = g.SampleEdges().back();
    g.Idle(500);
    g.Select();
    g.Word(0x55, 0, 8);
    g.Deselect();
    const int64_t nextWord = g.SampleEdges()[20 * 8];
    const Parsed p = Run(g);
    EXPECT_TRUE(p.header.endsWith("||Clock,Status(8 bits data),D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13,D14,D15,"
                                  "ASCII(D0-D15),Information"))
        << p.header.toStdString();
    ASSERT_GE(p.rows.size(), 3u);
    ASSERT_EQ(p.rows[0].cells.size(), 19);
    EXPECT_EQ(p.rows[0].cells[0], "Data");
    EXPECT_EQ(p.rows[0].cells[1], "48");
    EXPECT_EQ(p.rows[0].cells[16], "73");
    EXPECT_EQ(p.rows[0].cells[17], "Hello, \"SPI\" bus");
    EXPECT_EQ(p.rows[0].clock, g.SampleEdges().front());
    EXPECT_EQ(p.rows[1].cells[0], "Data");
    EXPECT_EQ(p.rows[1].cells.mid(1, 5), (QStringList{"21", "78", "79", "7A", ""}));
    EXPECT_EQ(p.rows[1].cells[17], "!xyz");
    EXPECT_EQ(p.rows[2].cells[0], "Idle");
    EXPECT_EQ(p.rows[2].clock, idleFrom);
    // 100 ns per sample at 10 MHz.
    EXPECT_EQ(p.rows[2].cells[18], "Duration: " + QString::number((nextWord - idleFrom) / 10.0, 'f', 3) + " us");
}

TEST_F(SpiReportTest, ReducedReportHasNoAsciiOrInformation)
{
    Configure(1, false, {0, 2, 1});
    host.Cfg().dwSettings[1] |= 0x100;
    SpiBusGenerator g(kLines, 0, 0);
    g.Select();
    g.Word(0x41, 0, 8);
    g.Deselect();
    g.Idle(100);
    g.Select();
    g.Word(0x42, 0, 8);
    g.Deselect();
    const Parsed p = Run(g);
    EXPECT_TRUE(p.header.endsWith("D14,D15")) << p.header.toStdString();
    ASSERT_GE(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0].cells.size(), 17);
    EXPECT_EQ(p.rows[1].cells[0], "Idle");
    EXPECT_EQ(p.rows[1].cells.size(), 17);
    EXPECT_FALSE(host.Report().contains("Duration"));
}

TEST_F(SpiReportTest, BothLinesGiveSdiSdoAndAnEmptyRow)
{
    Configure(0, false, {0, 2, 3, 1});
    SpiBusGenerator g(kLines, 0, 0);
    g.Select();
    g.Word(0x12, 0x34, 8);
    g.Word(0x56, 0x78, 8);
    g.Deselect();
    g.Idle(100);
    g.Select();
    g.Word(0x9A, 0xBC, 8);
    g.Deselect();
    const Parsed p = Run(g);
    ASSERT_GE(p.rows.size(), 4u);
    EXPECT_EQ(p.rows[0].cells.mid(0, 3), (QStringList{"SDI", "12", "56"}));
    EXPECT_EQ(p.rows[1].cells.mid(0, 3), (QStringList{"SDO", "34", "78"}));
    EXPECT_EQ(p.rows[2].cells.join(""), "");
    EXPECT_EQ(p.rows[2].clock, p.rows[0].clock);
    EXPECT_EQ(p.rows[3].cells[0], "Idle");
}

TEST_F(SpiReportTest, AsciiRadixShowsHexValuesAndCharacters)
{
    Configure(1, false, {0, 2, 1});
    host.Cfg().dwRadix = kRadixAscii;
    SpiBusGenerator g(kLines, 0, 0);
    g.Select();
    g.Word('O', 0, 8);
    g.Word('K', 0, 8);
    g.Deselect();
    g.Idle(100);
    g.Select();
    g.Word('!', 0, 8);
    g.Deselect();
    const Parsed p = Run(g);
    ASSERT_GE(p.rows.size(), 1u);
    EXPECT_EQ(p.rows[0].cells.mid(0, 3), (QStringList{"Data", "4F", "4B"}));
    EXPECT_EQ(p.rows[0].cells[17], "OK");
}

TEST_F(SpiReportTest, CycleRowsAlternate)
{
    Configure(1, false, {0, 2, 1});
    host.Cfg().wDecoderFlags |= 0x200;
    host.Cfg().dwSettings[1] = (host.Cfg().dwSettings[1] & 0xFFFF) | (2u << 16);
    host.Cfg().dwSettings[2] = (8u << 16) | 8u;
    SpiBusGenerator g(kLines, 0, 0);
    g.Select();
    g.Word(0x9F, 0, 8);
    g.Bits(0, 0, 2, 2);
    g.Word(0x42, 0, 8);
    g.Word(0x17, 0, 8);
    g.Deselect();
    g.Idle(100);
    g.Select();
    g.Word(0x01, 0, 8);
    g.Deselect();
    const Parsed p = Run(g);
    EXPECT_TRUE(p.header.contains("Status(32 bits data)"));
    QStringList kinds;
    for (const Row &r : p.rows)
        kinds << r.cells.value(0);
    EXPECT_EQ(kinds.mid(0, 4), (QStringList{"Write", "Lantecy", "Read", "Write"}));
    EXPECT_EQ(p.rows[0].cells[1], "9F");
    EXPECT_EQ(p.rows[2].cells[1], "42");
}

TEST_F(SpiReportTest, DurationsInMillisecondsAndFromATrillionNanosecondsInSeconds)
{
    Configure(1, false, {0, 2, 1});
    SpiBusGenerator g(kLines, 0, 0, 2);
    g.Select();
    g.Word(0x01, 0, 8);
    g.Deselect();
    const int64_t a = g.SampleEdges().back();
    g.Idle(250000);
    g.Select();
    g.Word(0x02, 0, 8);
    g.Deselect();
    const int64_t b = g.SampleEdges()[8];
    g.Select();
    g.Word(0x03, 0, 8);
    g.Deselect();
    g.Select();
    g.Word(0x04, 0, 8);
    g.Deselect();
    Parsed p = Run(g, 100000000);
    QStringList durations;
    for (const Row &r : p.rows)
        if (r.cells.value(0) == "Idle")
            durations << r.cells.value(18);
    ASSERT_FALSE(durations.isEmpty());
    EXPECT_EQ(durations[0], "Duration: " + QString::number((b - a) * 10 / 1e6, 'f', 3) + " ms");

    // At 1 sample per second an idle stretch of 1200 samples is 1.2e12 ns.
    Decode(g.Build(), 1);
    p = parse(host.Report());
    durations.clear();
    for (const Row &r : p.rows)
        if (r.cells.value(0) == "Idle")
            durations << r.cells.value(18);
    ASSERT_FALSE(durations.isEmpty());
    EXPECT_EQ(durations[0], "Duration: " + QString::number(double(b - a), 'f', 3) + " S");
}
