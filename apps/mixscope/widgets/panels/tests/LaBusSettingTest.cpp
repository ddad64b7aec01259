// The bus setting dialog on a label record: buttons read from MSB to LSB, the quick-setup fill
// rules, swapping, adding and deleting members, and what OK writes.
#include "apps/mixscope/widgets/panels/LaBusSetting.h"
#include "apps/mixscope/widgets/panels/tests/PanelFixture.h"

#include <QAction>
#include <QGridLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

// Copies the member list out in stored order, where index 0 is the lowest bit of the bus; a count
// of 0 gives an empty vector.
std::vector<int> List(const CHINFO &info)
{
    return std::vector<int>(info.piChannel, info.piChannel + info.iChCount);
}

// Makes a bus record with its members listed from LSB to MSB, the reverse of how the dialog shows
// them.
CHINFO Group(std::vector<int32_t> channels, uint32_t flags)
{
    CHINFO info;
    info.iType = kLabelGroup;
    info.SetChannels(channels.data(), int32_t(channels.size()));
    info.uiFlags = flags;
    return info;
}

class LaBusSettingTest : public PanelTest
{
protected:
    // The dialog is a parameter, not a fixture member, because some tests have two of them alive
    // at once.
    template <typename T>
    static T *Child(LaBusSetting &d, const char *name)
    {
        T *child = d.findChild<T *>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // QAbstractButton covers push, tool and radio buttons alike. As with a user's click, a
    // disabled button does nothing.
    static void Click(LaBusSetting &d, const char *name) { Child<QAbstractButton>(d, name)->click(); }

    // The shown member buttons' texts, left to right, line by line.
    static QStringList ShownTexts(LaBusSetting &d)
    {
        auto *grid = Child<QGridLayout>(d, "gridLayout");
        // The map sorts by row, then column, which gives reading order whatever order the buttons
        // were added to the grid in.
        std::map<std::pair<int, int>, QString> cells;
        for (int i = 0; i < grid->count(); ++i) {
            auto *button = qobject_cast<QPushButton *>(grid->itemAt(i)->widget());
            // isHidden() and not !isVisible(): many tests never show the dialog, and then
            // isVisible() is false for the used buttons as well.
            if (!button || button->isHidden())
                continue;
            int row, column, rows, columns;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            cells[{row, column}] = button->text();
        }
        QStringList texts;
        for (const auto &cell : cells)
            texts << cell.second;
        return texts;
    }

    // Picks channel on bit position i's menu.
    static void Choose(LaBusSetting &d, int position, int channel)
    {
        // Position 0 is the LSB, the rightmost button; the index of a menu entry is its channel
        // number.
        QMenu *menu = d.PositionMenu(position);
        ASSERT_LT(channel, menu->actions().size());
        menu->actions()[channel]->trigger();
    }
};

} // namespace

TEST_F(LaBusSettingTest, DefaultBusReadsSevenToZeroAndStoresZeroToSeven)
{
    CHINFO record; // one channel: not a bus yet
    const int32_t single = 3;
    record.SetChannels(&single, 1);
    record.uiFlags = 0x204; // the view's bits are not the dialog's to keep
    LaBusSetting dialog(&record, 16, 2, false, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Bus Settings");
    EXPECT_EQ(dialog.MemberCount(), 8);
    EXPECT_TRUE(Child<QRadioButton>(dialog, "raQuickSetup")->isChecked());
    EXPECT_EQ(ShownTexts(dialog), QStringList({"7", "6", "5", "4", "3", "2", "1", "0"}));
    // In quick setup the other members follow from the MSB, so of the eight buttons just position
    // 7 can be used.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(dialog.PositionButton(i)->isEnabled(), i == 7) << i;
    // Each position's menu offers every channel.
    EXPECT_EQ(dialog.PositionMenu(0)->actions().size(), 16);
    // Positions exist up to the channel count, though eight are shown; position 16 is past the
    // last and its menu has no entries.
    EXPECT_EQ(dialog.PositionMenu(15)->actions().size(), 16);
    EXPECT_EQ(dialog.PositionMenu(16)->actions().size(), 0);
    dialog.show();
    Grab(dialog, "LaBusSetting_default");

    Click(dialog, "pbOK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Shown from 7 down to 0, stored from 0 up to 7.
    EXPECT_EQ(List(record), std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7}));
    // OK builds the flags from the dialog's own state, here neither user defined nor swapped, so
    // the old 0x204 is gone.
    EXPECT_EQ(record.uiFlags, 0u);
}

TEST_F(LaBusSettingTest, QuickSetupFollowsTheMsbAndWraps)
{
    CHINFO record = Group({0, 1, 2, 3, 4, 5, 6, 7}, 0);
    LaBusSetting dialog(&record, 16, 2, false, nullptr);
    for (int i = 0; i < 4; ++i)
        Click(dialog, "bnDelSignal");
    ASSERT_EQ(dialog.MemberCount(), 4);
    // Position 3 is the MSB of the four left. The fill counts down from it: 2, 1, 0, and then -1
    // wraps to 15 on 16 channels.
    Choose(dialog, 3, 2);
    EXPECT_EQ(ShownTexts(dialog), QStringList({"2", "1", "0", "15"}));
    // Adding continues the bus upwards from the MSB.
    Click(dialog, "bnAddSignal");
    EXPECT_EQ(ShownTexts(dialog), QStringList({"3", "2", "1", "0", "15"}));
    // Delete takes the MSB, here the 3 just added, and leaves the lower members as they were.
    Click(dialog, "bnDelSignal");
    Click(dialog, "pbOK");
    EXPECT_EQ(List(record), std::vector<int>({15, 0, 1, 2}));
    EXPECT_EQ(record.uiFlags, 0u);
}

TEST_F(LaBusSettingTest, SwapReversesTheMembersAndSetsBitSix)
{
    CHINFO record = Group({0, 1, 2, 3, 4, 5, 6, 7}, 0);
    {
        // The inner scope ends this dialog before the record is opened again below.
        LaBusSetting dialog(&record, 16, 2, false, nullptr);
        Click(dialog, "bnBusHLSwap");
        EXPECT_EQ(ShownTexts(dialog), QStringList({"0", "1", "2", "3", "4", "5", "6", "7"}));
        Click(dialog, "bnBusHLSwap");
        EXPECT_EQ(ShownTexts(dialog), QStringList({"7", "6", "5", "4", "3", "2", "1", "0"}));
        // A third swap leaves the bus swapped, since the second one undid the first.
        Click(dialog, "bnBusHLSwap");
        Click(dialog, "pbOK");
    }
    // The stored list itself is reversed; the flag lets a reopened dialog know that the bus runs
    // the other way.
    EXPECT_EQ(List(record), std::vector<int>({7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(record.uiFlags, kChFlagSwapped);

    // Reopened, the swapped bus reads as it was stored, and an added member continues it.
    LaBusSetting again(&record, 16, 2, false, nullptr);
    EXPECT_EQ(ShownTexts(again), QStringList({"0", "1", "2", "3", "4", "5", "6", "7"}));
    // On a swapped bus the channel falls towards the MSB, so the member above 0 is 0 - 1, wrapped
    // to 15.
    Click(again, "bnAddSignal");
    EXPECT_EQ(ShownTexts(again), QStringList({"15", "0", "1", "2", "3", "4", "5", "6", "7"}));
}

TEST_F(LaBusSettingTest, UserDefinedKeepsChannelsAndSwapsThemOneByOne)
{
    CHINFO record = Group({4, 9, 2}, kChFlagUserDefined);
    LaBusSetting dialog(&record, 16, 2, false, nullptr);
    EXPECT_TRUE(Child<QRadioButton>(dialog, "raUserDefined")->isChecked());
    EXPECT_EQ(ShownTexts(dialog), QStringList({"2", "9", "4"}));
    // User defined members do not depend on each other, so every position can be chosen.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(dialog.PositionButton(i)->isEnabled()) << i;
    // Position 1 changes from 9 to 11 and its neighbours stay, where quick setup would have
    // refilled them.
    Choose(dialog, 1, 11);
    Click(dialog, "bnAddSignal"); // the new member follows the one below it
    EXPECT_EQ(ShownTexts(dialog), QStringList({"3", "2", "11", "4"}));
    Click(dialog, "bnBusHLSwap");
    Click(dialog, "pbOK");
    // Before the swap the list was 4, 11, 2, 3 from the LSB; the swap reverses this hand-made
    // order without renumbering it.
    EXPECT_EQ(List(record), std::vector<int>({3, 2, 11, 4}));
    EXPECT_EQ(record.uiFlags, kChFlagUserDefined | kChFlagSwapped);

    // From quick setup to user defined: the channels stay, every member enabled, bit 7 on OK.
    CHINFO quick = Group({0, 1, 2, 3}, 0);
    LaBusSetting second(&quick, 16, 2, false, nullptr);
    Child<QRadioButton>(second, "raUserDefined")->click();
    EXPECT_EQ(ShownTexts(second), QStringList({"3", "2", "1", "0"}));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(second.PositionButton(i)->isEnabled()) << i;
    // Back to quick setup refills from the MSB.
    Choose(second, 0, 9);
    // The 9 chosen for the LSB is lost here: the MSB still holds 3, and the fill below it gives 2,
    // 1, 0.
    Child<QRadioButton>(second, "raQuickSetup")->click();
    EXPECT_EQ(ShownTexts(second), QStringList({"3", "2", "1", "0"}));
    Child<QRadioButton>(second, "raUserDefined")->click();
    Click(second, "pbOK");
    EXPECT_EQ(quick.uiFlags, kChFlagUserDefined);
}

TEST_F(LaBusSettingTest, AddStopsAtTheChannelCountAndDeleteAtTwo)
{
    CHINFO record = Group({0, 1, 2, 3, 4, 5, 6, 7}, 0);
    LaBusSetting dialog(&record, 16, 2, false, nullptr);
    // The slots are called directly because click() does nothing once a button is disabled; the
    // limit has to hold in the slot too. 8 + 12 would be 20, and it stops at 16.
    for (int i = 0; i < 12; ++i)
        dialog.on_bnAddSignal_clicked();
    EXPECT_EQ(dialog.MemberCount(), 16);
    EXPECT_FALSE(Child<QToolButton>(dialog, "bnAddSignal")->isEnabled());
    // Twenty deletions from 16 members stop at 2, the fewest a bus may have.
    for (int i = 0; i < 20; ++i)
        dialog.on_bnDelSignal_clicked();
    EXPECT_EQ(dialog.MemberCount(), 2);
    EXPECT_FALSE(Child<QToolButton>(dialog, "bnDelSignal")->isEnabled());
    EXPECT_TRUE(Child<QToolButton>(dialog, "bnAddSignal")->isEnabled());

    // On a 128-channel device there are 64 positions and no more.
    LaBusSetting wide(&record, 128, 8, false, nullptr);
    // 8 + 70 would be 78 members; the cap of 64 applies although the device has 128 channels.
    for (int i = 0; i < 70; ++i)
        wide.on_bnAddSignal_clicked();
    EXPECT_EQ(wide.MemberCount(), 64);
    EXPECT_FALSE(Child<QToolButton>(wide, "bnAddSignal")->isEnabled());
}

TEST_F(LaBusSettingTest, MoreThanSixtyFourMembersAreCut)
{
    std::vector<int32_t> channels;
    for (int i = 0; i < 70; ++i)
        channels.push_back(i);
    // The user defined flag makes the dialog keep the listed channels, so the check below shows
    // which of them were cut.
    CHINFO record = Group(channels, kChFlagUserDefined);
    LaBusSetting dialog(&record, 128, 8, false, nullptr);
    EXPECT_EQ(dialog.MemberCount(), 64);
    // The cut falls at the top end: positions 0 to 63 keep channels 0 to 63, and 64 to 69 are
    // dropped.
    EXPECT_EQ(dialog.PositionChannel(63), 63);
    Click(dialog, "pbOK");
    ASSERT_EQ(record.iChCount, 64);
    EXPECT_EQ(record.piChannel[63], 63);
}

TEST_F(LaBusSettingTest, TwentyMembersTakeTwoLines)
{
    std::vector<int32_t> channels;
    for (int i = 0; i < 20; ++i)
        channels.push_back(i);
    CHINFO record = Group(channels, 0);
    LaBusSetting dialog(&record, 32, 4, false, nullptr);
    // The buttons get their real places when the dialog is shown; the pixel positions compared
    // below need that.
    dialog.show();
    auto *grid = Child<QGridLayout>(dialog, "gridLayout");
    // rows holds the grid rows in use and tops the pixel heights, so the test covers both the
    // placing in the grid and what the user sees.
    std::set<int> rows, tops;
    for (int i = 0; i < grid->count(); ++i) {
        QWidget *button = grid->itemAt(i)->widget();
        if (button->isHidden())
            continue;
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        rows.insert(row);
        tops.insert(button->geometry().top());
    }
    EXPECT_EQ(rows, std::set<int>({0, 1}));
    EXPECT_EQ(tops.size(), 2u);
    EXPECT_EQ(ShownTexts(dialog).size(), 20);
    EXPECT_EQ(ShownTexts(dialog).first(), "19");
    EXPECT_EQ(ShownTexts(dialog).last(), "0");
    Grab(dialog, "LaBusSetting_20");
}

TEST_F(LaBusSettingTest, CancelAndForeignActionsChangeNothing)
{
    CHINFO record = Group({5, 6, 7}, kChFlagUserDefined | 0x4);
    LaBusSetting dialog(&record, 16, 2, false, nullptr);
    // This action carries a plausible channel number but belongs to none of the dialog's menus, so
    // taking its data unchecked would change a member.
    QAction foreign(QStringLiteral("9"), nullptr);
    foreign.setData(9);
    dialog.on_ChBtnMenuClicked(&foreign);
    dialog.on_ChBtnMenuClicked(nullptr);
    EXPECT_EQ(ShownTexts(dialog), QStringList({"7", "6", "5"}));
    // A real change, so that Cancel has something to discard.
    Choose(dialog, 0, 1);
    dialog.show();
    Click(dialog, "pbCancel");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(List(record), std::vector<int>({5, 6, 7}));
    // Bit 0x4 is still there: OK would have rewritten the flags, but Cancel leaves the record
    // alone.
    EXPECT_EQ(record.uiFlags, kChFlagUserDefined | 0x4);
}
