// Text and CSV parts of record tables written and read back by Python's csv module; the quoting,
// the time-stamp split, the cell limit, rich-text cells, the free-space guard, cancel and the
// navigator's statistics file.
#include "apps/mixscope/protocol/export/PaTextExport.h"
#include "testing/fulldisk/FullDisk.h"
#include "testing/python/RunPython.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <vector>

namespace text_export_test {

// Rows of cell texts; header texts "H0", "H1", ...
class TableSource final : public PaTextExportSource
{
public:
    // The rows are moved in and may have different lengths; CellText fills in for the missing
    // columns.
    explicit TableSource(std::vector<QStringList> rows) : m_rows(std::move(rows)) {}
    QString HeaderText(int column) override { return QStringLiteral("H%1").arg(column); }
    bool CellText(int row, int column, QString *text) override
    {
        ++reads;
        // A row outside the table returns false and leaves *text untouched, while a column beyond
        // the end of a short row still succeeds and yields a null string.
        if (row < 0 || size_t(row) >= m_rows.size())
            return false;
        *text = column < m_rows[size_t(row)].size() ? m_rows[size_t(row)][column] : QString();
        return true;
    }
    int reads = 0;

private:
    std::vector<QStringList> m_rows;
};

// Runs one export into memory, so a test can compare exact bytes. The rows pointer goes straight
// on to WriteTextExportPart, null by default, while the result code is copied out here only when
// the caller asks for it.
QByteArray writePart(PaTextExportSource &source, PaTextPartOptions o, PaTextPartResult *result = nullptr,
                     int *rows = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const PaTextPartResult r = WriteTextExportPart(&buffer, source, o, rows);
    if (result)
        *result = r;
    // The returned byte array shares the buffer's data by reference count, so it stays valid once
    // the local QBuffer is gone.
    return buffer.data();
}

// Sets only the three values that every test chooses; all other options keep the defaults of
// PaTextPartOptions until a test changes them.
PaTextPartOptions options(int rows, int columns, bool csv)
{
    PaTextPartOptions o;
    o.csv = csv;
    o.rowCount = rows;
    o.columnCount = columns;
    return o;
}

class TextExport : public ::testing::Test
{
protected:
    // Writes the bytes to a file and lets Python's csv module read it.
    QJsonArray readByPython(const QByteArray &text)
    {
        const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
            QStringLiteral("apps/mixscope/protocol/export/tests/read_csv.py"), {{QStringLiteral("part.csv"), text}});
        // ASSERT macros return void and cannot be used in a function with a result, so a failed
        // run goes on from here. Output that is not a JSON array then becomes an empty array,
        // which the callers' size checks catch.
        EXPECT_TRUE(run.ok()) << run.err.constData();
        return QJsonDocument::fromJson(run.out).array();
    }
};

TEST_F(TextExport, CsvCellsAreQuotedTheWaySpreadsheetsReadThem)
{
    TableSource source({{QStringLiteral("abc"), QStringLiteral("a,b"), QStringLiteral("say \"hi\""),
                         QStringLiteral("µs ünï")}});
    const QByteArray out = writePart(source, options(1, 4, true));
    // Each header text is followed by a comma, the last one too, while data cells only have commas
    // between them. A cell with a comma gets plain quotes, the others the form ="...", and inner
    // quotes are doubled: say "hi" becomes ="say ""hi""".
    EXPECT_EQ(out, QStringLiteral("H0,H1,H2,H3,\r\n=\"abc\",\"a,b\",=\"say \"\"hi\"\"\",=\"µs ünï\"\r\n").toUtf8());
    const QJsonArray rows = readByPython(out);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toArray().size(), 5); // the header's last comma opens an empty column
    const QJsonArray cells = rows[1].toArray();
    ASSERT_EQ(cells.size(), 4);
    EXPECT_EQ(cells[0].toString(), QStringLiteral("=\"abc\""));
    EXPECT_EQ(cells[1].toString(), QStringLiteral("a,b"));
    // A cell that starts with "=" is not a quoted field: the reader keeps its doubled quotes.
    EXPECT_EQ(cells[2].toString(), QStringLiteral("=\"say \"\"hi\"\"\""));
    EXPECT_EQ(cells[3].toString(), QStringLiteral("=\"µs ünï\""));

    // Plain text: the cells as they are.
    EXPECT_EQ(writePart(source, options(1, 2, false)), QByteArray("H0,H1,\r\nabc,a,b\r\n"));
}

TEST_F(TextExport, SeparateTimeStampsSplitTheFirstColumn)
{
    // The first row has a blank between time and duration; the second has none, to show what the
    // split does without a separator.
    TableSource source({{QStringLiteral("0:0:1.000.000.000 12.5us"), QStringLiteral("x")},
                        {QStringLiteral("nodelta"), QStringLiteral("y")}});
    PaTextPartOptions o = options(2, 2, true);
    o.separateTimestamp = true;
    const QByteArray out = writePart(source, o);
    // The split replaces H0 by two titles, so this table of two columns gives three fields per
    // data row.
    EXPECT_TRUE(out.startsWith("Timestamp (h:m:s.ms.us.ns),Duration,H1,\r\n")) << out.constData();
    const QJsonArray rows = readByPython(out);
    ASSERT_EQ(rows.size(), 3);
    // The text is cut at the blank, and both halves come back without the ="..." form that the
    // ordinary cell after them still gets.
    EXPECT_EQ(rows[1].toArray()[0].toString(), QStringLiteral("0:0:1.000.000.000"));
    EXPECT_EQ(rows[1].toArray()[1].toString(), QStringLiteral("12.5us"));
    EXPECT_EQ(rows[1].toArray()[2].toString(), QStringLiteral("=\"x\""));
    // With no blank to cut at, the whole text lands in both fields, so the later columns keep
    // their place.
    EXPECT_EQ(rows[2].toArray()[0].toString(), QStringLiteral("nodelta"));
    EXPECT_EQ(rows[2].toArray()[1].toString(), QStringLiteral("nodelta"));
}

TEST_F(TextExport, ALimitCutsLongCellsAndWithoutOneALongCellIsWrittenWhole)
{
    const QString hundred(100, QLatin1Char('x'));
    // Longer than the quoting buffer once its quotes are doubled.
    const QString huge = QString(150000, QLatin1Char('"')) + QString(10, QLatin1Char('q'));
    TableSource source({{hundred, huge}});
    PaTextPartOptions o = options(1, 2, true);
    // The limit counts characters of the cell text, not the added quoting: 64 of the 100 letters
    // remain and the =" and closing quote come on top.
    o.limit = 64;
    QJsonArray rows = readByPython(writePart(source, o));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].toArray()[0].toString(), QStringLiteral("=\"%1\"").arg(QString(64, QLatin1Char('x'))));

    // A limit of -1 switches the cut off.
    o.limit = -1;
    rows = readByPython(writePart(source, o));
    ASSERT_EQ(rows.size(), 2);
    // 100 letters plus the three characters of =" and the closing quote make 103.
    EXPECT_EQ(rows[1].toArray()[0].toString().size(), 103);
    // The expected text is built apart from the export code: 150000 quotes become 300000, the ten
    // letters stay, and the wrapper adds three more characters.
    QString doubled = huge;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    EXPECT_EQ(rows[1].toArray()[1].toString(), QStringLiteral("=\"%1\"").arg(doubled));
}

TEST_F(TextExport, ARichTextCellGoesOnLinesOfItsOwn)
{
    TableSource source({{QStringLiteral("t0"), QStringLiteral("a"), QStringLiteral("b"),
                         QStringLiteral("<b>Frame</b><br>payload"), QStringLiteral("after")}});
    const QByteArray out = writePart(source, options(1, 5, false));
    // Splitting at the line feed leaves the carriage return at the end of each piece, which is why
    // the next comparison ends in \r.
    const QList<QByteArray> lines = out.split('\n');
    // This has to be an ASSERT, since the lines below index into the list.
    ASSERT_GE(lines.size(), 4) << out.constData();
    EXPECT_EQ(lines[1], QByteArray("t0,a,b,\r"));
    EXPECT_FALSE(lines[2].contains('<'));
    EXPECT_TRUE(lines[2].contains("Frame")) << out.constData();
    // After the rich text the row resumes on a new line, where four commas stand for the four
    // columns already written, so "after" is still in the fifth column.
    EXPECT_TRUE(out.contains("\r\n,,,,after\r\n")) << out.constData();
}

TEST_F(TextExport, LowFreeSpaceCutsThePartShortAndCancelStopsAtTheNextRow)
{
    std::vector<QStringList> rows(5000, QStringList{QStringLiteral("r")});
    TableSource source(rows);
    PaTextPartOptions o = options(5000, 1, false);
    int checks = 0;
    // The first three calls report 2^40 bytes free and the fourth reports 1000, which ties the
    // stop to the number of checks and not to the real disk.
    o.freeBytes = [&checks] { return ++checks <= 3 ? int64_t(1) << 40 : int64_t(1000); };
    std::vector<int> progress;
    o.progress = [&progress](int value, int) { progress.push_back(value); };
    PaTextPartResult result;
    int written = 0;
    QByteArray out = writePart(source, o, &result, &written);
    EXPECT_EQ(result, PaTextPartResult::LowDisk);
    EXPECT_EQ(written, 3000); // room before the part and at rows 1000 and 2000, none at row 3000
    // 3000 rows and the header line.
    EXPECT_EQ(out.count('\n'), 3001);
    EXPECT_EQ(progress.size(), 3u);

    // A negative answer means that the free space could not be found out. The part then ends
    // before its first row, though the header is already written.
    o.freeBytes = [] { return int64_t(-1); };
    out = writePart(source, o, &result, &written);
    EXPECT_EQ(result, PaTextPartResult::StorageNotReady);
    EXPECT_EQ(out, QByteArray("H0,\r\n"));

    // An empty function switches the space guard off, so only the cancel poll can end this run.
    o.freeBytes = nullptr;
    int polls = 0;
    // The first ten polls answer no and the eleventh yes. Exactly ten rows written therefore shows
    // one poll before each row.
    o.cancelled = [&polls] { return ++polls > 10; };
    out = writePart(source, o, &result, &written);
    EXPECT_EQ(result, PaTextPartResult::Cancelled);
    EXPECT_EQ(written, 10);
}

TEST_F(TextExport, TheNavigatorFileListsChildrenBelowTheirParent)
{
    PAStatList list;
    for (int i = 0; i < 4; ++i)
        list.append(PAStatItem());
    // Children can be given in two ways, and both are covered here: entries that follow their
    // parent in the same list, and a separate list held by the parent.
    list[0].SetName("CAN Bus");
    list[0].value1 = 12;
    list[0].value2 = 96;
    list[0].parentId = 2; // two child entries follow
    list[1].SetName("ID(1A3)");
    list[1].value1 = 5;
    list[2].SetName("ID(7FF)");
    list[2].value1 = 7;
    list[2].value2 = 56;
    // No values are set on this entry or a second one on some others, and the expected text shows
    // that unset values leave out their commas as well.
    list[3].SetName("Errors");
    list[3].children = std::make_shared<PAStatList>();
    list[3].children->append(PAStatItem());
    (*list[3].children)[0].SetName("Stuff");
    (*list[3].children)[0].value1 = 1;
    QByteArray out;
    // Four list entries give five lines, because the last entry brings its one child from its own
    // list. Children of both sorts start with a blank field.
    NavSaveTxtProc(out, QString(), 0, list.size(), &list);
    EXPECT_EQ(out, QByteArray("CAN Bus,12,96\r\n ,ID(1A3),5\r\n ,ID(7FF),7,56\r\nErrors\r\n ,Stuff,1\r\n"));
    const QJsonArray rows = readByPython(out);
    ASSERT_EQ(rows.size(), 5);
    // The blank that indents a child is a field of its own for a CSV reader, which moves the
    // child's name to the second column.
    EXPECT_EQ(rows[1].toArray()[0].toString(), QStringLiteral(" "));
    EXPECT_EQ(rows[1].toArray()[1].toString(), QStringLiteral("ID(1A3)"));
}

TEST(TextExportFullDisk, AWriteThatFailsIsReportedAndTheOldFileStaysWhole)
{
    jxtest::FullDiskOptions disk;
    // Each row takes 35 bytes (two cells of 13 characters, 3 more each for the wrapper, a comma
    // and the line end), so 200000 rows need about 7 MB and cannot fit into 64 KiB.
    disk.room = 64 * 1024;
    const std::string old = "rows saved before";
    // The first callback prepares the folder with the old file; the second does the save and
    // returns the reason if something went wrong, which is checked below as the outcome.
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        disk,
        [&old](const std::string &folder) {
            QFile f(QString::fromStdString(folder + "/rows.CSV"));
            if (f.open(QIODevice::WriteOnly))
                f.write(old.data(), qint64(old.size()));
        },
        [](const std::string &folder) -> std::string {
            // As the window saves a part: through a sibling that is renamed only when all went out.
            TableSource source(std::vector<QStringList>(200000, QStringList{QStringLiteral("0:0:1.000 2us"),
                                                                            QStringLiteral("payload bytes")}));
            // QSaveFile writes to a temporary file beside the target and replaces the target only
            // on commit(), which is not called here.
            QSaveFile file(QString::fromStdString(folder + "/rows.CSV"));
            if (!file.open(QIODevice::WriteOnly))
                return "could not open";
            const PaTextPartResult result = WriteTextExportPart(&file, source, options(200000, 2, true));
            if (result != PaTextPartResult::WriteFailed)
                return "reported success";
            // Gives up the temporary file, so that the folder holds nothing but the old file
            // afterwards.
            file.cancelWriting();
            return "";
        });
    // Without a completed run the outcome and the folder listing say nothing, so the test stops
    // here.
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "") << jxtest::kindName(run.kind);
    // at() throws for a missing key, hence the presence check first.
    ASSERT_EQ(run.after.count("rows.CSV"), 1u);
    EXPECT_EQ(run.after.at("rows.CSV"), old);
    // A second entry would be a temporary file left behind.
    EXPECT_EQ(run.after.size(), 1u);
}

TEST(CsvQuote, DoublesEveryQuoteWhateverTheLength)
{
    // Three quotes become six, so the five characters grow to eight; the text is changed in place.
    QString s = QStringLiteral("a\"b\"\"");
    EXPECT_TRUE(CsvExcelQuote(s));
    EXPECT_EQ(s, QStringLiteral("a\"\"b\"\"\"\""));
    QString plain = QStringLiteral("abc");
    // The return value tells whether there was a quote to double.
    EXPECT_FALSE(CsvExcelQuote(plain));
    QString big(300000, QLatin1Char('"'));
    EXPECT_TRUE(CsvExcelQuote(big));
    EXPECT_EQ(big.size(), 600000);
}

} // namespace text_export_test
