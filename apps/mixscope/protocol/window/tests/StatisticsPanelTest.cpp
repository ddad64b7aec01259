// The navigator and statistics trees of a shown window over the test module's statistics list:
// the save button, trees that grow without losing their items, the range controls, empty byte
// cells and the sub-list of a nested navigator item, with the statistics side list's records.
#include "apps/mixscope/protocol/window/tests/PaWindowFixture.h"

#include "apps/mixscope/protocol/bases/cProtocolStat.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/window/Ui_PASubWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace pawindow_test {
namespace statistics_panel {

// One node of a hand-written statistics list. Nodes stand in depth-first order and `children`
// counts the direct children that follow, so Bus 2, A 0, B 0, C 1, D 0 reads as Bus holding A and
// B, then C holding D. `txns` and `bytes` end up in columns 1 and 2, `records` holds record
// indices counted from 0, and `sub` is the list the statistics tree shows while the node is
// selected.
struct Node
{
    const char *name;
    int children;
    int32_t txns;
    int32_t bytes;
    QList<int32_t> records;
    std::shared_ptr<PAStatList> sub;
};

PAStatList ListOf(const std::vector<Node> &nodes)
{
    PAStatList list;
    for (const Node &n : nodes) {
        PAStatItem item;
        item.id = 1;
        // Despite its name, parentId takes the number of direct children here, not the index of a
        // parent. A count that disagrees with the nodes that follow would shift the whole shape of
        // the tree.
        item.parentId = int16_t(n.children);
        item.SetName(n.name);
        item.value1 = n.txns;
        item.value2 = n.bytes;
        item.records = n.records;
        // The sub-list is shared, not copied, so the item and the test's own pointer refer to the
        // same list.
        item.children = n.sub;
        list.append(item);
    }
    return list;
}

// Returns one column of the whole tree, each parent before its children. That is the order of the
// list itself, so expectations can be written as flat lists; collapsed items are included.
QStringList Column(QTreeWidget *tree, int column)
{
    QStringList out;
    // The lambda calls itself, which needs a named std::function captured by reference.
    std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *item) {
        out << item->text(column);
        for (int c = 0; c < item->childCount(); ++c)
            walk(item->child(c));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i));
    return out;
}

// Both ends are included: Indices(90, 101) gives 12 values. A `from` above `to` gives an empty
// list.
QList<int32_t> Indices(int from, int to)
{
    QList<int32_t> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}

// SetList changes only the module's data; the trees follow when the window updates its statistics
// or refreshes its records. Tests therefore choose the order of SetList, Fill and UpdateStatistics
// according to what they check.
class StatisticsPanel : public PaWindowFixture
{
protected:
    void SetUp() override
    {
        PaWindowFixture::SetUp();
        Open(2240);
    }
    // The module's list as its decoder leaves it, under the statistics lock.
    void SetList(const PAStatList &list)
    {
        cProtocolStat *stat = window->Session()->m_pStat.get();
        // Held across both the clearing and the assignment, so code that takes the same lock finds
        // the old list or the new one, but not the emptied state between them.
        QMutexLocker lock(&stat->Lock());
        cProtocolStat::ClearTree(*stat->Tree());
        *stat->Tree() = list;
    }
    QTreeWidget *Navigator() { return window->Ui()->navTreeWidget; }
    QTreeWidget *Statistics() { return window->Ui()->statTreeWidget; }
};

TEST_F(StatisticsPanel, TheSaveButtonNeedsMoreThanOneNodeAndRecords)
{
    SetList(ListOf({{"Bus", 0, 3, 9, {}, nullptr}}));
    EXPECT_EQ(window->UpdateStatistics(), nullptr) << "no records: no statistics";
    EXPECT_EQ(Navigator()->topLevelItemCount(), 0);

    Fill(0, 5);
    ASSERT_NE(window->UpdateStatistics(), nullptr);
    EXPECT_EQ(Column(Navigator(), 0), QStringList{"Bus"});
    EXPECT_FALSE(window->NavSaveButton()->isEnabled()) << "one node";

    // A single child is enough to enable the button: the list now has two nodes, and the five
    // records are still there.
    SetList(ListOf({{"Bus", 1, 3, 9, {}, nullptr}, {"Read", 0, 1, 2, {}, nullptr}}));
    window->UpdateStatistics();
    EXPECT_TRUE(window->NavSaveButton()->isEnabled());
}

TEST_F(StatisticsPanel, AGrowingListKeepsItsItemsAndTheirExpansionAndRewritesEveryCount)
{
    SetList(ListOf({{"Bus", 2, 10, 20, {}, nullptr},
                    {"A", 0, 1, 2, {}, nullptr},
                    {"B", 0, 3, 4, {}, nullptr},
                    {"C", 1, 5, 6, {}, nullptr},
                    {"D", 0, 7, 8, {}, nullptr}}));
    Fill(0, 5);   // the record refresh fills the navigator
    window->UpdateStatistics();
    ASSERT_EQ(Navigator()->topLevelItemCount(), 2);
    QTreeWidgetItem *bus = Navigator()->topLevelItem(0);
    QTreeWidgetItem *a = bus->child(0);
    // Set before the list grows, because a rebuilt tree would lose the expansion as well as the
    // item pointers kept above.
    bus->setExpanded(true);
    EXPECT_EQ(Column(Navigator(), 0), (QStringList{"Bus", "A", "B", "C", "D"}));

    // E goes in at the end of Bus's children, in the middle of the list, and F at its very end. C
    // moves from index 3 to 4 and D from 4 to 5, so updating in place has to cope with shifted
    // indices and not just appended nodes.
    SetList(ListOf({{"Bus", 3, 11, 21, {}, nullptr},
                    {"A", 0, 12, 22, {}, nullptr},
                    {"B", 0, 13, 23, {}, nullptr},
                    {"E", 0, 14, 24, {}, nullptr},
                    {"C", 2, 15, 25, {}, nullptr},
                    {"D", 0, 16, 26, {}, nullptr},
                    {"F", 0, 17, 27, {}, nullptr}}));
    window->UpdateStatistics();
    EXPECT_EQ(Navigator()->topLevelItem(0), bus) << "the items stay";
    EXPECT_EQ(bus->child(0), a);
    EXPECT_TRUE(bus->isExpanded());
    EXPECT_EQ(Column(Navigator(), 0), (QStringList{"Bus", "A", "B", "E", "C", "D", "F"}));
    EXPECT_EQ(Column(Navigator(), 1), (QStringList{"11", "12", "13", "14", "15", "16", "17"}));
    EXPECT_EQ(Column(Navigator(), 2), (QStringList{"21", "22", "23", "24", "25", "26", "27"}));
    // Each item knows its node: list index above, the navigator's own parent mark below.
    EXPECT_EQ(bus->child(2)->data(0, Qt::UserRole).toUInt(), (3u << 16) | 0xFFFFu);
    // F is the second child of the second top-level item, but its mark carries its position in the
    // flat list, 6.
    EXPECT_EQ(Navigator()->topLevelItem(1)->child(1)->data(0, Qt::UserRole).toUInt(), (6u << 16) | 0xFFFFu);
}

TEST_F(StatisticsPanel, ANegativeByteCountShowsAnEmptyCell)
{
    Fill(0, 3);
    // Negative values are placed in both count columns, with a 0 beside them to show that only a
    // value below zero is left blank.
    SetList(ListOf({{"Bus", 2, 4, -1, {}, nullptr}, {"A", 0, -3, 0, {}, nullptr}, {"B", 0, 2, 7, {}, nullptr}}));
    window->UpdateStatistics();
    EXPECT_EQ(Column(Navigator(), 1), (QStringList{"4", "", "2"}));
    EXPECT_EQ(Column(Navigator(), 2), (QStringList{"", "0", "7"}));
}

TEST_F(StatisticsPanel, TheRangeCountsOnlyTheRecordsBetweenItsNumbers)
{
    // 102 records, the capture's start and end markers among them: 100 packets.
    Fill(0, 102);
    ASSERT_EQ(window->PacketCount(), 100);
    auto sub = std::make_shared<PAStatList>(ListOf({{"Reads", 0, 40, 80, Indices(0, 39), nullptr}}));
    // Writes lists 12 indices but stores a count of 10. The range keeps its indices 90 to 99,
    // which is also 10, so Bus going from 102 to 99 is what shows the recount.
    SetList(ListOf({{"Bus", 1, 102, 500, Indices(0, 101), sub}, {"Writes", 0, 10, 30, Indices(90, 101), std::make_shared<PAStatList>()}}));
    window->UpdateStatistics();

    window->Ui()->enableRangeCheckBox->setChecked(true);
    EXPECT_EQ(window->Ui()->rangeStartEdit->text(), QStringLiteral("2"));
    EXPECT_EQ(window->Ui()->rangeEndEdit->text(), QStringLiteral("100"));
    EXPECT_EQ(window->RangeStart(), 2);
    EXPECT_EQ(window->RangeEnd(), 100);
    // Record numbers are index + 1: indices 1 to 99.
    EXPECT_EQ(Column(Navigator(), 1), (QStringList{"99", "10"}));
    EXPECT_EQ(Column(Navigator(), 2), (QStringList{"", ""})) << "no byte counts under a range";
    EXPECT_TRUE(window->NavSaveButton()->isEnabled());

    // The sub-list of the selected node is counted over the range as well.
    Navigator()->setCurrentItem(Navigator()->topLevelItem(0));
    // Reads holds indices 0 to 39. Index 0 is record 1, below the range's start of 2, which leaves
    // 39.
    window->UpdateStatisticsByRange();
    EXPECT_EQ(Column(Statistics(), 0), QStringList{"Reads"});
    EXPECT_EQ(Column(Statistics(), 1), QStringList{"39"});
    EXPECT_EQ(Column(Statistics(), 2), QStringList{""});

    // Numbers 95 and 96 are indices 94 and 95, which both nodes contain. The result is a separate
    // list owned by the caller, and a null source gives null.
    std::unique_ptr<PAStatList> copy = PASubWindow::CopyStatisticsInRange(window->Session()->GetStatData(0), 95, 96);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->at(0).records, (QList<int32_t>{94, 95}));
    EXPECT_EQ(copy->at(1).records, (QList<int32_t>{94, 95}));
    EXPECT_FALSE(copy->at(1).children) << "an empty sub-list is none";
    EXPECT_EQ(PASubWindow::CopyStatisticsInRange(nullptr, 1, 2), nullptr);

    // Switching the range off resets both bounds to 0 and brings back the stored counts: Writes
    // shows its 10 again, not the 12 indices it lists.
    window->Ui()->enableRangeCheckBox->setChecked(false);
    EXPECT_EQ(window->RangeStart(), 0);
    EXPECT_EQ(window->RangeEnd(), 0);
    EXPECT_TRUE(window->Ui()->rangeStartEdit->text().isEmpty());
    EXPECT_FALSE(window->Ui()->rangeEndEdit->isEnabled());
    EXPECT_EQ(Column(Navigator(), 1), (QStringList{"102", "10"})) << "all records again";
}

TEST_F(StatisticsPanel, AStartAboveTheEndIsKeptButRefreshesNothingUntilTheEndCatchesUp)
{
    Fill(0, 102);
    SetList(ListOf({{"Bus", 0, 102, 500, Indices(0, 101), nullptr}}));
    window->UpdateStatistics();
    window->Ui()->enableRangeCheckBox->setChecked(true);
    QLineEdit *start = window->Ui()->rangeStartEdit, *end = window->Ui()->rangeEndEdit;

    // setText signals the change at once, so no further call is needed. The end is still 100, and
    // records 50 to 100 are 51.
    start->setText(QStringLiteral("50"));
    EXPECT_EQ(Column(Navigator(), 1), QStringList{"51"});
    start->setText(QStringLiteral("120"));
    EXPECT_EQ(window->RangeStart(), 120);
    EXPECT_EQ(Column(Navigator(), 1), QStringList{"51"}) << "not refreshed";
    // 110 is still below the start of 120, so the bound is taken over while the tree keeps its old
    // count.
    end->setText(QStringLiteral("110"));
    EXPECT_EQ(window->RangeEnd(), 110) << "the end is stored";
    EXPECT_EQ(Column(Navigator(), 1), QStringList{"51"});
    // The bounds are in order again and the count is redone. The highest record number is 102,
    // hence 0 and not an error.
    end->setText(QStringLiteral("130"));
    EXPECT_EQ(Column(Navigator(), 1), QStringList{"0"}) << "records 120 to 130: none";
    start->setText(QStringLiteral("x"));
    EXPECT_EQ(window->RangeStart(), 120) << "not a number";
}

TEST_F(StatisticsPanel, ANestedNavigatorItemShowsItsOwnSubListAndItsRecordsReachTheSideList)
{
    auto addressSub = std::make_shared<PAStatList>(
        ListOf({{"ACK", 0, 2, 4, {3, 5}, nullptr}, {"NACK", 0, 1, 1, {7}, nullptr}}));
    auto busSub = std::make_shared<PAStatList>(ListOf({{"Frames", 0, 9, 9, {1}, nullptr}}));
    SetList(ListOf({{"Bus", 1, 12, 30, Indices(0, 11), busSub}, {"Address 0x50", 0, 3, 6, {3, 5, 7}, addressSub}}));
    Fill(0, 20);
    window->UpdateStatistics();
    EXPECT_EQ(Column(Navigator(), 0), (QStringList{"Bus", "Address 0x50"}));
    QTreeWidgetItem *address = Navigator()->topLevelItem(0)->child(0);
    ASSERT_TRUE(address);

    Navigator()->setCurrentItem(address);
    EXPECT_EQ(Column(Statistics(), 0), (QStringList{"ACK", "NACK"}));
    // In the statistics tree the upper half is the position within the sub-list and the lower half
    // the list index of the navigator node that owns it. NACK is entry 1 under node 1, Address
    // 0x50; navigator items carry 0xFFFF in the lower half instead.
    EXPECT_EQ(Statistics()->topLevelItem(1)->data(0, Qt::UserRole).toUInt(), (1u << 16) | 1u)
        << "second entry of node 1's sub-list";
    ASSERT_TRUE(window->StatisticsSelection());
    EXPECT_EQ(window->StatisticsSelection()->text(0), QStringLiteral("Address 0x50"));
    EXPECT_EQ(window->SideLists()->StatisticsRecordsOfSelection(), (QList<int32_t>{3, 5, 7}));

    int updates = 0;
    // Connected only after the navigator selection, so the count covers the click alone.
    QObject::connect(window.get(), &PASubWindow::sig_OnUpdateResultWinData, [&] { ++updates; });
    // A click reaches the window through the form's slot by name.
    QTreeWidgetItem *nack = Statistics()->topLevelItem(1);
    // The click is aimed at viewport coordinates, so the row must be scrolled into view before its
    // rectangle is taken.
    Statistics()->scrollToItem(nack);
    QTest::mouseClick(Statistics()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Statistics()->visualItemRect(nack).center());
    EXPECT_EQ(window->StatisticsSelection()->text(0), QStringLiteral("NACK"));
    EXPECT_EQ(window->SideLists()->StatisticsRecordsOfSelection(), QList<int32_t>{7});
    EXPECT_EQ(updates, 1);

    Navigator()->setCurrentItem(Navigator()->topLevelItem(0));
    EXPECT_EQ(Column(Statistics(), 0), QStringList{"Frames"}) << "the statistics tree follows the navigator";

    // Clearing removes the items of both trees, so the selection must become null with them and
    // the side list must have no records left to offer.
    window->ClearStatistics(-1);
    EXPECT_EQ(window->StatisticsSelection(), nullptr);
    EXPECT_EQ(Navigator()->topLevelItemCount(), 0);
    EXPECT_EQ(Statistics()->topLevelItemCount(), 0);
    EXPECT_TRUE(window->SideLists()->StatisticsRecordsOfSelection().isEmpty());
}

TEST_F(StatisticsPanel, WithTwoPortsTheNavigatorShowsTheCurrentTablesListAlone)
{
    // SetUp has already opened a window on the single-list module; it is destroyed before the
    // two-table one is opened.
    window.reset();
    Open(68158990);   // a module with two record tables
    ASSERT_EQ(window->TableCount(), 2);
    PAProtocolSession *s = window->Session();
    {
        QMutexLocker lock(&s->m_pStat->Lock());
        *s->m_pStat->Tree() = ListOf({{"Port A", 2, 5, 5, {}, nullptr}, {"A1", 0, 1, 1, {}, nullptr},
                                      {"A2", 0, 2, 2, {}, nullptr}});
    }
    {
        // Each table's statistics object has its own lock. The scopes release the first before the
        // second is taken, and both before the window updates.
        QMutexLocker lock(&s->m_pStat2->Lock());
        *s->m_pStat2->Tree() = ListOf({{"Port B", 0, 7, 7, {}, nullptr}});
    }
    Fill(0, 3);
    Fill(1, 3);
    window->UpdateStatistics();
    EXPECT_EQ(Column(Navigator(), 0), (QStringList{"Port A", "A1", "A2"}));

    // The second table becomes current as the user clicks it.
    QTableView *second = window->Table(1);
    // The first table's tree has a parent with two children and the second's a single node, so any
    // item left over from the switch would appear in the columns.
    QTest::mouseClick(second->viewport(), Qt::LeftButton, Qt::NoModifier, second->visualRect(second->model()->index(0, 0)).center());
    ASSERT_EQ(window->CurrentTable(), 1);
    EXPECT_EQ(Column(Navigator(), 0), QStringList{"Port B"}) << "nothing of the first table's tree is left";
    EXPECT_EQ(Column(Navigator(), 1), QStringList{"7"});
}

} // namespace statistics_panel
} // namespace pawindow_test
