// The window's side-list and bookmark operations over a session of the test module, with
// panels docked in a window: titles, columns, counts, the record of each row, the bookmark
// limit, and the bookmarks of a project read back by Python.
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/lists/cRecTableView.h"
#include "apps/mixscope/protocol/lists/cRecordListToolbar.h"
#include "apps/mixscope/protocol/lists/tests/ListTestWindow.h"
#include "apps/mixscope/protocol/models/tests/ModelFixture.h"
#include "apps/mixscope/protocol/search/PASearchThreads.h"
#include "common/stream/jXDataStream.h"
#include "testing/python/RunPython.h"

#include "apps/mixscope/widgets/tests/WidgetGrabs.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace models_test;

namespace {

// Drives one PASideLists through its operations and reads the results back from its lists, its
// panels and the attached actions. SetUp wires table 0 to the model and four actions; a test then
// builds panels, names the tables with SetTables, appends records and issues BookmarkOper calls.
// The Update methods carry the resulting state to the panels and actions, so a test calls the
// matching one before it checks a count, a title or an enabled state. With kind 5 the line given
// to BookmarkOper is a record number, while with a panel's own kind it is a row of that panel.
class SideListsTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The base SetUp has to run first, because the lists take the address of the session and
        // table 0 takes the model. The table gets bare pointers only, so the fixture stays the
        // owner of the model and the actions.
        lists = std::make_unique<PASideLists>(&session);
        lists->Table(0).model = model.get();
        lists->Table(0).addBookmark = &add;
        lists->Table(0).delBookmark = &del;
        lists->Table(0).delAllBookmarks = &delAll;
        lists->Table(0).copy = &copy;
    }
    void TearDown() override
    {
        // The lists hold pointers to the session and the model, so they go before the base class
        // tears those down.
        lists.reset();
        ModelFixture::TearDown();
    }
    // One panel of each kind, or two Search and Bookmark Lists for two tables.
    void BuildPanels(int tables)
    {
        // Kinds 0 and 3 get one panel per table, kinds 1 and 2 a single one: two tables give 2 + 1
        // + 1 + 2 = 6 panels, one table gives 4.
        for (int kind = 0; kind < 4; ++kind)
            for (int t = 0; t < ((kind == 0 || kind == 3) ? tables : 1); ++t)
                lists->AddPanel(window.AddPanel(QString(), t, kind));
    }
    void AppendRecords(int n)
    {
        for (int i = 0; i < n; ++i)
            Append(MakeRecord(uint64_t(i)));
    }
    bool PanelButton(int kind, const char *name)
    {
        // Looks at the first panel of the kind only. The name must be the button's object name,
        // since findChild returns null for an unknown one and the result is used at once.
        return lists->Panels(kind)[0]->Toolbar()->findChild<QToolButton *>(QString::fromLatin1(name))->isEnabled();
    }

    ListTestWindow window;
    std::unique_ptr<PASideLists> lists;
    // Declared after the lists, the actions would be destroyed before them; the reset in TearDown
    // lets the lists go first.
    QAction add, del, delAll, copy;
};

TEST_F(SideListsTest, TitlesFollowTheTablesAndTheirNames)
{
    BuildPanels(2);
    const struct { uint32_t id; const char *first; const char *second; } cases[] = {
        {0x12345, "Search List 1", "Search List 2"},
        {2000, "Search List [UniPro]", "Search List [UFS]"},
        {0x210041A, "Search List [PCS]", "Search List [GMII]"},
        {0x210044C, "Search List [Main Link]", "Search List [DP_Aux]"},
    };
    // The same panels are retitled on every pass, so each case also checks that the names of the
    // previous one are replaced. The Trigger List title carries no table name whatever the id.
    for (const auto &c : cases) {
        lists->SetTables(2, c.id);
        lists->UpdateSideListTitles();
        EXPECT_EQ(lists->Panels(0)[0]->windowTitle(), QString::fromLatin1(c.first));
        EXPECT_EQ(lists->Panels(0)[1]->windowTitle(), QString::fromLatin1(c.second));
        EXPECT_EQ(lists->Panels(1)[0]->windowTitle(), QStringLiteral("Trigger List"));
    }
    // With a single table the name is one space, even for an id that gave two named tables above.
    lists->SetTables(1, 2000);
    EXPECT_EQ(lists->TableName(0), QStringLiteral(" "));
}

TEST_F(SideListsTest, ColumnsComeFromTheSessionsColumnOrder)
{
    BuildPanels(1);
    session.m_columnOrder.clear();
    lists->UpdateRecordLists(); // no column order: nothing
    EXPECT_EQ(lists->Panels(0)[0]->ColumnCount(), cRecordList::kMaxColumns);
    // The first value equals the number of entries after it, and those land in panel columns 1 to
    // 3: column 1 shows id 3 and column 3 shows id 2. Together with column 0 that makes the four
    // columns expected below.
    session.m_columnOrder = {3, 3, 1, 2};
    lists->UpdateRecordLists();
    for (int kind = 0; kind < 4; ++kind) {
        const cRecordList *panel = lists->Panels(kind)[0];
        EXPECT_EQ(panel->ColumnCount(), 4);
        EXPECT_EQ(panel->ColumnId(1), 3);
        EXPECT_EQ(panel->ColumnTitle(1), QStringLiteral("Text"));
        EXPECT_EQ(panel->ColumnWidth(1), 100);
        EXPECT_EQ(panel->ColumnTitle(3), QStringLiteral("Data"));
    }
}

TEST_F(SideListsTest, ATableWithoutRecordsCountsNothingWhateverTheListsHold)
{
    BuildPanels(1);
    lists->SetTables(1, 2240);
    // The bookmarks are made while the model is still empty. The list stores both, yet the panel
    // has to count 0 and the actions have to stay off until records exist.
    for (int r : {4, 9})
        lists->BookmarkOper(0, 5, r, 0);
    ASSERT_EQ(lists->CurrentBookmarks(0).size(), 2u);
    lists->UpdateBookmarkListCounts();
    lists->UpdateBookmarkActions();
    EXPECT_EQ(lists->Panels(3)[0]->Count(), 0);
    for (QAction *action : {&add, &del, &delAll, &copy})
        EXPECT_FALSE(action->isEnabled());
    // Nothing is bookmarked again here: the two stored entries, 4 and 9, start to count once the
    // table has records.
    AppendRecords(20);
    lists->UpdateBookmarkListCounts();
    lists->UpdateBookmarkActions();
    EXPECT_EQ(lists->Panels(3)[0]->Count(), 2);
    for (QAction *action : {&add, &del, &delAll, &copy})
        EXPECT_TRUE(action->isEnabled());
}

TEST_F(SideListsTest, RecordOfEachKindOfRow)
{
    BuildPanels(1);
    lists->SetTables(1, 2240);
    AppendRecords(50);
    // Added out of order on purpose. The list is kept sorted by record, so row 0 is 5 and row 2 is
    // 30; rows past the end and negative rows answer 0.
    for (int r : {30, 5, 17})
        lists->BookmarkOper(0, 5, r, 0);
    EXPECT_EQ(lists->RecordOfListEntry(0, 3, 0), 5);
    EXPECT_EQ(lists->RecordOfListEntry(2, 3, 0), 30);
    EXPECT_EQ(lists->RecordOfListEntry(3, 3, 0), 0);
    EXPECT_EQ(lists->RecordOfListEntry(-1, 3, 0), 0);

    cPAFWData *fw = session.GetFwData();
    ASSERT_NE(fw, nullptr);
    fw->AddTriggerMark(12);
    fw->AddTriggerMark(40);
    EXPECT_EQ(lists->RecordOfListEntry(1, 1, 0), 40);
    EXPECT_EQ(lists->RecordOfListEntry(2, 1, 0), 0);
    lists->UpdateTriggerListCounts();
    EXPECT_EQ(lists->Panels(1)[0]->Count(), 2);

    // These rows follow the first 50, so row i here is record 50 + i. The hits are at i = 3, 23
    // and 43, which makes them records 53, 73 and 93.
    for (int i = 0; i < 50; ++i) {
        PAReportRecord r = MakeRecord(uint64_t(100 + i));
        r.m_cells[2] = i % 20 == 3 ? QStringLiteral("hit") : QStringLiteral("miss");
        Append(r);
    }
    PASearchThreads threads;
    lists->Table(0).search = threads.Search();
    threads.Search()->Start(model.get(), nullptr, model->Store(), QStringLiteral("hit"), 0, false);
    // The search runs on its own thread; its results are complete, and fit to be counted, only
    // once it is idle.
    ASSERT_TRUE(threads.Search()->WaitForIdle(60000));
    lists->UpdateSearchListCounts(true);
    EXPECT_EQ(lists->Panels(0)[0]->Count(), 3);
    EXPECT_EQ(lists->RecordOfListEntry(0, 0, 0), 53);
    EXPECT_EQ(lists->RecordOfListEntry(2, 0, 0), 93);
    EXPECT_EQ(lists->RecordOfListEntry(3, 0, 0), 0);
    threads.End();
    // The search belongs to the local threads object, which is gone before TearDown runs, so table
    // 0 must not keep the pointer.
    lists->Table(0).search = nullptr;
}

TEST_F(SideListsTest, TheBookmarkLimitDisablesAddingUntilOneIsDeleted)
{
    BuildPanels(1);
    lists->SetTables(1, 2240);
    AppendRecords(300);
    lists->BookmarkOper(2, 5, 300, 0); // add all 300 rows: the first 256 fit
    ASSERT_EQ(lists->CurrentBookmarks(0).size(), 256u);
    lists->UpdateBookmarkListCounts();
    // Each panel is given five rows before the actions are updated, so the button states below are
    // those of panels that have rows to work on.
    for (int kind = 0; kind < 4; ++kind)
        lists->Panels(kind)[0]->UpdateCount(5);
    lists->UpdateBookmarkActions();
    EXPECT_FALSE(add.isEnabled());
    EXPECT_TRUE(del.isEnabled());
    for (int kind : {0, 1, 2}) {
        EXPECT_FALSE(PanelButton(kind, "m_btnAddBMK")) << kind;
        EXPECT_FALSE(PanelButton(kind, "m_btnAddAllBMK")) << kind;
        EXPECT_TRUE(PanelButton(kind, "m_btnDelBMK")) << kind;
    }
    // Adding to a full list is ignored rather than replacing an entry: the size stays at 256.
    lists->BookmarkOper(0, 5, 299, 0);
    EXPECT_EQ(lists->CurrentBookmarks(0).size(), 256u);
    // Record 100 is among the stored 0 to 255, so deleting it leaves 255 entries and room for one
    // more, which turns the add buttons on again.
    lists->BookmarkOper(1, 5, 100, 0);
    for (int kind = 0; kind < 4; ++kind)
        lists->Panels(kind)[0]->UpdateCount(5);
    lists->UpdateBookmarkActions();
    EXPECT_TRUE(add.isEnabled());
    for (int kind : {0, 1, 2}) {
        EXPECT_TRUE(PanelButton(kind, "m_btnAddBMK")) << kind;
        EXPECT_TRUE(PanelButton(kind, "m_btnAddAllBMK")) << kind;
    }
    lists->BookmarkOper(3, 5, 0, 0);
    EXPECT_TRUE(lists->CurrentBookmarks(0).empty());
}

TEST_F(SideListsTest, SavedRangeIsReadByPythonStruct)
{
    BuildPanels(1);
    lists->SetTables(1, 2240);
    AppendRecords(300);
    // Two of the five lie just outside the range saved below, at 99 and 200, and two lie on its
    // edges, at 100 and 199. Both edges are included.
    for (int r : {99, 150, 100, 199, 200})
        lists->BookmarkOper(0, 5, r, 0);
    QByteArray bytes;
    {
        jXDataStream out(&bytes, QIODevice::WriteOnly);
        // Saved records count from the start of the range: 100, 150 and 199 are written as 0, 50
        // and 99.
        lists->SaveBookmarks(out, 100, 199);
        ASSERT_TRUE(out.finish());
    }
    // Python reads two lists, each a big-endian count followed by entries of five 4-byte numbers
    // and a text whose length is the fifth number. Three entries with one text byte each give 4 +
    // 3 * 21 + 4 = 71 bytes, and the final True shows that nothing is left over.
    const jxtest::PythonRun run = jxtest::RunPython(
        {QStringLiteral("-c"),
         QStringLiteral("import struct,sys\n"
                        "d=bytes.fromhex(sys.argv[1]); o=0\n"
                        "for lst in range(2):\n"
                        "  (n,)=struct.unpack_from('>i',d,o); o+=4; out=[]\n"
                        "  for k in range(n):\n"
                        "    s,r,res,v,l=struct.unpack_from('>iiiiI',d,o); o+=20+l\n"
                        "    out.append('%d/%d/%d/%d/%d'%(s,r,res,v,l))\n"
                        "  print(n,' '.join(out))\n"
                        "print(o==len(d))\n"),
         QString::fromLatin1(bytes.toHex())});
    ASSERT_TRUE(run.ok()) << run;
    EXPECT_EQ(run.out, QByteArray("3 48/0/0/0/1 48/50/0/0/1 48/99/0/0/1\n0 \nTrue\n"));

    // Read back: the stored form loads as saved.
    PASideLists other(&session);
    jXDataStream in(&bytes, QIODevice::ReadOnly);
    ASSERT_TRUE(other.LoadBookmarks(in));
    ASSERT_EQ(other.AllBookmarks(0).size(), 3u);
    EXPECT_EQ(other.AllBookmarks(0)[1].iRecord, 50);
}

TEST_F(SideListsTest, ADamagedStoredListLoadsCleaned)
{
    QByteArray bytes;
    {
        jXDataStream out(&bytes, QIODevice::WriteOnly);
        // Writes one stored list exactly as given, without sorting or checking, so the loader
        // meets what the normal save would not produce. A stream needs two such lists, one after
        // the other.
        const auto write = [&out](const std::vector<int32_t> &records) {
            out << qint32(records.size());
            for (int32_t r : records) {
                PABookmark b;
                b.Set(r, 0, "note");
                b.Serialize(out, true);
            }
        };
        // The negative record and the second 7 are dropped and the rest is sorted, which leaves 1,
        // 2 and 7.
        write({7, -3, 2, 7, 1});
        std::vector<int32_t> many;
        for (int32_t r = 400; r > 0; --r)
            many.push_back(r);
        write(many);
        ASSERT_TRUE(out.finish());
    }
    jXDataStream in(&bytes, QIODevice::ReadOnly);
    ASSERT_TRUE(lists->LoadBookmarks(in));
    std::vector<int32_t> all;
    for (const PABookmark &b : lists->AllBookmarks(0))
        all.push_back(b.iRecord);
    EXPECT_EQ(all, (std::vector<int32_t>{1, 2, 7}));
    const PABookmarkList &filtered = lists->FilteredBookmarks(0);
    // The 3 entries of the first list and these 253 add up to 256. The lowest records are kept
    // although the list was stored from 400 downwards, so the sorting comes before the cut.
    ASSERT_EQ(filtered.size(), 253u);
    EXPECT_EQ(filtered.front().iRecord, 1);
    EXPECT_EQ(filtered.back().iRecord, 253);
    EXPECT_STREQ(filtered.front().szText, "");
    EXPECT_EQ(filtered.front().iSize, 48);

    // Cut short: refused, and the lists stay as they were.
    QByteArray cut = bytes.left(bytes.size() / 2);
    jXDataStream short_(&cut, QIODevice::ReadOnly);
    EXPECT_FALSE(lists->LoadBookmarks(short_));
    EXPECT_EQ(lists->AllBookmarks(0).size(), 3u);
}

// A window that answers its panels as the protocol-analyser window does: each row's cells are
// the cells of the record behind it, marks and bookmark commands go to the side-list state.
TEST_F(SideListsTest, GrabOfTheFourPanelsAfterWalkingTheSearchList)
{
    lists->SetTables(1, 2240);
    for (int i = 0; i < 400; ++i) {
        PAReportRecord r = MakeRecord(uint64_t(i) * 1000);
        r.m_cells[0] = uint32_t(i & 0xFF);
        // Every 37th record from 5 on is an ACK: 5, 42 and so on up to 375, which is 11 hits in
        // 400 records.
        r.m_cells[2] = i % 37 == 5 ? QStringLiteral("ACK %1").arg(i) : QStringLiteral("DATA %1").arg(i);
        Append(r);
    }
    window.main->setModel(model.get());
    model->doUpdateUI(); // the window's refresh shows the appended rows
    for (int kind = 0; kind < 4; ++kind) {
        cRecordList *panel = new cRecordList(PASideLists::SideListKindName(kind), 0, kind, &window, window.main);
        window.addDockWidget(Qt::BottomDockWidgetArea, panel);
        QObject::connect(panel, &cRecordList::sigQueryDisplayData, &window,
                         [this, panel](QVariant &dat, QModelIndex index, int kind, int table) {
                             // The handlers answer through reference arguments, so the connections
                             // are direct: the value has to be filled in before the emit returns.
                             // Column 0 is the row number counted from 1 and needs no record.
                             if (index.column() == 0) {
                                 dat = index.row() + 1;
                                 return;
                             }
                             const int record = lists->RecordOfListEntry(index.row(), kind, table);
                             dat = model->data(model->index(record, panel->ColumnId(index.column())), Qt::DisplayRole);
                         }, Qt::DirectConnection);
        QObject::connect(panel, &cRecordList::sigIsBookmark, &window,
                         [this](bool &flag, QModelIndex index, int kind, int table) {
                             const int record = lists->RecordOfListEntry(index.row(), kind, table);
                             flag = PAFindBookmark(lists->CurrentBookmarks(table), record) >= 0;
                         }, Qt::DirectConnection);
        QObject::connect(panel, &cRecordList::sigBMKOper, &window,
                         [this](int op, int kind, int line, int table) { lists->BookmarkOper(op, kind, line, table); },
                         Qt::DirectConnection);
        lists->AddPanel(panel);
        if (kind > 0)
            window.tabifyDockWidget(lists->Panels(0)[0], panel);
    }
    lists->UpdateSideListTitles();
    session.m_columnOrder = {3, 0, 3, 1}; // time, text, number
    lists->UpdateRecordLists();
    PASearchThreads threads;
    lists->Table(0).search = threads.Search();
    // The lower-case term has to find the upper-case ACK texts.
    threads.Search()->Start(model.get(), nullptr, model->Store(), QStringLiteral("ack"), 0, false);
    ASSERT_TRUE(threads.Search()->WaitForIdle(60000));
    lists->UpdateSearchListCounts(true);
    cRecordList *search = lists->Panels(0)[0];
    ASSERT_EQ(search->Count(), 11);
    for (cRecordList *panel : {search, lists->Panels(3)[0]})
        panel->SetShown(true);
    search->raise();
    window.resize(1000, 640);
    window.show();

    // A new user: Next twice, the number 5 typed, Bookmark, then Bottom and Bookmark again.
    cRecordListToolbar *bar = search->Toolbar();
    const auto click = [bar](const char *name) {
        QTest::mouseClick(bar->findChild<QToolButton *>(QString::fromLatin1(name)), Qt::LeftButton);
    };
    click("m_btnNext");
    click("m_btnNext");
    EXPECT_EQ(search->CurrentRow(), 2);
    auto *number = bar->findChild<QLineEdit *>(QStringLiteral("m_currRec"));
    number->setFocus();
    // Selecting the old number first makes the typed digit replace it. The field counts from 1, so
    // 5 leads to row 4.
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("5"));
    EXPECT_EQ(search->CurrentRow(), 4);
    click("m_btnAddBMK");
    click("m_btnBottom");
    click("m_btnAddBMK");
    lists->UpdateBookmarkListCounts();
    lists->UpdateBookmarkActions();
    EXPECT_EQ(lists->Panels(3)[0]->Count(), 2);
    // Row 4 of the hits is record 4 * 37 + 5 = 153, and Bottom leads to row 10, record 375. The
    // bookmarks hold the records behind the rows, not the row numbers.
    EXPECT_EQ(lists->RecordOfListEntry(0, 3, 0), 4 * 37 + 5);
    EXPECT_EQ(lists->RecordOfListEntry(1, 3, 0), 10 * 37 + 5);
    EXPECT_EQ(search->TableView()->model()->data(search->TableView()->model()->index(4, 2)).toString(),
              QStringLiteral("ACK 153"));
    QCoreApplication::processEvents();
    SaveWidgetGrab(window.grab(), QStringLiteral("pa_side_lists_window"));
    threads.End();
    lists->Table(0).search = nullptr;
}

} // namespace
