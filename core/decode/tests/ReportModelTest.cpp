// The decode report model over report texts: rows, titles, colours, cells, time-stamp modes and
// the search by time (against Python's bisect).
#include "core/decode/tests/DecodeHostFixture.h"

#include "core/decode/LaDecodeReport.h"
#include "core/settings/EnvProperties.h"
#include "testing/python/RunPython.h"

#include <QBrush>
#include <QFile>
#include <QRandomGenerator>

namespace {

// Holds one model and the buffer it reads. Set hands over a new text, and the small helpers read
// cells, colours and titles back through the model's public interface, as a view would.
class ReportModelTest : public DecodeHostTest
{
protected:
    // Parses a copy of the text (the model writes into it) in place or without writing.
    void Set(const QByteArray &text, bool keep, bool prefixed = true, int64_t ps = 1000, int64_t origin = 0)
    {
        // The copy is a member because the model works on the buffer itself, which has to live on
        // after this call. Taking data() from it detaches it from the shared constant, so an
        // in-place parse can't change kReport for later tests.
        m_text = text;
        model.SetReportData(m_text.data(), prefixed, ps, origin, keep);
    }
    QString Cell(int r, int c) { return model.data(model.index(r, c)).toString(); }
    QColor Fill(int r, int c) { return model.data(model.index(r, c), Qt::BackgroundRole).value<QBrush>().color(); }
    QColor Text(int r, int c) { return model.data(model.index(r, c), Qt::ForegroundRole).value<QBrush>().color(); }
    QStringList Titles()
    {
        QStringList t;
        for (int c = 0; c < model.columnCount(); ++c)
            t << model.headerData(c, Qt::Horizontal).toString();
        return t;
    }

    LaDecodeReport model;
    QByteArray m_text;
};

// Colour codes index the table: "01" is pair 0 (entries 0 and 1), "23" pair 1.
const QByteArray kReport = "||000000FFFFFF0000FF00FF00||Clock,Description,Data,More\r\n"
                           "|@0123XXWX|@10,Start,\"a\\\"b\",m\r\n"
                           "|@2301|@25,\"x,y\",\\\\,n\r\n";

// Runs one report through both ways of parsing, which have to give the same cells, titles and
// colours. The colour field has two characters a column: in "0123XXWX", "01" goes to column 0,
// "23" to column 1, "XX" to column 2 and "WX" to column 3.
TEST_F(ReportModelTest, ParsesInPlaceAndWithoutWriting)
{
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "without writing" : "in place");
        Set(kReport, keep);
        EXPECT_EQ(model.rowCount(), 2);
        EXPECT_EQ(model.columnCount(), 4);
        EXPECT_EQ(Titles(), (QStringList{"Timestamp", "Description", "Data", "More"}));
        EXPECT_EQ(Cell(0, 1), "Start");
        EXPECT_EQ(Cell(0, 2), "a\"b"); // backslash before a quote
        EXPECT_EQ(Cell(1, 1), "x,y");
        EXPECT_EQ(Cell(1, 2), "\\"); // two backslashes
        // Clock 10 at 1000 ps a clock is 10000 ps, shown as 10ns.
        EXPECT_EQ(Cell(0, 0), "10ns");
        EXPECT_EQ(model.data(model.index(1, 0), LaDecodeReport::ClockRole).toLongLong(), 25);
        EXPECT_EQ(model.data(model.index(1, 0), LaDecodeReport::TimeRole).toLongLong(), 25000);
        // The time belongs to the clock column; asked of another column, the role gives -1.
        EXPECT_EQ(model.data(model.index(1, 1), LaDecodeReport::TimeRole).toLongLong(), -1);
        // Colour pair 1 is red text (0000FF = BBGGRR) on green (00FF00).
        EXPECT_EQ(Text(0, 1), QColor(255, 0, 0));
        EXPECT_EQ(Fill(0, 1), QColor(0, 255, 0));
        EXPECT_EQ(Text(0, 0), QColor(0, 0, 0)); // pair 0: black on white
        EXPECT_EQ(Fill(0, 0), QColor(255, 255, 255));
        EXPECT_EQ(Text(0, 2), QColor(Qt::black));
        EXPECT_EQ(Fill(0, 2), QColor(Qt::white)); // "XX"
        EXPECT_EQ(Fill(0, 3), QColor(Qt::white)); // "WX": the writer's pair 15
        EXPECT_EQ(Fill(1, 0), QColor(0, 255, 0)); // "23"
        // Row 2 is one past the end and gives an empty variant.
        EXPECT_EQ(model.data(model.index(2, 0)), QVariant());
    }
    // The in-place parse writes one NUL: at the end of the title line.
    Set(kReport, false);
    // Counted against the constant, so a parse that put further NULs into the buffer, say at the
    // cell ends, would fail.
    EXPECT_EQ(m_text.count('\0'), kReport.count('\0') + 1);
}

TEST_F(ReportModelTest, EdgeCases)
{
    // The column count is held twice, as the two ways of parsing may differ in it; the row count
    // has to be the same for both.
    struct Row {
        const char *what;
        QByteArray text;
        int rows, columns, keptColumns;
    };
    const Row rows[] = {
        {"only a title line", "||000000FFFFFF||Clock,A,B\r\n", 0, 3, 3},
        {"a text ending in CR LF has no empty last row", "||000000FFFFFF||Clock,A\r\n|@01|@1,x\r\n", 1, 2, 2},
        {"a last row without a line break", "||000000FFFFFF||Clock,A\r\n|@01|@1,x\r\n|@01|@2,y", 2, 2, 2},
        // Without writing, the title's span runs to its line feed: a comma before CR counts.
        {"a comma at the end of the title", "||000000FFFFFF||Clock,A,\r\n", 0, 2, 3},
    };
    for (const Row &r : rows)
        for (bool keep : {false, true}) {
            Set(r.text, keep);
            EXPECT_EQ(model.rowCount(), r.rows) << r.what << keep;
            EXPECT_EQ(model.columnCount(), keep ? r.keptColumns : r.columns) << r.what << keep;
        }
    // A null text is accepted and leaves no rows, even though the model held a report just before.
    model.SetReportData(static_cast<char *>(nullptr), true, 1000, 0, false);
    EXPECT_EQ(model.rowCount(), 0);
    // Set before the text is handed over; the Clock column is then titled Sample instead of
    // Timestamp.
    model.m_fTimestampTitle = false;
    Set(kReport, false);
    EXPECT_EQ(Titles().first(), "Sample");
    // Without prefixes the title line has no colour table and the rows no colour field. In titles
    // "^:" becomes a line break, outer blanks go, and a run of blanks shrinks to one.
    Set("Clock,A^:B,  two   words \r\n1,x\r\n", false, false);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(Titles(), (QStringList{"Sample", "A\nB", "two words"}));
    EXPECT_EQ(Cell(0, 1), "x");
    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

TEST_F(ReportModelTest, TimeStampModes)
{
    // At 1 ms a clock, the last row's 86400000 is exactly 24 hours, which the time-of-day mode
    // below needs for its change of date.
    const QByteArray text = "||000000FFFFFF||Clock,A\r\n|@00|@1,a\r\n|@00|@2,b\r\n|@00|@86400000,c\r\n";
    // Relative to the trigger (setting 16 = 0), one clock = 1 ms, trigger at 1.5 ms.
    ASSERT_TRUE(SetEnvSettingValue(16, 0));
    Set(text, true, true, 1000000000, 1500000000);
    const int64_t start = QDateTime(QDate(2024, 3, 7), QTime(14, 3, 7, 125)).toMSecsSinceEpoch();
    model.SetTimestampBase(&start, 1000);
    // Clock 1 is 1 ms, less the trigger's 1.5 ms: -500us.
    EXPECT_EQ(Cell(0, 0), "-500us");
    EXPECT_EQ(Cell(1, 0), "500us");
    ASSERT_TRUE(SetEnvSettingValue(16, 2)); // sample numbers at 1 kS/s, negative before the trigger
    model.SetTimestampBase(nullptr, 0);
    // Half a sample either side of the trigger shows as 0, without a minus sign. The null start
    // and zero rate just passed leave the earlier values in force: the rate here, the start time
    // further down.
    EXPECT_EQ(Cell(0, 0), "0");
    EXPECT_EQ(Cell(1, 0), "0");
    model.SetTimestampBase(nullptr, 10000);
    // At 10000 samples per second 0.5 ms is five samples.
    EXPECT_EQ(Cell(0, 0), "-5");
    EXPECT_EQ(Cell(1, 0), "5");
    ASSERT_TRUE(SetEnvSettingValue(16, 1)); // time of day
    model.SetTimestampBase(nullptr, 0);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Timestamp (hh:mm:ss.ms.us.ns)");
    // Time of day counts from the start, not the trigger: 125 ms plus 1 ms gives .126. The date
    // stands on the first row and again where the day changes, so row 1 has none.
    EXPECT_EQ(Cell(0, 0), "14:03:07.126.000.000 (Mar-07-2024)");
    EXPECT_EQ(Cell(1, 0), "14:03:07.127.000.000");
    EXPECT_EQ(Cell(2, 0), "14:03:07.125.000.000 (Mar-08-2024)");
    // The setting is shared state outside the model, so it is put back for the tests that follow.
    ASSERT_TRUE(SetEnvSettingValue(16, 0));
}

TEST_F(ReportModelTest, ReportTimestampText)
{
    const QDateTime start(QDate(2024, 3, 7), QTime(14, 3, 7, 0));
    QString date, time;
    // 125004250999 ps is 125 ms, 4 us, 250 ns and 999 ps; the last 999 ps are cut off, not rounded
    // up.
    FormatReportTimestamp(start, 125004250999ull, 0, true, &date, &time);
    EXPECT_EQ(time, "14:03:07.125.004.250");
    EXPECT_EQ(date, " (Mar-07-2024)");
    FormatReportTimestamp(start, 125004250999ull, 1000, false, &date, &time);
    // The date still held the text of the call before, so this shows that it is cleared, not just
    // left alone.
    EXPECT_EQ(date, "");
}

TEST_F(ReportModelTest, FindRowByTimeEdges)
{
    Set("||000000FFFFFF||Clock,A\r\n|@00|@10,a\r\n|@00|@20,b\r\n|@00|@30,c\r\n", true, true, 1000);
    EXPECT_EQ(model.FindRowByTime(25000), 1); // between: the earlier row
    EXPECT_EQ(model.FindRowByTime(20000), 1);
    EXPECT_EQ(model.FindRowByTime(99000), 2); // after the last
    EXPECT_EQ(model.FindRowByTime(1000), 0);  // before the first
    model.Clear();
    // With no rows, a time below one clock (1000 ps) still gives 0, and from one clock on the
    // answer is -1. Callers can't take 0 as proof that a row exists.
    EXPECT_EQ(model.FindRowByTime(999), 0);
    EXPECT_EQ(model.FindRowByTime(1000), -1);
}

// Compares the search with an independent one on a report of 100000 rows. The fixed seed gives the
// same rows and queries on each run, so a failure can be repeated.
TEST_F(ReportModelTest, FindRowByTimeAgreesWithBisect)
{
    constexpr int kRows = 100000;
    QByteArray text = "||000000FFFFFF||Clock,A\r\n";
    QRandomGenerator random(22);
    QStringList clocks, queries;
    uint64_t clock = 5;
    for (int i = 0; i < kRows; ++i) {
        // Steps of 1 to 50 keep the clocks strictly rising, so each query has just one right row.
        // The last clock is at most 5000005, which fits the 32-bit bound used for the queries.
        clock += 1 + random.bounded(50);
        text += "|@00|@" + QByteArray::number(qulonglong(clock)) + ",x\r\n";
        clocks << QString::number(clock);
    }
    // Queries reach up to 99 clocks past the last row and carry a random part below one clock, so
    // the end of the list and the division by 1000 are tested too.
    std::vector<uint64_t> times;
    for (int q = 0; q < 3000; ++q)
        times.push_back(uint64_t(random.bounded(quint32(clock + 100))) * 1000 + random.bounded(1000));
    Set(text, false, true, 1000);
    ASSERT_EQ(model.rowCount(), kRows);
    for (uint64_t t : times)
        queries << QString::number(t);
    QFile file(path("work/rows.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((clocks.join(' ') + "\n" + queries.join(' ') + "\n").toLatin1());
    // Closing writes out what is still buffered before Python opens the file.
    file.close();
    // The script takes the last clock not above the time, or row 0 if there is none. With clocks
    // 10, 20 and 30, time 25000 becomes 25, bisect_right gives 2, and the row is 1.
    const jxtest::PythonRun run = jxtest::RunPython(
        {"-c",
         "import bisect,sys\n"
         "lines=open(sys.argv[1]).read().split('\\n')\n"
         "c=[int(x) for x in lines[0].split()]\n"
         "print(' '.join(str(max(bisect.bisect_right(c,int(t)//1000)-1,0)) for t in lines[1].split()))\n",
         file.fileName()});
    ASSERT_TRUE(run.ok()) << run;
    const QStringList expected = QString::fromLatin1(run.out).trimmed().split(' ');
    // Keeps the indexing below in range if the script printed fewer answers than it was asked for.
    ASSERT_EQ(expected.size(), int(times.size()));
    int wrong = 0;
    // The count goes up on every mismatch, but only the first four are printed, so a broken search
    // doesn't flood the log.
    for (size_t q = 0; q < times.size(); ++q)
        if (model.FindRowByTime(times[q]) != expected[int(q)].toInt() && ++wrong < 5)
            ADD_FAILURE() << "time " << times[q] << ": " << model.FindRowByTime(times[q]) << " / "
                          << expected[int(q)].toStdString();
    EXPECT_EQ(wrong, 0);
}

} // namespace
