// The window's section of project and swap files: a window saved, loaded into a new window and
// saved again gives the same bytes, and an independent Python reader finds in them what the
// window held; range saves keep only the chosen records; damaged sections fail without taking
// memory; the swap path frees the records and brings them back.
#include "PaWindowFixture.h"

#include "apps/mixscope/protocol/archive/PAProtocolSettingsSet.h"
#include "apps/mixscope/protocol/bookmarks/PASideLists.h"
#include "apps/mixscope/protocol/models/PAFilterModel.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "apps/mixscope/widgets/charts/JxGraphicContainer.h"
#include "common/stream/jXDataStream.h"
#include "testing/EventLoopWait.h"
#include "testing/python/RunPython.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QDockWidget>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTableView>
#include <QThread>

namespace pawindow_section_test {

using namespace pawindow_test;

// Protocol ids the tests set up with one table and with two. Several tests branch on the id or on
// TableCount(), so a replacement id has to keep its number of tables.
constexpr uint32_t kOneTableId = 2240;
constexpr uint32_t kTwoTableId = 68158840;

// Time, then one column of each stored form: text, bytes, 16-bit and 64-bit numbers.
const PAColumnDesc kSectionColumns[] = {{1, 2, "Time", 200, 0, {}}, {2, 0, "Text", 100, 0, {}},
                                        {3, 1, "Data", 300, 1, {}}, {6, 0, "Short", 60, 0, {}},
                                        {1, 0, "Wide", 60, 0, {}},  {0, 0, "", 0, 0, {}}};

// Every field follows from i, so a test can tell which record it got back: index 0 has time 1000
// and index 4 has time 5000. i must stay at 30 or below, because the last cell is 1 shifted left
// by 32 + i in a signed 64-bit number.
PAReportRecord SectionRecord(int i)
{
    PAReportRecord r;
    r.m_u64Time = uint64_t(i + 1) * 1000;
    // Only record 1 carries the top bit, so its flags are 0x80 | 15 = 0x8F. A flag byte read as
    // signed, or with that bit masked off, would show in this one record.
    r.m_u8Flags = uint8_t(i == 1 ? 0x80 | 15 : 15);
    r.m_cells[0] = i == 0 ? QStringLiteral("12 \u00b5s") : QStringLiteral("r%1").arg(i);
    // Every third record, from index 2 on, leaves the cell unset to cover empty cells. The others
    // end in the byte i, so record 0 holds 01 02 00 and a reader that stopped at a zero byte would
    // lose its end.
    if (i % 3 != 2)
        r.m_cells[1] = QByteArray("\x01\x02", 2) + QByteArray(1, char(i));
    r.m_cells[2] = qlonglong(-i);
    r.m_cells[3] = qlonglong(1) << (32 + i);
    return r;
}

// A count of -1 means that the number is not shown. records holds zero-based record indices, and
// key is 0xA0 plus id, so id 7 gives 0xA7.
PAStatItem Node(int16_t id, const char *name, int32_t txns, int32_t bytes, QList<int32_t> records)
{
    PAStatItem n;
    n.id = id;
    n.SetName(name);
    n.key = 0xA0u + uint32_t(id);
    n.value1 = txns;
    n.value2 = bytes;
    n.records = std::move(records);
    return n;
}

// start and end count records from 1 and include both ends; the default -1 for both saves all of
// them. A failed save is reported but still returns the bytes written so far, so a caller may go
// on with a cut section.
QByteArray SaveSection(PASubWindow &w, bool swap, int start = -1, int end = -1)
{
    QByteArray bytes;
    {
        // The stream lives in its own block so that it is finished and gone before bytes is
        // returned.
        jXDataStream out(&bytes, QIODevice::WriteOnly);
        EXPECT_TRUE(w.SaveToStream(&out, swap, false, start, end, nullptr));
        EXPECT_TRUE(out.finish());
    }
    return bytes;
}

// Where the section of tag and marker starts in a plain window section (-1 when it is not there).
int SectionAt(const QByteArray &bytes, qint32 tag, quint32 marker)
{
    // The stream that writes sections also writes the search key, so byte order and widths agree:
    // four bytes of tag, then four of marker. The first match wins, which is why tag and marker
    // are searched for together rather than the tag alone.
    QByteArray key;
    {
        jXDataStream out(&key, QIODevice::WriteOnly);
        out << tag << marker;
        out.finish();
    }
    return bytes.indexOf(key);
}

// The side lists' own states at the end of the view-state section: marker, row and shown flag
// of the first list of each of the four kinds.
constexpr int kPanelStates = 4 * 9;

// Output that is not JSON gives an empty object, and absent keys then read as 0, an empty text or
// an empty array. An expected 0 therefore proves little unless the size of the array around it has
// been checked first.
QJsonObject ReadWithPython(const QByteArray &section)
{
    const jxtest::PythonRun run = jxtest::RunPythonScriptOnFiles(
        QStringLiteral("apps/mixscope/protocol/window/tests/read_window_section.py"), {{QStringLiteral("w.bin"), section}});
    EXPECT_TRUE(run.ok()) << run.err.constData();
    return QJsonDocument::fromJson(run.out).object();
}

// Builds shown windows with a small known column set and fills them with data that follows from
// the row number, so that each test can save, load and compare without a real capture.
class WindowSection : public PaWindowFixture
{
protected:
    // columns must end with the all-zero entry and must outlive the call. The caller owns the
    // window; it borrows the fixture's host, so it has to go before the fixture does.
    std::unique_ptr<PASubWindow> MakeWindow(uint32_t id, const PAColumnDesc *columns = kSectionColumns)
    {
        auto w = std::make_unique<PASubWindow>(&host);
        EXPECT_TRUE(w->SetupProtocol(0, int(id)));
        PAProtocolSession *s = w->Session();
        // SetupProtocol has to come first, since the session whose columns are replaced here
        // belongs to the window it sets up. SetModel follows, so the models are set with the
        // test's columns in place.
        s->m_pColumns = std::make_unique<PAColumnTable>(columns);
        if (w->TableCount() == 2)
            s->m_pColumns2 = std::make_unique<PAColumnTable>(columns);
        w->SetModel();
        w->BuildSettingsSet({{id, QStringLiteral("Test")}});
        w->SetFileNameOnly(QStringLiteral("section.MSW"));
        // All windows get the same size, because the bytes of one window's save, dock layout
        // included, are compared with those of another.
        w->resize(900, 700);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get(), jx::test::HangBound()));
        Settle(*w);
        return w;
    }
    // What a shown window's refreshes do: the waveform's range follows its (empty) capture and
    // the dock sizes a load pinned are let go at the next status check.
    static void Settle(PASubWindow &w)
    {
        // The first pass delivers what showing or loading has queued, and the last one what the
        // two calls in between post. The slot is called by name, so renaming it would still
        // compile and only fail at run time.
        QCoreApplication::processEvents();
        w.Waveform()->onDataUpdate();
        QMetaObject::invokeMethod(&w, "on_UpdateDockWidgetGeo");
        QCoreApplication::processEvents();
    }
    // Appends straight to the store under the table's lock, bypassing the model. The second table
    // starts at SectionRecord(10), with text "r10" and time 11000, so rows that landed in the
    // wrong table would be noticed.
    void Put(PASubWindow &w, int table, int n)
    {
        PADataModel *m = w.DataModel(table);
        QMutexLocker lock(m->TableLock());
        for (int i = 0; i < n; ++i) {
            PAReportRecord r = SectionRecord(i + 10 * table);
            r.m_u8Table = uint8_t(table);
            m->Store()->Append(&r);
        }
    }
    // Leaves one root with one child. The root's count 3 matches its three record indices, so a
    // save that recounts can be told from one that copies; the child's -1 counts must stay as they
    // are.
    void PutStatistics(PASubWindow &w, int table)
    {
        PAStatList *list = w.Session()->GetStatData(table);
        ASSERT_NE(list, nullptr);
        PAClearStatTree(*list);
        PAStatItem root = Node(0, "Test Bus", 3, 40, {1, 2, 4});
        root.parentId = 1;
        root.children = std::make_shared<PAStatList>();
        root.children->append(Node(7, "ID(1A3)", -1, -1, {0}));
        list->append(root);
    }
    // A window of id with rows0 and rows1 records, statistics and bookmarks.
    std::unique_ptr<PASubWindow> Filled(uint32_t id, int rows0, int rows1)
    {
        // rows1 counts only when the id gives two tables. The statistics go to the first table
        // alone, and their indices 1, 2 and 4 are stored as given whatever rows0 is, so a test
        // that relies on all of them needs at least five rows.
        auto w = MakeWindow(id);
        Put(*w, 0, rows0);
        if (w->TableCount() == 2 && rows1 > 0)
            Put(*w, 1, rows1);
        PutStatistics(*w, 0);
        // One list for each table, holding record indices. The filtered list of the first table
        // has only record 3 where the full one has 1 and 3, so a mix-up of the two shows.
        std::array<PABookmarkList, 2> all, filtered;
        PAInsertBookmark(all[0], 1);
        PAInsertBookmark(all[0], 3);
        PAInsertBookmark(filtered[0], 3);
        if (w->TableCount() == 2)
            PAInsertBookmark(all[1], 0);
        w->SideLists()->SetBookmarkLists(all, filtered);
        return w;
    }
    // Runs only the reading half of a load. The caller has to follow with FinishFileLoad() to
    // complete it, though table counts and records can be checked before that. The copy is there
    // because the stream wants an array it may change.
    static bool Load(PASubWindow &w, const QByteArray &bytes, bool swap)
    {
        QByteArray copy = bytes;
        jXDataStream in(&copy, QIODevice::ReadOnly);
        return w.LoadFromStream(&in, swap);
    }
};

// ---- Round trips -------------------------------------------------------------------------------

struct RoundTripCase
{
    const char *name;
    uint32_t id;
    // rows1 is ignored for a window with one table. rows0 must be at least 3, because the test
    // looks at the empty cell of record 2.
    int rows0, rows1;
};

// Three windows form a chain: the first is filled and saved, the second loads that and saves, the
// third loads the second's save. The first comparison leaves out the dock layout and the side
// lists' states; the second covers every byte, since by then both windows took their layout from a
// file.
TEST_F(WindowSection, ARoundTripGivesTheSameBytesAndThePythonReaderFindsWhatTheWindowHeld)
{
    const RoundTripCase cases[] = {{"two tables", kTwoTableId, 5, 3},
                                   {"two tables, the second empty", kTwoTableId, 4, 0},
                                   {"one table", kOneTableId, 6, 0}};
    for (const RoundTripCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto first = Filled(c.id, c.rows0, c.rows1);
        const QByteArray saved = SaveSection(*first, false);

        auto second = MakeWindow(c.id);
        ASSERT_TRUE(Load(*second, saved, false));
        // IsLoaded() is true only between the reading and FinishFileLoad(), so it tells that a
        // load is still to be completed, not that the window has data.
        EXPECT_TRUE(second->IsLoaded());
        ASSERT_TRUE(second->FinishFileLoad());
        EXPECT_FALSE(second->IsLoaded());
        // The second window gets the same refreshes as the first had, so that both are saved in
        // the same state.
        Settle(*second);
        EXPECT_EQ(second->DataModel(0)->Store()->GetCount(), uint64_t(c.rows0));
        const QByteArray again = SaveSection(*second, false);
        // The data, the waveform, the bookmarks and the view state come back byte for byte; the
        // toolkit's dock layout and the side lists' rows are what the loaded window now shows.
        ASSERT_EQ(again.size(), saved.size());
        const int layout = SectionAt(saved, 104, 0x99331252), view = SectionAt(saved, 105, 0x99331246),
                  cursor = SectionAt(saved, 106, 0x99331241);
        // A missing section gives -1 and stops the test here. The order matters too, since the
        // lengths below are differences of these offsets and a negative length would make mid()
        // return everything to the end.
        ASSERT_TRUE(layout > 0 && view > layout && cursor > view);
        EXPECT_EQ(again.left(layout), saved.left(layout));
        // The last 36 bytes before the cursor section are left out. With view at 500 and cursor at
        // 800, the 264 bytes from 500 to 763 are compared.
        EXPECT_EQ(again.mid(view, cursor - view - kPanelStates), saved.mid(view, cursor - view - kPanelStates));
        EXPECT_EQ(again.mid(cursor), saved.mid(cursor));

        // A loaded window's own save loads and saves again to the very same bytes.
        auto third = MakeWindow(c.id);
        ASSERT_TRUE(Load(*third, again, false));
        ASSERT_TRUE(third->FinishFileLoad());
        Settle(*third);
        EXPECT_EQ(SaveSection(*third, false), again);

        const QJsonObject doc = ReadWithPython(saved);
        const bool two = c.id == kTwoTableId;
        EXPECT_EQ(doc[QStringLiteral("windowTag")].toInt(), 101);
        EXPECT_EQ(doc[QStringLiteral("single")].toInt(), two ? 0 : 1);
        EXPECT_EQ(doc[QStringLiteral("columns")].toArray().size(), two ? 2 : 1);
        const QJsonArray tables = doc[QStringLiteral("records")].toArray();
        ASSERT_EQ(tables.size(), two ? 2 : 1);
        const QJsonArray rows = tables[0].toObject()[QStringLiteral("rows")].toArray();
        ASSERT_EQ(rows.size(), c.rows0);
        // Cells leave out the time column, so cell k belongs to column k + 1: here text, bytes,
        // the 16-bit number and the 64-bit number.
        const QJsonArray r0 = rows[0].toObject()[QStringLiteral("cells")].toArray();
        EXPECT_EQ(r0[0].toString(), QStringLiteral("12 \u00b5s")) << "Latin-1 texts read as written";
        EXPECT_EQ(r0[1].toString(), QStringLiteral("010200"));
        EXPECT_EQ(r0[2].toInt(), 0);
        // Read as a double because 2^32 does not fit an int; a double holds this power of two
        // exactly.
        EXPECT_EQ(r0[3].toDouble(), double(qlonglong(1) << 32));
        EXPECT_EQ(rows[1].toObject()[QStringLiteral("flags")].toInt(), 0x8F);
        EXPECT_TRUE(rows[2].toObject()[QStringLiteral("cells")].toArray()[1].isNull()) << "an empty cell";
        if (two) {
            EXPECT_EQ(tables[1].toObject()[QStringLiteral("rows")].toArray().size(), c.rows1);
        }
        // The outer array has one entry for each table, the inner one the roots of that table's
        // tree.
        const QJsonArray stat = doc[QStringLiteral("statistics")].toArray()[0].toArray();
        ASSERT_EQ(stat.size(), 1);
        const QJsonObject root = stat[0].toObject();
        EXPECT_EQ(root[QStringLiteral("name")].toString(), QStringLiteral("Test Bus"));
        EXPECT_EQ(root[QStringLiteral("txns")].toInt(), 3);
        EXPECT_EQ(root[QStringLiteral("bytes")].toInt(), 40);
        EXPECT_EQ(root[QStringLiteral("records")].toArray(), QJsonArray({1, 2, 4}));
        EXPECT_EQ(root[QStringLiteral("children")].toArray()[0].toObject()[QStringLiteral("name")].toString(),
                  QStringLiteral("ID(1A3)"));
        // Indexed by table, then 0 for the full list and 1 for the filtered one.
        const QJsonArray marks = doc[QStringLiteral("bookmarks")].toArray();
        ASSERT_EQ(marks.size(), two ? 2 : 1);
        EXPECT_EQ(marks[0].toArray()[0].toArray(), QJsonArray({1, 3}));
        EXPECT_EQ(marks[0].toArray()[1].toArray(), QJsonArray({3}));
        if (two) {
            EXPECT_EQ(marks[1].toArray()[0].toArray(), QJsonArray({QJsonValue(0)}));
        }
        // The side lists file their bookmarks a second time, apart from the lists checked above,
        // so both places have to agree on records 1 and 3.
        EXPECT_EQ(doc[QStringLiteral("sideBookmarks")].toArray()[0].toArray(), QJsonArray({1, 3}));
        EXPECT_EQ(doc[QStringLiteral("endTag")].toInt(), 1000);
    }
}

TEST_F(WindowSection, ARangeSaveKeepsTheChosenRecordsAndReBasesTheStatistics)
{
    auto w = Filled(kTwoTableId, 6, 3);
    // Records 3 to 5: indices 2 to 4 of the first table; the second has 3 records, so 3 to 3.
    QJsonObject doc = ReadWithPython(SaveSection(*w, false, 3, 5));
    QJsonArray tables = doc[QStringLiteral("records")].toArray();
    const QJsonArray rows = tables[0].toObject()[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 3);
    // Times give the records away: index 2 has time 3000 and index 4 has time 5000, so the range
    // took the right rows and not merely three of them.
    EXPECT_EQ(rows[0].toObject()[QStringLiteral("time")].toInt(), 3000);
    EXPECT_EQ(rows[2].toObject()[QStringLiteral("time")].toInt(), 5000);
    EXPECT_EQ(tables[1].toObject()[QStringLiteral("rows")].toArray().size(), 1);
    // The range keeps indices 2 to 4 and moves them down by 2. Of the root's records 1, 2 and 4,
    // the first falls out and the others become 0 and 2, so the count is 2. The byte total becomes
    // -1, not shown, instead of keeping the 40 of the whole capture.
    const QJsonObject root = doc[QStringLiteral("statistics")].toArray()[0].toArray()[0].toObject();
    EXPECT_EQ(root[QStringLiteral("records")].toArray(), QJsonArray({0, 2}));
    EXPECT_EQ(root[QStringLiteral("txns")].toInt(), 2);
    EXPECT_EQ(root[QStringLiteral("bytes")].toInt(), -1);
    const QJsonObject child = root[QStringLiteral("children")].toArray()[0].toObject();
    EXPECT_EQ(child[QStringLiteral("txns")].toInt(), -1) << "a count not shown stays so";
    // Bookmarks move the same way: 1 lies before the range and goes, and 3 - 2 = 1 stays.
    EXPECT_EQ(doc[QStringLiteral("sideBookmarks")].toArray()[0].toArray(), QJsonArray({1})) << "record 3 is now 1";

    // A start beyond the second table's records writes none for it (and the file still reads).
    const QByteArray beyond = SaveSection(*w, false, 5, 6);
    doc = ReadWithPython(beyond);
    tables = doc[QStringLiteral("records")].toArray();
    // Records 5 and 6 are the last two of the first table's six, while the second table has only
    // three.
    EXPECT_EQ(tables[0].toObject()[QStringLiteral("rows")].toArray().size(), 2);
    EXPECT_EQ(tables[1].toObject()[QStringLiteral("rows")].toArray().size(), 0);
    auto back = MakeWindow(kTwoTableId);
    EXPECT_TRUE(Load(*back, beyond, false));
    EXPECT_EQ(back->DataModel(1)->Store()->GetCount(), 0u);
}

TEST_F(WindowSection, TheTableCountFollowsTheFile)
{
    // Two tables read into a window that had one: each table gets its own store.
    const QByteArray two = SaveSection(*Filled(kTwoTableId, 4, 2), false);
    // The same window takes both loads with no FinishFileLoad() between them, so the second load
    // must itself get rid of what the first one left: the last count is 3, not 7.
    auto w = MakeWindow(kOneTableId);
    ASSERT_EQ(w->TableCount(), 1);
    ASSERT_TRUE(Load(*w, two, false));
    EXPECT_EQ(w->TableCount(), 2);
    EXPECT_NE(w->DataModel(0)->Store(), w->DataModel(1)->Store());
    EXPECT_EQ(w->DataModel(0)->Store()->GetCount(), 4u);
    EXPECT_EQ(w->DataModel(1)->Store()->GetCount(), 2u);

    // And back: one table shares its store with the second view again.
    const QByteArray one = SaveSection(*Filled(kOneTableId, 3, 0), false);
    ASSERT_TRUE(Load(*w, one, false));
    EXPECT_EQ(w->TableCount(), 1);
    // The second model exists in a one-table window as well and looks at the first table's store,
    // so code that walks both models there meets the same records twice.
    EXPECT_EQ(w->DataModel(0)->Store(), w->DataModel(1)->Store());
    EXPECT_EQ(w->DataModel(0)->Store()->GetCount(), 3u);
}

// ---- Older and damaged sections ------------------------------------------------------------------

TEST_F(WindowSection, OlderSectionsReadAndDamagedOnesFail)
{
    auto w = MakeWindow(kOneTableId);
    // Writes a section by hand, so that a test can produce old markers and bad counts that a
    // window's own save would not give.
    auto section = [](const std::function<void(jXDataStream &)> &write) {
        QByteArray b;
        jXDataStream out(&b, QIODevice::WriteOnly);
        write(out);
        out.finish();
        return b;
    };
    // SaveRecords, like the other Save methods called with false in these tests, works in both
    // directions, and false makes it read. The same window takes every section, so each check has
    // to look at what its own read left.
    auto records = [&](const QByteArray &bytes) {
        QByteArray copy = bytes;
        jXDataStream in(&copy, QIODevice::ReadOnly);
        return w->SaveRecords(in, false, -1, -1);
    };
    // Marker 0x99331235: no presence bytes, one table.
    EXPECT_TRUE(records(section([](jXDataStream &s) {
        // One record with time 77 and flags 15, then its cells in the order of kSectionColumns
        // with nothing in front of them. Newer markers put a byte before each cell that tells
        // whether the cell is there.
        s << quint32(0x99331235) << qint64(1) << qint64(77) << qint8(15) << "old" << qint32(2);
        s.writeBytes("\x05\x06", 2);
        s << qint16(4) << qint64(9) << qint32(0);
    })));
    ASSERT_EQ(w->DataModel(0)->Store()->GetCount(), 1u);
    EXPECT_EQ(w->DataModel(0)->Store()->GetCopyAt(0)->m_cells[0].toString(), QStringLiteral("old"));

    // Counts below -1 are refused; a count far beyond the stream fails at its end.
    EXPECT_FALSE(records(section([](jXDataStream &s) { s << quint32(0x99331248) << qint32(1) << qint64(-2); })));
    // The section claims 2^60 records but holds only the time and flags of one. The reader has to
    // fail when the stream ends, without reserving room for the claimed number.
    EXPECT_FALSE(records(section([](jXDataStream &s) {
        s << quint32(0x99331248) << qint32(1) << (qint64(1) << 60) << qint64(1) << qint8(0);
    })));
    // n = -1 ends the section with true.
    EXPECT_TRUE(records(section([](jXDataStream &s) { s << quint32(0x99331248) << qint32(2) << qint64(-1); })));
    // A byte cell above 64 KiB fails.
    EXPECT_FALSE(records(section([](jXDataStream &s) {
        // Time 1 and flags 0, then the text cell marked absent and the byte cell marked present
        // with a length of 65537, one more than the 65536 allowed.
        s << quint32(0x99331248) << qint32(1) << qint64(1) << qint64(1) << qint8(0) << qint8(0) << qint8(1)
          << qint32(65537);
    })));

    // Statistics: a node count 0 with size 92; sizes 89-91 and below 48 refused; above 92 read
    // as 92 with the rest skipped.
    auto stats = [&](const QByteArray &bytes) {
        QByteArray copy = bytes;
        jXDataStream in(&copy, QIODevice::ReadOnly);
        return w->SaveStatistics(in, false, -1, -1);
    };
    EXPECT_TRUE(stats(section([](jXDataStream &s) { s << quint32(0x99331247) << qint32(1) << qint32(0) << qint32(92); })));
    EXPECT_TRUE(w->Session()->GetStatData(0)->isEmpty());
    // 47 is just below the smallest size, while 89 and 91 are the two ends of the refused gap
    // below 92. Each record is written at its full claimed size, so it is the size that is refused
    // and not a short stream.
    for (int size : {47, 89, 91})
        EXPECT_FALSE(stats(section([size](jXDataStream &s) {
            s << quint32(0x99331247) << qint32(1) << qint32(1) << qint32(size);
            s.writeRawData(QByteArray(size, '\0').constData(), size);
        }))) << size;
    EXPECT_TRUE(stats(section([](jXDataStream &s) {
        s << quint32(0x99331247) << qint32(1) << qint32(1) << qint32(100);
        // The record is 100 bytes long, so bytes 92 to 99 are the rest that must be stepped over.
        // The name starts at byte 4 and is copied with its closing zero, because the filler after
        // it is not zero and the name would otherwise run on.
        QByteArray rec(100, '\x7f');
        rec[80] = 0;
        std::memcpy(rec.data() + 4, "Big\0", 4);
        rec[84] = rec[85] = rec[86] = rec[87] = 0;
        s.writeRawData(rec.constData(), rec.size());
    })));
    ASSERT_EQ(w->Session()->GetStatData(0)->size(), 1);
    EXPECT_STREQ(w->Session()->GetStatData(0)->at(0).szName, "Big");

    // A column list of n = 0 ends the lists even when a second was announced.
    QByteArray cols = section([](jXDataStream &s) { s << quint32(0x99331249) << qint8(0) << qint8(0); });
    {
        jXDataStream in(&cols, QIODevice::ReadOnly);
        EXPECT_TRUE(w->SaveColumns(in, false));
        EXPECT_EQ(w->TableCount(), 2);
    }

    // Tag 100 reads like 101 and marks the older sections; an unknown tag fails at once.
    auto saved = SaveSection(*Filled(kOneTableId, 2, 0), false);
    QByteArray old = saved;
    // The tag takes the first four bytes with the highest byte first, so 101 sits in byte 3 alone
    // and changing that byte gives another tag with the rest of the section intact.
    old[3] = 100;
    auto w100 = MakeWindow(kOneTableId);
    EXPECT_TRUE(Load(*w100, old, false));
    EXPECT_TRUE(w100->OlderSections());
    EXPECT_EQ(w100->DataModel(0)->Store()->GetCount(), 2u);
    old[3] = 102;
    EXPECT_FALSE(Load(*MakeWindow(kOneTableId), old, false));
}

// The file declares the Ack column as text, type 2, while the window's own column of that name has
// type 10 and holds numbers. The reader has to take the text from the file and turn it into what
// the window's column needs.
TEST_F(WindowSection, OlderFilesReadFlagTextsAsNumbers)
{
    const PAColumnDesc flagColumns[] = {{1, 2, "Time", 200, 0, {}}, {10, 0, "Ack", 60, 0, {}}, {0, 0, "", 0, 0, {}}};
    auto w = MakeWindow(kOneTableId);
    w->Session()->m_pColumns = std::make_unique<PAColumnTable>(flagColumns);
    QByteArray b;
    {
        jXDataStream out(&b, QIODevice::WriteOnly);
        // A single table with two columns, each written as its name and type, followed by the
        // closing fields. The columns are read before the records because a record does not say
        // itself in which form its cells are stored.
        out << quint32(0x99331246) << qint8(1) << qint8(2) << "Time" << qint32(1) << "Ack" << qint32(2) << qint8(0);
        // This marker has no table count: the number of records follows at once. Each record is a
        // time, flags, a byte saying that the cell is present, and the text.
        out << quint32(0x99331238) << qint64(3);
        for (const char *text : {"true", "false", "17"})
            out << qint64(1) << qint8(15) << qint8(1) << text;
        out << qint32(0);
        out.finish();
    }
    jXDataStream in(&b, QIODevice::ReadOnly);
    ASSERT_TRUE(w->SaveColumns(in, false));
    ASSERT_TRUE(w->SaveRecords(in, false, -1, -1));
    PARecordStore *store = w->DataModel(0)->Store();
    ASSERT_EQ(store->GetCount(), 3u);
    // "true" becomes 1 and "false" becomes 0, while a text that is already a number keeps its
    // value, so "17" gives 17.
    EXPECT_EQ(store->GetCopyAt(0)->m_cells[0].toLongLong(), 1);
    EXPECT_EQ(store->GetCopyAt(1)->m_cells[0].toLongLong(), 0);
    EXPECT_EQ(store->GetCopyAt(2)->m_cells[0].toLongLong(), 17);
}

TEST_F(WindowSection, SectionsOfAnIndependentWriterLoad)
{
    // The fuzz seeds' writer builds sections from the format alone (the settings set, which only
    // the window can write, goes in after the tag as the fuzz target puts it).
    QTemporaryDir dir;
    const jxtest::PythonRun run = jxtest::RunPythonScript(QStringLiteral("fuzz/seeds/make_seeds.py"),
                                                          {dir.path(), QStringLiteral("fuzz_pa_window_section")});
    ASSERT_TRUE(run.ok()) << run.err.constData();
    // The seed's first byte is not part of the section: its bit 2 says whether a swap section
    // follows. It has to be removed before the settings go in at offset 4, right after the
    // four-byte tag. Swap sections get no settings.
    auto seed = [&](const char *name, PASubWindow &w) {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("fuzz_pa_window_section/") + QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        QByteArray bytes = f.readAll();
        const bool swap = (bytes[0] & 2) != 0;
        bytes.remove(0, 1);
        if (!swap) {
            QByteArray settings;
            jXDataStream out(&settings, QIODevice::WriteOnly);
            // The settings come from the very window that is about to load them, so they fit its
            // protocol.
            w.SettingsSet()->Save(out);
            out.finish();
            bytes.insert(4, settings);
        }
        return Load(w, bytes, swap);
    };
    auto w = MakeWindow(kTwoTableId);
    ASSERT_TRUE(seed("project", *w));
    EXPECT_EQ(w->DataModel(0)->Store()->GetCount(), 3u);
    EXPECT_EQ(w->DataModel(1)->Store()->GetCount(), 2u);
    EXPECT_EQ(w->DataModel(0)->Store()->GetCopyAt(0)->m_cells[0].toString(), QStringLiteral("r0 \u00b5s"));
    EXPECT_EQ(w->DataModel(0)->Store()->GetCopyAt(0)->m_cells[1].toByteArray(), QByteArray("\x01\x02\x00", 3));
    EXPECT_EQ(w->Session()->GetStatData(1)->at(0).records, QList<int32_t>({1, 2, 4}));
    EXPECT_EQ(w->SideLists()->AllBookmarks(1).size(), 2u);
    EXPECT_EQ(w->DockCount(), 1);

    auto s = MakeWindow(kTwoTableId);
    ASSERT_TRUE(seed("swap", *s));
    EXPECT_EQ(s->DataModel(1)->Store()->GetCount(), 2u);

    auto old = MakeWindow(kTwoTableId);
    ASSERT_TRUE(seed("old-columns-records", *old));
    // The window was set up with two tables, but the old file describes one and the file decides.
    EXPECT_EQ(old->TableCount(), 1);
    EXPECT_EQ(old->DataModel(0)->Store()->GetCount(), 2u);
    // Loaded into the window that already holds the previous seed, so the statistics have to be
    // replaced rather than added to.
    ASSERT_TRUE(seed("old-statistics-80", *old));
    ASSERT_EQ(old->Session()->GetStatData(0)->size(), 1);
    EXPECT_STREQ(old->Session()->GetStatData(0)->at(0).szName, "Test Bus");
    ASSERT_NE(old->Session()->GetStatData(0)->at(0).children, nullptr);

    // A claimed count of 2^60 records fails at the stream's end, the window keeps working.
    auto huge = MakeWindow(kTwoTableId);
    EXPECT_FALSE(seed("records-huge-count", *huge));
    // A record read whole before the stream ended may stay in the store, so the check allows one
    // instead of asking for none.
    EXPECT_LE(huge->DataModel(0)->Store()->GetCount(), 1u);
}

// ---- View sections and the swap path ---------------------------------------------------------------

TEST_F(WindowSection, OlderLayoutsAndViewStatesRead)
{
    auto w = MakeWindow(kOneTableId);
    // misc picks the view-state reader; otherwise the layout reader runs. Both take the
    // hand-written bytes in reading mode.
    auto read = [&](const std::function<void(jXDataStream &)> &write, bool misc) {
        QByteArray b;
        {
            jXDataStream out(&b, QIODevice::WriteOnly);
            write(out);
            out.finish();
        }
        jXDataStream in(&b, QIODevice::ReadOnly);
        return misc ? w->SaveMisc(in, false, -1, -1) : w->SaveLayout(in, false);
    };
    // 0x99331237: the two arrays only, the geometry discarded, no docks.
    EXPECT_TRUE(read([](jXDataStream &s) { s << quint32(0x99331237) << QByteArray("geo") << QByteArray("st"); }, false));
    EXPECT_TRUE(w->SavedGeometry().isEmpty());
    EXPECT_EQ(w->DockCount(), 0);
    // 0x99331240: dock sizes without names, so no dock is constrained at the finish.
    EXPECT_TRUE(read([](jXDataStream &s) {
        s << quint32(0x99331240) << QByteArray() << QByteArray() << qint32(1) << qint32(5) << qint32(5) << qint32(0) << qint32(0);
    }, false));
    EXPECT_EQ(w->DockCount(), 1);
    EXPECT_FALSE(read([](jXDataStream &s) { s << quint32(0x99331240) << QByteArray() << QByteArray() << qint32(17); }, false))
        << "more than 16 docks";
    // 0x99331244: no start time and no second search, but the side-list block.
    EXPECT_TRUE(read([](jXDataStream &s) {
        s << quint32(0x99331244) << qint16(-1) << QStringLiteral("1 s") << QStringLiteral("abc") << qint32(2) << qint8(0)
          << qint32(1);
        // The bookmark writes itself, with true for writing, so this hand-made section follows its
        // format without repeating it. After the load it is the only one in the first table's
        // list.
        PABookmark b;
        b.Set(4, 0, "");
        b.Serialize(s, true);
        s << qint32(0);
    }, true));
    EXPECT_EQ(w->SideLists()->AllBookmarks(0).size(), 1u);
}

// The display kind is read from its own section, tag 107, and takes effect during the load. The
// test therefore checks it between LoadFromStream and FinishFileLoad().
TEST_F(WindowSection, AProjectSavedInGraphicViewOpensInGraphicViewBeforeTheLoadFinishes)
{
    auto w = Filled(kOneTableId, 3, 0);
    auto *container = new JxGraphicContainer(w.get());
    w->SetGraphicContainer(container);
    w->SetDisplayKind(true);
    const QByteArray saved = SaveSection(*w, false);
    const int graphic = SectionAt(saved, 107, 0x99331242);
    ASSERT_GT(graphic, 0);
    // Eight bytes of tag and marker come before the section's first value, which is 1 for the
    // graphic view.
    EXPECT_EQ(saved[graphic + 8], char(1));

    auto back = MakeWindow(kOneTableId);
    // The container is set before the load because the view is switched while the sections are
    // read. The check for kind 0 makes sure that the later 1 comes from the file.
    back->SetGraphicContainer(new JxGraphicContainer(back.get()));
    ASSERT_EQ(back->DisplayKind(), 0);
    ASSERT_TRUE(Load(*back, saved, false));
    EXPECT_EQ(back->DisplayKind(), 1) << "the graphic view is chosen while the sections are read";
    EXPECT_TRUE(back->FinishFileLoad());
    EXPECT_EQ(back->DataModel(0)->Store()->GetCount(), 3u);
}

TEST_F(WindowSection, TheBusyDialogsWorkerThreadSavesAndLoads)
{
    // As the main window runs file jobs: on a worker, the window's thread running its events.
    auto w = Filled(kTwoTableId, 4, 2);
    QByteArray saved;
    bool loaded = false;
    // This window starts with one table and the file has two, so the load has to set up the second
    // table while it runs on the worker.
    auto back = MakeWindow(kOneTableId);
    std::unique_ptr<QThread> worker(QThread::create([&] {
        saved = SaveSection(*w, false);
        loaded = Load(*back, saved, false);
    }));
    worker->start();
    // The window's thread keeps processing events while it waits. Blocking it in wait() right away
    // would hang the test as soon as the job hands work to that thread and waits for the answer.
    // The windows and saved belong to the worker until wait() has returned.
    WaitUntil([&] { return worker->isFinished(); });
    ASSERT_TRUE(worker->wait(jx::test::HangBound()));
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(back->FinishFileLoad());
    EXPECT_EQ(back->TableCount(), 2);
    EXPECT_EQ(back->DataModel(1)->Store()->GetCount(), 2u);
    // A model's thread decides where its queued calls run, so one left on the finished worker
    // would no longer receive any.
    EXPECT_EQ(back->DataModel(1)->thread(), back->thread()) << "the second table's model lives with the window";
}

// The queued call works as a probe: it runs only when somebody processes events. The repeated 300
// must leave it waiting, and the change to 400 must let it run.
TEST_F(WindowSection, SetProgressWithTheSameValueProcessesNoEvents)
{
    auto w = MakeWindow(kOneTableId);
    w->SetProgress(300);
    bool ran = false;
    QMetaObject::invokeMethod(w.get(), [&ran] { ran = true; }, Qt::QueuedConnection);
    w->SetProgress(300);
    EXPECT_FALSE(ran);
    w->SetProgress(400);
    EXPECT_TRUE(ran);
}

// ---- Marker rows ----------------------------------------------------------------------------------

// The cells of a table as the window shows them, a row a text: the time (empty or "t"; a loaded
// window shows its capture's date), then the other columns.
std::vector<std::string> ShownRows(PASubWindow &w, int table)
{
    PADataModel *m = w.DataModel(table);
    // Rows were added straight to the store, so the model is told to refresh before its rows are
    // counted.
    emit m->UpdateUI();
    std::vector<std::string> rows;
    for (int r = 0; r < m->rowCount(); ++r) {
        // Only whether a time is shown is kept, since its text differs between a live and a loaded
        // window. A marker in a table of three columns whose text was lost thus gives "||".
        QStringList cells{m->index(r, 0).data(Qt::DisplayRole).toString().isEmpty() ? QString() : QStringLiteral("t")};
        for (int c = 1; c < m->columnCount(); ++c)
            cells << m->index(r, c).data(Qt::DisplayRole).toString();
        rows.push_back(cells.join(QLatin1Char('|')).toStdString());
    }
    return rows;
}

struct MarkerCase
{
    const char *name;
    uint32_t id;
    const PAColumnDesc *columns;
    // Counted with the time column as 0, so the text is found in cells[carrier - 1]; -1 when the
    // table has no column that can hold a text.
    int carrier; // the column whose cell the file uses for the marker's text
    const char *filed; // that cell as the Python reader reads it
};

// A marker's text is shown in the first column after the time, even when that column holds
// numbers. The file cannot keep a text there, so it stores it in the first column that takes text,
// or else bytes, and the load moves it back. With the status columns, the file has cell 0 empty
// and the text in cell 1.
TEST_F(WindowSection, MarkerRowsKeepTheirTextsThroughASaveAndReopen)
{
    // Column 1 a record type shown by name, as the status columns of the bus modules.
    const PAColumnDesc statusThenText[] = {{1, 2, "Time", 200, 0, {}}, {10, 9, "Status", 100, 0, {}},
                                           {2, 1, "Address", 90, 0, {}}, {3, 4, "Data", 200, 1, {}},
                                           {2, 1, "Information", 200, 0, {}}, {0, 0, "", 0, 0, {}}};
    const PAColumnDesc typeThenBytes[] = {{1, 2, "Time", 200, 0, {}}, {10, 9, "Type", 100, 0, {}},
                                          {6, 3, "Short", 60, 0, {}}, {3, 4, "Data", 200, 1, {}},
                                          {0, 0, "", 0, 0, {}}};
    const PAColumnDesc textFirst[] = {{1, 2, "Time", 200, 0, {}}, {2, 1, "Message", 200, 0, {}},
                                      {1, 0, "Wide", 60, 0, {}}, {0, 0, "", 0, 0, {}}};
    const PAColumnDesc numbersOnly[] = {{1, 2, "Time", 200, 0, {}}, {10, 9, "Type", 100, 0, {}},
                                        {1, 0, "Wide", 60, 0, {}}, {0, 0, "", 0, 0, {}}};
    const MarkerCase cases[] = {
        {"a status column, then text columns", kOneTableId, statusThenText, 2, "*** Capture Started"},
        {"a type column and byte columns only", kOneTableId, typeThenBytes, 3, "2a2a2a20436170747572652053746172746564"},
        {"the first column holds text", kOneTableId, textFirst, 1, "*** Capture Started"},
        {"two tables of status and text columns", kTwoTableId, statusThenText, 2, "*** Capture Started"},
        {"numbers only", kOneTableId, numbersOnly, -1, nullptr},
    };
    for (const MarkerCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto first = MakeWindow(c.id, c.columns);
        const int tables = first->TableCount();
        first->AddMarkerRow(QStringLiteral("Capture Started"));
        for (int t = 0; t < tables; ++t) {
            PADataModel *m = first->DataModel(t);
            QMutexLocker lock(m->TableLock());
            // An ordinary record between the two markers makes sure that they do not change how
            // real rows are filed or shown. Its second cell belongs to columns[2], so it is a text
            // or the number 7, whichever that column holds.
            PAReportRecord r;
            r.m_u64Time = 5000;
            r.m_u8Flags = 3;
            r.m_u8Table = uint8_t(t);
            r.m_cells[0] = qlonglong(2);
            r.m_cells[1] = c.columns[2].iValueType == 2 ? QVariant(QStringLiteral("Message")) : QVariant(qlonglong(7));
            m->Store()->Append(&r);
        }
        first->AddMarkerRow(QStringLiteral("Capture Stopped"));

        for (int t = 0; t < tables; ++t) {
            const std::vector<std::string> live = ShownRows(*first, t);
            ASSERT_EQ(live.size(), 3u) << t;
            // The markers show their words in the first column after the empty time.
            EXPECT_EQ(live[0].rfind("|*** Capture Started|", 0), 0u) << live[0];
            EXPECT_EQ(live[2].rfind("|*** Capture Stopped|", 0), 0u) << live[2];
            // The number 2 is shown as "2" in a text column and by the name "type 2" in a type
            // column.
            EXPECT_TRUE(live[1].rfind(c.columns[1].iValueType == 2 ? "t|2|" : "t|type 2|", 0) == 0) << live[1];
        }

        const QByteArray saved = SaveSection(*first, false);
        // The file keeps every cell by its column's kind: a marker's text is never a number 0.
        const QJsonObject doc = ReadWithPython(saved);
        const QJsonArray filedTables = doc[QStringLiteral("records")].toArray();
        ASSERT_EQ(filedTables.size(), tables);
        for (int t = 0; t < tables; ++t) {
            const QJsonArray rows = filedTables[t].toObject()[QStringLiteral("rows")].toArray();
            ASSERT_EQ(rows.size(), 3);
            const QJsonObject start = rows[0].toObject();
            // A marker is filed with time -1, which is shown as an empty time, and with flags 15.
            EXPECT_EQ(start[QStringLiteral("time")].toInt(), -1);
            EXPECT_EQ(start[QStringLiteral("flags")].toInt(), 15);
            const QJsonArray cells = start[QStringLiteral("cells")].toArray();
            if (c.carrier > 1) {
                EXPECT_TRUE(cells[0].isNull()) << "the type column holds no number for a marker";
                EXPECT_EQ(cells[c.carrier - 1].toString(), QString::fromLatin1(c.filed));
            } else if (c.carrier == 1) {
                EXPECT_EQ(cells[0].toString(), QString::fromLatin1(c.filed));
            } else {
                for (const QJsonValue &v : cells)
                    EXPECT_TRUE(v.isNull()) << "a text with no column to hold it is left out, not written as 0";
            }
        }

        auto second = MakeWindow(c.id, c.columns);
        ASSERT_TRUE(Load(*second, saved, false));
        ASSERT_TRUE(second->FinishFileLoad());
        Settle(*second);
        for (int t = 0; t < tables; ++t) {
            const std::vector<std::string> shown = ShownRows(*second, t);
            if (c.carrier > 0) {
                // Every row of the loaded window must look like the live one, including the marker
                // text that was filed in another column.
                EXPECT_EQ(shown, ShownRows(*first, t)) << t;
            } else {
                ASSERT_EQ(shown.size(), 3u);
                EXPECT_EQ(shown[0], "||") << "an empty cell rather than the name of type 0";
            }
        }
        // Read back, the text is where it was: the next save is the same file.
        const QByteArray again = SaveSection(*second, false);
        // Everything before the dock layout must match. This holds for the table of numbers too:
        // its marker cells were left out of the first file and are left out again.
        const int layout = SectionAt(saved, 104, 0x99331252);
        ASSERT_GT(layout, 0);
        EXPECT_EQ(again.left(layout), saved.left(layout));

        // The swap file keeps them too.
        if (c.carrier > 0) {
            first->SetModified(true);
            // false swaps the window out and true brings it back. The first window is then
            // compared with the second, which came from the project file, so both kinds of file
            // have to give the same rows.
            ASSERT_TRUE(first->SetSwappedIn(false, true, false)) << first->LastSwapError().toStdString();
            ASSERT_TRUE(first->SetSwappedIn(true, true, false));
            for (int t = 0; t < tables; ++t)
                EXPECT_EQ(ShownRows(*first, t), ShownRows(*second, t)) << t;
        }
    }
}

// Only the records are checked to be gone while the window is swapped out. The statistics and
// bookmarks are checked after it is back, where they have to be as they were before.
TEST_F(WindowSection, TheSwapPathFreesAndRestoresTheRecords)
{
    auto w = Filled(kTwoTableId, 5, 2);
    w->SetModified(true);
    ASSERT_TRUE(w->SetSwappedIn(false, true, false)) << w->LastSwapError().toStdString();
    EXPECT_FALSE(w->IsDataResident());
    EXPECT_EQ(w->DataModel(1)->Store()->GetCount(), 0u) << "the records left with the swap file";
    ASSERT_TRUE(w->SetSwappedIn(true, true, false));
    EXPECT_TRUE(w->IsDataResident());
    EXPECT_EQ(w->DataModel(0)->Store()->GetCount(), 5u);
    EXPECT_EQ(w->DataModel(1)->Store()->GetCount(), 2u);
    EXPECT_EQ(w->Session()->GetStatData(0)->at(0).records, QList<int32_t>({1, 2, 4}));
    EXPECT_EQ(w->SideLists()->AllBookmarks(0).size(), 2u);
}

} // namespace pawindow_section_test
