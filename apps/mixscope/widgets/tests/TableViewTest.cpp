/*
 * Tests a table that shows a huge model through a small window: the window model exposes the
 * source rows from an offset on, and the scroll bar's value is that offset. The large-table tests
 * create the source model, pass it to tableFitting() for a shown view of known height, then drive
 * the scroll bar, keys or actions and compare window rows with source rows. With n source rows and
 * f fitting rows, a table that needs scrolling ends at offset n - f + 1. The last two tests cover
 * the regulator model with its combo boxes and the delegate that paints cursor marks.
 */
#include "apps/mixscope/widgets/JxDrawItemDelegate.h"
#include "apps/mixscope/widgets/JxLimitItemModel.h"
#include "apps/mixscope/widgets/JxTableView.h"
#include "apps/mixscope/widgets/MultipleVRTableView.h"
#include "apps/mixscope/widgets/tests/CountingTableModel.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "core/settings/tests/ShellFolderFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <memory>

namespace {

// Must agree with the row height the view itself uses, since tableFitting() and the resize test
// turn row counts into pixels with it. It is derived from the inner table's font, so the tests
// don't depend on a fixed pixel size.
int rowHeightOf(const JxTableView &view)
{
    return view.TableView()->fontMetrics().height() + 2;
}

// A shown table whose inner view fits exactly `fitting` rows below its header.
std::unique_ptr<JxTableView> tableFitting(int fitting, QAbstractItemModel *model)
{
    auto view = std::make_unique<JxTableView>();
    const int r = rowHeightOf(*view);
    // One extra row of height goes to the header: for 20 fitting rows the view is 21 row heights
    // tall.
    view->resize(400, (fitting + 1) * r);
    view->show();
    view->attachModel(model);
    // Delivers the events queued by showing and attaching now, so that callers read settled row
    // counts and scroll ranges without running an event loop.
    QCoreApplication::sendPostedEvents();
    return view;
}

// Row of the current cell counted from the top of the window, or -1 when the window holds no
// current cell. With offset 3, source row 5 is window row 2.
int windowRow(const JxTableView &view)
{
    const QModelIndex current = view.TableView()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// The same cell as a row of the source model, which stays the same number while the window
// scrolls. Tests compare it with windowRow() to tell a moved window from a moved selection.
int sourceRow(const JxTableView &view)
{
    const QModelIndex current = view.CurrentSourceIndex();
    return current.isValid() ? current.row() : -1;
}

} // namespace

TEST(LargeTable, FewRowsNeedNoScrollBar)
{
    CountingTableModel model(5, 3);
    auto view = tableFitting(20, &model);
    EXPECT_FALSE(view->ScrollBar()->isVisible());
    EXPECT_EQ(view->WindowModel()->offset(), 0);
    // The window is cut to the source: 5 rows, although 20 would fit.
    EXPECT_EQ(view->WindowModel()->rowCount(), 5);
    EXPECT_EQ(view->contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_EQ(view->actions().size(), 1);
    EXPECT_EQ(view->actions()[0]->text(), "Copy selected row");
}

TEST(LargeTable, WithoutAModelThereIsNoContextMenu)
{
    JxTableView view;
    EXPECT_TRUE(view.ScrollBar()->isHidden());
    // Attaching null must be accepted; the table then counts no source rows and offers no copy
    // action by context menu.
    view.attachModel(nullptr);
    EXPECT_EQ(view.contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(view.SourceRowCount(), 0);
    EXPECT_EQ(view.TableView()->font().family(), "Courier New");
}

TEST(LargeTable, AMillionRowsScrollOverTheirWholeRangeAndNumberTheRows)
{
    CountingTableModel model(1000000, 4);
    auto view = tableFitting(20, &model);
    ASSERT_EQ(view->FittingRows(), 20);
    EXPECT_TRUE(view->ScrollBar()->isVisible());
    EXPECT_EQ(view->ScrollBar()->minimum(), 0);
    // 1000000 - 20 + 1 = 999981. The one step beyond the last full window leaves an empty line
    // below the final row, so that row is never the partly shown one.
    EXPECT_EQ(view->ScrollBar()->maximum(), 999981);
    const int digit = QFontMetrics(view->font()).horizontalAdvance('8');
    // The header is sized for the widest row number: 1000000 has seven digits, plus 30 pixels of
    // margin.
    EXPECT_EQ(view->VerticalHeader()->width(), 7 * digit + 30);
    EXPECT_EQ(view->WindowModel()->rowCount(), 21) << "the fitting rows and one partly shown";

    view->ScrollBar()->setValue(500000);
    EXPECT_EQ(view->DataAt(0, 1).toString(), "r500000c1");
    // Header numbers count from one, source rows from zero, so row 500000 is labelled 500001.
    EXPECT_EQ(view->WindowModel()->headerData(0, Qt::Vertical).toInt(), 500001) << "row numbers of the source";
    view->scrollToBottom();
    EXPECT_EQ(view->ScrollBar()->value(), 999981);
    // 999981 + 18 = 999999, the last source row. It is the 19th of the window, which is why the
    // row count below drops from 21 to 19.
    EXPECT_EQ(view->DataAt(18, 0).toString(), "r999999c0");
    EXPECT_EQ(view->WindowModel()->rowCount(), 19) << "the window ends with the source";
}

// Guards the cost of painting: the number of data() calls must depend on the window's size and not
// on the source's million rows.
TEST(LargeTable, ARepaintAsksTheSourceOnlyForTheWindow)
{
    CountingTableModel model(1000000, 4);
    auto view = tableFitting(20, &model);
    const int n = view->FittingRows();
    for (int offset : {0, 123456, 999981}) {
        // The grab after the scroll uses up the work the scroll caused. The counters are reset
        // after it, so the second grab measures a plain repaint alone.
        view->ScrollBar()->setValue(offset);
        (void)view->grab();
        model.ResetCounts();
        (void)view->grab();
        // Without this check a repaint that asked for nothing would meet the upper limits below
        // and prove nothing.
        ASSERT_FALSE(model.callsByRole.empty());
        // At most one call per shown cell: 21 rows of 4 columns allow 84 calls for a role.
        EXPECT_LE(model.callsByRole[Qt::DisplayRole], (n + 1) * 4) << offset;
        EXPECT_LE(model.MostCallsOfOneRole(), (n + 1) * 4) << offset;
        // rowsAsked is read as an ordered set: its first element is the lowest row asked for and
        // its last the highest. Both must lie between the offset and offset + n, the partly shown
        // row.
        EXPECT_GE(*model.rowsAsked.begin(), offset);
        EXPECT_LE(*model.rowsAsked.rbegin(), offset + n) << offset;
    }
}

TEST(LargeTable, ScrollingKeepsTheCurrentCellWhileItStaysInTheWindow)
{
    CountingTableModel model(1000, 3);
    auto view = tableFitting(20, &model);
    view->selectRow(5);
    EXPECT_EQ(sourceRow(*view), 5);
    view->ScrollBar()->setValue(3);
    // The window moved down by 3, so source row 5 is now window row 5 - 3 = 2.
    EXPECT_EQ(windowRow(*view), 2);
    EXPECT_EQ(sourceRow(*view), 5);
    // The window now starts at row 100. Row 5 is outside it, so neither a current cell nor a
    // selection may remain on whatever row took its place.
    view->ScrollBar()->setValue(100);
    EXPECT_EQ(windowRow(*view), -1) << "left the window";
    EXPECT_TRUE(view->TableView()->selectionModel()->selectedIndexes().isEmpty());
    view->ScrollBar()->setValue(0);
    EXPECT_EQ(sourceRow(*view), 5) << "and back when it returns";
}

TEST(LargeTable, ResizeMeasuresTheWindowAgain)
{
    CountingTableModel model(1000, 3);
    auto view = tableFitting(20, &model);
    const int r = rowHeightOf(*view);
    view->resize(400, 11 * r);
    QCoreApplication::sendPostedEvents();
    // Eleven row heights less one for the header leave 10 fitting rows. The window adds the partly
    // shown one, and the scroll range grows to 991 because fewer rows fit.
    EXPECT_EQ(view->FittingRows(), 10);
    EXPECT_EQ(view->WindowModel()->rowCount(), 11);
    EXPECT_EQ(view->ScrollBar()->maximum(), 1000 - 10 + 1);
}

// One key press with the state before and after it. Rows are source rows, so offset and current
// can be checked independently: PageDown from row 10 at offset 0 gives offset 10 and current row
// 10 + 19 = 29.
struct KeyCase
{
    // Becomes the suffix of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char *name;
    int startRow;    // source row made current first (-1: none)
    int startOffset; // scroll-bar value before the key
    Qt::Key key;
    int offset;      // scroll-bar value afterwards
    // -1 also covers a row that was current but left the window, as when End jumps from row 5 to
    // offset 981.
    int current;     // current source row afterwards (-1: none)
};

class LargeTableKeys : public ::testing::TestWithParam<KeyCase>
{
};

// Page keys move by 19 rows, one less than fit, and are clamped at both ends. PageUp from 500 goes
// to 481, and from 5 it would reach -14 and stops at 0. PageDown from 990 would reach 1009 and
// stops at row 999 with offset 981.
TEST_P(LargeTableKeys, KeyTable)
{
    const KeyCase &c = GetParam();
    CountingTableModel model(1000, 3);
    auto view = tableFitting(20, &model);
    if (c.startRow >= 0)
        view->scrollToRow(model.index(c.startRow, 1));
    // Set after scrollToRow(), which may scroll by itself; this fixes the starting offset of the
    // case whatever that call did.
    view->ScrollBar()->setValue(c.startOffset);
    view->TableView()->setFocus();
    QTest::keyClick(view->TableView(), c.key);
    EXPECT_EQ(view->ScrollBar()->value(), c.offset);
    EXPECT_EQ(sourceRow(*view), c.current);
}

// 1000 rows, 20 fitting: the scroll bar runs 0 to 981.
INSTANTIATE_TEST_SUITE_P(
    Table, LargeTableKeys,
    ::testing::Values(KeyCase{"DownOnLastFittingRowScrollsOne", 19, 0, Qt::Key_Down, 1, 20},
                      KeyCase{"DownInsideTheWindowMovesTheRow", 5, 0, Qt::Key_Down, 0, 6},
                      KeyCase{"DownAtTheEndStaysInTheTable", 999, 981, Qt::Key_Down, 981, 999},
                      KeyCase{"UpOnRowZeroScrollsOne", 40, 40, Qt::Key_Up, 39, 39},
                      KeyCase{"UpOnRowZeroAtOffsetZeroIsTheTables", 0, 0, Qt::Key_Up, 0, 0},
                      KeyCase{"UpInsideTheWindowMovesTheRow", 45, 40, Qt::Key_Up, 40, 44},
                      KeyCase{"PageDown", 10, 0, Qt::Key_PageDown, 10, 29},
                      KeyCase{"PageDownKeptAtTheLastRow", 990, 981, Qt::Key_PageDown, 981, 999},
                      KeyCase{"PageUp", 500, 490, Qt::Key_PageUp, 481, 481},
                      KeyCase{"PageUpKeptAtRowZero", 5, 0, Qt::Key_PageUp, 0, 0},
                      KeyCase{"PageDownWithoutACurrentRowStartsAtZero", -1, 0, Qt::Key_PageDown, 0, 19},
                      KeyCase{"EndShowsTheLastWindow", 5, 0, Qt::Key_End, 981, -1},
                      KeyCase{"HomeShowsTheFirstWindow", 500, 490, Qt::Key_Home, 0, -1},
                      KeyCase{"HomeKeepsACurrentRowThatStaysShown", 5, 3, Qt::Key_Home, 0, 5}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

TEST(LargeTable, WheelGoesToTheScrollBar)
{
    CountingTableModel model(1000, 3);
    auto view = tableFitting(20, &model);
    // An angle delta of -120 is one notch of a usual wheel, turned towards the user. The event
    // goes to the viewport because that is where a scroll area receives its wheel events.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->TableView()->viewport(), &wheel);
    // The distance per notch depends on the platform's settings, so just the direction is checked.
    EXPECT_GT(view->ScrollBar()->value(), 0);
}

TEST(LargeTable, CopySelectedRowPutsItsTextsOnTheClipboard)
{
    CountingTableModel model(1000, 3);
    auto view = tableFitting(20, &model);
    // value(0) gives null for an empty list, where operator[] would not be allowed; the assertion
    // then ends the test before the pointer is used.
    QAction *copy = view->actions().value(0);
    ASSERT_NE(copy, nullptr);
    QClipboard *clipboard = QApplication::clipboard();

    // Removes text left by an earlier test, which could otherwise make the first check pass.
    clipboard->clear();
    copy->trigger();
    EXPECT_EQ(clipboard->text(), "r0c0,r0c1,r0c2") << "no current cell, nothing remembered: row 0";

    view->selectRow(42);
    copy->trigger();
    EXPECT_EQ(clipboard->text(), "r42c0,r42c1,r42c2");

    view->ScrollBar()->setValue(500); // row 42 leaves the window and is remembered
    // Makes sure the next copy really takes the remembered row: with no current cell in the
    // window, row 42 can come from nowhere else. The order of choice is thus current row,
    // remembered row, row 0.
    ASSERT_EQ(windowRow(*view), -1);
    copy->trigger();
    EXPECT_EQ(clipboard->text(), "r42c0,r42c1,r42c2");
}

TEST(LargeTable, OnlyAUserResizeReportsAColumnWidth)
{
    CountingTableModel model(10, 3);
    auto view = tableFitting(20, &model);
    QSignalSpy changed(view.get(), &JxTableView::sig_ColumnWidthChanged);
    // A width set by the program must not come back as a signal, or code that stores reported
    // widths would take it for a user's choice.
    view->SetColumnWidth(1, 150);
    EXPECT_EQ(view->HorizontalHeader()->sectionSize(1), 150);
    EXPECT_EQ(changed.count(), 0);
    view->HorizontalHeader()->resizeSection(1, 90); // what a drag on the header does
    EXPECT_EQ(changed.count(), 1);
}

// Title changes and newly attached models must both widen a column that is too narrow, while a
// column already wide enough keeps its width.
TEST(LargeTable, ColumnsAreNeverNarrowerThanTheirTitles)
{
    // No rows at all, so the widths can come from the titles alone.
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Timestamp"), QStringLiteral("Status"), QStringLiteral("D0")});
    auto view = tableFitting(20, &model);
    QHeaderView *header = view->HorizontalHeader();
    view->SetColumnWidth(2, 300); // wider than its title: stays
    const QFontMetrics fm(header->font());
    // The time column's title grows when the report turns to time of day, a table without rows too.
    const QString longTitle = QStringLiteral("Timestamp (hh:mm:ss.ms.us.ns)");
    model.setHeaderData(0, Qt::Horizontal, longTitle);
    EXPECT_GE(header->sectionSize(0), fm.horizontalAdvance(longTitle)) << "a cut title";
    EXPECT_EQ(header->sectionSize(2), 300);
    // A model attached with long titles gets them whole at once.
    QStandardItemModel other(2, 1);
    other.setHorizontalHeaderLabels({longTitle});
    view->attachModel(&other);
    EXPECT_GE(header->sectionSize(0), fm.horizontalAdvance(longTitle));
}

TEST(LargeTable, ASmallerModelPullsTheWindowBack)
{
    // Both models are declared before the view and so outlive it, as the view still refers to the
    // attached one.
    CountingTableModel big(1000000, 2), small(100, 2);
    auto view = tableFitting(20, &big);
    view->scrollToBottom();
    view->attachModel(&small);
    // 100 - 20 + 1 = 81. The old offset of 999981 lies far past the small model, so it has to be
    // pulled back or the window would be empty.
    EXPECT_EQ(view->ScrollBar()->maximum(), 81);
    // The scroll bar and the window model must agree after the change, or the rows shown would not
    // match the bar's position.
    EXPECT_EQ(view->WindowModel()->offset(), view->ScrollBar()->value());
    EXPECT_GT(view->WindowModel()->rowCount(), 0);
}

TEST(RegulatorTable, SixteenRowsAndTheVerbatimList)
{
    MultipleVRTableView model;
    EXPECT_EQ(model.rowCount(), 16);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.index(15, 0).data().toString(), "VR15");
    EXPECT_FALSE(model.index(3, 1).data().isValid());
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Address");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "PWM Spec.");
    const QStringList types = MultipleVRTableView::RegulatorTypes();
    ASSERT_EQ(types.size(), 19);
    // The same text stands at 14 and at 17, so a type can't be identified by its text. The model
    // therefore stores the list index, and 17 below must read back as 17 and not as 14.
    EXPECT_EQ(types.count("IMVP9.2 10mV"), 2);
    EXPECT_EQ(types.indexOf("IMVP9.2 10mV"), 14);
    EXPECT_EQ(types.lastIndexOf("IMVP9.2 10mV"), 17);

    QTableView view;
    // The model has to be set on the view before CreateEditors(), because index widgets belong to
    // indexes of the view's own model.
    view.setModel(&model);
    model.CreateEditors(&view);
    auto *combo = qobject_cast<QComboBox *>(view.indexWidget(model.index(7, 1)));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 19);
    model.SetVRType(7, 17);
    EXPECT_EQ(model.GetVRType(7), 17);
    // Rows run from 0 to 15. Writing to 16 or -1 is ignored, and reading them gives 0 instead of
    // touching memory outside the table.
    model.SetVRType(16, 3);
    model.SetVRType(-1, 3);
    EXPECT_EQ(model.GetVRType(16), 0);
    EXPECT_EQ(model.GetVRType(-1), 0);
}

class CursorMarks : public ShellFolderTest
{
};

TEST_F(CursorMarks, MarkSitsInTheRowWhoseSpanHoldsTheCursor)
{
    useDocumentFolder(); // the marks are on by default, 6 point
    CountingTableModel model(200, 3);
    CURSOR_INFO cursors;
    // A cursor is drawn by its flag, so the flags are cleared first and then raised for the two
    // under test. The slot is the letter's distance from 'A', which makes T slot 19.
    std::fill(std::begin(cursors.fShow), std::end(cursors.fShow), 0);
    cursors.fShow[0] = 1;
    cursors.i64Position[0] = 5500; // inside row 5 (5000 ps to 6000 ps), half way
    cursors.fShow['T' - 'A'] = 1;
    // A position on a boundary belongs to the row that begins there: 12000 ps marks row 12 and not
    // row 11.
    cursors.i64Position['T' - 'A'] = 12000; // at the start of row 12
    auto view = tableFitting(20, &model);
    JxDrawItemDelegate delegate(view.get(), &cursors);
    view->SetItemDelegate(&delegate);
    view->SetColumnWidth(0, 120);

    // Grabbing the viewport leaves the header out, so y = 0 is the top edge of row 0 and a
    // division by the row height gives the row.
    const QImage image = view->TableView()->viewport()->grab().toImage();
    SaveWidgetGrab(view->grab(), "table_cursor_marks");
    // The image is in device pixels and the widget's geometry in logical ones. Coordinates are
    // multiplied by this ratio on the way into the image and divided on the way back.
    const qreal ratio = image.devicePixelRatio();
    const int rowHeight = view->TableView()->rowHeight(0);
    // Two logical pixels inside the right edge of column 0, which was set to 120 wide above.
    const int stripX = int((view->TableView()->columnViewportPosition(0) + 120 - 2) * ratio);
    // The grey strip on every row of column 0.
    EXPECT_EQ(image.pixelColor(stripX, int((2 * rowHeight + 1) * ratio)), QColor(220, 220, 220));

    // Left of the strip: the mark's triangle on row 5 and row 12 only, in the cursor's colour.
    auto markedRows = [&](const QColor &colour) {
        // Collects the rows that hold at least one pixel of exactly this colour, so blended edge
        // pixels don't count. At ratio 2 and row height 20, y = 230 gives 115 / 20 = row 5.
        std::set<int> rows;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < stripX; ++x)
                if (image.pixel(x, y) == colour.rgb())
                    rows.insert(int(y / ratio) / rowHeight);
        return rows;
    };
    // Comparing the whole set also proves that no other visible row carries a mark in this colour.
    EXPECT_EQ(markedRows(JxDrawItemDelegate::CursorColor(0).darker(130)), std::set<int>{5});
    EXPECT_EQ(markedRows(JxDrawItemDelegate::CursorColor('T' - 'A')), std::set<int>{12}) << "T is not darkened";
}
