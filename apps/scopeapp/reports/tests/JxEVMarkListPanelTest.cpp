// The exclusion-mark panel: sorted rows and their texts, Delete with and without a selection,
// and double clicks inside and beyond the list.
#include "apps/scopeapp/reports/JxEVMarkListPanel.h"
#include "testing/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {

// Frame and measurement are zero-based here but shown one-based, so Mark(0, 9, 0, 3) reads "9-1-4"
// in the table. A measurement of -1 covers the whole frame and reads "All".
JxEVMarkListPanel::Entry Mark(int tab, int wave, int frame, int meas, const char *name = "tSU")
{
    JxEVMarkListPanel::Entry e;
    e.tab = tab;
    e.waveform = wave;
    e.frame = frame;
    e.measurement = meas;
    e.name = QString::fromLatin1(name);
    return e;
}

// The panel with its event filter reachable, to see whether it takes a key.
struct Panel : JxEVMarkListPanel
{
    using JxEVMarkListPanel::eventFilter;
};

} // namespace

TEST(JxEVMarkListPanel, EntriesAreSortedAndShownByWaveformFrameAndMeasurement)
{
    JxEVMarkListPanel panel;
    panel.setEntries({});
    EXPECT_EQ(panel.table()->rowCount(), 0);
    EXPECT_EQ(panel.table()->horizontalHeaderItem(0)->text(), QStringLiteral("Metric"));
    EXPECT_EQ(panel.table()->horizontalHeaderItem(1)->text(), QStringLiteral("Waveform"));

    // The tab is compared first, so waveform 5 on tab 1 comes after waveforms 9 and 12 on tab 0.
    // Within one frame -1 sorts before 0, which puts "c" ahead of "b".
    panel.setEntries({Mark(1, 5, 2, 0, "b"), Mark(0, 9, 0, 3, "a"), Mark(1, 5, 2, -1, "c"), Mark(0, 12, 0, -1, "d"),
                      Mark(0, 12, 3, 1, "e")});
    const QStringList names = {"a", "d", "e", "c", "b"};
    const QStringList where = {"9-1-4", "12-1-All", "12-4-2", "5-3-All", "5-3-1"};
    ASSERT_EQ(panel.table()->rowCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(panel.table()->item(i, 0)->text(), names[i]);
        EXPECT_EQ(panel.table()->item(i, 1)->text(), where[i]);
        // entries() keeps the same sorted order, so a table row number indexes it directly.
        EXPECT_EQ(panel.entries()[i].name, names[i]);
    }
    EXPECT_EQ(panel.table()->item(0, 1)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(panel.table()->columnWidth(1), 110);
    EXPECT_GE(panel.minimumWidth(), 280);
}

TEST(JxEVMarkListPanel, DeleteAsksForTheSelectedMarksAndIsAlwaysConsumed)
{
    Panel panel;
    // Once sorted, row 0 is waveform 9, row 1 the whole-frame mark of waveform 5 and row 2 its
    // measurement 0. The row numbers used below refer to this order.
    panel.setEntries({Mark(1, 5, 2, 0), Mark(0, 9, 0, 3), Mark(1, 5, 2, -1)});
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, jx::test::HangBound()));
    QSignalSpy cleared(&panel, &JxEVMarkListPanel::sig_ClearRequested);

    // Nothing selected: no request, and the key never reaches the table.
    panel.table()->clearSelection();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // Calling the filter directly shows its return value: true keeps the event from going on to
    // the table.
    EXPECT_TRUE(panel.eventFilter(panel.table(), &press));
    EXPECT_EQ(cleared.count(), 0);

    panel.table()->selectRow(0);
    // Select without Clear adds row 2 and keeps row 0, so the request must carry two marks that
    // are not neighbours.
    panel.table()->selectionModel()->select(panel.table()->model()->index(2, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Backspace asks for the same as Delete, and here the key travels through the filter installed
    // on the table.
    QTest::keyClick(panel.table(), Qt::Key_Backspace);
    ASSERT_EQ(cleared.count(), 1);
    const auto selected = cleared.at(0).at(0).value<QList<JxEVMarkListPanel::Entry>>();
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(selected[0].waveform, 9);
    EXPECT_EQ(selected[1].measurement, 0);
}

TEST(JxEVMarkListPanel, ADoubleClickBeyondTheListAsksNothing)
{
    JxEVMarkListPanel panel;
    panel.setEntries({Mark(0, 9, 0, 3), Mark(0, 9, 1, -1)});
    QSignalSpy go(&panel, &JxEVMarkListPanel::sig_NavigateRequested);
    // With two entries the valid rows are 0 and 1, so 2 is the first row past the end.
    panel.on_TableDoubleClicked(2, 0);
    panel.on_TableDoubleClicked(-1, 0);
    EXPECT_EQ(go.count(), 0);
    panel.on_TableDoubleClicked(1, 1);
    ASSERT_EQ(go.count(), 1);
    EXPECT_EQ(go.at(0).at(0).value<JxEVMarkListPanel::Entry>().frame, 1);
}
