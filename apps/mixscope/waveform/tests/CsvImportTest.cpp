// Labels from a CSV file: the row check with its red marks and the labels rows make, as a
// table; then the import through the view's add menu with the file chooser, the report dialog
// and the remove/append question answered as a user would.
#include "InteractionFixture.h"

#include "apps/mixscope/waveform/view/LabelCsvRows.h"
#include "testing/ScriptedModalDialogs.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// The characters a report shows in red, in order.
QString RedText(const QString &report)
{
    QString out;
    // The non-greedy match ends at the nearest closing tag; a greedy one would swallow the plain
    // text between two marks.
    static const QRegularExpression red(QStringLiteral("<font color = Red>(.*?)</font>"));
    for (auto m = red.globalMatch(report); m.hasNext();)
        out += m.next().captured(1);
    // The ampersand is restored last. Done first, "&amp;lt;" would become "&lt;" and then "<", a
    // character the row never had.
    return out.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

struct RowCase
{
    const char *row;
    bool ok;
    const char *red;              // the marked characters of a failing row
    int kind;                     // the label's kind when it passes
    std::vector<int32_t> channels;
};

TEST(CsvLabelRows, ChecksAndLabelsAsTheRowsSay)
{
    // One channel or none makes a signal, more make a group. A range may run backwards (7..4 gives
    // 4 to 7), 5..5 is a single channel, a trailing comma is ignored and 127 is the highest
    // channel. In a failing row only the offending part is red: of "1,2..3" just the 3.
    const RowCase cases[] = {
        {"A,0", true, "", kLabelSignal, {0}},
        {"B,0,1,2,3", true, "", kLabelGroup, {0, 1, 2, 3}},
        {"C,7..4", true, "", kLabelGroup, {4, 5, 6, 7}},
        {"D,5..5", true, "", kLabelSignal, {5}},
        {"E,\"1,2\"", true, "", kLabelGroup, {1, 2}},
        {"L,", true, "", kLabelSignal, {}},
        {"M,12..15,", true, "", kLabelGroup, {12, 13, 14, 15}},
        {"N,127\n", true, "", kLabelSignal, {127}},
        {"F,128", false, "128", 0, {}},
        {"G,1,x", false, "x", 0, {}},
        {"H,,1", false, "1", 0, {}},
        {"J,1.5", false, ".5", 0, {}},
        {"K,1..x", false, "..x", 0, {}},
        {"P,\"\"3", false, "\"\"3", 0, {}},
        {"Q,a", false, "a", 0, {}},
        {"R,1,2..3", false, "3", 0, {}},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.row);
        QString report;
        EXPECT_EQ(CheckCsvRow(QString::fromUtf8(c.row), &report), c.ok) << report.toStdString();
        EXPECT_EQ(RedText(report), QString::fromUtf8(c.red)) << report.toStdString();
        // ParseCsvRow() is called only for rows that passed the check; a failing row has no label
        // to compare.
        if (!c.ok)
            continue;
        const CHINFO l = ParseCsvRow(QString::fromUtf8(c.row), 2, 45);
        EXPECT_EQ(l.iType, c.kind);
        EXPECT_EQ(std::vector<int32_t>(l.piChannel, l.piChannel + l.iChCount), c.channels);
        // The second argument, 2, gives colour 10 + 2 = 12. The import test below shows the colour
        // starting again at 10 after 15.
        EXPECT_EQ(l.uiColor, 12u);
        EXPECT_EQ(l.uiFlags, kChFlagUserDefined);
        // Every name in the table is a single character, so the first byte of the row is the whole
        // name.
        EXPECT_EQ(QByteArray(l.szName), QByteArray(c.row, 1));
    }
    // A row that passes must leave the report as it was. A lone line end passes too, so it is not
    // counted as a faulty row.
    QString report = QStringLiteral("untouched");
    EXPECT_TRUE(CheckCsvRow(QStringLiteral("\n"), &report));
    EXPECT_EQ(report, "untouched");
    EXPECT_FALSE(CheckCsvRow(QStringLiteral("I"), &report));
    EXPECT_TRUE(report.endsWith("CSV format error, unable to find valid label name and channel settings!"));
    EXPECT_EQ(RedText(report), "I");
    // A faulty row's own text never acts as markup: only the marks are.
    EXPECT_FALSE(CheckCsvRow(QStringLiteral("<b>x</b>,200"), &report));
    EXPECT_TRUE(report.contains("&lt;b&gt;x&lt;/b&gt;"));
    EXPECT_FALSE(report.contains("<b>"));
    EXPECT_EQ(RedText(report), "200");
}

TEST(CsvLabelRows, WindowsAndUnixLineEndsGiveTheSameRows)
{
    EXPECT_EQ(SplitCsvLabelRows("A,0\r\nB,1..2\r\n\r\nC,3"), (QStringList{"A,0", "B,1..2", "C,3"}));
    // With Unix ends the rows keep their "\n" and the blank line stays as a row, whereas Windows
    // ends and blank lines are dropped. The row check and the parser must therefore accept a
    // trailing "\n".
    EXPECT_EQ(SplitCsvLabelRows("A,0\nB,1..2\n\nC,3\n"), (QStringList{"A,0\n", "B,1..2\n", "\n", "C,3\n"}));
    // The length is given so that the zero byte is part of the data; the text ends there and the
    // rest is not read.
    EXPECT_EQ(SplitCsvLabelRows(QByteArray("A,0\0junk\n", 9)), QStringList{"A,0"});
}

class CsvImport : public InteractionTest
{
protected:
    // The file is closed and flushed when f goes out of scope, so the bytes are on disk before
    // Import() uses the returned path.
    QString Write(const char *name, const QByteArray &bytes)
    {
        const QString file = path(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return file;
    }
    void Import(const QString &file)
    {
        // The file is queued first because the whole import, dialogs included, runs inside
        // trigger(). Answers to the report or to the remove/append question must likewise be
        // queued before Import() is called.
        dialogs.chooseNext(file);
        for (QAction *a : m_view->AddMenu()->actions())
            if (a->text() == QLatin1String("Import from CSV"))
                a->trigger();
    }
    // The next report dialog: its texts are kept, then OK or Cancel.
    void ReportAnswer(bool ok)
    {
        // The flag is captured by value, since the function runs when the dialog opens, after
        // ReportAnswer() has returned.
        dialogs.actOnNextDialog([this, ok](QDialog &d) {
            titles << d.findChild<QLabel *>(QStringLiteral("labelTitle"))->text();
            reports << d.findChild<QLabel *>(QStringLiteral("labelReport"))->text();
            SaveWidgetGrab(d.grab(), "csv_import_report");
            d.findChild<QDialogButtonBox *>()->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
    }
    // A copy of a label's values. It stays valid when the view is made anew, so the results of two
    // imports can be compared.
    struct Made
    {
        QString name;
        int kind;
        std::vector<int32_t> channels;
        uint32_t colour;
        bool operator==(const Made &o) const
        {
            return name == o.name && kind == o.kind && channels == o.channels && colour == o.colour;
        }
    };
    std::vector<Made> Labels() const
    {
        std::vector<Made> out;
        for (int i = 0; i < m_view->LabelCount(); ++i) {
            const CHINFO &l = m_view->LabelTable()[i];
            out.push_back({Name(i), l.iType, std::vector<int32_t>(l.piChannel, l.piChannel + l.iChCount), l.uiColor});
        }
        return out;
    }

    ScriptedModalDialogs dialogs;
    QStringList titles, reports;
};

TEST_F(CsvImport, BothLineEndsImportTheSameLabelsWithTheirColours)
{
    std::vector<Made> seen[2];
    const char *ends[2] = {"\r\n", "\n"};
    for (int k = 0; k < 2; ++k) {
        MakeOwnedView();
        // This label has to be gone after "Yes (Remove)"; it would otherwise come first in the
        // list.
        AddLabel("old", {9});
        QByteArray text;
        for (const char *row : {"A,0", "B,0,1,2,3", "C,7..4", "D,5..5", "E,\"1,2\"", "F,6", "G,8"})
            text += QByteArray(row) + ends[k];
        dialogs.clickNext("Yes (Remove)");
        Import(Write(k ? "unix.csv" : "windows.csv", text));
        seen[k] = Labels();
        ASSERT_FALSE(dialogs.shown().isEmpty());
        const ShownMessageBox &box = dialogs.shown().last();
        EXPECT_EQ(box.title, "Warning");
        EXPECT_EQ(box.text, "Do you wish to remove all exist labels?");
        EXPECT_EQ(box.buttonTexts, (QStringList{"Yes (Remove)", "No (Append)"}));
    }
    // Colours run from 10 to 15 by row and then start over: G is the seventh row, index 6, and
    // gets 10 again.
    const std::vector<Made> expected = {{"A", kLabelSignal, {0}, 10},       {"B", kLabelGroup, {0, 1, 2, 3}, 11},
                                        {"C", kLabelGroup, {4, 5, 6, 7}, 12}, {"D", kLabelSignal, {5}, 13},
                                        {"E", kLabelGroup, {1, 2}, 14},       {"F", kLabelSignal, {6}, 15},
                                        {"G", kLabelSignal, {8}, 10}};
    EXPECT_TRUE(seen[0] == expected);
    EXPECT_TRUE(seen[1] == expected);
    EXPECT_EQ(dialogs.shownChoosers().last().caption, "Import from CSV");
    EXPECT_EQ(dialogs.shownChoosers().last().filter, "CSV Files(*.csv)");
    EXPECT_EQ(dialogs.shownChoosers().last().dir, path("")) << "the folder of the last file chosen";
}

TEST_F(CsvImport, AppendKeepsTheLabelsAndABlankUnixLineIsSkipped)
{
    MakeOwnedView();
    AddLabel("old", {9});
    dialogs.clickNext("No (Append)");
    Import(Write("a.csv", "A,0\n\nB,1\n"));
    ASSERT_EQ(m_view->LabelCount(), 3);
    EXPECT_EQ(Name(0), "old");
    // A is row 0 with colour 10, the blank line is row 1, and B is row 2 with colour 12. B is at
    // index 2 because the old label and A come before it.
    EXPECT_EQ(m_view->LabelTable()[2].uiColor, 12u) << "the blank line counts as a row for the colour";
}

TEST_F(CsvImport, FaultyRowsAreReportedAndNothingIsImported)
{
    MakeOwnedView();
    AddLabel("old", {9});
    const QString file = Write("bad.csv", "A,0\r\nF,128\r\nG,1,x\r\n<b>,1.5\r\n");
    // One answer for each faulty row. Rows are numbered from 1, so the first report is for row 2,
    // and OK moves on to the next fault.
    for (int k = 0; k < 3; ++k)
        ReportAnswer(true);
    Import(file);
    EXPECT_EQ(titles, (QStringList{"File format errors, in row 2", "File format errors, in row 3",
                                   "File format errors, in row 4"}));
    EXPECT_EQ(RedText(reports[0]), "128");
    EXPECT_TRUE(reports[2].contains("&lt;b&gt;")) << "the name's characters shown as they are";
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "no remove/append question";
    // Row 1 was valid, yet it is not imported either: a single faulty row holds back the whole
    // file.
    ASSERT_EQ(m_view->LabelCount(), 1);

    // Cancel on the first report ends the checking.
    titles.clear();
    ReportAnswer(false);
    Import(file);
    EXPECT_EQ(titles.size(), 1);
    EXPECT_EQ(m_view->LabelCount(), 1);
}

TEST_F(CsvImport, MoreThanFiveHundredRowsAreRefusedWithOneReport)
{
    MakeOwnedView();
    QByteArray text;
    // One row above the limit of 500. The rows are valid in themselves, so the count alone causes
    // the refusal, and a single queued answer is enough.
    for (int k = 0; k < 501; ++k)
        text += "L" + QByteArray::number(k) + ",1\n";
    ReportAnswer(true);
    Import(Write("big.csv", text));
    EXPECT_EQ(titles, QStringList{"File format error"});
    EXPECT_EQ(reports, QStringList{"Detect 501 rows. The maximum limit is 500"});
    EXPECT_EQ(m_view->LabelCount(), 0);
}

} // namespace
