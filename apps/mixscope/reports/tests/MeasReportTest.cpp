// The measurement report as its window drives it: a real model in a real table view with the
// real delegate and row buttons, runs through the real worker thread.
#include "core/measure/LaMeasTypes.h"
#include "apps/mixscope/reports/LaMeasReport_Description.h"
#include "apps/mixscope/reports/LaMeasRptItemDelegate.h"
#include "apps/mixscope/reports/tests/ReportFixtures.h"
#include "testing/ScriptedModalDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

QString Text(const LaMeasReport &r, int row, int column, int role = Qt::DisplayRole)
{
    return r.data(r.index(row, column), role).toString();
}

QColor Foreground(const LaMeasReport &r, int row, int column)
{
    return r.data(r.index(row, column), Qt::ForegroundRole).value<QColor>();
}

// Picks a value in a cell's editor as the user does: the view opens the delegate's combo box,
// one choice is made, and the edit ends.
void PickInView(TestWindow &w, int row, int column, int32_t value)
{
    const QModelIndex index = w.report.index(row, column);
    w.view.setCurrentIndex(index);
    w.view.edit(index);
    // This finds the first combo box anywhere under the view, so an editor left over from an
    // earlier pick would be found instead of the new one.
    QComboBox *combo = w.view.findChild<QComboBox *>();
    // A failed ASSERT in a helper returns from the helper alone; the calling test goes on to its
    // own checks.
    ASSERT_NE(combo, nullptr);
    // The lookup goes by stored value, because a choice's position in the list can differ from its
    // value.
    const int at = combo->findData(value);
    ASSERT_GE(at, 0) << value;
    combo->setCurrentIndex(at);
    combo->hidePopup();
    QCoreApplication::processEvents();
    // processEvents() does not by itself carry out deleteLater() calls made at this loop level, so
    // the closed editor is destroyed here, before the next pick searches for a combo box.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(MeasReport, ANewReportHas200EmptySlotsAndAClosingRow)
{
    TestWindow w;
    const LaMeasReport &r = w.report;
    ASSERT_EQ(r.rowCount(), 201);
    ASSERT_EQ(r.columnCount(), 11);
    EXPECT_EQ(r.headerData(1, Qt::Horizontal).toString(), "Label Name A");
    for (int row = 0; row < 200; ++row) {
        EXPECT_EQ(Text(r, row, 0), "Click to Add...");
        EXPECT_EQ(Foreground(r, row, 0), QColor(Qt::gray));
        // The hint text belongs to the display role; the export role stays empty, so the hint does
        // not end up in exported data.
        EXPECT_EQ(Text(r, row, 0, LaMeasReport::ExportRole), "");
        for (int c = 1; c < 11; ++c)
            EXPECT_EQ(Text(r, row, c), "") << row << "," << c;
        // 34 is Qt::ItemIsEditable (2) plus Qt::ItemIsEnabled (32), without the selectable flag.
        // The type cell is open from the start, while label A stays at 0 until a type is chosen.
        EXPECT_EQ(int(r.flags(r.index(row, 0))), 34);
        EXPECT_EQ(int(r.flags(r.index(row, 1))), 0);
        EXPECT_FALSE(w.Button(row, 9)->isEnabled());
    }
    for (int c = 0; c < 11; ++c) {
        EXPECT_EQ(Text(r, 200, c), "");
        EXPECT_EQ(int(r.flags(r.index(200, c))), 0);
    }
    EXPECT_EQ(r.data(r.index(0, 8), Qt::SizeHintRole).toSize(), QSize(200, 0));
    EXPECT_EQ(w.view.columnWidth(0), 270);
    EXPECT_EQ(w.view.columnWidth(10), 600);
}

TEST(MeasReport, PickingTypesInTheViewChoosesLabelsOfTheirKind)
{
    TestWindow w;
    QSignalSpy enable(&w.report, &LaMeasReport::sig_ThresValueEnable);
    QSignalSpy text(&w.report, &LaMeasReport::sig_EditBtnChange);
    w.view.show();
    PickInView(w, 0, 0, kMeasAFrequency);
    const MeasItem &slot = w.report.Slot(0);
    EXPECT_EQ(slot.measType, kMeasAFrequency);
    EXPECT_STREQ(slot.labelA, "A1");
    EXPECT_STREQ(slot.labelB, "A1");
    // One pick must give one signal of each kind; a second would mean that the slot was set up
    // twice.
    ASSERT_EQ(enable.count(), 1);
    EXPECT_TRUE(enable[0][0].toBool());
    ASSERT_EQ(text.count(), 1);
    EXPECT_EQ(text[0][0].toString(), "(50%)");
    EXPECT_TRUE(w.Button(0, 9)->isEnabled());
    EXPECT_EQ(w.Button(0, 9)->text(), "(50%)");
    EXPECT_TRUE(w.Button(0, 10)->isEnabled());
    EXPECT_EQ(Text(w.report, 0, 0), "Frequency");
    EXPECT_EQ(Text(w.report, 0, 2), ""); // one channel: no label B shown
    EXPECT_EQ(int(w.report.flags(w.report.index(0, 2))), 0);
    // A pick does not measure at once. It arms a delayed run, with a longer interval than the 1000
    // that a cursor move gets.
    EXPECT_TRUE(w.report.IsCalcPending());
    EXPECT_EQ(w.report.CalcInterval(), 1500);

    // Going from an analog to a digital type replaces A1, whose kind no longer fits. The type
    // compares two labels, so it gets the first two digital ones instead of the same one twice.
    PickInView(w, 0, 0, kMeasPhaseDelay);
    EXPECT_STREQ(w.report.Slot(0).labelA, "D0");
    EXPECT_STREQ(w.report.Slot(0).labelB, "D1");
    EXPECT_EQ(Text(w.report, 0, 2), "D1");
    EXPECT_EQ(int(w.report.flags(w.report.index(0, 2))), 34);
    EXPECT_FALSE(w.Button(0, 9)->isEnabled());

    // The label choices of a digital slot are the digital labels; the editor starts on label A.
    const QVector<LaMeasReport::Choice> labels = w.report.ChoicesFor(0, 1);
    // The table has three labels; A1 is left out because it is a scope label.
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[1].text, "D1");
    EXPECT_EQ(w.report.data(w.report.index(0, 1), LaMeasReport::ValueRole).toInt(), 0);
}

TEST(MeasReport, CursorChoicesFollowTheShownCursors)
{
    TestWindow w;
    w.Pick(0, 0, kMeasPeriodTime);
    // Position and value differ here: Cursor A stands third in this list, yet the other tests pick
    // it with value 1, and Cursor C with value 3.
    const QVector<LaMeasReport::Choice> from = w.report.ChoicesFor(0, 3);
    QStringList texts;
    for (const auto &c : from)
        texts << c.text;
    EXPECT_EQ(texts, QStringList({"Begin", "Cursor T", "Cursor A", "Cursor B", "Cursor C", "Cursor D", "Cursor E"}));
    EXPECT_EQ(w.report.ChoicesFor(0, 4)[0].text, "End");
    EXPECT_EQ(w.report.ChoicesFor(0, 0).size(), 45);
}

TEST(MeasReport, AChangedRangeResetsLevelsAndUserInfo)
{
    TestWindow w;
    ScriptedModalDialogs dialogs;
    w.Pick(0, 0, kMeasAFrequency);
    w.thresholds.levelA = 1.5;
    w.thresholds.modeA = 2;
    // Mode 2 levels are shown in volts, while mode 1 levels are fractions shown as percent, as in
    // the "(50%)" below. Kind 1 asks for a single level.
    EXPECT_EQ(w.report.OpenThresholdDialog(0), "(1.5V)");
    EXPECT_EQ(w.thresholds.askedKind, 1);
    // The answer is queued before EditUserInfo is called, because the modal dialog holds up this
    // code until it is closed.
    dialogs.actOnNextDialog([](QDialog &d) {
        d.findChild<QLineEdit *>("edUserInfo")->setText("scope probe 2");
        d.findChild<QDialogButtonBox *>("bnOKCancel")->button(QDialogButtonBox::Ok)->click();
    });
    w.report.EditUserInfo(0, QString());
    EXPECT_EQ(w.report.GetUserInfo(0), "scope probe 2");
    EXPECT_EQ(w.Button(0, 10)->text(), "scope probe 2");

    // Stopping first makes the pending check at the end speak for the range change and not for the
    // earlier type pick. The spy is likewise created late, so that it counts one change.
    w.report.StopCalc(true);
    QSignalSpy text(&w.report, &LaMeasReport::sig_EditBtnChange);
    w.Pick(0, 3, 1); // From: cursor A
    EXPECT_EQ(Text(w.report, 0, 3), "Cursor A");
    EXPECT_EQ(w.report.Slot(0).thresModeA, 1);
    EXPECT_DOUBLE_EQ(w.report.Slot(0).thresA, 0.5);
    ASSERT_EQ(text.count(), 1);
    EXPECT_EQ(text[0][0].toString(), "(50%)");
    // A single space, not an empty string, is the text of a row without user info.
    EXPECT_EQ(w.report.GetUserInfo(0), " ");
    EXPECT_TRUE(w.report.IsCalcPending());
    EXPECT_EQ(w.report.CalcInterval(), 1500);
}

TEST(MeasReport, RunsComputeEverySlotAndACursorMoveRedoesOnlyCursorSlots)
{
    TestWindow w;
    w.Pick(0, 0, kMeasPeriodTime); // Begin to End
    w.Pick(1, 0, kMeasEdgeCount);
    w.Pick(1, 3, 1);               // cursor A (0 ps) ...
    w.Pick(1, 4, 3);               // ... to cursor C (1 us)
    w.report.StartCalcThread();
    EXPECT_TRUE(w.report.IsCalculating());
    ASSERT_TRUE(w.WaitForRun());
    ASSERT_TRUE(w.report.IsResultValid(0));
    ASSERT_TRUE(w.report.IsResultValid(1));
    EXPECT_EQ(Text(w.report, 0, 7), "10ns");
    // The clock toggles every 5000 ps, so 0 to 1,000,000 ps holds 1,000,000 / 5000 = 200 edges,
    // the one exactly at cursor C included.
    EXPECT_EQ(Text(w.report, 1, 8), "200");
    EXPECT_EQ(Foreground(w.report, 0, 7), QColor(Qt::black));
    EXPECT_TRUE(w.report.data(w.report.index(0, 5), LaMeasReport::MarkRole).isValid());

    QSignalSpy changed(&w.report, &QAbstractItemModel::dataChanged);
    // The cursors have not really moved; the call alone drops the results of slots whose range
    // ends on a cursor. Slot 0 runs from Begin to End and keeps its result.
    w.report.OnCursorsMoved();
    EXPECT_TRUE(w.report.IsResultValid(0));
    EXPECT_FALSE(w.report.IsResultValid(1));
    EXPECT_EQ(Text(w.report, 1, 5), "Analyzing...");
    EXPECT_EQ(Foreground(w.report, 1, 5), QColor(Qt::gray));
    // Just the dropped row is announced to the view, so the rows that kept their results are not
    // repainted for nothing.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(w.report.CalcInterval(), 1000);

    // The kept slot travels as a carried-over record; only the cursor slot is measured again.
    w.report.StartCalcThread();
    ASSERT_TRUE(w.WaitForRun());
    EXPECT_EQ(Text(w.report, 0, 7), "10ns");
    EXPECT_EQ(Text(w.report, 1, 8), "200");
}

TEST(MeasReport, AStopDuringARunLeavesNoResults)
{
    TestWindow w;
    // A long capture so that the stop meets the run under way.
    w.lists.Clear();
    // The fixture's short clock is replaced in the same order as it was built: list kind and
    // channel width first, then the entries, and PrepareForRead after the last one.
    w.lists.UseRamLists();
    w.lists.SetChannelBits(8);
    for (uint64_t k = 0; k < 200000; ++k) {
        const uint8_t v = k % 2;
        w.lists.AppendEntry(k * 1000, &v);
    }
    w.lists.PrepareForRead();
    // The report is given its labels and capture again after the lists were rebuilt, and before
    // slots are picked and measured on them.
    w.Announce();
    for (int row = 0; row < 200; ++row)
        w.Pick(row, 0, kMeasEdgeCount);
    w.report.StartCalcThread();
    w.report.StartCalcThread(); // a tick during the run asks it to stop and re-arms
    EXPECT_TRUE(w.report.IsCalcPending());
    ASSERT_TRUE(w.WaitForRun());
    // Starting from -1 shows that Results itself wrote the 0 and did not just leave the variable
    // alone.
    int count = -1;
    w.report.Results(&count);
    EXPECT_EQ(count, 0);
    for (int row = 0; row < 200; ++row)
        EXPECT_FALSE(w.report.IsResultValid(row));
    EXPECT_EQ(Text(w.report, 0, 5), "Analyzing...");

    w.report.StartCalcThread(); // the next tick computes every slot again
    ASSERT_TRUE(w.WaitForRun());
    EXPECT_TRUE(w.report.IsResultValid(199));
    // The 200,000 entries alternate between 0 and 1, and the first has nothing before it to differ
    // from, which leaves 199,999 edges.
    EXPECT_EQ(Text(w.report, 199, 8), "199999");
}

TEST(MeasReport, ClosingTheWindowDuringARunEndsTheRunBeforeTheCaptureGoes)
{
    // The report goes before the capture lists it reads (the window's members in reverse order):
    // a run still reading them afterwards would read freed memory.
    auto w = std::make_unique<TestWindow>();
    w->lists.Clear();
    w->lists.UseRamLists();
    w->lists.SetChannelBits(8);
    // Ten times the entries of the stop test, so that the run is very likely still going when the
    // window is destroyed.
    for (uint64_t k = 0; k < 2000000; ++k) {
        const uint8_t v = k % 2;
        w->lists.AppendEntry(k * 1000, &v);
    }
    w->lists.PrepareForRead();
    w->Announce();
    for (int row = 0; row < 200; ++row)
        w->Pick(row, 0, kMeasEdgeCount);
    w->report.StartCalcThread();
    // Without a run under way the destruction below would prove nothing.
    ASSERT_TRUE(w->report.IsCalculating());
    // No check follows: the test passes if the destructors return without a hang or a crash. A
    // memory checker makes a late read visible even when it does not crash.
    w.reset();
}

TEST(MeasReport, LevelsFromTheThresholdDialogTravelInMillivolts)
{
    TestWindow w;
    w.Pick(0, 0, kMeasARiseTime);
    w.Pick(1, 0, kMeasARiseTime);
    w.thresholds.levelA = 1.5;
    w.thresholds.modeA = 2;
    w.thresholds.levelB = 0.3;
    w.thresholds.modeB = 2;
    EXPECT_EQ(w.report.OpenThresholdDialog(0), "(1.5V, 0.3V)");
    EXPECT_EQ(w.Button(0, 9)->text(), "(1.5V, 0.3V)");
    EXPECT_EQ(w.report.GetThresholdText(1), "(90%, 10%)");
    w.report.StartCalcThread();
    ASSERT_TRUE(w.WaitForRun());
    int count = 0;
    const LA_RUNTIME_MEAS_VAR *r = w.report.Results(&count);
    // Empty slots have records too, so a record's index equals its row.
    ASSERT_EQ(count, 200);
    EXPECT_EQ(r[0].thresModeA, 2);
    // 1.5 V becomes 1500 and 0.3 V becomes 300, with both fields of a pair set to the same level.
    // Row 1 stays in mode 1, so its 0.9 and 0.1 are passed on as fractions, unscaled.
    EXPECT_DOUBLE_EQ(r[0].thresA1, 1500);
    EXPECT_DOUBLE_EQ(r[0].thresA2, 1500);
    EXPECT_EQ(r[0].thresModeB, 2);
    EXPECT_DOUBLE_EQ(r[0].thresB1, 300);
    EXPECT_DOUBLE_EQ(r[0].thresB2, 300);
    EXPECT_EQ(r[1].thresModeA, 1);
    EXPECT_DOUBLE_EQ(r[1].thresA1, 0.9);
    EXPECT_DOUBLE_EQ(r[1].thresB1, 0.1);
    EXPECT_EQ(r[0].chA, 8192);
    // A cancelled dialog changes nothing.
    w.thresholds.accept = false;
    // An empty return stands for a cancel, so a caller must not take it as the new button text;
    // the slot still has its levels.
    EXPECT_EQ(w.report.OpenThresholdDialog(0), "");
    EXPECT_EQ(w.report.GetThresholdText(0), "(1.5V, 0.3V)");
}

TEST(MeasReport, RemoteCellReadAnswersWithItsResultCodes)
{
    TestWindow w;
    QString text;
    EXPECT_EQ(ReadMeasReportCell(nullptr, "0", "0", &text), kRemoteNoReport);
    w.Pick(0, 0, kMeasFrequency);
    // Busy covers two states: a slot that has no result yet, although no run has started, and a
    // run in progress.
    EXPECT_EQ(ReadMeasReportCell(&w.report, "0", "7", &text), kRemoteBusy); // no result yet
    w.report.StartCalcThread();
    EXPECT_EQ(ReadMeasReportCell(&w.report, "0", "7", &text), kRemoteBusy); // calculating
    ASSERT_TRUE(w.WaitForRun());
    // Columns go from 0 to 10 and rows from 0 to 200, closing row included, so 11 and 201 are the
    // first values outside. These are asked after the run, when the busy answer no longer applies.
    EXPECT_EQ(ReadMeasReportCell(&w.report, "0", "11", &text), kRemoteOutOfRange);
    EXPECT_EQ(ReadMeasReportCell(&w.report, "201", "0", &text), kRemoteOutOfRange);
    ASSERT_EQ(ReadMeasReportCell(&w.report, "0", "7", &text), kRemoteOk);
    // The 10 ns period of the fixture's clock gives 1 / 10 ns = 100 MHz.
    EXPECT_EQ(text, "100MHz");
}

TEST(MeasReport, ALabelThatIsGoneShowsGrayAndGivesNoResult)
{
    TestWindow w;
    w.Pick(0, 0, kMeasPeriodTime);
    // The channel is the same and just the name changes. The slot refers to its label by name, so
    // D0 finds no match, though its old name is still shown.
    w.labels[0] = Label("CLK", kLabelSignal, {0});
    w.Announce();
    EXPECT_EQ(Foreground(w.report, 0, 1), QColor(Qt::gray));
    EXPECT_EQ(Text(w.report, 0, 1), "D0");
    w.report.StartCalcThread();
    ASSERT_TRUE(w.WaitForRun());
    // The run itself ends normally; the slot counts as done and shows dashes instead of staying on
    // "Analyzing...".
    EXPECT_EQ(Text(w.report, 0, 7), "---");
}

TEST(MeasReport, TheDescriptionDialogEditsOneLine)
{
    LaMeasReport_Description dialog("first", nullptr);
    EXPECT_EQ(dialog.objectName(), "LaMeasReport_Description");
    EXPECT_EQ(dialog.windowTitle(), "Dialog");
    EXPECT_EQ(dialog.size(), QSize(463, 103));
    EXPECT_EQ(dialog.font().family(), "Arial");
    QLineEdit *edit = dialog.findChild<QLineEdit *>("edUserInfo");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "first");
    EXPECT_NE(dialog.findChild<QGroupBox *>("gbDescription"), nullptr);
    dialog.show();
    ASSERT_TRUE(dialog.grab().save(QStringLiteral(JX_BUILD_DIR) + "/meas_description.png"));
    edit->setText("second");
    dialog.findChild<QDialogButtonBox *>("bnOKCancel")->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // GetText gives the accepted text, not what stands in the line edit: after Cancel the edit
    // holds "second" but the result is still "first". The Ok click below then takes over that same
    // edit.
    EXPECT_EQ(dialog.GetText(), "first");
    dialog.findChild<QDialogButtonBox *>("bnOKCancel")->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetText(), "second");

    // A cancelled edit keeps the row's text.
    TestWindow w;
    ScriptedModalDialogs dialogs;
    w.Pick(0, 0, kMeasEdgeCount);
    // The rejection is scripted before the dialog opens, since EditUserInfo does not return until
    // it closes. The text "typed" passed in must not reach the row either.
    dialogs.rejectNextDialog();
    w.report.EditUserInfo(0, "typed");
    EXPECT_EQ(w.report.GetUserInfo(0), " ");
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].objectName, "LaMeasReport_Description");
}
