// The EV result table: shading runs, detail-row tags and labels, appending, in-place updates,
// the byte form round trip and the refused blocks, the plain-text copies, and the report
// table view's repeated clicks.
#include "apps/scopeapp/reports/JxRichTextTable.h"

#include "common/stream/jXDataStream.h"
#include "testing/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

namespace {

// A detail model: waveform number, a value, the measurement count and the result.
std::unique_ptr<QStandardItemModel> Detail(const QList<QStringList> &rows)
{
    // The width follows the first row, so a longer later row would widen the model. With no rows
    // the four header columns remain.
    auto m = std::make_unique<QStandardItemModel>(rows.size(), rows.isEmpty() ? 4 : rows[0].size());
    m->setHorizontalHeaderLabels({QStringLiteral("Waveform No."), QStringLiteral("Value"), QStringLiteral("Count"),
                                  QStringLiteral("Result")});
    for (int i = 0; i < rows.size(); ++i)
        for (int j = 0; j < rows[i].size(); ++j)
            m->setItem(i, j, new QStandardItem(rows[i][j]));
    return m;
}

// Each row gets a waveform number of its own, 1, 2 and so on, so only the result column varies
// between the shading cases.
std::unique_ptr<QStandardItemModel> Results(const QStringList &results)
{
    QList<QStringList> rows;
    for (int i = 0; i < results.size(); ++i)
        rows << QStringList{QString::number(i + 1), QStringLiteral("1.0"), QStringLiteral("1"), results[i]};
    return Detail(rows);
}

// Goes through the brush, so a cell with no background at all reads as the default brush's black.
// Tests for missing shading therefore check the role's validity instead.
QColor Shade(const JxRichTextTable &t, int row, int col = 0)
{
    return t.tableModel()->data(t.tableModel()->index(row, col), Qt::BackgroundRole).value<QBrush>().color();
}

QString Text(const JxRichTextTable &t, int row, int col)
{
    return t.tableModel()->data(t.tableModel()->index(row, col)).toString();
}

// In the expected shades, even means the first row of a run of equal results, then the third and
// so on.
const QColor PE = JxRichTextTable::kPassEven, PO = JxRichTextTable::kPassOdd;
const QColor FE = JxRichTextTable::kFailEven, FO = JxRichTextTable::kFailOdd;
const QColor W = JxRichTextTable::kOtherShade;

// One shading case: shades[i] is the colour expected for the row whose result is results[i].
struct ShadeCase
{
    const char *name;
    QStringList results;
    QList<QColor> shades;
};

} // namespace

TEST(JxRichTextTable, RunsOfEqualResultsAlternateTheirShadesFromTheDarkOne)
{
    // A row that is neither PASS nor FAIL gets the other shade, but its effect on the run differs.
    // After FAIL, FAIL, None the next FAIL is odd, as if the None row were counted in the run;
    // after PASS, PASS, None the next PASS starts again at even.
    const ShadeCase cases[] = {
        {"pass-fail", {"PASS", "PASS", "FAIL", "FAIL", "FAIL", "PASS"}, {PE, PO, FE, FO, FE, PE}},
        {"none keeps a FAIL run", {"FAIL", "FAIL", "None", "FAIL"}, {FE, FO, W, FO}},
        {"none restarts a PASS run", {"PASS", "PASS", "None", "PASS"}, {PE, PO, W, PE}},
        {"any case", {"pass", "Fail"}, {PE, FE}},
    };
    for (const ShadeCase &c : cases) {
        JxRichTextTable t(QFont(QStringLiteral("Arial"), 10), false, 5);
        auto m = Results(c.results);
        // The result is read from column 3, yet the whole row takes its shade, so columns 0 and 3
        // are compared below.
        t.loadModel(m.get(), 3, true);
        for (int i = 0; i < c.shades.size(); ++i) {
            EXPECT_EQ(Shade(t, i), c.shades[i]) << c.name << " row " << i;
            EXPECT_EQ(Shade(t, i, 3), c.shades[i]) << c.name << " row " << i;
            EXPECT_EQ(t.tableModel()->data(t.tableModel()->index(i, 3), Qt::ForegroundRole).value<QBrush>().color(),
                      JxRichTextTable::kResultText);
        }
    }
}

TEST(JxRichTextTable, ResultColumnMinusOneShadesNothingAndApplyColorDoesNothing)
{
    JxRichTextTable t(QFont(), true, 9);
    auto m = Results({"PASS", "FAIL"});
    // With -1 there is no column to read results from, so neither loading nor applyColor can tell
    // PASS from FAIL.
    t.loadModel(m.get(), -1, false);
    t.applyColor(1, 2, 3, false, false);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_FALSE(t.tableModel()->data(t.tableModel()->index(i, j), Qt::BackgroundRole).isValid());
    // The row lists stay empty as well, although the first row says PASS.
    EXPECT_TRUE(t.passRows().isEmpty());
}

TEST(JxRichTextTable, ApplyColorCountsParityFromTheFirstRowOfTheChosenKind)
{
    JxRichTextTable t(QFont(), false, 5);
    auto m = Results({"FAIL", "PASS", "FAIL", "PASS", "PASS"});
    t.loadModel(m.get(), 3, true);
    // The count runs over all rows from the first PASS, not over the PASS rows alone. Row 3 is at
    // distance 2 and is coloured; row 4 is at distance 3 and is not, though it is the third PASS
    // row.
    t.applyColor(1, 2, 3, false, false);   // PASS rows at even counts from row 1: rows 1 and 3
    const QColor mine(1, 2, 3);
    EXPECT_EQ(Shade(t, 1), mine);
    EXPECT_EQ(Shade(t, 3), mine);
    EXPECT_NE(Shade(t, 4), mine);
    // A FAIL row before the first PASS keeps the shade it was loaded with.
    EXPECT_EQ(Shade(t, 0), FE);
}

TEST(JxRichTextTable, DetailRowsAreLabelledWithTheirFrameAndTagged)
{
    JxRichTextTable t(QFont(), false, 5);
    // Three rows of waveform 5 and one of waveform 6. The frame counts up from 0 while the
    // waveform number repeats and restarts when it changes; the label shows it one-based, so the
    // third row becomes "5-3" and the last "6-1".
    auto m = Detail({{"5", "a", "3", "PASS"}, {"5", "b", "2", "FAIL"}, {"5", "c", "1", "x"}, {"6", "d", "4", "FAIL"}});
    // 0x101 has the low byte 1 and so marks the cell, while 0x100 has the low byte 0 and leaves it
    // plain.
    m->item(1, 1)->setData(0x101, Qt::UserRole);   // only the low byte counts
    m->item(2, 1)->setData(0x100, Qt::UserRole);
    t.loadModel(m.get(), 3, true);
    const QStringList labels = {"5-1", "5-2", "5-3", "6-1"};
    // A result is 1 for PASS, 0 for FAIL and -1 for other text, such as the "x" in row 2. That row
    // appears in neither the pass nor the fail list.
    const int frames[] = {0, 1, 2, 0}, counts[] = {3, 2, 1, 4}, results[] = {1, 0, -1, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Text(t, i, 0), labels[i]);
        const EVRowValue v = t.rowValue(i);
        EXPECT_EQ(v.frame, frames[i]);
        EXPECT_EQ(v.waveform, i < 3 ? 5 : 6);
        EXPECT_EQ(v.count, counts[i]);
        EXPECT_EQ(v.result, results[i]);
    }
    EXPECT_EQ(t.passRows(), QList<int>({0}));
    EXPECT_EQ(t.failRows(), QList<int>({1, 3}));
    EXPECT_EQ(t.tableModel()->data(t.tableModel()->index(1, 1), Qt::ForegroundRole).value<QBrush>().color(),
              JxRichTextTable::kFlaggedText);
    EXPECT_FALSE(t.tableModel()->data(t.tableModel()->index(2, 1), Qt::ForegroundRole).isValid());
    // Looks a row up by waveform number and zero-based frame; an unknown pair gives -1.
    EXPECT_EQ(t.findRow(5, 2), 2);
    EXPECT_EQ(t.findRow(6, 0), 3);
    EXPECT_EQ(t.findRow(5, 0), 0);
    EXPECT_EQ(t.findRow(7, 0), -1);
    // A row past the end gives an empty value, not an error.
    EXPECT_EQ(t.rowValue(9).waveform, 0);
    EXPECT_EQ(t.columnWidth(2), QFontMetrics(QFont()).horizontalAdvance(QStringLiteral(" 100.000 KHz ")));

    // Rich text keeps the first cell as it came.
    JxRichTextTable rich(QFont(), true, 5);
    // Only the visible label differs for rich text: the frame is still tagged, so row 1 remains
    // frame 1.
    rich.loadModel(m.get(), 3, true);
    EXPECT_EQ(Text(rich, 1, 0), QStringLiteral("5"));
    EXPECT_EQ(rich.rowValue(1).frame, 1);
}

// The overview's titles: a title wider than a frequency text widens its own column to show
// whole; the others keep the frequency text's width.
TEST(JxRichTextTable, AColumnTitleWiderThanAFrequencyTextIsShownWhole)
{
    JxRichTextTable t(QFont(), false, 5);
    const QStringList titles = {QStringLiteral("Index"), QStringLiteral("Name"), QStringLiteral("Standard Deviation"),
                                QStringLiteral("Result")};
    QStandardItemModel m(1, titles.size());
    m.setHorizontalHeaderLabels(titles);
    t.loadModel(&m, 3, false);
    // The width every column gets at least, measured in the table's own font. The titles are
    // measured in the header's font, which may differ.
    const int frequency = QFontMetrics(t.font()).horizontalAdvance(QStringLiteral(" 100.000 KHz "));
    const QFontMetrics header(t.horizontalHeader()->font());
    for (int j = 0; j < titles.size(); ++j) {
        const int title = header.horizontalAdvance(titles[j]);
        EXPECT_GE(t.columnWidth(j), frequency) << titles[j].toStdString();
        // Strictly greater, because the title needs some margin on top of its text width.
        EXPECT_GT(t.columnWidth(j), title) << titles[j].toStdString();
        // The exact width is checked only for titles shorter by more than 16 pixels. A title
        // closer to the limit may widen its column once margins are added, so for it only the
        // lower bounds above apply.
        if (title < frequency - 16)
            EXPECT_EQ(t.columnWidth(j), frequency) << titles[j].toStdString();
    }
}

TEST(JxRichTextTable, AppendingToAnEmptyTableRestartsTheFrames)
{
    JxRichTextTable t(QFont(), false, 5);
    auto first = Detail({{"5", "a", "1", "PASS"}});
    t.loadModel(first.get(), 3, true);
    // The result column and the tagging outlive clear(), as appendModel takes neither and the rows
    // below are still labelled and listed. Only the frame count starts over, giving "5-1" and not
    // "5-2".
    t.clear();
    auto more = Detail({{"5", "b", "1", "PASS"}, {"5", "c", "1", "FAIL"}});
    t.appendModel(more.get());
    EXPECT_EQ(Text(t, 0, 0), QStringLiteral("5-1"));
    EXPECT_EQ(t.rowValue(0).frame, 0);
    EXPECT_EQ(Text(t, 1, 0), QStringLiteral("5-2"));
    // Appending to rows continues the frames, the lists and the run.
    auto last = Detail({{"5", "d", "1", "FAIL"}});
    // The new row continues waveform 5 as frame 2. It is also the second FAIL in a row, after row
    // 1, and so takes the odd shade.
    t.appendModel(last.get());
    EXPECT_EQ(Text(t, 2, 0), QStringLiteral("5-3"));
    EXPECT_EQ(t.failRows(), QList<int>({1, 2}));
    EXPECT_EQ(Shade(t, 2), FO);
}

TEST(JxRichTextTable, UpdateInPlaceOrReloadWithoutTags)
{
    JxRichTextTable t(QFont(), false, 5);
    auto m = Detail({{"5", "a", "1", "PASS"}, {"5", "b", "1", "PASS"}});
    t.loadModel(m.get(), 3, true);
    auto same = Detail({{"5", "z", "1", "FAIL"}, {"5", "y", "1", "PASS"}});
    // The row count is the same, so the cells are rewritten in place. The pass and fail lists and
    // the shades must be worked out anew: row 1 was the second PASS of a run and is now the first.
    t.updateModel(same.get());
    EXPECT_EQ(Text(t, 0, 0), QStringLiteral("5-1"));   // the first column is never rewritten
    EXPECT_EQ(Text(t, 0, 1), QStringLiteral("z"));
    EXPECT_EQ(t.failRows(), QList<int>({0}));
    EXPECT_EQ(Shade(t, 0), FE);
    EXPECT_EQ(Shade(t, 1), PE);

    // Another row count: loaded as new, without tags, with the present result column.
    auto other = Detail({{"7", "a", "1", "FAIL"}, {"7", "b", "1", "FAIL"}, {"8", "c", "1", "PASS"}});
    // Three rows replace two, so the table is loaded afresh. The label is a bare "7" and no tags
    // or lists exist, but the shading still works from column 3, making row 1 the second FAIL of
    // its run.
    t.updateModel(other.get());
    EXPECT_EQ(Text(t, 0, 0), QStringLiteral("7"));
    EXPECT_EQ(t.rowValue(0).waveform, 0);
    EXPECT_TRUE(t.failRows().isEmpty());
    EXPECT_EQ(Shade(t, 1), FO);
}

TEST(JxRichTextTable, SavedBytesRebuildTheSameTextsShadesAndTags)
{
    JxRichTextTable t(QFont(), false, 5);
    auto m = Detail({{"5", "a", "3", "PASS"}, {"5", "b", "2", "FAIL"}, {"6", "c", "1", "FAIL"}});
    t.loadModel(m.get(), 3, true);
    const QByteArray bytes = t.saveToByteArray();
    // Saving relies on a mirror file that the table keeps on disk.
    ASSERT_TRUE(QFile::exists(t.mirrorPath()));

    // A new table, so whatever it shows can come only from the saved bytes.
    JxRichTextTable back(QFont(), false, 5);
    ASSERT_TRUE(back.loadFromByteArray(bytes));
    ASSERT_EQ(back.tableModel()->rowCount(), 3);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(Text(back, i, j), Text(t, i, j));
        EXPECT_EQ(Shade(back, i), Shade(t, i));
        EXPECT_EQ(back.rowValue(i).frame, t.rowValue(i).frame);
        EXPECT_EQ(back.rowValue(i).count, t.rowValue(i).count);
    }
    EXPECT_EQ(back.failRows(), t.failRows());
    EXPECT_EQ(back.tableModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Waveform No."));

    // A table filled only by copying mirrors nothing: its rows come back empty.
    JxRichTextTable copied(QFont(), false, 5);
    // Given -1 as the result column, the copy still ends up with column 3 and the same fail list
    // as its source.
    copied.copyModel(t.tableModel(), -1);
    EXPECT_EQ(copied.failRows(), t.failRows());
    EXPECT_EQ(copied.resultColumn(), 3);
    JxRichTextTable empty(QFont(), false, 5);
    // The row count survives the round trip even though the texts do not.
    ASSERT_TRUE(empty.loadFromByteArray(copied.saveToByteArray()));
    EXPECT_EQ(empty.tableModel()->rowCount(), 3);
    EXPECT_EQ(Text(empty, 1, 1), QString());

    // Rows without columns, in a block padded past what the table saves: the saved form of what
    // loaded loads again, and a count past the bound of the smallest block is refused at once.
    for (qint32 rowsPlusOne : {1001, 1025, 1026, 2304}) {
        QByteArray padded;
        jXDataStream out(&padded, QIODevice::WriteOnly);
        out << rowsPlusOne << qint32(0) << QByteArray(80, '\0');
        // The stream has to be finished before the array is handed on, here as in the block helper
        // of the next test.
        out.finish();
        JxRichTextTable loaded(QFont(), false, 5);
        const bool accepted = loaded.loadFromByteArray(padded);
        EXPECT_EQ(accepted, rowsPlusOne <= 1025) << rowsPlusOne;
        if (!accepted)
            continue;
        JxRichTextTable again(QFont(), false, 5);
        // What loads must also save to a form that loads: the new block lacks the 80 bytes of
        // padding, so a looser bound on the way in would let through a table that could not be
        // read back.
        EXPECT_TRUE(again.loadFromByteArray(loaded.saveToByteArray())) << rowsPlusOne;
        EXPECT_EQ(again.tableModel()->rowCount(), loaded.tableModel()->rowCount()) << rowsPlusOne;
    }
}

TEST(JxRichTextTable, ShortOrGarbledBlocksAreRefusedAndLeaveTheTableEmpty)
{
    JxRichTextTable t(QFont(), false, 5);
    auto m = Detail({{"5", "a", "3", "PASS"}, {"5", "b", "2", "FAIL"}});
    t.loadModel(m.get(), 3, true);
    const QByteArray good = t.saveToByteArray();

    // Writes a block by hand in the saved layout: the two counts, the header texts, then the
    // mirror bytes. The counts need not match what follows, which is how the impossible blocks
    // below are made.
    auto block = [](qint32 rows, qint32 cols, const QStringList &headers, const QByteArray &mirror) {
        QByteArray b;
        jXDataStream out(&b, QIODevice::WriteOnly);
        out << rows << cols;
        for (const QString &h : headers)
            out << h;
        out << mirror;
        out.finish();
        return b;
    };
    // Works on a copy, so the truncated cases below are still cut from undamaged bytes.
    QByteArray garbledLength = good;
    garbledLength[garbledLength.size() - 40] = char(0x7f);   // inside the mirror's texts
    struct Bad { const char *name; QByteArray bytes; };
    // Each block is either cut short or claims more than it holds. 1000 rows by 4 columns, for
    // example, is 4000 cells against 12 mirror bytes. Such counts must be refused before room is
    // made for them.
    const Bad bad[] = {
        {"empty", QByteArray()},
        {"counts only", good.left(8)},
        {"cut in the headers", good.left(20)},
        {"cut in the mirror", good.left(good.size() - 5)},
        {"no rows at all", block(0, 1, {"a"}, QByteArray())},
        {"negative columns", block(3, -1, {}, QByteArray())},
        {"more columns than bytes", block(2, 1000000, {}, QByteArray())},
        {"more cells than the mirror holds", block(1000, 4, {"a", "b", "c", "d"}, QByteArray(12, '\0'))},
        {"a huge row count", block(0x7fffffff, 0, {}, QByteArray())},
        {"a garbled text length", garbledLength},
    };
    for (const Bad &b : bad) {
        JxRichTextTable into(QFont(), false, 5);
        // The table is filled first, with a FAIL in row 1, so the checks below prove that a
        // refused block also clears the old rows and lists.
        into.loadModel(m.get(), 3, true);
        EXPECT_FALSE(into.loadFromByteArray(b.bytes)) << b.name;
        EXPECT_EQ(into.tableModel()->rowCount(), 0) << b.name;
        EXPECT_TRUE(into.failRows().isEmpty()) << b.name;
    }
}

TEST(JxRichTextTable, RichTextBecomesPlainText)
{
    // An opening tag becomes "_" and a closing tag disappears. Text without tags stays as it is,
    // even with a lone ">" in it.
    const std::pair<QString, QString> cases[] = {
        {"t<sub>SU,STA</sub>", "t_SU,STA"},
        {"t<sub>HD,STA</sub>", "t_HD,STA"},
        {"Count", "Count"},
        {"a > b", "a > b"},
        {"x<b>y</b>tail", "x_y"},   // text after the last ">" is dropped
    };
    for (const auto &c : cases)
        EXPECT_EQ(RichTextToPlain(c.first), c.second) << c.first.toStdString();

    QStandardItemModel m(1, 2);
    m.setHorizontalHeaderLabels({"Name", "Result"});
    m.setItem(0, 0, new QStandardItem("t<sub>SU,STA</sub>"));
    m.setItem(0, 1, new QStandardItem("PASS"));
    // Extra data on a cell, to show that the clone carries texts and headers but no UserRole
    // values.
    m.item(0, 1)->setData(7, Qt::UserRole);
    // The caller owns the clone, hence the unique_ptr.
    std::unique_ptr<QStandardItemModel> plain(CloneItemModel(&m));
    EXPECT_EQ(plain->data(plain->index(0, 0)).toString(), QStringLiteral("t_SU,STA"));
    EXPECT_EQ(plain->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Result"));
    EXPECT_FALSE(plain->data(plain->index(0, 1), Qt::UserRole).isValid());
}

TEST(JxRichTextTable, ClearStrikeOutAndTheMirrorGoesWithTheTable)
{
    // Declared outside the inner block, so the path can still be checked after the table has been
    // destroyed.
    QString path;
    {
        JxRichTextTable t(QFont(), false, 5);
        auto m = Results({"PASS"});
        t.loadModel(m.get(), 3, true);
        QFont struck;
        struck.setStrikeOut(true);
        // The strike-out is set on the item directly, after loading; clearStrikeOut has to find it
        // in the item's font role.
        t.tableModel()->item(0, 1)->setData(struck, Qt::FontRole);
        t.clearStrikeOut();
        EXPECT_FALSE(t.tableModel()->item(0, 1)->data(Qt::FontRole).value<QFont>().strikeOut());
        path = t.mirrorPath();
        EXPECT_TRUE(QFile::exists(path));
    }
    // The destructor removes the mirror file; otherwise each table would leave one behind.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(JxRptTableView, ClicksAndDoubleClicksCarryTheReportType)
{
    // The plain view and the rich table built on it are given the same report type, 9, and both
    // must send it with their signals.
    for (const bool rich : {false, true}) {
        std::unique_ptr<JxRptTableView> view;
        QStandardItemModel m(2, 2);
        if (rich) {
            auto *t = new JxRichTextTable(QFont(), true, 9);
            // The model has no texts, so no result column is named.
            t->loadModel(&m, -1, false);
            view.reset(t);
        } else {
            view = std::make_unique<JxRptTableView>(9);
            view->setModel(&m);
        }
        view->resize(300, 200);
        view->show();
        // The window must be exposed first, as the click position below comes from the laid-out
        // cell.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get(), jx::test::HangBound()));
        QSignalSpy clicked(view.get(), &JxRptTableView::sig_clicked);
        QSignalSpy doubled(view.get(), &JxRptTableView::sig_doubleClicked);
        // The index is taken from the view's own model, because two QModelIndex values are equal
        // only when their model is the same too.
        const QModelIndex cell = view->model()->index(1, 1);
        const QPoint at = view->visualRect(cell).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        // The double click may add single clicks of its own, so only a minimum is asked for and
        // the first is examined. The double click itself must be reported exactly once.
        ASSERT_GE(clicked.count(), 1);
        EXPECT_EQ(clicked.at(0).at(0).toInt(), 9);
        EXPECT_EQ(clicked.at(0).at(1).value<QModelIndex>(), cell);
        ASSERT_EQ(doubled.count(), 1);
        EXPECT_EQ(doubled.at(0).at(0).toInt(), 9);
        EXPECT_EQ(doubled.at(0).at(1).value<QModelIndex>(), cell);
    }
}
