// The table model's time modes from the environment setting, date-time texts across midnight,
// capture times, the cells a module names or writes itself, the column tables it installs and
// the report of a store that lost records.
#include "core/data/TempNameSource.h"
#include "apps/mixscope/protocol/models/tests/ModelFixture.h"
#include "apps/mixscope/widgets/tests/WidgetGrabs.h"
#include "core/settings/tests/ShellFolderFixture.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

using namespace models_test;

namespace {

QByteArray Bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b.append(char(v));
    return b;
}

// The environment's settings live in a folder of the test's own.
struct ModelModes : ModelFixture
{
    struct Folders : ShellFolderTest
    {
        void TestBody() override {}
        using ShellFolderTest::SetUp;
        using ShellFolderTest::TearDown;
        using ShellFolderTest::useDocumentFolder;
    };
    void SetUp() override
    {
        folders.SetUp();
        folders.useDocumentFolder();
        ModelFixture::SetUp();
    }
    void TearDown() override
    {
        ModelFixture::TearDown();
        folders.TearDown();
    }
    Folders folders;
};

TEST_F(ModelModes, TheTimestampSettingSelectsTheModeAndRefreshesColumnZero)
{
    Append(MakeRecord(0));
    Append(MakeRecord(1000));
    model->doUpdateUI();
    struct ModeCase
    {
        int choice;
        QVariant row1;
    };
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
    model->SetStartTime(start);
    const ModeCase cases[] = {{0, QString("0.000.000.001 001.000ns")},
                              {1, QString("00:00:00.000.000.001 001.000ns (Jan-01-2024)")},
                              {2, qulonglong(1000)},
                              {3, QString("0.000.000.000")}};
    for (const ModeCase &c : cases) {
        ASSERT_TRUE(SetEnvSettingValue(16, c.choice));
        QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
        model->RefreshTimeMode();
        ASSERT_EQ(changed.count(), 1) << c.choice;
        EXPECT_EQ(changed[0][0].toModelIndex(), model->index(0, 0));
        EXPECT_EQ(changed[0][1].toModelIndex(), model->index(1, 0));
        EXPECT_EQ(At(1, 0).toString(), c.row1.toString()) << c.choice;
    }
}

TEST_F(ModelModes, DateTimeShowsTheDateOnTheFirstRowsOnANewDayAndEveryTwentiethRowOfALongCapture)
{
    // 23:59:59 plus 0, 0.5 s, 1.5 s (the next day), then a record every millisecond.
    model->SetStartTime(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)));
    model->ApplyTimeMode(1);
    const uint64_t ms = 1000000000ull;
    Append(MakeRecord(0));
    Append(MakeRecord(500 * ms));
    Append(MakeRecord(1500 * ms));
    for (uint64_t k = 3; k <= 21; ++k)
        Append(MakeRecord((1500 + k) * ms));
    model->doUpdateUI();
    EXPECT_EQ(At(0, 0).toString(), "23:59:59.000.000.000 (Dec-31-2023)");
    EXPECT_EQ(At(1, 0).toString(), "23:59:59.500.000.000 500.000ms (Dec-31-2023)");
    EXPECT_EQ(At(2, 0).toString(), "00:00:00.500.000.000 001.000s (Jan-01-2024)");
    EXPECT_EQ(At(3, 0).toString(), "00:00:00.503.000.000 003.000ms");
    EXPECT_EQ(At(19, 0).toString(), "00:00:00.519.000.000 001.000ms");
    EXPECT_EQ(At(20, 0).toString(), "00:00:00.520.000.000 001.000ms (Jan-01-2024)");
}

TEST_F(ModelModes, TotalTimeSetsTheStartBeforeTheEndInWholeMilliseconds)
{
    const QDateTime end(QDate(2024, 5, 6), QTime(12, 0, 0));
    model->SetEndTime(end);
    model->SetTotalTime(5000000000000ull + 999999999ull); // 5 s and just under a millisecond
    EXPECT_EQ(model->StartTime(), end.addMSecs(-5000));
}

} // namespace

namespace {

// Columns a module names (formats 9 and 11), adjusts (10) and writes itself (byte layouts 3, 4).
const PAColumnDesc kModuleColumns[] = {{1, 2, "Time", 200, 0, {}}, {1, 9, "Type", 80, 0, {}},
                                       {1, 11, "Kind", 80, 0, {}}, {3, 10, "Adjusted", 80, 0, {}},
                                       {3, 4, "Data", 300, 1, {}}, {0, 0, "", 0, 0, {}}};

// The eSPI row offers both module cell operations; the test module answers "type n", "cell n"
// and the text with "!".
struct ModuleCells : ModelFixture
{
    void SetUp() override
    {
        Build(2410, kModuleColumns, {"Time", "Type", "Kind", "Adjusted", "Data"}, {1, 1, 1, 3, 3});
    }
    QVariant Cell(int cell, const QVariant &v, int role = Qt::DisplayRole)
    {
        model->ResetRows();
        PAReportRecord r = MakeRecord(0);
        r.m_cells[0] = 1;
        r.m_cells[cell] = v;
        {
            QMutexLocker lock(model->TableLock());
            model->Store()->Append(&r);
        }
        model->doUpdateUI();
        return model->data(model->index(0, cell + 1), role);
    }
};

TEST_F(ModuleCells, NamedAdjustedAndModuleWrittenCells)
{
    EXPECT_EQ(Cell(0, 0x1234).toString(), "type 52"); // low 8 bits
    EXPECT_EQ(Cell(1, 0x1234).toString(), "type 4660");
    EXPECT_EQ(Cell(2, QByteArray("AB")).toString(), "AB!");
    const QVariant empty = Cell(2, QByteArray(""));
    EXPECT_TRUE(empty.isValid());
    EXPECT_EQ(empty.toString(), "");
    session.m_u8NumericAdjust = 1;
    EXPECT_EQ(Cell(2, 0x44434241).toString(), "ABCD!"); // least significant byte first
    session.m_u8NumericAdjust = 0;

    const QByteArray layout3 = Bytes({3, 0, 0, 1, 2, 0, 0xAA, 0xBB});
    EXPECT_EQ(Cell(3, layout3, PADataModel::kDetailRole).toString(), "cell 258");
    EXPECT_EQ(Cell(3, layout3).toString(), "AA BB ");
    // X[5] = 2: the second half marks the first.
    EXPECT_EQ(Cell(3, Bytes({3, 0, 0, 0, 9, 2, 0x11, 0x22, 0x02, 0x05})).toString(), "[11 22*] ");
    EXPECT_EQ(Cell(3, Bytes({4, 7}), PADataModel::kDetailRole).toString(), "cell 4");
    EXPECT_EQ(Cell(3, Bytes({4, 7, 8})).toString(), "07 ");
    EXPECT_EQ(Cell(3, Bytes({4}), PADataModel::kDetailRole).toString(), "Exception");
}

// The slots hold private copies, so they are compared by their columns.
bool Installed(int slot, const PAColumnTable *table)
{
    return PACurrentColumnTable(slot) && table && PACurrentColumnTable(slot)->Equals(*table);
}

TEST(ModelColumnTables, EachTableInstallsItsOwnSlot)
{
    RegisterAllTestModules();
    const PAColumnTable other(kModuleColumns);
    PASetColumnTable(&other, 0);
    PASetColumnTable(&other, 1);
    {
        PAProtocolSession one;
        ASSERT_EQ(one.Create(2240), 1);
        one.m_pColumns = std::make_unique<PAColumnTable>(kTestColumns);
        PADataModel first(&one, nullptr, nullptr, 0);
        first.SetColumns({"Time", "Number"}, {1, 6});
        QStringList titles;
        QList<int> types;
        EXPECT_EQ(first.RowLists(&titles, &types), 2);
        EXPECT_EQ(titles, QStringList({"Time", "Number"}));
        EXPECT_EQ(types, QList<int>({1, 6}));
        EXPECT_TRUE(Installed(0, one.ColumnTableOf(false)));
        EXPECT_TRUE(Installed(1, &other));

        // A second table of its own without columns installs nothing; sharing the first
        // table's store it shows the first table's columns.
        PADataModel own(&one, nullptr, nullptr, 1);
        own.RowLists(nullptr, nullptr);
        EXPECT_TRUE(Installed(1, &other));
        PADataModel shared(&one, nullptr, first.Store(), 1);
        shared.RowLists(nullptr, nullptr);
        EXPECT_TRUE(Installed(1, one.ColumnTableOf(false)));
        one.Release();
    }
    {
        PAProtocolSession two;
        ASSERT_EQ(two.Create(68158840), 2); // two tables
        two.m_pColumns2 = std::make_unique<PAColumnTable>(kModuleColumns);
        PADataModel second(&two, nullptr, nullptr, 1);
        second.RowLists(nullptr, nullptr);
        EXPECT_TRUE(Installed(1, two.ColumnTableOf(true)));
        two.Release();
    }
    UnregisterAllTestModules();
}

TEST_F(ModelFixture, AStoreThatLostRecordsIsReportedOnce)
{
    // A file store that cannot create its file fails its first append.
    const auto previous = jx::data::SetTempNameFunction([] { return QString(); });
    model->SetRecordStore(nullptr);
    jx::data::SetTempNameFunction(previous);
    model->RowLists(nullptr, nullptr);
    QSignalSpy failed(model.get(), &PADataModel::sig_StoreFailed);
    for (int k = 0; k < 3; ++k) {
        Append(MakeRecord(uint64_t(k)));
        model->doUpdateUI();
    }
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(model->StoreFailed());
    // A store that works again reports nothing.
    QTemporaryDir folder;
    const QString path = folder.path();
    jx::data::SetTempNameFunction([path] { return path + QStringLiteral("/Jx1.tmp"); });
    model->SetRecordStore(nullptr);
    jx::data::SetTempNameFunction(previous);
    model->RowLists(nullptr, nullptr);
    for (int k = 0; k < 3; ++k)
        Append(MakeRecord(uint64_t(k)));
    model->doUpdateUI();
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(model->StoreFailed());
}

} // namespace

namespace {

TEST_F(ModelFixture, ATableViewShowsTheRecordsInTheirColours)
{
    // Colour 3 (pale green), a trigger record with the alternate shading, a byte dump.
    PAReportRecord a = MakeRecord(1000000, 3, int(0x0641));
    a.m_cells[1] = QByteArray::fromHex("0001020304050607080910");
    a.m_cells[2] = QStringLiteral("first");
    Append(a);
    PAReportRecord b = MakeRecord(3500000, 0x8F, int(0x0242));
    b.m_cells[2] = QStringLiteral("trigger");
    Append(b);
    model->doUpdateUI();
    QTableView view;
    view.setModel(model.get());
    view.resize(900, 120);
    view.horizontalHeader()->resizeSection(0, 220);
    view.horizontalHeader()->resizeSection(2, 300);
    view.show();
    const QImage picture = view.grab().toImage();
    SaveWidgetGrab(view.grab(), "pa_record_table");
    const auto colourIn = [&](int row, int column) {
        const QRect cell = view.visualRect(model->index(row, column));
        return QColor(picture.pixel(view.viewport()->mapTo(&view, cell.bottomRight() - QPoint(3, 3))));
    };
    EXPECT_EQ(colourIn(0, 1), QColor(204, 255, 204));
    EXPECT_EQ(colourIn(1, 3), QColor(220, 242, 242)); // no colour (15): the odd rows' shade
    EXPECT_EQ(colourIn(1, 2), QColor(220, 242, 242));
}

} // namespace
