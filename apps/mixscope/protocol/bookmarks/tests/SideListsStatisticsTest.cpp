// The Statistics List over a statistics tree of the window's, with and without an active filter;
// a Search List hit that a later filter hides; the side-list visibility the window applies.
#include "apps/mixscope/protocol/bases/cProtocolFilter.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/lists/tests/ListTestWindow.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/protocol/models/tests/ModelFixture.h"
#include "apps/mixscope/protocol/search/PASearchThreads.h"
#include "testing/EventLoopWait.h"

#include <QCoreApplication>

using namespace models_test;

namespace {

// Passes the records whose first cell is 1.
class OnesFilter : public cProtocolFilter
{
public:
    explicit OnesFilter(PAProtocolSession *s) : cProtocolFilter(s, nullptr) {}
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int) override { return record->m_cells[0].toInt() == 1; }
};

PAStatItem Item(const char *name, QList<int32_t> records)
{
    PAStatItem item;
    item.SetName(name);
    item.records = std::move(records);
    return item;
}

class SideListsStatistics : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        lists = std::make_unique<PASideLists>(&session);
        lists->Table(0).model = model.get();
        for (int kind = 0; kind < 4; ++kind)
            lists->AddPanel(window.AddPanel(QString(), 0, kind));
        lists->SetTables(1, 2240);
        // Top level: "A" with two children of two records each, "B" without children.
        PAStatItem a = Item("A", {1, 2, 3});
        a.children = std::make_shared<PAStatList>(PAStatList{Item("A0", {4, 5}), Item("A1", {6, 7})});
        tree = {a, Item("B", {8, 9, 10})};
        lists->SetStatisticsTree([this]() -> const PAStatList * { return treeShown ? &tree : nullptr; });
    }
    void TearDown() override
    {
        lists.reset();
        filter.reset();
        ModelFixture::TearDown();
    }
    // Records 0..n-1; those named in passing carry 1 in their first cell.
    void AppendRecords(int n, std::initializer_list<int> passing = {})
    {
        for (int k = 0; k < n; ++k) {
            int v = 0;
            for (int p : passing)
                v = p == k ? 1 : v;
            Append(MakeRecord(uint64_t(k) * 10, 15, v));
        }
        model->doUpdateUI();
    }
    void ApplyFilter(int examined)
    {
        if (!filter) {
            filter = std::make_unique<PAFilterModel>();
            session.m_pFilter = std::make_unique<OnesFilter>(&session);
            filter->setSourceModel(model.get());
            filter->SetSourceStore(model->Store());
            model->SetFilterModel(filter.get());
            lists->Table(0).filter = filter.get();
        }
        filter->ApplyFilter();
        ASSERT_TRUE(WaitUntil([&] { return filter->ExaminedCount() == uint32_t(examined); }))
            << "waited for the filter to examine " << examined << " records; it examined " << filter->ExaminedCount();
    }
    QList<int32_t> Rows()
    {
        QList<int32_t> rows;
        for (int row = 0; row < 5; ++row)
            rows << lists->RecordOfListEntry(row, 2, 0);
        return rows;
    }

    ListTestWindow window;
    std::unique_ptr<PASideLists> lists;
    std::unique_ptr<PAFilterModel> filter;
    PAStatList tree;
    bool treeShown = true;
};

TEST_F(SideListsStatistics, TheSelectionPicksAnItemOfTheTree)
{
    AppendRecords(20);
    EXPECT_FALSE(lists->HasStatisticsSelection());
    EXPECT_EQ(Rows(), (QList<int32_t>{0, 0, 0, 0, 0}));
    struct Case {
        uint32_t packed;
        QList<int32_t> records;
    };
    const Case cases[] = {
        {0x0001FFFF, {8, 9, 10}}, // top level, index 1
        {0x0000FFFF, {1, 2, 3}},
        {0x00010000, {6, 7}}, // child 1 of item 0
        // Another item with the same number of records shows its own records.
        {0x00000000, {4, 5}},
        {0x0002FFFF, {}},     // past the top level
        {0x00020000, {}},     // past item 0's children
        {0x00000001, {}},     // item 1 has no children
        {0x00000005, {}},     // no item 5
    };
    for (const Case &c : cases) {
        lists->SelectStatisticsItem(c.packed);
        EXPECT_EQ(lists->StatisticsRecordsOfSelection(), c.records) << std::hex << c.packed;
        QList<int32_t> rows = c.records;
        while (rows.size() < 5)
            rows << 0;
        EXPECT_EQ(Rows(), rows) << std::hex << c.packed;
        lists->UpdateStatisticsListCounts();
        EXPECT_EQ(lists->Panels(2)[0]->Count(), c.records.size()) << std::hex << c.packed;
    }
    lists->SelectStatisticsItem(0x0001FFFF);
    treeShown = false;
    EXPECT_TRUE(lists->StatisticsRecordsOfSelection().isEmpty()) << "no tree, no list";
    treeShown = true;
    lists->ResetSideLists(true);
    EXPECT_FALSE(lists->HasStatisticsSelection());
    EXPECT_EQ(lists->RecordOfListEntry(0, 2, 0), 0);
}

TEST_F(SideListsStatistics, ATableWithoutRecordsCountsNoStatistics)
{
    lists->SelectStatisticsItem(0x0001FFFF);
    lists->Panels(2)[0]->UpdateCount(3);
    lists->UpdateStatisticsListCounts();
    EXPECT_EQ(lists->Panels(2)[0]->Count(), 0);
}

TEST_F(SideListsStatistics, ASavedReportKeepsTheRowsItStartedWith)
{
    AppendRecords(20);
    lists->SelectStatisticsItem(0x0001FFFF);
    lists->BeginListReport(2);
    lists->SelectStatisticsItem(0x00000000);
    EXPECT_EQ(Rows(), (QList<int32_t>{8, 9, 10, 0, 0}));
    lists->EndListReport();
    EXPECT_EQ(Rows(), (QList<int32_t>{4, 5, 0, 0, 0}));
}

TEST_F(SideListsStatistics, AnActiveFilterShowsTheItemsRecordsItPasses)
{
    AppendRecords(20, {2, 9, 10, 6});
    tree[1].records = {8, 9, 10, 11};
    lists->SelectStatisticsItem(0x0001FFFF);
    ApplyFilter(20);
    EXPECT_EQ(lists->StatisticsRecordsOfSelection(), (QList<int32_t>{9, 10}));
    EXPECT_EQ(Rows(), (QList<int32_t>{9, 10, 0, 0, 0}));
    // Selecting item 0's children: the filtered list is made again for the new item.
    lists->SelectStatisticsItem(0x00010000);
    EXPECT_EQ(lists->StatisticsRecordsOfSelection(), (QList<int32_t>{6}));
    lists->SelectStatisticsItem(0x00000000);
    EXPECT_TRUE(lists->StatisticsRecordsOfSelection().isEmpty());
    filter->StopFilter();
}

TEST_F(SideListsStatistics, ASearchHitTheFilterNoLongerShowsIsMinusOne)
{
    // Records 1-3 pass the filter; record 40 is the one the search finds.
    for (int k = 0; k < 60; ++k) {
        PAReportRecord r = MakeRecord(uint64_t(k) * 10, 15, k >= 1 && k <= 3 ? 1 : 0);
        r.m_cells[2] = k == 40 ? QStringLiteral("hit") : QStringLiteral("miss");
        Append(r);
    }
    model->doUpdateUI();
    PASearchThreads threads;
    lists->Table(0).search = threads.Search();
    // Search before any filter: hit positions are record numbers.
    threads.Search()->Start(model.get(), nullptr, model->Store(), QStringLiteral("hit"), 0, false);
    ASSERT_TRUE(threads.Search()->WaitForIdle(60000));
    int position = -1;
    ASSERT_TRUE(threads.Search()->FoundAt(0, position));
    EXPECT_EQ(position, 40);
    EXPECT_EQ(lists->RecordOfListEntry(0, 0, 0), 40);
    // A filter showing four rows leaves the hit's position outside the filtered rows.
    ApplyFilter(60);
    EXPECT_EQ(lists->RecordOfListEntry(0, 0, 0), -1);
    threads.End();
    lists->Table(0).search = nullptr;
    filter->StopFilter();
}

TEST_F(SideListsStatistics, VisibilityFollowsTheRememberedStates)
{
    std::vector<std::pair<int, bool>> calls;
    auto record = [&calls](int id, bool on) { calls.emplace_back(id, on); };
    for (int kind = 0; kind < 4; ++kind)
        lists->Panels(kind)[0]->SetShown(false);
    lists->ApplySideListVisibility(record);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(0, false));
    // The Bookmark List is remembered as shown while hidden: applying shows it and checks the item.
    lists->Panels(3)[0]->SetShown(true);
    lists->Panels(3)[0]->hide();
    lists->ApplySideListVisibility(record);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], std::make_pair(0, true));
    EXPECT_FALSE(lists->Panels(3)[0]->isHidden());
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_TRUE(lists->Panels(kind)[0]->isHidden()) << kind;
}

} // namespace
