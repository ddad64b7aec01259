// One pattern's editor on its own, over a record and sequence block it does not own: its channel
// groups, the tab it opens on, what it stores from each tab and what Default resets.
#include "core/triggers/channel/LaChannelTrigger.h"
#include "core/triggers/channel/LaLabelModel.h"
#include "core/triggers/channel/multi/TrStateWidget.h"
#include "core/triggers/channel/tests/FakeLaLabelSource.h"
#include "core/triggers/channel/tests/SaveGrab.h"
#include "testing/EventLoopWait.h"
#include "ui_TrStateWidget.h"

#include <QLabel>
#include <QTabWidget>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

using namespace jx::triggers;

namespace {

// Builds the editor directly on a record and block held by the fixture, without the dialog around
// it. The constructor loads one slot's conditions into the channel groups and picks the tab from
// the block; StorePattern writes the slot into the record it is given and the current tab into the
// block. Which tab is current decides what gets stored: the Channel tab stores the buttons of the
// first group, the Label tab the label model's 128 channels. Tests therefore set the tab before
// they store, and attach the label source before they use the label model.
class StateWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetLaTrigRecord(record);
        std::memset(&block, 0, sizeof block);
        // The label model lists them in this order, so row 1 is channel 40 and row 2 is channel
        // 100. Both lie beyond the first group of 32.
        labels.Add("CLK", 0, {0});
        labels.Add("D40", 0, {40});
        labels.Add("D100", 0, {100});
    }
    LaTrigRecord record;
    MultiTrigSeqBlock block;
    FakeLaLabelSource labels;
};

TEST_F(StateWidget, SlotFourShowsP5AndOpensOnTheStoredTab)
{
    // Zero opens the Channel tab and any other stored value the Label tab, so a byte out of range
    // still gives a valid tab.
    const struct
    {
        uint8_t stored;
        int tab;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {255, 1}};
    for (const auto &c : cases) {
        // Set before the widget is made, because the constructor reads it.
        block.editorTabs[4] = c.stored;
        TrStateWidget w(4, &record, &block, 32, false);
        EXPECT_EQ(w.Form()->lbStateNum->text(), "P5");
        EXPECT_EQ(w.Form()->tabChannelSel->currentIndex(), c.tab) << int(c.stored);
        EXPECT_EQ(w.Form()->tabChannelSel->tabText(0), "Channel");
        EXPECT_EQ(w.Form()->tabChannelSel->tabText(1), "Label");
    }
}

TEST_F(StateWidget, ChannelCountsMakeGroupsOf32)
{
    // Channels are split into groups of 32 with the rest in the last one, so 40 gives 32 and 8.
    // Counts above 128 stop at four groups, and zero or less gives none. With groupFlag set, 8
    // channels still get a full group of 32.
    const struct
    {
        int count;
        bool groupFlag;
        std::vector<int> buttons;
    } cases[] = {{64, false, {32, 32}}, {40, false, {32, 8}}, {0, false, {}}, {128, false, {32, 32, 32, 32}},
                 {300, false, {32, 32, 32, 32}}, {8, true, {32}}, {-5, false, {}}};
    for (const auto &c : cases) {
        TrStateWidget w(0, &record, &block, c.count, c.groupFlag);
        // Stops before the loop if the count is wrong, since Group(g) would then be asked for a
        // group that is not there.
        ASSERT_EQ(w.GroupCount(), int(c.buttons.size())) << c.count;
        for (size_t g = 0; g < c.buttons.size(); ++g)
            EXPECT_EQ(w.Group(int(g))->buttonCount(), c.buttons[g]) << c.count;
    }
}

TEST_F(StateWidget, GroupsLoadTheirSlotButOnlyTheFirstWritesBack)
{
    // Channel 3 falls in group 0 and channel 40 in group 1 as button 8, since 32 + 8 = 40. The
    // condition on slot 1 must not show up in slot 2's editor.
    SetLevelCondition(record, 2, 3, kLevelFalling);
    SetLevelCondition(record, 2, 40, kLevelHigh);
    SetLevelCondition(record, 1, 4, kLevelHigh);
    TrStateWidget w(2, &record, &block, 64, false);
    EXPECT_EQ(w.Group(0)->condition(3), kLevelFalling);
    EXPECT_EQ(w.Group(0)->condition(4), kLevelAny);
    EXPECT_EQ(w.Group(1)->condition(8), kLevelHigh);
    w.Form()->tabChannelSel->setCurrentIndex(0);
    SaveGrab(w.grab(), "multitrig_pattern_64_channels");

    // Button 9 of group 1 is channel 41. The target record holds High there, so finding neither
    // Low nor High after the store shows that the channel was cleared and the button not written.
    w.Group(1)->setCondition(9, kLevelLow);
    w.Group(0)->setCondition(5, kLevelHigh);
    w.Form()->tabChannelSel->setCurrentIndex(0);
    LaTrigRecord out;
    ResetLaTrigRecord(out);
    SetLevelCondition(out, 2, 41, kLevelHigh);
    SetLevelCondition(out, 1, 4, kLevelHigh);
    w.StorePattern(&out);
    EXPECT_EQ(GetLevelCondition(out, 2, 3), kLevelFalling);
    EXPECT_EQ(GetLevelCondition(out, 2, 5), kLevelHigh);
    // Channels 32 and up of the slot are cleared, not written; other slots stay.
    EXPECT_EQ(GetLevelCondition(out, 2, 40), kLevelAny);
    EXPECT_EQ(GetLevelCondition(out, 2, 41), kLevelAny);
    EXPECT_EQ(GetLevelCondition(out, 2, 33), kLevelAny);
    EXPECT_EQ(GetLevelCondition(out, 1, 4), kLevelHigh);
    EXPECT_EQ(block.editorTabs[2], 0);
}

TEST_F(StateWidget, NoChannelsLeavesTheSlotsMasksAndWritesTheTab)
{
    TrStateWidget w(3, &record, &block, 0, false);
    w.Form()->tabChannelSel->setCurrentIndex(0);
    LaTrigRecord out;
    // Fills the target with a byte that is neither zero nor the reset state, so that clearing,
    // resetting or writing a mask would show in the comparison.
    std::memset(&out, 0x6C, sizeof out);
    const LaTrigRecord before = out;
    // Changed after construction, so the 0 found later must have been written by StorePattern,
    // which stores the tab even when it stores no conditions.
    block.editorTabs[3] = 7;
    w.StorePattern(&out);
    EXPECT_EQ(std::memcmp(&out, &before, sizeof out), 0);
    EXPECT_EQ(block.editorTabs[3], 0);
    // On the Label tab without a label source nothing is written either.
    w.Form()->tabChannelSel->setCurrentIndex(1);
    w.StorePattern(&out);
    EXPECT_EQ(std::memcmp(&out, &before, sizeof out), 0);
    EXPECT_EQ(block.editorTabs[3], 1);
}

TEST_F(StateWidget, TheLabelTabStoresAll128ChannelsOfTheSlot)
{
    // The channel groups cover 32 channels only, yet channels 40 and 100 must be stored: the Label
    // tab does not depend on the widget's channel count.
    TrStateWidget w(1, &record, &block, 32, false);
    w.AttachLabelSource(&labels);
    ASSERT_NE(w.LabelModel(), nullptr);
    EXPECT_EQ(w.Form()->tbLabelSetting->model(), w.LabelModel());
    w.Form()->tabChannelSel->setCurrentIndex(1);
    LaLabelModel *m = w.LabelModel();
    ASSERT_TRUE(m->setData(m->index(1, 2), kLevelHigh, Qt::EditRole));
    ASSERT_TRUE(m->setData(m->index(2, 2), kLevelLow, Qt::EditRole));
    LaTrigRecord out;
    ResetLaTrigRecord(out);
    w.StorePattern(&out);
    EXPECT_EQ(GetLevelCondition(out, 1, 40), kLevelHigh);
    EXPECT_EQ(GetLevelCondition(out, 1, 100), kLevelLow);
    // The high word holds channels 64 to 127, so channel 100 is bit 100 - 64 = 36, and it must be
    // the only one set there.
    EXPECT_EQ(uint64_t(out.levelCare[1].high), uint64_t(1) << 36);   // packed: read by value
    EXPECT_EQ(block.editorTabs[1], 1);
}

TEST_F(StateWidget, SwitchingToLabelAndBackKeepsTheFirstGroupsButtons)
{
    TrStateWidget w(0, &record, &block, 32, false);
    w.AttachLabelSource(&labels);
    w.Form()->tabChannelSel->setCurrentIndex(0);
    w.Group(0)->setCondition(0, kLevelHigh);
    // No label covers channels 6 and 7, so they have no row in the table. They must still survive
    // the trip to the Label tab and back.
    w.Group(0)->setCondition(6, kLevelEither);
    w.Group(0)->setCondition(7, kLevelLow);
    w.Form()->tabChannelSel->setCurrentIndex(1);
    // The label table shows the buttons in label terms.
    EXPECT_EQ(GetLevelCondition(w.LabelModel()->Record(), 0, 0), kLevelHigh);
    w.Form()->tabChannelSel->setCurrentIndex(0);
    EXPECT_EQ(w.Group(0)->condition(0), kLevelHigh);
    EXPECT_EQ(w.Group(0)->condition(6), kLevelEither);
    EXPECT_EQ(w.Group(0)->condition(7), kLevelLow);
    EXPECT_EQ(w.Group(0)->condition(8), kLevelAny);
}

TEST_F(StateWidget, DefaultResetsTheFirstGroupAndTheLabelRecordOnly)
{
    TrStateWidget w(0, &record, &block, 64, false);
    w.Group(0)->setCondition(2, kLevelHigh);
    w.Group(1)->setCondition(2, kLevelLow);
    // The button has to work before a label source is attached. It clears the first group and
    // leaves the second one as it was.
    QTest::mouseClick(w.Form()->bnDefault, Qt::LeftButton);   // without a label source
    EXPECT_EQ(w.Group(0)->condition(2), kLevelAny);
    EXPECT_EQ(w.Group(1)->condition(2), kLevelLow);

    w.AttachLabelSource(&labels);
    ASSERT_TRUE(w.LabelModel()->setData(w.LabelModel()->index(1, 2), kLevelHigh, Qt::EditRole));
    QTest::mouseClick(w.Form()->bnDefault, Qt::LeftButton);
    LaTrigRecord blank;
    ResetLaTrigRecord(blank);
    // Compares the whole label record, so the other slots have to be in the reset state too, not
    // just slot 0.
    EXPECT_EQ(std::memcmp(&w.LabelModel()->Record(), &blank, sizeof blank), 0);
}

TEST_F(StateWidget, AClickInALabelRowEditsItsConditionCell)
{
    TrStateWidget w(0, &record, &block, 32, false);
    w.AttachLabelSource(&labels);
    w.Form()->tabChannelSel->setCurrentIndex(1);
    w.show();
    // The table needs to be laid out on screen before visualRect gives a cell position that can be
    // clicked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, jx::test::HangBound()));
    QTableView *table = w.Form()->tbLabelSetting;
    const QRect cell = table->visualRect(table->model()->index(1, 0));
    // Goes to the viewport, not the table, because visualRect is in viewport coordinates.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    // Only the condition column edits, so an editor means the click was carried there; a
    // channel row's editor is the condition menu.
    ASSERT_FALSE(table->model()->flags(table->model()->index(1, 0)) & Qt::ItemIsEditable);
    // Item views make their editors children of the viewport, so an open condition menu is found
    // there.
    EXPECT_NE(table->viewport()->findChild<QMenu *>(), nullptr);
}

} // namespace
