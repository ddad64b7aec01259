// Mouse gestures and keys on the offscreen view, each scenario a row of QTest events with the
// view state afterwards.
#include "InteractionFixture.h"

#include "apps/mixscope/widgets/panels/LaChannelSetting.h"
#include "apps/mixscope/records/capture/CaptureDiagnostics.h"
#include "apps/mixscope/waveform/view/WaveformLabelEdits.h"

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The members are public because the scenario lambdas reach them through a Gestures reference,
// which protected access would not allow.
class Gestures : public InteractionTest
{
public:
    // Five signal labels 45 px high, none selected and no focus label (a press below the rows
    // clears both).
    void MakeFiveLabels()
    {
        // Builds a new owner window and main window on every call, so a table test can call this
        // helper once per row and start without the previous row's labels.
        MakeOwnedView();
        for (int c = 0; c < 5; ++c)
            AddLabel(QByteArray("L").append(char('0' + c)).constData(), {c});
        // RowBottom(4) is the last pixel row of the fifth label, so this point lies 30 px past it
        // and hits no row.
        Click(QPoint(m_view->LabelAreaRect().center().x(), RowBottom(4) + 30));
        // ASSERT_TRUE needs a function returning void, and on failure it leaves just this helper;
        // the calling test carries on.
        ASSERT_TRUE(SelectedList().empty());
    }
    void TearDown() override
    {
        // Goes before the base teardown, while the view still exists. The drop test installs a
        // hook that captures a local variable by reference, and that variable is gone by now, so
        // the hook must not outlive the test.
        SetWaveformLabelEdits({});
        InteractionTest::TearDown();
    }
};

// One row of the selection table: steps run on a fresh five-label view, then the selection and the
// settings panel are compared with the last two fields.
struct SelectionCase {
    const char *name;
    std::function<void(Gestures &)> steps;
    // Ascending row numbers, because SelectedList walks the labels by index; the order of the
    // clicks does not matter.
    std::vector<int> selected;
    bool panelOpen;
};

TEST_F(Gestures, SelectionScenarios)
{
    const Qt::KeyboardModifiers S = Qt::ShiftModifier, C = Qt::ControlModifier;
    const SelectionCase cases[] = {
        {"plain click selects only the row and opens its panel", [](Gestures &t) {
             // InRow aims 20 px below the row's top in the middle of the label area, well clear of
             // the bottom edge of a 45 px row, where a press would start a resize.
             t.Click(t.InRow(2));
         },
         {2}, true},
        {"a second click on the selected row deselects every label", [](Gestures &t) {
             t.Click(t.InRow(2));
             t.Click(t.InRow(2));
         },
         {}, false},
        {"Shift-click selects from the focus label down", [S](Gestures &t) {
             t.Click(t.InRow(1));
             t.Click(t.InRow(3), S);
         },
         {1, 2, 3}, false},
        {"Shift-click selects from the focus label up", [S](Gestures &t) {
             t.Click(t.InRow(3));
             t.Click(t.InRow(0), S);
         },
         {0, 1, 2, 3}, false},
        {"Ctrl-click toggles one row and moves the focus", [C, S](Gestures &t) {
             t.Click(t.InRow(0));
             t.Click(t.InRow(2), C);
             // The range replaces the earlier selection: row 0 was selected by the first click,
             // yet the result is 2 to 4 without it.
             t.Click(t.InRow(4), S); // from the new focus, row 2
         },
         {2, 3, 4}, false},
        {"Ctrl-click on a selected row deselects it", [C](Gestures &t) {
             t.Click(t.InRow(0));
             t.Click(t.InRow(1), C);
             // A single row remains selected, but no panel is expected: a selection reached by
             // Ctrl-click differs here from the same one reached by a plain click.
             t.Click(t.InRow(0), C);
         },
         {1}, false},
        {"without a focus label Shift acts as a plain click", [S](Gestures &t) {
             // Relies on MakeFiveLabels having cleared the focus label. With one left over, this
             // click would select a range and open no panel.
             t.Click(t.InRow(3), S);
         },
         {3}, true},
    };
    for (const SelectionCase &c : cases) {
        SCOPED_TRACE(c.name);
        MakeFiveLabels();
        c.steps(*this);
        EXPECT_EQ(SelectedList(), c.selected);
        EXPECT_EQ(PanelOpen(), c.panelOpen);
    }
}

TEST_F(Gestures, SettingsButtonOfABusLeavesItTheOnlySelectedAndOpensTheBusDialog)
{
    MakeFiveLabels();
    // Three channels make AddLabel choose the bus kind; the label becomes row 5, below the five
    // signal rows.
    AddLabel("Bus", {5, 6, 7});
    Click(InRow(0));
    // Selects rows 0 and 1 first, so that the button press has a selection to replace.
    Click(InRow(1), Qt::ShiftModifier);
    ChannelLabel *w = m_view->LabelWidget(5);
    // The button is aimed at by position, 8 px in from the label widget's right edge and 5 px
    // below the row's top, so a changed label layout has to be followed here.
    const QPoint button(m_view->LabelAreaRect().left() + w->width() - 8, m_view->RowTop(5) + 5);
    Click(button);
    EXPECT_EQ(SelectedList(), std::vector<int>{5});
    // Fatal on failure, because the next line indexes the first recorded dialog.
    ASSERT_EQ(m_dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(m_dialogs.shownDialogs()[0].className, QStringLiteral("LaBusSetting"));
    EXPECT_FALSE(PanelOpen());
}

// The two limits act differently: a drag that would end under the minimum leaves the height as it
// was, while one past the maximum stops at 700.
TEST_F(Gestures, RowHeightsStayAtTenPixelsOrMoreAndStopAt700)
{
    MakeFiveLabels();
    Click(InRow(1));
    // Rows 1 and 3 are now both selected, so dragging the edge of row 1 is expected to resize row
    // 3 as well.
    Click(InRow(3), Qt::ControlModifier);
    const QPoint edge(m_view->LabelAreaRect().center().x(), RowBottom(1));
    Drag(edge, edge + QPoint(0, -40)); // 45 - 40 = 5: refused
    EXPECT_EQ(m_view->LabelTable()[1].iHeight, 45);
    // The same edge point still holds, since the refused drag moved nothing. 45 + 20 gives 65 for
    // both selected rows.
    Drag(edge, edge + QPoint(0, 20));
    for (int i : {1, 3})
        EXPECT_EQ(m_view->LabelTable()[i].iHeight, 65) << i;
    EXPECT_EQ(m_view->LabelTable()[0].iHeight, 45);
    // Row 0 kept its 45 px, and its edge is a new grab point. 45 + 800 = 845 is past the limit,
    // and the selected row 1 follows although the drag starts on row 0.
    const QPoint edge2(m_view->LabelAreaRect().center().x(), RowBottom(0));
    Drag(edge2, edge2 + QPoint(0, 800));
    EXPECT_EQ(m_view->LabelTable()[0].iHeight, 700);
    EXPECT_EQ(m_view->LabelTable()[1].iHeight, 700); // still selected
}

TEST_F(Gestures, LabelAreaAndColumnWidthsKeepTheirLimits)
{
    SetEnvSettingValue(11, 1);
    MakeFiveLabels();
    m_view->ApplyColumnSettings();
    // A lambda and not a fixed point, because the gap moves with the area's right edge and must be
    // found again after every drag.
    auto gapOfLabels = [&] { return QPoint(m_view->LabelAreaRect().right() + 4, m_view->LabelAreaRect().top() + 5); };
    Drag(gapOfLabels(), gapOfLabels() + QPoint(-100, 0));
    EXPECT_EQ(m_view->LabelAreaRect().width(), 75);
    // From 75 px this drag would give 675, so the width has to stop at 500.
    Drag(gapOfLabels(), gapOfLabels() + QPoint(600, 0));
    EXPECT_EQ(m_view->LabelAreaRect().width(), 500);
    auto gapOfChannel = [&] {
        return QPoint(m_view->InfoColumnRect(0).right() + 3, m_view->InfoColumnRect(0).top() + 5);
    };
    Drag(gapOfChannel(), gapOfChannel() + QPoint(-50, 0)); // 75 - 50 = 25: refused
    EXPECT_EQ(m_view->InfoColumnRect(0).width(), 75);
    Drag(gapOfChannel(), gapOfChannel() + QPoint(-30, 0));
    EXPECT_EQ(m_view->InfoColumnRect(0).width(), 45);
    // From 45 px this would give 445; unlike the refused shrink above, growing too far ends at the
    // limit of 250.
    Drag(gapOfChannel(), gapOfChannel() + QPoint(400, 0));
    EXPECT_EQ(m_view->InfoColumnRect(0).width(), 250);
}

// One drop of label L3 on a fresh view: where it is released, the state around it, and the label
// order and merge target expected afterwards.
struct DropCase {
    const char *name;
    int dropRow;    // row the drop is measured from (5: below the last)
    // Negative values reach into the row above: -3 from the top of row 1 is still within the last
    // pixels of row 0.
    int dy;         // pixels below that row's top
    bool combineOn; // setting 22
    bool decoding;
    // Label names from top to bottom after the drop.
    QStringList order;
    int mergedInto; // -1: no merge asked
};

TEST_F(Gestures, DropsInsertCombineOrAppendAndNothingWhileDecoding)
{
    const DropCase cases[] = {
        {"4 px below a row's top inserts before it", 1, 4, false, false, {"L0", "L3", "L1", "L2", "L4"}, -1},
        {"just below the previous row's combine zone inserts", 1, -3, false, false, {"L0", "L3", "L1", "L2", "L4"}, -1},
        {"the row's middle combines with setting 22 on", 1, 20, true, false, {"L0", "L1", "L2", "L3", "L4"}, 1},
        {"the row's middle does nothing with setting 22 off", 1, 20, false, false, {"L0", "L1", "L2", "L3", "L4"}, -1},
        {"below the last row appends", 5, 10, false, false, {"L0", "L1", "L2", "L4", "L3"}, -1},
        {"while a decode runs nothing moves", 1, 4, true, true, {"L0", "L1", "L2", "L3", "L4"}, -1},
    };
    for (const DropCase &c : cases) {
        SCOPED_TRACE(c.name);
        SetEnvSettingValue(22, c.combineOn ? 1 : 0);
        MakeFiveLabels();
        int merged = -1;
        // The hook stands in for the real combining and just notes the target row, which is why
        // the combine case expects an unchanged order. It is replaced on every pass, so it refers
        // to the current merged variable.
        SetWaveformLabelEdits({[&](WaveformArea &, int target) { merged = target; }, {}});
        Click(InRow(3));
        // Set after the click, so L3 is already selected when the refused drag begins.
        if (c.decoding)
            m_view->SetDecodeRunning(1);
        // There is no row 5 to ask for its top, so the base is 2 px below the last row; with dy 10
        // the drop lands 12 px below it.
        const int top = c.dropRow < 5 ? m_view->RowTop(c.dropRow) : RowBottom(4) + 2;
        Drag(InRow(3), QPoint(InRow(3).x(), top + c.dy));
        QStringList order;
        for (int i = 0; i < 5; ++i)
            order << Name(i);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(merged, c.mergedInto);
        // Checked just for cases that move L3: inserted before L1 it becomes row 1, appended it
        // becomes row 4.
        if (c.order != QStringList{"L0", "L1", "L2", "L3", "L4"}) {
            EXPECT_EQ(SelectedList(), std::vector<int>{int(c.order.indexOf("L3"))}) << "the moved label stays selected";
        }
        // Clears the decode state on every pass, so that the view is not torn down or replaced
        // while it counts as decoding.
        m_view->SetDecodeRunning(0);
    }
}

TEST_F(Gestures, PlusOverTheLabelAreaScrollsTheRowsInsteadOfZooming)
{
    // Twelve rows of 45 px need 540 px, more than the 300 px view, so the scroll bar gets a range.
    MakeOwnedView(16, 300);
    for (int c = 0; c < 12; ++c)
        AddLabel("S", {c});
    m_view->onDataUpdate();
    ASSERT_GT(m_view->VScrollBar()->maximum(), 0);
    m_view->VScrollBar()->setValue(40);
    const int index = m_view->GetTimeDivIndex();
    // The same key scrolls or zooms depending on where the pointer is, so the pointer has to be
    // placed before the key press.
    Move(QPoint(m_view->LabelAreaRect().center().x(), m_view->LabelAreaRect().top() + 30));
    QTest::keyClick(m_view, Qt::Key_Plus);
    // Plus scrolls up by 10 px, from 40 to 30, and Minus below brings it back to 40.
    EXPECT_EQ(m_view->LabelScroll(), 30);
    EXPECT_EQ(m_view->GetTimeDivIndex(), index);
    QTest::keyClick(m_view, Qt::Key_Minus);
    EXPECT_EQ(m_view->LabelScroll(), 40);
    // Over the waveform the same key zooms.
    Move(m_view->WaveformRect().center());
    QTest::keyClick(m_view, Qt::Key_Plus);
    EXPECT_EQ(m_view->GetTimeDivIndex(), index - 1);
}

TEST_F(Gestures, EscapeIsPassedOnUnlessADragRuns)
{
    MakeFiveLabels();
    // The events are built by hand because the test reads their accepted flag afterwards. A new
    // event starts out accepted, so false shows that it was ignored.
    QKeyEvent idle(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(m_view, &idle);
    EXPECT_FALSE(idle.isAccepted());
    const QPoint edge(m_view->LabelAreaRect().center().x(), RowBottom(0));
    Press(edge);
    EXPECT_EQ(m_view->RowResizeIndex(), 0);
    QKeyEvent during(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(m_view, &during);
    EXPECT_TRUE(during.isAccepted());
    EXPECT_EQ(m_view->RowResizeIndex(), -1);
    // No release has been sent yet; the move checks that Escape really ended the resize, otherwise
    // row 0 would grow to 75.
    Move(edge + QPoint(0, 30));
    EXPECT_EQ(m_view->LabelTable()[0].iHeight, 45);
}

TEST_F(Gestures, ZeroLevelHandleReactsInTheFirstTenPixelsAndHoldsTenDivisions)
{
    MakeOwnedView();
    AddLabel("DSO CH1", {8192}, kLabelScope, 80); // a division is 10 px
    const int x1 = m_view->WaveformRect().left();
    // The row is 80 px, eight divisions of 10 px, so offset 0 sits in its middle, 40 px below the
    // top.
    const int level = m_view->RowTop(0) + 80 - 4 * 10; // offset 0: four divisions up
    // The hit test returns the label's index, or -1 outside. The handle reaches 9 px to the right
    // and 9 px down; the tenth pixel misses in either direction.
    EXPECT_EQ(m_view->HitTestAnalogOffset(QPoint(x1 + 9, level + 9)), 0);
    EXPECT_EQ(m_view->HitTestAnalogOffset(QPoint(x1 + 10, level)), -1);
    EXPECT_EQ(m_view->HitTestAnalogOffset(QPoint(x1 + 2, level + 10)), -1);
    // Over the handle: the up-down pointer of its cursor file, with the file's hot spot.
    Move(QPoint(x1 + 2, level));
    EXPECT_EQ(m_view->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(m_view->cursor().hotSpot(), QPoint(16, 16));
    EXPECT_EQ(m_view->cursor().pixmap().size(), QSize(32, 32));
    Drag(QPoint(x1 + 2, level), QPoint(x1 + 2, level - 15)); // one and a half divisions up
    // Offsets count tenths of a division: 15 px at 10 px per division is 1.5 divisions, stored as
    // 15.
    EXPECT_EQ(m_view->LabelTable()[0].iOffset, 15);
    // Starts 15 px higher because the handle moved with the offset. The pointer goes far above the
    // row, and the offset stops at 100, ten divisions.
    Drag(QPoint(x1 + 2, level - 15), QPoint(x1 + 2, m_view->RowTop(0) - 500));
    EXPECT_EQ(m_view->LabelTable()[0].iOffset, 100);
    // Written straight into the table to bring the handle back to level, where the next drag grabs
    // it.
    m_view->LabelTable()[0].iOffset = 0;
    Drag(QPoint(x1 + 2, level), QPoint(x1 + 2, m_view->RowTop(0) + 900));
    EXPECT_EQ(m_view->LabelTable()[0].iOffset, -100);
}

TEST_F(Gestures, ShiftDragOverAStackedScopeRowChangesOnlyTheDelay)
{
    MakeOwnedView();
    AddLabel("Scope 1", {kExtScopeChannelBase + 0}, kLabelExtScope, 80);
    for (int k = 0; k < 5000; ++k)
        Append(T(k), uint16_t(k & 1));
    Prepare();
    m_view->SetDisplayStart(T(500));
    // Created after the display start is set, so it records what the drags emit.
    QSignalSpy delay(m_view, &WaveformArea::sig_UpdateDsoStackInfo);
    const QPoint from(m_view->WaveformRect().left() + 300, m_view->RowTop(0) + 40);
    Drag(from, from + QPoint(37, 0), Qt::ShiftModifier);
    EXPECT_EQ(m_view->DsoStackDelay(), int64_t(37 * kPsPerPixel));
    // The display start must stay put, which shows that the drag shifted the stacked row and did
    // not pan.
    EXPECT_EQ(m_view->GetDisplayStart(), T(500));
    ASSERT_GE(delay.size(), 2);
    EXPECT_EQ(delay.last().at(0).toLongLong(), qlonglong(37 * kPsPerPixel));
    // 3 px from the row's edge is too close: a plain pan.
    const QPoint edge(from.x(), m_view->RowTop(0) + 3);
    Drag(edge, edge + QPoint(-100, 0), Qt::ShiftModifier);
    EXPECT_EQ(m_view->DsoStackDelay(), int64_t(37 * kPsPerPixel));
    // Dragging 100 px to the left moves the start from T(500) to T(600), while the delay keeps its
    // earlier value.
    EXPECT_EQ(m_view->GetDisplayStart(), T(600));
}

TEST_F(Gestures, KeysCentreOnACursorPlaceItAndHideOrShowTheSet)
{
    MakeOwnedView();
    for (int k = 0; k < 20000; ++k)
        Append(T(k), uint16_t(k & 1));
    Prepare();
    // Cursors are indexed by letter from A = 0, so index 1 is the one the B key centres on.
    m_view->CursorInfo().i64Position[1] = int64_t(T(8000));
    QTest::keyClick(m_view, Qt::Key_B);
    EXPECT_EQ(m_view->GetDisplayStart(), T(8000) - m_view->GetDisplaySpan() / 2);
    // Created after the B key, so the count covers placing G and the hide and show keys that
    // follow.
    QSignalSpy updates(m_view, &WaveformArea::sig_CursorUpdate);
    Move(QPoint(m_view->WaveformRect().left() + 250, m_view->LabelAreaRect().bottom() - 2));
    QTest::keyClick(m_view, Qt::Key_G, Qt::ShiftModifier);
    EXPECT_TRUE(m_view->CursorInfo().fShow[6]);
    // The cursor lands at the time under the pointer: 250 px right of the waveform's left edge is
    // T(250) after the display start.
    EXPECT_EQ(m_view->CursorInfo().i64Position[6], int64_t(m_view->GetDisplayStart() + T(250)));
    EXPECT_EQ(updates.size(), 1);
    QTest::keyClick(m_view, Qt::Key_9, Qt::ControlModifier);
    for (int c = 0; c < 26; ++c)
        EXPECT_FALSE(m_view->CursorInfo().fShow[c]);
    QTest::keyClick(m_view, Qt::Key_0, Qt::ControlModifier);
    // Ctrl+0 shows a fixed set, A to E and T, and does not restore the earlier one: G was visible
    // before Ctrl+9 and stays hidden.
    for (int c = 0; c < 26; ++c)
        EXPECT_EQ(bool(m_view->CursorInfo().fShow[c]), c <= 4 || c == 19) << char('A' + c);
    // Still the one signal from placing G; hiding and showing the set emits none.
    EXPECT_EQ(updates.size(), 1);
}

} // namespace

namespace {

// Shift+F12 counts the pulse widths of the selected channel labels into the diagnostics folder;
// Ctrl+F3 asks for a label, a pulse type and a width and searches with them.
TEST_F(Gestures, PulseCensusWritesItsFileOnlyIntoTheDiagnosticsFolder)
{
    MakeOwnedView();
    AddLabel("D0", {0});
    AddLabel("Bus", {0, 1});
    // Channel 0: high 2000-3000 (1000), low to 4000 (1000), high to 4300 (300), low to 6000
    // (1700), high to 6100 (100), then low.
    for (auto [t, v] : std::vector<std::pair<uint64_t, uint16_t>>{
             {1000, 0}, {2000, 1}, {3000, 0}, {4000, 1}, {4300, 0}, {6000, 1}, {6100, 0}, {8000, 0}})
        Append(t, v);
    Prepare();
    // Both labels are selected, but the census covers channel labels, so the bus adds nothing to
    // the file of channel 0.
    m_view->SelectLabels({0, 1});
    const QString file = CaptureDiagnosticsFolder() + "Ch0_Calculate_A.csv";
    // Answers are queued before the key press, because the question box opens while the key is
    // being handled.
    m_dialogs.answerNext(QMessageBox::Yes);
    QTest::keyClick(m_view, Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_FALSE(QFile::exists(file)) << "no diagnostics folder, no file";
    ASSERT_TRUE(QDir().mkpath(CaptureDiagnosticsFolder()));
    m_dialogs.answerNext(QMessageBox::Yes);
    QTest::keyClick(m_view, Qt::Key_F12, Qt::ShiftModifier);
    QFile all(file);
    ASSERT_TRUE(all.open(QIODevice::ReadOnly));
    // Widths are listed in order of first appearance, not sorted. The low stretches at the start
    // (1000-2000) and the end (6100-8000) are not counted, since they are not bounded by an edge
    // on both sides; otherwise 1000 would count three times.
    EXPECT_EQ(all.readAll(), QByteArray("Time(ps),Count\n1000,2\n300,1\n1700,1\n100,1\n"));
    // Low pulses only: the second question.
    m_dialogs.answerNext(QMessageBox::No);
    m_dialogs.answerNext(QMessageBox::No);
    m_dialogs.answerNext(QMessageBox::Yes);
    QTest::keyClick(m_view, Qt::Key_F12, Qt::ShiftModifier);
    QFile low(CaptureDiagnosticsFolder() + "Ch0_Calculate_L.csv");
    ASSERT_TRUE(low.open(QIODevice::ReadOnly));
    // The two low pulses between edges, 3000-4000 and 4300-6000.
    EXPECT_EQ(low.readAll(), QByteArray("Time(ps),Count\n1000,1\n1700,1\n"));
    EXPECT_EQ(m_dialogs.shown().last().title, QStringLiteral("Start Pulse Calculation"));
    EXPECT_EQ(m_dialogs.shown().last().text, QStringLiteral("Measure Low Pulse?"));
}

TEST_F(Gestures, PulseSearchPromptsRunAHighPulseSearchFromCursorB)
{
    MakeOwnedView();
    AddLabel("D0", {0});
    for (auto [t, v] : std::vector<std::pair<uint64_t, uint16_t>>{
             {1000, 0}, {2000, 1}, {3000, 0}, {4000, 1}, {4300, 0}, {6000, 1}, {6100, 0}, {8000, 0}})
        Append(t, v);
    Prepare();
    m_view->CursorInfo().fShow[1] = 1;
    // At time 0 cursor B lies before every sample, so the search covers the whole capture.
    m_view->CursorInfo().i64Position[1] = 0;
    // Queues the reply to one coming prompt, so the calls must follow the order of the prompts.
    // The cast is unchecked and relies on each prompt being a QInputDialog.
    auto answer = [this](int value) {
        m_dialogs.actOnNextDialog([value](QDialog &d) {
            auto &input = static_cast<QInputDialog &>(d);
            input.setIntValue(value);
            input.done(QDialog::Accepted);
        });
    };
    answer(0);   // label 0
    answer(0);   // high pulses
    answer(500); // shorter than 500 ps
    QTest::keyClick(m_view, Qt::Key_F3, Qt::ControlModifier);
    // Three prompts must have appeared before the third is indexed.
    ASSERT_EQ(m_dialogs.shownDialogs().size(), 3);
    EXPECT_EQ(m_dialogs.shownDialogs()[2].title, QStringLiteral("Input Pulse Width"));
    // Twenty cursors from B asked for, two high pulses under 500 ps: 4000 and 6000.
    EXPECT_EQ(m_view->CursorInfo().i64Position[1], 4000);
    // The pulses at 4000 (300 ps) and 6000 (100 ps) qualify; the one at 2000 is 1000 ps wide and
    // is passed over.
    EXPECT_EQ(m_view->CursorInfo().i64Position[2], 6000);
    EXPECT_FALSE(m_view->GetCursorMoveResult());
}

} // namespace

namespace {

// A label dragged below the label area scrolls the rows by 20 px every 100 ms of the program's
// clock, and stops once the pointer comes back.
TEST_F(Gestures, ALabelDragOutsideTheAreaScrollsTheRowsEveryHundredMilliseconds)
{
    MakeOwnedView(16, 300);
    for (int c = 0; c < 12; ++c)
        AddLabel("S", {c});
    m_view->onDataUpdate();
    // Leaves room below the final position of 140, so the end of the range cannot be what stops
    // the scrolling.
    ASSERT_GT(m_view->VScrollBar()->maximum(), 200);
    m_view->VScrollBar()->setValue(100); // adding labels scrolled to the last
    // Taken after the scroll position is set, so that the point matches where the row is now.
    const QPoint row = InRow(2);
    Click(row);
    Press(row);
    Move(QPoint(row.x(), m_view->LabelAreaRect().bottom() + 5));
    EXPECT_EQ(m_view->LabelScroll(), 100);
    // 99 ms is one short of the period; the extra 1 ms below completes it and brings the first 20
    // px step.
    m_clock.advance(99);
    EXPECT_EQ(m_view->LabelScroll(), 100);
    m_clock.advance(1);
    EXPECT_EQ(m_view->LabelScroll(), 120);
    m_clock.advance(100);
    EXPECT_EQ(m_view->LabelScroll(), 140);
    Move(QPoint(row.x(), m_view->LabelAreaRect().center().y()));
    // Three full periods with the pointer back inside: had the timer kept scrolling, the position
    // would have reached 200.
    m_clock.advance(300);
    EXPECT_EQ(m_view->LabelScroll(), 140);
    Release(QPoint(row.x(), m_view->LabelAreaRect().center().y()));
}

} // namespace
