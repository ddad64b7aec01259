// The four digital readers on real text files: the engine's entries (where each row ends, in
// the reader's unit), what reaches the project writer (start times in ps with an end mark),
// and the files they refuse.
#include "apps/mixscope/files/import/tests/ImportFixture.h"

#include <functional>

using namespace importtest;

namespace {

// A takes bits 0 to 3 and B bits 4 to 11. Each test appends its own row count, HEADER_END and
// rows.
const QByteArray kAgilentHead = "TRIGGER_ROW=2\n"
                                "COLUMN \"Time\" TIME EXPONENT=-12\n"
                                "COLUMN \"A\" VALUE HEX WIDTH_BITS=4\n"
                                "COLUMN \"B\" VALUE HEX WIDTH_BITS=8\n"
                                "TIME_SOURCE PERIOD=1e-9\n";

} // namespace

class AgilentCsv : public ImportTest
{
};

TEST_F(AgilentCsv, RowsEndWhereTheNextBegins)
{
    const QString src = write("a.csv", kAgilentHead + "NUM_ROWS=3\nHEADER_END\n0,A,FF\n1000,1,2\n3000,3,4\n");
    ASSERT_TRUE(engine.convertAgilentCsv(src, output()));
    EXPECT_EQ(engine.converted, 1);
    // Row 0 is 0xA | 0xFF << 4 = 0xFFA and ends at 1000 ps, which is 1 in the reader's unit. Row 1
    // is 1 | 2 << 4 = 0x21 and ends at 3. Row 2 is counted in rowCount, but its word is not
    // stored.
    EXPECT_EQ(entriesOf(engine.lists), (std::vector<Entry>{{1, 0xFFA}, {3, 0x21}}));
    EXPECT_EQ(engine.sampleRate, 1e9);
    EXPECT_EQ(engine.captureTrigger, 2);
    EXPECT_EQ(engine.rowCount, 3);
    EXPECT_EQ(engine.channelCount, 12);
    ASSERT_EQ(engine.labelCount, 2);
    EXPECT_EQ(engine.labels[1].Channel(0), 4);
    EXPECT_EQ(engine.labels[1].Channel(7), 11);
    EXPECT_EQ(written.path, output());
    // The entry at 3000 is the end mark, so it repeats 0x21 instead of showing row 2's 0x43.
    EXPECT_EQ(written.entries, (std::vector<Entry>{{0, 0xFFA}, {1000, 0x21}, {3000, 0x21}}));
    EXPECT_EQ(written.labelNames, (QStringList{"A", "B"}));
    EXPECT_TRUE(QFile::exists(output()));
}

TEST_F(AgilentCsv, PeriodGivesTheRate)
{
    // The rate is one over the period, and the empty line checks the rate used when no period is
    // given. The doubles are compared exactly.
    const struct {
        QByteArray line;
        double rate;
    } cases[] = {{"TIME_SOURCE PERIOD=1e-10\n", 1e10}, {"TIME_SOURCE PERIOD=4.0E-9\n", 2.5e8}, {"", 5e8}};
    for (const auto &c : cases) {
        const QString src = write("r.csv", "COLUMN \"T\" TIME\nCOLUMN \"A\" VALUE BIN WIDTH_BITS=1\n" + c.line
                                               + "NUM_ROWS=2\nHEADER_END\n0,1\n1,0\n");
        ASSERT_TRUE(engine.convertAgilentCsv(src, output())) << c.line.constData();
        EXPECT_EQ(engine.sampleRate, c.rate) << c.line.constData();
    }
}

TEST_F(AgilentCsv, RowLimitTopBitBackwardsTimeAndLongSteps)
{
    // NUM_ROWS=3 over five lines; a 32-bit column's top bit stays in its column; a time
    // below the previous one stores nothing; extra cells are ignored.
    QString src = write("b.csv", "COLUMN \"T\" TIME EXPONENT=-12\nCOLUMN \"W\" VALUE HEX WIDTH_BITS=32\n"
                                 "COLUMN \"X\" VALUE HEX WIDTH_BITS=4\nTIME_SOURCE PERIOD=1e-9\nNUM_ROWS=3\nHEADER_END\n"
                                 "0,80000000,0,9,9\n1000,1,1\n2000,2,2\n5000,3,3\n6000,4,4\n");
    ASSERT_TRUE(engine.convertAgilentCsv(src, output()));
    EXPECT_EQ(engine.rowCount, 3);
    // Bit 31 of W must not spread into X, which starts at bit 32. Row 1 has 1 in both columns,
    // hence 0x100000001. The rows at 5000 and 6000 lie past NUM_ROWS and would otherwise add
    // entries.
    EXPECT_EQ(entriesOf(engine.lists), (std::vector<Entry>{{1, 0x80000000ull}, {2, 0x100000001ull}}));

    src = write("c.csv", "COLUMN \"T\" TIME\nCOLUMN \"A\" VALUE BIN WIDTH_BITS=1\nTIME_SOURCE PERIOD=1e-9\n"
                         "NUM_ROWS=9\nHEADER_END\n10,1\n5,0\n8,1\n");
    ASSERT_TRUE(engine.convertAgilentCsv(src, output()));
    // Without an exponent the times are seconds. Going from 10 to 5 stores nothing, so the first
    // row's 1 is lost; going from 5 to 8 stores the second row's 0 after 3 s, a count of
    // nanoseconds beyond the signed 32-bit range. NUM_ROWS may also exceed the rows present.
    EXPECT_EQ(entriesOf(engine.lists), (std::vector<Entry>{{3000000000ull, 0}}));
}

class TektronixTla : public ImportTest
{
};

TEST_F(TektronixTla, BusesInColumnOrderAndNanosecondSteps)
{
    // The doubled tab must not create an empty column, and the extra cell 7 in the second row must
    // be ignored.
    const QString src = write("t.txt", "[Vectors]\r\nTimestamp\tAddr[15:0](HEX)\t\tData[7:0](BIN)\tCLK\r\n"
                                       "0ns\t0000\t00000000\t0\r\n12ns\t1A2B\t00000011\t1\t7\r\n5ns\t0\t0\t0\r\n");
    ASSERT_TRUE(engine.convertTektronixTla(src, output()));
    ASSERT_EQ(engine.labelCount, 3);
    EXPECT_EQ(engine.labels[1].Channel(0), 16);
    EXPECT_EQ(engine.labels[2].Channel(0), 24);
    EXPECT_EQ(QByteArray(engine.labels[2].szName), "CLK");
    EXPECT_EQ(engine.channelCount, 25);
    // Time cells are steps, so 12 and 5 give ends at 12 and 17. The second word is 0x1A2B, plus
    // binary 11 at bit 16, plus CLK at bit 24.
    EXPECT_EQ(entriesOf(engine.lists), (std::vector<Entry>{{12, 0}, {17, 0x1031A2B}}));
    EXPECT_EQ(written.entries, (std::vector<Entry>{{0, 0}, {12000, 0x1031A2B}, {17000, 0x1031A2B}}));
}

TEST_F(TektronixTla, TimeUnits)
{
    // Fractions of a nanosecond are cut off, so 1.5ns gives 1. Units are case-sensitive in this
    // reader: "1.5NS" has no unit it knows, counts as nanoseconds and gives 1 as well. A bare
    // number is also in nanoseconds.
    const struct {
        QByteArray cell;
        uint64_t step;
    } cases[] = {{"3000ps", 3}, {"2us", 2000}, {"1.5ms", 1500000}, {"1.5ns", 1}, {"1.5NS", 1}, {"2s", 2000000000},
                 {"3000000000", 3000000000ull}};
    for (const auto &c : cases) {
        // The cell under test stands in the second row, since the first row's step is not stored;
        // the lower-case section name shows that its case does not matter.
        const QString src = write("u.txt", "[vectors]\nTimestamp\tA\n0\t1\n" + c.cell + "\t0\n1\t1\n");
        ASSERT_TRUE(engine.convertTektronixTla(src, output())) << c.cell.constData();
        // Stops the test before TimeStamp(0) is read from empty lists.
        ASSERT_GE(engine.lists.EntryCount(), 1u);
        EXPECT_EQ(engine.lists.TimeStamp(0), c.step) << c.cell.constData();
    }
}

class OtherText : public ImportTest
{
};

TEST_F(OtherText, ChannelLineAfterTheBarAndBusCells)
{
    // The channel line before the bar line must be passed over, or X would become the only
    // channel. The four asterisks make ADDR four bits wide, so each row gives it four cells with
    // the value in the first.
    const QString src = write("o.txt", "//Channel name:\tX\r\nsome header\r\nA Bar position 12\r\n"
                                       "//Channel name:\tCLK\tData Bus\t|ADDR\t*\t*\t*\t*\t\r\n"
                                       "0ns\t1\t0\tA\t\t\t\n10ns\t0\t1\t5\t\t\t\n30ns\t1\t1\tF\t\t\t\n");
    ASSERT_TRUE(engine.convertOtherText(src, output()));
    ASSERT_EQ(engine.labelCount, 3);
    EXPECT_EQ(written.labelNames, (QStringList{"CLK", "DataBus", "ADDR"}));
    EXPECT_EQ(engine.labels[2].iChCount, 4);
    EXPECT_EQ(engine.labels[2].Channel(0), 2);
    EXPECT_EQ(engine.channelCount, 6);
    EXPECT_EQ(engine.sampleRate, 2e8);
    // CLK is bit 0, DataBus bit 1 and ADDR starts at bit 2: row 0 is 1 | 0xA << 2 = 0x29, row 1 is
    // 2 | 5 << 2 = 0x16. The times 10 and 30 ns are 5 and 15 units of 2 ns.
    EXPECT_EQ(entriesOf(engine.lists), (std::vector<Entry>{{5, 0x29}, {15, 0x16}}));
    EXPECT_EQ(written.entries, (std::vector<Entry>{{0, 0x29}, {10000, 0x16}, {30000, 0x16}}));
}

TEST_F(OtherText, MicrosecondsInTwoNanosecondUnits)
{
    const QString src = write("o.txt", "A Bar position\n//Channel name:\tA\t\n0\t1\n1.5us\t0\n2US\t1\n");
    ASSERT_TRUE(engine.convertOtherText(src, output()));
    // 1.5us is 1500 ns, or 750 units. "2US" gives 1000, because this reader takes units in either
    // case.
    EXPECT_EQ(entriesOf(engine.lists), (std::vector<Entry>{{750, 1}, {1000, 0}}));
}

class LaText : public ImportTest
{
protected:
    // timeColumn counts from 1, and convertLaText turns it into an index from 0; -1 means there is
    // no time column.
    ImportChannelSetting setting(int timeColumn, int64_t intervalPs, char separator = ',', int nameRow = 1)
    {
        ImportChannelSetting s;
        s.reset(0);
        s.rateRefColumn = timeColumn;
        s.dataColumn = timeColumn;
        s.sampleIntervalPs = intervalPs;
        s.separatorChar = separator;
        s.startRow = nameRow;
        return s;
    }
};

TEST_F(LaText, TimeColumnAndFixedStep)
{
    const QString src = write("l.txt", "Time,CLK,DATA\r\n0ns,0,1\n10ns,1,1\n25ns,0,0\n");
    ASSERT_TRUE(engine.convertLaText(src, output(), setting(1, -1000000000000)));
    EXPECT_EQ(written.labelNames, (QStringList{"CLK", "DATA"}));
    // The time column takes no bit, so CLK is bit 0 and DATA bit 1. The negative interval leaves
    // the default rate, and the steps come from the time cells.
    EXPECT_EQ(entriesOf(engine.lists), (std::vector<Entry>{{10000, 0x2}, {25000, 0x3}}));
    EXPECT_EQ(engine.sampleRate, 2e8);

    ASSERT_TRUE(engine.convertLaText(src, output(), setting(-1, 1000)));
    EXPECT_EQ(written.labelNames, (QStringList{"Time", "CLK", "DATA"}));
    // Without a time column, Time becomes channel 0. Its cells are read as hexadecimal for the
    // lowest bit, and "10ns" reads as 0x10, whose lowest bit is 0. CLK and DATA move up to bits 1
    // and 2, giving 0x4 and 0x6 at 1000 ps per row.
    EXPECT_EQ(entriesOf(engine.lists), (std::vector<Entry>{{1000, 0x4}, {2000, 0x6}}));
    EXPECT_EQ(engine.sampleRate, 1e9);
}

TEST_F(LaText, TimesWithoutUnitArePicosecondsWhereverTheyStand)
{
    const QString src = write("l.txt", "A;Time;B\n1;0;0\nA;5000;1\n3;7000;0\n");
    ASSERT_TRUE(engine.convertLaText(src, output(), setting(2, 0, ';')));
    // The time stands between the two channels and must not shift B from bit 1. In the second row
    // the cell "A" is hexadecimal 10, lowest bit 0, so only B is set.
    EXPECT_EQ(entriesOf(engine.lists), (std::vector<Entry>{{5000, 0x1}, {7000, 0x2}}));
}

TEST_F(LaText, NoIntervalKeepsTheFirstRowAlone)
{
    const QString src = write("l.txt", "skip\nA B\n1 0\n0 1\n");
    ASSERT_TRUE(engine.convertLaText(src, output(), setting(-1, 0, ' ', 2)));
    EXPECT_EQ(engine.rowStep, 0);
    // Both the interval and the step are 0, yet the second row stores the first at time 0, because
    // this reader passes storeAtZero to takeRow. Otherwise the lists would be empty and the file
    // refused.
    EXPECT_EQ(entriesOf(engine.lists), (std::vector<Entry>{{0, 0x1}}));
}

// Every refused file: false, converted 0, nothing written; an older project stays byte for byte.
TEST_F(ImportTest, RefusedFilesLeaveNoProject)
{
    // The time column and 128 more make 129, one past kMaxColumns.
    QByteArray manyColumns = "COLUMN \"T\" TIME\n";
    for (int i = 0; i < 128; ++i)
        manyColumns += "COLUMN \"S\" SAMPLE_NUMBER\n";
    const QByteArray rows = "NUM_ROWS=3\nHEADER_END\n0,1,1,1\n1,0,0,0\n2,1,1,1\n";
    using Convert = std::function<bool(ImportEngine &, const QString &)>;
    const Convert agilent = [this](ImportEngine &e, const QString &s) { return e.convertAgilentCsv(s, output()); };
    const Convert tla = [this](ImportEngine &e, const QString &s) { return e.convertTektronixTla(s, output()); };
    const Convert other = [this](ImportEngine &e, const QString &s) { return e.convertOtherText(s, output()); };
    const Convert la = [this](ImportEngine &e, const QString &s) {
        ImportChannelSetting setting;
        setting.reset(0);
        // The first column is the time, so a file with the single title "Time" has no channel
        // left.
        setting.rateRefColumn = 1;
        return e.convertLaText(s, output(), setting);
    };
    // Several cases sit just past a limit: 32 + 32 + 1 bits, or [32:0], which is 33 wide. The two
    // extreme ranges guard the order of checks in parseTitle, where hi - lo could overflow if a
    // negative lo were not refused first. The "no stored row" cases have rows, but none that ends
    // later than it began.
    const struct {
        const char *what;
        Convert convert;
        QByteArray text; // null: no file at all
    } cases[] = {
        {"missing", agilent, QByteArray()},
        {"no HEADER_END", agilent, "COLUMN \"T\" TIME\nCOLUMN \"A\" VALUE WIDTH_BITS=1\nNUM_ROWS=3\n0,1\n1,0\n"},
        {"no NUM_ROWS", agilent, "COLUMN \"T\" TIME\nCOLUMN \"A\" VALUE WIDTH_BITS=1\nHEADER_END\n0,1\n1,0\n"},
        {"no time column", agilent, "COLUMN \"A\" VALUE WIDTH_BITS=1\nNUM_ROWS=3\nHEADER_END\n0,1\n1,0\n"},
        {"65 bits", agilent, "COLUMN \"T\" TIME\nCOLUMN \"A\" VALUE HEX WIDTH_BITS=32\nCOLUMN \"B\" VALUE HEX WIDTH_BITS=32\n"
                             "COLUMN \"C\" VALUE WIDTH_BITS=1\n" + rows},
        {"33 bits wide", agilent, "COLUMN \"T\" TIME\nCOLUMN \"A\" VALUE HEX WIDTH_BITS=33\n" + rows},
        {"129 columns", agilent, manyColumns + rows},
        {"no stored row", agilent, "COLUMN \"T\" TIME\nCOLUMN \"A\" VALUE WIDTH_BITS=1\nNUM_ROWS=3\nHEADER_END\n0,1\n"},
        {"no [Vectors]", tla, "Timestamp\tA\n0\t1\n1\t0\n"},
        {"tla no time", tla, "[Vectors]\nA\tB\n0\t1\n1\t0\n"},
        {"tla 33 bits wide", tla, "[Vectors]\nTimestamp\tA[32:0]\n0\t1\n1\t0\n"},
        {"tla range at the long's end", tla, "[Vectors]\nTimestamp\tA[9223372036854775807:0]\n0\t1\n1\t0\n"},
        {"tla negative bit", tla, "[Vectors]\nTimestamp\tA[3:-9223372036854775807]\n0\t1\n1\t0\n"},
        {"tla no stored row", tla, "[Vectors]\nTimestamp\tA\n0\t1\n0\t0\n"},
        {"other no channel line", other, "A Bar position\n0\t1\n1\t0\n"},
        {"other no titles", other, "A Bar position\n//Channel name:\t\r\n0\t1\n1\t0\n"},
        {"other no stored row", other, "A Bar position\n//Channel name:\tA\n0ns\t1\n"},
        {"la no data line", la, "Time,A\n"},
        {"la only a time column", la, "Time\n1\n2\n"},
    };
    const QByteArray older = "older project\n";
    for (const auto &c : cases) {
        {
            // The inner scope closes the file, so the old project is on disk before the conversion
            // starts.
            QFile old(output());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(older);
        }
        // A null text selects a name that is never written, which tests the failure to open the
        // source.
        const QString src = c.text.isNull() ? dir.filePath(QStringLiteral("none.txt")) : write("bad.txt", c.text);
        // Set to 1 so that the check below proves the failed conversion cleared it; the writer's
        // call count is likewise reset for each case.
        engine.converted = 1;
        written.calls = 0;
        EXPECT_FALSE(c.convert(engine, src)) << c.what;
        EXPECT_EQ(engine.converted, 0) << c.what;
        EXPECT_EQ(written.calls, 0) << c.what;
        QFile old(output());
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), older) << c.what;
    }
}

TEST_F(ImportTest, AFailedProjectWriteIsAFailedImport)
{
    failWriting = true;
    const QString src = write("a.csv", kAgilentHead + "NUM_ROWS=3\nHEADER_END\n0,A,FF\n1000,1,2\n3000,3,4\n");
    EXPECT_FALSE(engine.convertAgilentCsv(src, output()));
    // One call shows that the rows were read and only the write failed; finishDigital must then
    // turn that into converted 0.
    EXPECT_EQ(written.calls, 1);
    EXPECT_EQ(engine.converted, 0);
}
