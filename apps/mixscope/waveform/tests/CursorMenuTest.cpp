// Cursors (adding, deleting, grabbing, snapping, the trigger cursor) and the right-button menus,
// driven by QTest presses on the offscreen view.
#include "InteractionFixture.h"

#include "apps/mixscope/widgets/WaveformPalette.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "apps/mixscope/waveform/view/WaveformLabelEdits.h"
#include "core/decode/LaDecodeHandler.h"
#include "apps/mixscope/widgets/MySeparateAction.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Fixture that adds lookups in the open right-button menu and clears the registrations its tests
// make, which are shared by all views.
class CursorMenus : public InteractionTest
{
public:
    void TearDown() override
    {
        // An open popup is closed while its view still exists, before the base class takes things
        // down.
        if (m_view && m_view->RightMenu())
            m_view->RightMenu()->close();
        // The registered edits can refer to locals of a test that has already ended, so they are
        // dropped before the base class clears up.
        SetWaveformLabelEdits({});
        WaveformArea::SetDecoderNamesSource({});
        InteractionTest::TearDown();
    }
    // Returns the first action with this text or with a submenu of this title, or null. Call it
    // after ShowRightMenu() or a right press, since it reads the menu shown last.
    QAction *Entry(const QString &text) const
    {
        for (QAction *a : m_view->RightMenu()->actions())
            if (a->text() == text || (a->menu() && a->menu()->title() == text))
                return a;
        return nullptr;
    }
    // Separators appear as empty strings, so a comparison checks the grouping of the entries as
    // well as their order.
    QStringList Entries() const
    {
        QStringList s;
        for (QAction *a : m_view->RightMenu()->actions())
            s << (a->isSeparator() ? QString() : a->text());
        return s;
    }
    int Y() const { return m_view->LabelAreaRect().bottom() - 5; }
};

TEST_F(CursorMenus, TwentySixAtMostAndAfterDeleteAllTheNextIsAFifteenPixelsIn)
{
    MakeOwnedView();
    Append(0, 0);
    Append(uint64_t(1) << 40, 1); // far past cursor E's 2 ms
    Prepare();
    m_view->SetDisplayStart(T(2000));
    QSignalSpy updates(m_view, &WaveformArea::sig_CursorUpdate);
    // Cursors A to E are shown from the start, so 21 of the adds find a free letter and emit an
    // update; the remaining ones change nothing.
    for (int k = 0; k < 30; ++k)
        m_view->onAddNewCursor();
    int shown = 0;
    for (int c = 0; c < 26; ++c)
        shown += m_view->CursorInfo().fShow[c];
    EXPECT_EQ(shown, 26);
    EXPECT_EQ(updates.size(), 21); // F to Z; the four extra adds did nothing
    // F follows E by 15 pixels.
    EXPECT_EQ(m_view->CursorInfo().i64Position[5], m_view->CursorInfo().i64Position[4] + int64_t(T(15)));
    m_view->onDelCursor(-1);
    m_view->onAddNewCursor();
    EXPECT_TRUE(m_view->CursorInfo().fShow[0]);
    // With no cursor left to follow, the new one goes 15 pixels in from the display start: T(2000)
    // + T(15) = T(2015).
    EXPECT_EQ(m_view->CursorInfo().i64Position[0], int64_t(T(2000 + 15)));
    // Deleting a hidden cursor emits nothing.
    const int before = updates.size();
    // After the delete-all only A was added again, so index 7 is hidden here.
    m_view->onDelCursor(7);
    EXPECT_EQ(updates.size(), before);
}

TEST_F(CursorMenus, ANewCursorPastTheCaptureEndGoesToTheCentre)
{
    MakeOwnedView();
    for (int k = 0; k < 500; ++k)
        Append(T(k), 0);
    Prepare();
    m_view->onDelCursor(-1);
    // The next cursor would go to T(495 + 15) = T(510), past the last sample at T(499), so the
    // centre of the view is used instead.
    m_view->CursorInfo().i64Position[0] = int64_t(T(495));
    m_view->CursorInfo().fShow[0] = 1;
    m_view->onAddNewCursor();
    EXPECT_EQ(m_view->CursorInfo().i64Position[1], int64_t(m_view->GetDisplayStart() + m_view->GetDisplaySpan() / 2));
}

TEST_F(CursorMenus, CursorsRightOfTheWindowAreGrabbedOnlyInTheCursorBar)
{
    MakeOwnedView();
    m_view->onDelCursor(-1);
    m_view->CursorInfo().fShow[2] = 1;
    m_view->CursorInfo().i64Position[2] = int64_t(T(5000)); // beyond the 1000-pixel window
    const int x2 = m_view->WaveformRect().right();
    EXPECT_EQ(m_view->HitTestCursor(QPoint(x2, m_view->WaveformRect().center().y())), -1);
    // In the cursor bar a cursor beyond the window can still be caught at the right edge, three
    // pixels in from it; the waveform area at the same edge gives -1.
    EXPECT_EQ(m_view->HitTestCursor(QPoint(x2 - 3, m_view->CursorBarRect().bottom())), 2);
}

TEST_F(CursorMenus, ThreeStackedTagsArePickedByThirdsOfTheirHeight)
{
    MakeOwnedView();
    m_view->onDelCursor(-1);
    for (int c : {1, 4, 9}) {
        m_view->CursorInfo().fShow[c] = 1;
        m_view->CursorInfo().i64Position[c] = int64_t(T(400));
    }
    const int x = m_view->WaveformRect().left() + 400, y2 = m_view->CursorBarRect().bottom();
    // index = trunc(3 * (y - y2 + 18) / 18): the upper third above the bar's bottom picks B.
    struct Case {
        int y;
        int cursor;
    } cases[] = {{y2 - 13, 1}, {y2 - 12, 4}, {y2 - 7, 4}, {y2 - 6, 9}, {y2, 9}};
    // The tag is 18 pixels high. y2 - 13 gives 3 * 5 / 18 = 0, so B; y2 - 12 gives 1, so E; y2 - 6
    // gives 2, so J. At y2 itself the formula gives 3, which has to be held at 2.
    for (const Case &c : cases) {
        // Points above the top of the bar are left out, as the bar may be lower than the tag.
        if (c.y >= m_view->CursorBarRect().top()) {
            EXPECT_EQ(m_view->HitTestCursor(QPoint(x, c.y)), c.cursor) << c.y;
        }
    }
}

TEST_F(CursorMenus, ADraggedCursorSnapsToATransitionWithinFivePixels)
{
    MakeOwnedView();
    AddLabel("D0", {0});
    // Channel 0 changes at pixel columns 300 and 320; channel 1 at 303.
    Append(T(0), 0);
    // Bit 0 is channel 0: the values 0, 1, 3, 2, 0 raise it at 300 and drop it at 320, while bit 1
    // rises at 303. A cursor dropped on the D0 row at 304 must go to 300, although the edge of
    // channel 1 is nearer.
    Append(T(300), 1);
    Append(T(303), 3);
    Append(T(320), 2);
    Append(T(900), 0);
    Prepare();
    const int x1 = m_view->WaveformRect().left(), inRow = m_view->RowTop(0) + 20;
    struct Case {
        int column, y;
        int64_t expected;
    } cases[] = {
        {304, inRow, int64_t(T(300))},   // 4 px from 300
        {305, inRow, int64_t(T(300))},   // 5 px
        {310, inRow, int64_t(T(310))},   // 10 px from both
        {316, inRow, int64_t(T(320))},   // nearer 320
        {304, m_view->RowTop(0) + 46, int64_t(T(304))}, // between rows
    };
    QSignalSpy moved(m_view, &WaveformArea::sig_CursorMoved_WithIdx);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        // Puts B back at column 600, where the next press grabs it; the drag before has moved it
        // away.
        m_view->CursorInfo().i64Position[1] = int64_t(T(600));
        const QPoint grab(x1 + 600, m_view->WaveformRect().top() + 5);
        Press(grab);
        Move(QPoint(x1 + c.column, c.y));
        Release(QPoint(x1 + c.column, c.y));
        EXPECT_EQ(m_view->CursorInfo().i64Position[1], c.expected);
        EXPECT_EQ(m_view->SelectedCursor(), 1);
    }
    // One signal per drag: press, a single move and release together report once.
    EXPECT_EQ(moved.size(), 5);
    EXPECT_EQ(moved.last().at(0).toInt(), 1);
}

TEST_F(CursorMenus, TriggerReportWithoutAValidTriggerPutsTAtTheLastTimeStamp)
{
    MakeOwnedView();
    Append(T(5), 0);
    Append(T(77), 1);
    Prepare();
    QSignalSpy updates(m_view, &WaveformArea::sig_CursorUpdate);
    // The report is marked as not valid, so its time 0 is ignored. T is shown at the last sample,
    // T(77), and no cursor update is emitted.
    m_view->onTrigCursorPosChanged(0, false);
    EXPECT_TRUE(m_view->CursorInfo().fShow[19]);
    EXPECT_EQ(m_view->CursorInfo().i64Position[19], int64_t(T(77)));
    EXPECT_TRUE(updates.isEmpty());
}

TEST_F(CursorMenus, LabelMenuEnablesMergeAndDecomposeBySelection)
{
    MakeOwnedView();
    AddLabel("A", {0});
    AddLabel("B", {1});
    AddLabel("Bus", {2, 3});
    // Combining needs two selected labels, decomposing a selected bus, and deleting or copying any
    // selection at all. "Delete All Labels" does not depend on the selection.
    struct Case {
        std::vector<int> selected;
        bool combine, decompose, del;
    } cases[] = {{{}, false, false, false}, {{0}, false, false, true}, {{2}, false, true, true}, {{0, 1}, true, false, true}};
    for (const Case &c : cases) {
        QList<int> s(c.selected.begin(), c.selected.end());
        m_view->SelectLabels(s);
        m_view->ShowRightMenu(QPoint(m_view->LabelAreaRect().center().x(), Y()), 0);
        EXPECT_EQ(Entry("Combine Selected Labels")->isEnabled(), c.combine);
        EXPECT_EQ(Entry("Decompose Selected Label")->isEnabled(), c.decompose);
        EXPECT_EQ(Entry("Delete Label")->isEnabled(), c.del);
        EXPECT_EQ(Entry("Add a Copy of Selected Label(s)")->isEnabled(), c.del);
        EXPECT_TRUE(Entry("Delete All Labels")->isEnabled());
    }
    EXPECT_EQ(Entries(), (QStringList{"Add Label", "Add Parallel Bus", "Add Protocol Decode", "Add All Labels", "", "Delete Label",
                                      "Delete All Labels", "", "Combine Selected Labels", "Decompose Selected Label",
                                      "", "Add a Copy of Selected Label(s)", "Import channel label from CSV"}));
    // The entries reach the label edits: combine into the first selected, decompose from the last.
    std::vector<int> merged, split;
    SetWaveformLabelEdits({[&](WaveformArea &, int t) { merged.push_back(t); },
                           [&](WaveformArea &, int l) { split.push_back(l); }});
    AddLabel("Bus2", {4, 5});
    m_view->SelectLabels({1, 2, 3});
    m_view->ShowRightMenu(QPoint(m_view->LabelAreaRect().center().x(), Y()), 0);
    Entry("Combine Selected Labels")->trigger();
    Entry("Decompose Selected Label")->trigger();
    EXPECT_EQ(merged, std::vector<int>{1});
    // Label 1 has a single channel and is passed over. The buses are split from the highest index
    // down, so the labels a split adds cannot shift the index of one still waiting.
    EXPECT_EQ(split, (std::vector<int>{3, 2}));
}

TEST_F(CursorMenus, RightPressOnALabelRowSelectsItAndOpensTheLabelMenu)
{
    MakeOwnedView();
    AddLabel("A", {0});
    AddLabel("B", {1});
    m_view->SelectLabels({0});
    // Row 1 is not part of the selection, so the press replaces the selection of row 0 before the
    // menu opens.
    Press(InRow(1), Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(SelectedList(), std::vector<int>{1});
    ASSERT_NE(m_view->RightMenu(), nullptr);
    EXPECT_TRUE(m_view->RightMenu()->isVisible());
    Entry("Add Label")->trigger();
    EXPECT_EQ(m_view->LabelCount(), 3);
}

TEST_F(CursorMenus, DeleteAllLabelsAsksOnlyFromTwoLabels)
{
    QStringList asked;
    // Gathers the texts of the labels in the box and clicks "Yes". It is queued before each
    // trigger because the question is asked inside it.
    auto yes = [&asked](QDialog &box) {
        QString text;
        for (QLabel *l : box.findChildren<QLabel *>())
            text += l->text();
        asked << text;
        for (QPushButton *b : box.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Yes"))
                b->click();
    };
    MakeOwnedView();
    AddLabel("A", {0});
    m_view->SelectLabels({0});
    m_view->ShowRightMenu(QPoint(10, Y()), 0);
    m_dialogs.actOnNextDialog(yes); // one label: "Delete Label" asks about the selection
    Entry("Delete All Labels")->trigger();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Do you wish to delete all selected labels?"))) << asked[0].toStdString();
    EXPECT_EQ(m_view->LabelCount(), 0);
    AddLabel("A", {0});
    AddLabel("B", {1});
    m_view->ShowRightMenu(QPoint(10, Y()), 0);
    m_dialogs.actOnNextDialog(yes);
    Entry("Delete All Labels")->trigger();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[1].contains(QStringLiteral("Do you wish to delete all labels?"))) << asked[1].toStdString();
    EXPECT_EQ(m_view->LabelCount(), 0);
}

TEST_F(CursorMenus, DecoderSubmenuGroupsAscendingInitialsUnderLetters)
{
    // A heading comes only when an initial is a letter beyond the last heading, ignoring case.
    // "1-Wire" therefore stays under C, and the late "CAN" stays under D instead of opening a
    // second C.
    WaveformArea::SetDecoderNamesSource([] { return QStringList{"ADC", "BiSS", "can", "1-Wire", "DALI", "CAN"}; });
    MakeOwnedView();
    m_view->ShowRightMenu(QPoint(10, Y()), 0);
    QAction *sub = Entry("Add Protocol Decode");
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub->menu(), nullptr);
    QStringList layout;
    for (QAction *a : sub->menu()->actions()) {
        if (auto *head = qobject_cast<MySeparateAction *>(a))
            layout << "[" + head->Title() + "]";
        else
            layout << a->text();
    }
    EXPECT_EQ(layout, (QStringList{"[A]", "ADC", "[B]", "BiSS", "[C]", "can", "1-Wire", "[D]", "DALI", "CAN"}));
    // Each name carries the entry's id, so the menu adds that decoder by its text.
    EXPECT_EQ(sub->menu()->actions().at(1)->data().toInt(), 2);
}

// A decoder menu taller than the screen runs in columns: no letter heading stays at the foot of
// a column with its entries at the top of the next, however the names fall.
TEST_F(CursorMenus, ALetterHeadingNeverEndsAColumnOfTheDecoderMenu)
{
    // However many names the first letter has, the second letter's heading lands at some
    // column's foot for one of the counts.
    for (int first = 1; first <= 80; ++first) {
        QStringList names;
        for (int k = 0; k < first; ++k)
            names << "A" + QString::number(k);
        for (int k = 0; k < 3; ++k)
            names << "B" + QString::number(k);
        QMenu menu;
        FillDecoderMenu(&menu, names, QVariant());
        // The menu is shown because the positions of its actions are read from its layout, which
        // depends on the space the screen offers.
        menu.popup(QPoint(0, 0));
        const QList<QAction *> actions = menu.actions();
        int columns = 1;
        for (int i = 0; i + 1 < actions.size(); ++i) {
            // Neighbouring actions with different x positions stand in different columns, so each
            // change of x counts as one more column.
            const int x = menu.actionGeometry(actions[i]).x(), next = menu.actionGeometry(actions[i + 1]).x();
            columns += next != x;
            if (auto *head = qobject_cast<MySeparateAction *>(actions[i]))
                EXPECT_EQ(next, x) << "heading " << head->Title().toStdString() << " ends a column after "
                                   << first << " names under A";
        }
        // Guards against a test that proves nothing: with 83 names the menu has to break into
        // columns at least once, or no heading could ever stand at a column's foot.
        if (first == 80)
            EXPECT_GT(columns, 1) << "the menu of " << names.size() << " names fits one column";
        menu.hide();
    }
}

TEST_F(CursorMenus, ColumnMenuTogglesAColumnAndStoresTheFourFlags)
{
    // All flags start cleared, so showing the first column must turn the stored value from 0 into
    // 1.
    SetEnvSettingValue(11, 0);
    MakeOwnedView();
    const int x1 = m_view->WaveformRect().left();
    // The last argument chooses the menu: 2 gives the column menu, where the other tests pass 0
    // for the label menu.
    m_view->ShowRightMenu(QPoint(10, Y()), 2);
    EXPECT_EQ(Entries(), (QStringList{"Show/Hide Channel", "Show/Hide Value", "Show/Hide Trigger", "Show/Hide Activity"}));
    Entry("Show/Hide Channel")->trigger();
    EXPECT_TRUE(m_view->IsInfoColumnShown(0));
    EXPECT_EQ(EnvSettingValue(11).toInt(), 1);
    // The waveform starts further right to make room; the shown column takes at least 75 pixels.
    EXPECT_GE(m_view->WaveformRect().left(), x1 + 75);
}

TEST_F(CursorMenus, ZoomAreaMenuZoomsToTheDraggedRange)
{
    MakeOwnedView();
    AddLabel("A", {0});
    for (int k = 0; k < 100000; ++k)
        Append(T(k), uint16_t(k & 1));
    Prepare();
    m_view->SetDisplayStart(T(10000));
    const int x1 = m_view->WaveformRect().left(), y = InRow(0).y();
    // A right press followed by a drag marks a range instead of opening the menu at once; the menu
    // comes with the release.
    Press(QPoint(x1 + 200, y), Qt::NoModifier, Qt::RightButton);
    Move(QPoint(x1 + 350, y));
    EXPECT_TRUE(m_view->IsZoomAreaShown());
    Release(QPoint(x1 + 350, y), Qt::NoModifier, Qt::RightButton);
    ASSERT_TRUE(m_view->RightMenu() && m_view->RightMenu()->isVisible());
    Entry("Zoom Area")->trigger();
    // 1.5 us: one step wider than 100 ns/div, centred on the range.
    EXPECT_EQ(m_view->GetDisplaySpan(), 10 * 200000u);
    // The range's centre is column (200 + 350) / 2 = 275, and the start lies half the new span
    // before it.
    EXPECT_EQ(m_view->GetDisplayStart(), T(10000 + 275) - 10 * 200000u / 2);
    EXPECT_FALSE(m_view->IsZoomAreaShown());
}

} // namespace

namespace {

// A picture for a person: the view with labels, cursors dragged into place and the label menu
// open; the cursor lines stand at the columns the hit test grabs them at.
TEST_F(CursorMenus, ViewWithCursorsAndTheLabelMenuOpen)
{
    WaveformArea::SetDecoderNamesSource([] { return QStringList{"ADC", "CAN", "I2C", "SPI", "UART"}; });
    MakeOwnedView();
    AddLabel("CLK", {0});
    AddLabel("DATA", {1});
    AddLabel("Bus", {0, 1, 2, 3});
    // Bit 0 changes with every sample, so CLK has an edge at every third column, among them 300
    // and 303. The higher bits change more slowly and give the bus varied values.
    for (int k = 0; k < 4000; ++k)
        Append(T(k * 3), uint16_t((k & 1) | ((k / 3) & 2) | ((k / 7) & 4) | ((k / 11) & 8)));
    Prepare();
    m_view->onDelCursor(-1);
    for (int c = 0; c < 3; ++c)
        m_view->onAddNewCursor();
    // Drag B onto the row of CLK near column 301: it snaps to the edge at 300.
    const int x1 = m_view->WaveformRect().left();
    // CursorX() gives the column where B was placed, so the press grabs B wherever the adds have
    // put it.
    Press(QPoint(m_view->CursorX(1), m_view->WaveformRect().top() + 5));
    Move(QPoint(x1 + 301, InRow(0).y()));
    Release(QPoint(x1 + 301, InRow(0).y()));
    EXPECT_EQ(m_view->CursorInfo().i64Position[1], int64_t(T(300)));
    // Row 2 is in the selection already, so the right press below lands on a selected row.
    m_view->SelectLabels({1, 2});
    Press(InRow(2), Qt::NoModifier, Qt::RightButton);
    ASSERT_TRUE(m_view->RightMenu() && m_view->RightMenu()->isVisible());
    const QImage view = Grab("interaction_view_with_cursors");
    SaveWidgetGrab(m_view->RightMenu()->grab(), "interaction_label_menu");
    const QRgb colourB = jx::waveform::PaletteRgb(jx::waveform::CursorColourIndex(1));
    int hits = 0;
    for (int y = m_view->WaveformRect().top(); y < m_view->WaveformRect().bottom(); ++y)
        hits += (view.pixel(m_view->CursorX(1), y) & 0xFFFFFF) == (colourB & 0xFFFFFF);
    // A lower bound and not the full height, since other drawing may cover parts of the line.
    EXPECT_GT(hits, 20) << "cursor B's line at its column";
    EXPECT_EQ(m_view->HitTestCursor(QPoint(m_view->CursorX(1), InRow(1).y())), 1);
}

} // namespace

namespace {

// "Add a Copy of Selected Label(s)": each copy is a record of its own with its own channel
// list; a decode label's copy is bound first, takes the copied settings, and decodes once.
TEST_F(CursorMenus, CopiesOfSelectedLabelsKeepTheirDecoderSettingsAndDecodeOnce)
{
    std::vector<int> binds, runs;
    WaveformDecodeRows rows;
    // Acts as the binding step: it notes the label and creates a handler only when there is none,
    // so a handler already in place keeps its settings.
    rows.bindDecode = [&binds](WaveformViewDoor &view, int label) {
        binds.push_back(label);
        if (!view.DecodeHandler(label))
            view.SetDecodeHandler(label, new LaDecodeHandler);
    };
    rows.runDecode = [&runs](WaveformViewDoor &, int label) { runs.push_back(label); };
    SetWaveformDecodeRows(rows);
    MakeOwnedView();
    AddLabel("Bus", {3, 4, 5});
    AddDecodeLabel("SPI1");
    auto *handler = new LaDecodeHandler;
    // Values a fresh handler is not expected to hold, so finding them in the copy shows that the
    // settings came from the original.
    handler->Settings().dwSettings[3] = 0x5A5A;
    handler->Settings().dwInputCount = 4;
    m_view->SetDecodeHandler(1, handler);
    // Forgets decodes run while the labels were set up. The list of binds is not cleared, so the
    // {3} expected below also shows that nothing was bound before the copy.
    runs.clear();
    m_view->SelectLabels({0, 1});
    m_view->ShowRightMenu(QPoint(10, Y()), 0);
    Entry("Add a Copy of Selected Label(s)")->trigger();
    ASSERT_EQ(m_view->LabelCount(), 4);
    const CHINFO &bus = m_view->LabelTable()[2];
    EXPECT_EQ(bus.iType, kLabelGroup);
    ASSERT_EQ(bus.iChCount, 3);
    // With a shared list, changing or deleting one of the two labels would affect the other.
    EXPECT_NE(bus.piChannel, m_view->LabelTable()[0].piChannel) << "a list of its own";
    EXPECT_EQ(bus.piChannel[2], 5);
    EXPECT_EQ(m_view->LabelTable()[3].iType, kLabelDecode);
    // Copies go to the end in the order of the originals: the bus becomes label 2 and the decoder
    // label 3. Only the decoder is bound.
    EXPECT_EQ(binds, std::vector<int>{3});
    EXPECT_EQ(runs, std::vector<int>{3}) << "one decode, after the settings went in";
    ASSERT_NE(m_view->DecodeHandler(3), nullptr);
    EXPECT_EQ(m_view->DecodeHandler(3)->Settings().dwSettings[3], 0x5A5Au);
    EXPECT_EQ(m_view->DecodeHandler(3)->Settings().dwInputCount, 4u);
    EXPECT_EQ(m_view->LastReportLabel(), -1);
    // The callbacks refer to locals of this test, and the fixture's TearDown() does not reset
    // them, so they are removed here.
    SetWaveformDecodeRows({});
}

} // namespace
