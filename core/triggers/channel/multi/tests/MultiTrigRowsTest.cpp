// The row list of the multi-level trigger as operations on the real dialog and through its
// buttons, and the record and sequence block that OK writes for each shape of rows, compared
// with bytes written out by hand at the layout's offsets.
#include "core/triggers/channel/multi/tests/MultiTrigFixture.h"

#include <functional>

using namespace jx::triggers;

namespace {

// Drives the dialog through its own methods and through its buttons, then checks the row list, the
// widgets of the rows and the bytes left in the trigger record. The parameterized test builds a
// list, accepts the dialog and compares the whole record with an expected image; the plain tests
// add, delete, select, reset and reopen. Rows show patterns as P1 to P16, while the calls take
// zero-based slots, so P2 is slot 1. A pattern keeps its slot while rows move around it, so rows
// are looked up by slot and steps are numbered by list position.
class MultiTrigRows : public MultiTrigFixture
{
};

// --- Encodings ---------------------------------------------------------------------------------

struct EncodingCase
{
    // Becomes the suffix of the generated test's name, so it must be unique in the table and use
    // only letters, digits and underscores.
    const char *name;
    // Runs on a dialog that already holds one IF on P1, so the first branch it adds is the second
    // in the list.
    std::function<void(MultiTrigDlg &)> build;
    const char *shape;
    // One bit per step, 1 << slot, in row order: IF1 T3 G IF2 N4 gives 1, 4, 2, 8.
    std::vector<uint16_t> stepSlots;    // StepSlots, from record byte 48
    // Bits here number the steps by list position. start marks each branch's IF and end each
    // branch's last step, while then marks the step before a Then, not the Then itself. For IF1 T3
    // G IF2 N4 the steps are 0 to 3, so start is 0x0005, then is 0x0001 and end is 0x000A.
    uint16_t start, then, end;          // record bytes 146, 148, 150
    // Kind 1 is IF, 2 is Next and 3 is Then. The slot is a plain number here, not a bit as in
    // stepSlots: P4 is 3 in the block and 0x0008 in the record.
    std::vector<uint8_t> kinds, slotIds;  // block bytes 1.., 17..
    // Conditions the build set, as (mask byte offset in the record, byte value).
    std::vector<std::pair<int, uint8_t>> maskBytes;
};

class MultiTrigEncodings : public MultiTrigFixture, public ::testing::WithParamInterface<EncodingCase>
{
};

TEST_P(MultiTrigEncodings, OkWritesTheRecordAndTheBlock)
{
    const EncodingCase &c = GetParam();
    auto dlg = Open();
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    c.build(*dlg);
    // Checked before OK, so that a wrongly built list is told apart from a right list that is
    // wrongly encoded.
    EXPECT_EQ(Shape(*dlg), c.shape);
    Ok(*dlg);
    // Stops here unless the dialog was accepted, since the engine reads settings back only after
    // OK.
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    TakeBack(*dlg);

    TrigBytes expected;
    expected.Put(0, 2288, 2);
    expected.Put(28, 3, 4);
    expected.Put(32, 200000000, 8);
    // Has to come before the puts at 240 and above: it fills the record those values are then laid
    // over.
    expected.ResetLaRecord();
    // The record starts at byte 240 of the trigger data, so step 0 lands at 288, step 1 at 290 and
    // so on. Steps past the end of the list keep their reset value.
    for (size_t j = 0; j < c.stepSlots.size(); ++j)
        expected.Put(240 + 48 + 2 * int(j), c.stepSlots[j], 2);
    expected.Put(240 + 146, c.start, 2);
    expected.Put(240 + 148, c.then, 2);
    expected.Put(240 + 150, c.end, 2);
    for (auto [offset, value] : c.maskBytes)
        expected.Put(240 + offset, value, 1);
    expected.Put(112, 1, 1);   // Valid
    // Kinds run from byte 113 and slot numbers from 129, 16 bytes apart, which leaves room for one
    // entry per possible pattern.
    for (size_t k = 0; k < c.kinds.size(); ++k) {
        expected.Put(113 + int(k), c.kinds[k], 1);
        expected.Put(129 + int(k), c.slotIds[k], 1);
    }
    EXPECT_TRUE(expected.Matches(trig)) << "first difference at " << expected.FirstDifference(trig);
}

// BranchEndPosition gives the index of the branch's gap row, so a step inserted there becomes the
// last of that branch. Slot -1 leaves the choice to the dialog, which takes the lowest free one.
void AddNext(MultiTrigDlg &d, int branch) { d.AddStep(d.BranchEndPosition(branch), true, -1); }
void AddThen(MultiTrigDlg &d, int branch) { d.AddStep(d.BranchEndPosition(branch), false, -1); }
// Sets the condition through group 0 of the pattern's editor, which holds the first 32 channels,
// so channel must stay below 32.
void High(MultiTrigDlg &d, int slot, int channel)
{
    for (const SeqRow &r : d.Rows())
        if (r.slot == slot)
            r.editor->Group(0)->setCondition(channel, kLevelHigh);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MultiTrigEncodings,
    ::testing::Values(
        EncodingCase{"Defaults", [](MultiTrigDlg &) {}, "IF1 G E O", {0x0001}, 0x0001, 0, 0x0001, {1}, {0}, {}},
        EncodingCase{"IfNextOrIf",
                     [](MultiTrigDlg &d) {
                         // The order decides the numbers: the Next takes slot 1 and the new branch
                         // slot 2. Swapped, the list would read IF1 N3 G IF2.
                         AddNext(d, 0);
                         d.AddBranch(-1);
                     },
                     "IF1 N2 G IF3 G E O", {0x0001, 0x0002, 0x0004}, 0x0005, 0, 0x0006, {1, 2, 1}, {0, 1, 2}, {}},
        EncodingCase{"IfThen", [](MultiTrigDlg &d) { AddThen(d, 0); }, "IF1 T2 G E O", {0x0001, 0x0002}, 0x0001,
                     0x0001, 0x0002, {1, 3}, {0, 1}, {}},
        // The pattern keeps its slot: its conditions stay at mask element 1 (channel 2 high).
        EncodingCase{"DeletingTheFirstBranch",
                     [](MultiTrigDlg &d) {
                         // P2 gets its condition before P1 goes, and its bytes are expected where
                         // they were. Each slot has 16 bytes in a mask array, so slot 1 starts 16
                         // bytes in, and channel 2 is bit 0x04 of the first byte. The two arrays
                         // lie 256 bytes apart, 16 slots of 16 bytes.
                         d.AddBranch(-1);
                         High(d, 1, 2);
                         d.DeletePattern(0);
                     },
                     "IF2 G E O", {0x0002}, 0x0001, 0, 0x0001, {1}, {1}, {{156 + 16, 0x04}, {412 + 16, 0x04}}},
        // Steps and masks follow the list order, not the slot order.
        EncodingCase{"TwoBranchesWithAThenAndANext",
                     [](MultiTrigDlg &d) {
                         // P2 opens the second branch before P3 joins the first one, so list order
                         // and slot order differ.
                         d.AddBranch(-1);
                         AddThen(d, 0);
                         AddNext(d, 1);
                     },
                     "IF1 T3 G IF2 N4 G E O", {0x0001, 0x0004, 0x0002, 0x0008}, 0x0005, 0x0001, 0x000A,
                     {1, 3, 1, 2}, {0, 2, 1, 3}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// --- Operations -------------------------------------------------------------------------------

TEST_F(MultiTrigRows, AFreshSettingOpensOnOneIfRowOnP1)
{
    auto dlg = Open();
    EXPECT_EQ(Shape(*dlg), "IF1 G E O");
    EXPECT_EQ(Caption(*dlg, 0), "   IF");
    EXPECT_EQ(RowOf(*dlg, 0)->pattern->text(), "P1");
    EXPECT_EQ(dlg->UsedSlotMask(), 0x0001);
    EXPECT_EQ(dlg->SelectedSlot(), 0);
    EXPECT_EQ(Form(*dlg).cbSeqCond->currentText(), "Sample Clock");
    EXPECT_FALSE(Form(*dlg).lbChannel->isEnabled());
    EXPECT_FALSE(Form(*dlg).bnSeqChannel->isEnabled());
    EXPECT_EQ(Form(*dlg).bnSeqChannel->text(), "CH 0");
    EXPECT_EQ(Form(*dlg).spPassCount->value(), 0);
    EXPECT_EQ(Form(*dlg).edTrigDelay->text(), "0");
    EXPECT_EQ(Form(*dlg).cbTrigDelayUnit->currentText(), "ns");
    // isVisible() is false for a child of a window that has not been shown, so the editor can be
    // checked only from here on.
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    EXPECT_TRUE(RowOf(*dlg, 0)->editor->isVisible());
    EXPECT_EQ(RowOf(*dlg, 0)->pattern->styleSheet(), "background-color: rgb(255,204,153)");
}

TEST_F(MultiTrigRows, TheButtonsAndTheAddPopupBuildTheRows)
{
    auto dlg = Open();
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    QTest::mouseClick(Form(*dlg).bnAddNewOrIf, Qt::LeftButton);
    EXPECT_EQ(Caption(*dlg, 1), "OR IF");

    // The entry is chosen ahead of the click because the popup opens and closes within it.
    modal.chooseNextMenuEntry("Add Next IF");
    QTest::mouseClick(RowOf(*dlg, 0)->add, Qt::LeftButton);
    modal.chooseNextMenuEntry("Add Then IF");
    QTest::mouseClick(RowOf(*dlg, 1)->add, Qt::LeftButton);
    EXPECT_EQ(Shape(*dlg), "IF1 N3 G IF2 T4 G E O");
    // Asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(modal.shownMenus().size(), 2);
    EXPECT_EQ(modal.shownMenus()[0].entries, (QStringList{"Add Next IF", "Add Then IF"}));
    const JxPushButton *add = RowOf(*dlg, 0)->add;
    EXPECT_EQ(modal.shownMenus()[0].globalPos, add->mapToGlobal(add->rect().bottomLeft()));

    EXPECT_EQ(Caption(*dlg, 2), "Next IF");
    EXPECT_EQ(Caption(*dlg, 3), "Then IF");
    // The indent tells the kinds apart: 60 for Next, 40 for Then and 0 for the IF of a branch. The
    // add button shows on IF rows only.
    EXPECT_EQ(RowOf(*dlg, 2)->layout->contentsMargins().left(), 60);
    EXPECT_EQ(RowOf(*dlg, 3)->layout->contentsMargins().left(), 40);
    EXPECT_EQ(RowOf(*dlg, 1)->layout->contentsMargins().left(), 0);
    EXPECT_FALSE(RowOf(*dlg, 2)->add->isVisible());
    EXPECT_TRUE(RowOf(*dlg, 1)->add->isVisible());

    // A dismissed popup adds nothing.
    QTest::mouseClick(RowOf(*dlg, 0)->add, Qt::LeftButton);
    EXPECT_EQ(Shape(*dlg), "IF1 N3 G IF2 T4 G E O");

    QTest::mouseClick(RowOf(*dlg, 2)->del, Qt::LeftButton);
    EXPECT_EQ(Shape(*dlg), "IF1 G IF2 T4 G E O");
    // P3 is gone, which leaves slots 0, 1 and 3: 1 + 2 + 8 = 0x0B. The next branch therefore
    // becomes P3, not P5.
    EXPECT_EQ(dlg->UsedSlotMask(), 0x000B);
    // The lowest free slot is taken again.
    QTest::mouseClick(Form(*dlg).bnAddNewOrIf, Qt::LeftButton);
    EXPECT_EQ(Shape(*dlg), "IF1 G IF2 T4 G IF3 G E O");
}

TEST_F(MultiTrigRows, MovingTheMouseOntoAPatternButtonSelectsIt)
{
    auto dlg = Open();
    dlg->AddBranch(-1);
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    JxPushButton *p2 = RowOf(*dlg, 1)->pattern;
    // Puts the pointer on another widget first, so that the next move really enters the P2 button.
    QTest::mouseMove(RowOf(*dlg, 0)->caption);
    QTest::mouseMove(p2);
    EXPECT_EQ(dlg->SelectedSlot(), 1);
    EXPECT_TRUE(RowOf(*dlg, 1)->editor->isVisible());
    EXPECT_FALSE(RowOf(*dlg, 0)->editor->isVisible());
    EXPECT_EQ(p2->styleSheet(), "background-color: rgb(255,204,153)");
    EXPECT_TRUE(RowOf(*dlg, 0)->pattern->styleSheet().isEmpty());
    // Deleting the selected pattern selects the first row's.
    QTest::mouseClick(RowOf(*dlg, 1)->del, Qt::LeftButton);
    EXPECT_EQ(dlg->SelectedSlot(), 0);
    EXPECT_TRUE(RowOf(*dlg, 0)->editor->isVisible());
}

TEST_F(MultiTrigRows, DeletingABranchesIfPromotesItsNextRow)
{
    auto dlg = Open();
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    AddNext(*dlg, 0);     // IF1 N2
    dlg->AddBranch(-1);   // OR IF3
    AddNext(*dlg, 1);     // N4
    EXPECT_EQ(Shape(*dlg), "IF1 N2 G IF3 N4 G E O");

    // Takes a slot, not a row index. P1 was its branch's IF, so P2 has to take over the caption,
    // the indent and the add button; otherwise the branch would start with a Next.
    dlg->DeletePattern(0);
    EXPECT_EQ(Shape(*dlg), "IF2 G IF3 N4 G E O");
    EXPECT_EQ(Caption(*dlg, 1), "   IF");
    EXPECT_EQ(RowOf(*dlg, 1)->layout->contentsMargins().left(), 0);
    EXPECT_TRUE(RowOf(*dlg, 1)->add->isVisible());

    dlg->DeletePattern(2);
    EXPECT_EQ(Shape(*dlg), "IF2 G IF4 G E O");
    EXPECT_EQ(Caption(*dlg, 3), "OR IF");
    EXPECT_TRUE(RowOf(*dlg, 3)->add->isVisible());

    // The first branch going whole: the next one moves up and is captioned as the first.
    dlg->DeletePattern(1);
    EXPECT_EQ(Shape(*dlg), "IF4 G E O");
    EXPECT_EQ(Caption(*dlg, 3), "   IF");
}

TEST_F(MultiTrigRows, TheAddButtonOfABranchAddsIntoThatBranchAfterDeletions)
{
    auto dlg = Open();
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    dlg->AddBranch(-1);
    dlg->AddBranch(-1);
    // The two remaining branches move up by one, so a button still tied to its old branch number
    // or row index would add in the wrong place.
    QTest::mouseClick(RowOf(*dlg, 0)->del, Qt::LeftButton);   // branch A goes
    EXPECT_EQ(Shape(*dlg), "IF2 G IF3 G E O");
    modal.chooseNextMenuEntry("Add Next IF");
    QTest::mouseClick(RowOf(*dlg, 1)->add, Qt::LeftButton);
    // The new step is P1 because the deletion freed slot 0. The next add finds slots 0 to 2 taken
    // and gets P4.
    EXPECT_EQ(Shape(*dlg), "IF2 N1 G IF3 G E O");
    modal.chooseNextMenuEntry("Add Then IF");
    QTest::mouseClick(RowOf(*dlg, 2)->add, Qt::LeftButton);
    EXPECT_EQ(Shape(*dlg), "IF2 N1 G IF3 T4 G E O");
}

TEST_F(MultiTrigRows, SixteenPatternsDisableTheAddsAndOnePatternItsDelete)
{
    auto dlg = Open();
    ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
    EXPECT_FALSE(RowOf(*dlg, 0)->del->isEnabled());
    EXPECT_TRUE(RowOf(*dlg, 0)->add->isEnabled());
    // One branch is there already, so seven more make eight on slots 0 to 7, and one Then in each
    // takes slots 8 to 15.
    for (int i = 1; i < 8; ++i)
        dlg->AddBranch(-1);
    for (int i = 0; i < 8; ++i)
        AddThen(*dlg, i);
    EXPECT_EQ(dlg->UsedSlotMask(), 0xFFFF);
    for (const SeqRow &r : dlg->Rows()) {
        if (!r.IsStep())
            continue;
        EXPECT_FALSE(r.add->isEnabled()) << r.slot;
        EXPECT_TRUE(r.del->isEnabled()) << r.slot;
    }
    EXPECT_FALSE(Form(*dlg).bnAddNewOrIf->isEnabled());

    // With no slot free, both kinds of add must leave the list as it is, also when called directly
    // and not through the disabled buttons.
    const std::string full = Shape(*dlg);
    dlg->AddBranch(-1);
    AddNext(*dlg, 0);
    EXPECT_EQ(Shape(*dlg), full);

    // Slot 15 is the Then of the eighth branch. One free slot is enough to enable the adds again.
    dlg->DeletePattern(15);
    EXPECT_TRUE(Form(*dlg).bnAddNewOrIf->isEnabled());
    EXPECT_TRUE(RowOf(*dlg, 0)->add->isEnabled());
}

TEST_F(MultiTrigRows, BranchEndPositionAndOperationsOutsideTheList)
{
    auto dlg = Open();
    dlg->AddBranch(-1);
    AddNext(*dlg, 0);
    EXPECT_EQ(Shape(*dlg), "IF1 N3 G IF2 G E O");
    // The rows are IF1, N3, G, IF2, G, E, O at indexes 0 to 6, so the two gaps are at 2 and 4.
    EXPECT_EQ(dlg->BranchEndPosition(0), 2);
    EXPECT_EQ(dlg->BranchEndPosition(1), 4);
    // A branch that does not exist counts from the top of the list.
    EXPECT_EQ(dlg->BranchEndPosition(5), 2);
    const std::string before = Shape(*dlg);
    // Position 0 would put a Next before the first IF, 99 is past the list, slot 16 is one above
    // the highest and slot 9 is not in use. Each call must do nothing.
    dlg->AddStep(0, true, -1);
    dlg->AddStep(99, true, -1);
    dlg->AddBranch(16);
    dlg->RemoveRow(-1);
    dlg->RemoveRow(int(dlg->Rows().size()) - 1);   // the OR-button row stays
    dlg->DeletePattern(9);
    EXPECT_EQ(Shape(*dlg), before);
    EXPECT_EQ(dlg->UsedSlotMask(), 0x0007);
}

TEST_F(MultiTrigRows, DefaultResetsToOneBranchOnP1)
{
    auto dlg = Open();
    dlg->AddBranch(-1);
    AddThen(*dlg, 1);
    Form(*dlg).spPassCount->setValue(12);
    Form(*dlg).edTrigDelay->setText("7");
    Form(*dlg).cbTrigDelayUnit->setCurrentIndex(2);
    QTest::mouseClick(Form(*dlg).bnDefault, Qt::LeftButton);
    EXPECT_EQ(Shape(*dlg), "IF1 G E O");
    EXPECT_EQ(dlg->UsedSlotMask(), 1);
    EXPECT_EQ(Form(*dlg).spPassCount->value(), 0);
    EXPECT_EQ(Form(*dlg).edTrigDelay->text(), "0");
    EXPECT_EQ(Form(*dlg).cbTrigDelayUnit->currentIndex(), 0);
    // The widgets of the removed rows are gone with the row layout's items.
    EXPECT_EQ(Form(*dlg).vlIfControl->count(), 5);   // IF row, gap, stretch, OR button, Sequence by
}

// --- Rebuilding ---------------------------------------------------------------------------------

TEST_F(MultiTrigRows, ReopeningRebuildsTheRowsAndTheEditorTabs)
{
    {
        // The inner scope destroys this dialog before the next one opens, so what the second one
        // shows can only come from trig.
        auto dlg = Open();
        ASSERT_TRUE(CaptureEngineDriver::Show(*dlg));
        dlg->AddBranch(-1);
        AddThen(*dlg, 0);
        AddNext(*dlg, 1);
        // P2 leads the second branch and P4 follows it, so deleting P2 turns P4 into that branch's
        // IF. Slots 0, 2 and 3 remain, which is the mask 0x000D checked below.
        dlg->DeletePattern(1);    // IF1 T3 G IF4 G: P4 promoted
        RowOf(*dlg, 3)->editor->Form()->tabChannelSel->setCurrentIndex(1);
        RowOf(*dlg, 0)->editor->Form()->tabChannelSel->setCurrentIndex(0);
        Form(*dlg).spPassCount->setValue(42);
        Ok(*dlg);
        TakeBack(*dlg);
    }
    auto again = Open();
    EXPECT_EQ(Shape(*again), "IF1 T3 G IF4 G E O");
    EXPECT_EQ(Caption(*again, 3), "OR IF");
    EXPECT_EQ(again->UsedSlotMask(), 0x000D);
    EXPECT_EQ(again->SelectedSlot(), 0);
    EXPECT_EQ(Form(*again).spPassCount->value(), 42);
    // Tabs are kept per pattern: P4 (the third step now) reopens on its Label tab.
    EXPECT_EQ(SeqBlockOf(trig)->editorTabs[3], 1);
    EXPECT_EQ(RowOf(*again, 3)->editor->Form()->tabChannelSel->currentIndex(), 1);
    EXPECT_EQ(RowOf(*again, 0)->editor->Form()->tabChannelSel->currentIndex(), 0);
}

TEST_F(MultiTrigRows, ADamagedBlockReopensAsASoundList)
{
    MultiTrigSeqBlock &b = *SeqBlockOf(trig);
    b.valid = 1;
    // Read in pairs with slotIds: Next on P4, IF on slot 20, IF on P4 again, Then on P7, kind 9 on
    // P8, Next on P6.
    const uint8_t kinds[] = {2, 1, 1, 3, 9, 2};
    const uint8_t slotIds[] = {3, 20, 3, 6, 7, 5};
    std::memcpy(b.stepKinds, kinds, sizeof kinds);
    std::memcpy(b.stepSlotIds, slotIds, sizeof slotIds);
    auto dlg = Open();
    // Leading Next opens the branch; slot 20, the second slot 3 and kind 9 are skipped.
    EXPECT_EQ(Shape(*dlg), "IF4 T7 N6 G E O");
    EXPECT_EQ(Caption(*dlg, 3), "   IF");
    EXPECT_EQ(dlg->UsedSlotMask(), (1 << 3) | (1 << 6) | (1 << 5));

    // A valid block without one usable step still opens on P1.
    std::memset(b.stepKinds, 0, sizeof b.stepKinds);
    auto empty = Open();
    EXPECT_EQ(Shape(*empty), "IF1 G E O");
}

} // namespace
