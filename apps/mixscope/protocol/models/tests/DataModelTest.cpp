// The table model's texts, raw values, pictures and colours, as a view asks for them.
#include "apps/mixscope/protocol/models/tests/ModelFixture.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>

#include <functional>
#include <thread>
#include <vector>

using namespace models_test;

namespace {

constexpr uint64_t kT0 = 12345678901000ull; // ps

QByteArray Bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b.append(char(v));
    return b;
}

// The result is n + 1 bytes long, because the leading byte comes on top of the counted ones.
// Counting(0, 20) gives 0 and then 0 to 19; the expected dump ends at 13 hex, so the leading byte
// is not part of the shown data.
QByteArray Counting(int first, int n)
{
    QByteArray b;
    b.append(char(first));
    for (int k = 0; k < n; ++k)
        b.append(char(k));
    return b;
}

// One cell read after all the records are stored. The role matters as much as the position, since
// the same bytes may read differently as display, full or detail text.
struct CellCase
{
    const char *name;
    std::vector<PAReportRecord> records;
    int timeMode; // the "Display Report Timestamp Information" choice
    int row, column, role;
    QVariant expected; // invalid: the cell is empty
};

// The cell number is one less than the column that shows it, because column 0 is the time: cell 1
// is read back from column 2.
PAReportRecord WithCell(uint64_t time, int cell, QVariant v)
{
    PAReportRecord r = MakeRecord(time);
    r.m_cells[cell] = v;
    return r;
}

std::vector<CellCase> Cases()
{
    const QByteArray twenty = Counting(0, 20);
    return {
        {"RelativeRow0ShowsItsTimeAlone", {MakeRecord(kT0), MakeRecord(kT0 + 2000000)}, 0, 0, 0, Qt::DisplayRole,
         QString("12.345.678.901")},
        {"RelativeRow1AddsTheDuration", {MakeRecord(kT0), MakeRecord(kT0 + 2000000)}, 0, 1, 0, Qt::DisplayRole,
         QString("12.345.680.901 002.000us")},
        {"DecreasingTimeIsInvalid", {MakeRecord(kT0), MakeRecord(kT0 - 1)}, 0, 1, 0, Qt::DisplayRole, QVariant()},
        {"NoTimeIsEmpty", {MakeRecord(kT0), MakeRecord(PAReportRecord::kNoTime)}, 0, 1, 0, Qt::DisplayRole,
         QString()},
        {"BeginAtZeroRow1IsTheOriginWithoutDuration", {MakeRecord(5000), MakeRecord(kT0), MakeRecord(kT0 + 2000000)},
         3, 1, 0, Qt::DisplayRole, QString("0.000.000.000")},
        {"BeginAtZeroRow2IsRelativeToRow1", {MakeRecord(5000), MakeRecord(kT0), MakeRecord(kT0 + 2000000)}, 3, 2, 0,
         Qt::DisplayRole, QString("0.000.002.000 002.000us")},
        {"SampleCountGivesANumber", {MakeRecord(0), MakeRecord(1000)}, 2, 1, 0, Qt::DisplayRole, qulonglong(1000)},
        {"RawRoleGivesANumber", {MakeRecord(0), MakeRecord(1000)}, 0, 1, 0, PADataModel::kRawRole, qulonglong(1000)},
        {"ByteDumpStopsAfterEightBytes", {WithCell(0, 1, twenty)}, 0, 0, 2, Qt::DisplayRole,
         QString("00 01 02 03 04 05 06 07...")},
        {"FullTextRoleShowsTheWholeDump", {WithCell(0, 1, twenty)}, 0, 0, 2, PADataModel::kFullTextRole,
         QString("00 01 02 03 04 05 06 07   08 09 0A 0B 0C 0D 0E 0F   10 11 12 13 ")},
        {"Layout5IsPlainHexInDisplay", {WithCell(0, 1, Bytes({5, 0, 1, 2}))}, 0, 0, 2, Qt::DisplayRole,
         QString("000102")},
        {"Layout5IsPlainHexInFullText", {WithCell(0, 1, Bytes({5, 0, 1, 2}))}, 0, 0, 2, PADataModel::kFullTextRole,
         QString("000102")},
        {"Layout5IsPlainHexInDetail", {WithCell(0, 1, Bytes({5, 0, 1, 2}))}, 0, 0, 2, PADataModel::kDetailRole,
         QString("000102")},
        {"EmptyByteArrayIsException", {WithCell(0, 1, QByteArray(""))}, 0, 0, 2, Qt::DisplayRole,
         QString("Exception")},
        {"Layout3ShorterThanSixBytesIsException", {WithCell(0, 1, Bytes({3, 0, 0, 1}))}, 0, 0, 2, Qt::DisplayRole,
         QString("Exception")},
        {"Format3Type6MarksTheNumber", {WithCell(0, 0, int(0x0605))}, 0, 0, 1, Qt::DisplayRole, QString("[05] ")},
        {"EmptyCellIsInvalid", {MakeRecord(0)}, 0, 0, 3, Qt::DisplayRole, QVariant()},
        {"TextCellAsText", {WithCell(0, 2, QString("abc"))}, 0, 0, 3, Qt::DisplayRole, QString("abc")},
    };
}

// The gtest base class comes in through ModelFixture, so only the parameter interface is added
// here. Each case runs on a session and model built afresh by SetUp.
struct CellTexts : ModelFixture, ::testing::WithParamInterface<CellCase>
{
};

TEST_P(CellTexts, AsTheViewAsksForThem)
{
    const CellCase &c = GetParam();
    for (const PAReportRecord &r : c.records)
        Append(r);
    // Append only fills the store; this call lets the model take the new records up as rows.
    model->doUpdateUI();
    model->ApplyTimeMode(c.timeMode);
    const QVariant v = At(c.row, c.column, c.role);
    // Validity is compared on its own because an invalid value and an empty string both turn into
    // "". Without this, DecreasingTimeIsInvalid and NoTimeIsEmpty would expect the same thing.
    EXPECT_EQ(v.isValid(), c.expected.isValid()) << v.toString().toStdString();
    if (c.expected.isValid()) {
        EXPECT_EQ(v.toString(), c.expected.toString());
        // The number 1000 and the text "1000" compare equal as strings, so a numeric result must
        // also prove its type.
        if (c.expected.type() == QVariant::ULongLong) {
            EXPECT_EQ(v.type(), QVariant::ULongLong);
        }
    }
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Model, CellTexts, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<CellCase> &i) { return std::string(i.param.name); });

using TableModel = ModelFixture;

TEST_F(TableModel, HeadersNumberRowsFromOneAndTitleColumns)
{
    EXPECT_EQ(model->headerData(0, Qt::Vertical, Qt::DisplayRole).toInt(), 1);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), "Data");
    EXPECT_FALSE(model->headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
}

// The lookup runs on the appended records without a doUpdateUI. Time 25 lies between 20 and 30 and
// gives index 1; an exact match counts as not after, so 30 gives 2. A time before the first record
// gives -1, as an empty store does.
TEST_F(TableModel, FindRecordByTimeGivesTheLastRecordNotAfter)
{
    EXPECT_EQ(model->FindRecordByTime(25), -1); // empty store
    for (uint64_t t : {10, 20, 30})
        Append(MakeRecord(t));
    EXPECT_EQ(model->FindRecordByTime(25), 1);
    EXPECT_EQ(model->FindRecordByTime(30), 2);
    EXPECT_EQ(model->FindRecordByTime(5), -1);
    EXPECT_EQ(model->FindRecordByTime(10), 0);
}

// The decoration is one 48 by 16 picture of three 16-pixel slots, starting at x = 0, 16 and 32.
// Flag 0x80 fills the last one.
TEST_F(TableModel, TriggerFlagDrawsTheTriggerIconInTheThirdSlot)
{
    Append(MakeRecord(0, 0x80));
    Append(MakeRecord(1, 0x0F));
    model->doUpdateUI();
    const QPixmap marked = qvariant_cast<QPixmap>(At(0, 0, Qt::DecorationRole));
    ASSERT_EQ(marked.size(), QSize(48, 16));
    // QImage equality also compares the pixel format, so both sides are brought to ARGB32 first.
    const QImage got = marked.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage none = QPixmap(":/icon/res/RptIcon_NoIcon.png").toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage trig = QPixmap(":/icon/res/RptIcon_Trig.png").toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(none.isNull());
    ASSERT_FALSE(trig.isNull());
    ASSERT_NE(none, trig); // otherwise the slots could not be told apart
    EXPECT_EQ(got.copy(0, 0, 16, 16), none);
    EXPECT_EQ(got.copy(16, 0, 16, 16), none);
    EXPECT_EQ(got.copy(32, 0, 16, 16), trig);

    const QImage plain = qvariant_cast<QPixmap>(At(1, 0, Qt::DecorationRole)).toImage();
    ASSERT_EQ(plain.size(), QSize(48, 16));
    // Samples x = 0, 7, ... 42 along the middle, which touches all three slots; a record without
    // the flag must be fully transparent there.
    for (int x = 0; x < 48; x += 7)
        EXPECT_EQ(qAlpha(plain.pixel(x, 8)), 0) << x;
}

TEST_F(TableModel, BookmarkAndSearchHitAddTheirIcons)
{
    Append(MakeRecord(0, 0));
    model->doUpdateUI();
    const QVector<qint64> bookmarks{0};
    std::vector<uint8_t> hits{1};
    QMutex hitLock;
    // The model is handed addresses of locals, so the picture has to be fetched while they are in
    // scope.
    model->SetBookmarkList(&bookmarks);
    model->SetSearchMarks(&hits, nullptr, &hitLock);
    const QImage got = qvariant_cast<QPixmap>(At(0, 0, Qt::DecorationRole)).toImage().convertToFormat(
        QImage::Format_ARGB32);
    EXPECT_EQ(got.copy(0, 0, 16, 16),
              QPixmap(":/icon/res/RptIcon_bookmark.png").toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(got.copy(16, 0, 16, 16),
              QPixmap(":/icon/res/RptIcon_Find.png").toImage().convertToFormat(QImage::Format_ARGB32));
}

// Rows 0 and 1 hold the same record, so their different colours in column 1 come from the row
// number alone. Row 2 has colour 3 in its flags, and that wins even though its cell in column 1 is
// empty.
TEST_F(TableModel, BackgroundShadesEmptyCellsAndAlternatesRows)
{
    PAReportRecord r = MakeRecord(0, 0x1F);
    r.m_cells[0] = int(1);
    Append(r);
    Append(r);
    Append(MakeRecord(2, 3));
    model->doUpdateUI();
    const QColor shade(220, 242, 242), even(208, 238, 238);
    EXPECT_EQ(qvariant_cast<QColor>(At(0, 2, Qt::BackgroundRole)), shade); // empty cell
    EXPECT_EQ(qvariant_cast<QColor>(At(0, 0, Qt::BackgroundRole)), shade); // time column
    EXPECT_EQ(qvariant_cast<QColor>(At(0, 1, Qt::BackgroundRole)), even);
    EXPECT_EQ(qvariant_cast<QColor>(At(1, 1, Qt::BackgroundRole)), shade);
    EXPECT_EQ(qvariant_cast<QColor>(At(2, 1, Qt::BackgroundRole)), QColor(204, 255, 204));
}

// After the clear and one Append there is no doUpdateUI, so the index for row 1 outlives its
// record. Reading it must give an invalid value for text and background alike, while row 0 still
// reads normally.
TEST_F(TableModel, ARowTheStoreNoLongerHoldsIsEmpty)
{
    PAReportRecord r = MakeRecord(0);
    r.m_cells[2] = QString("x");
    Append(r);
    Append(r);
    model->doUpdateUI();
    const QModelIndex second = model->index(1, 3);
    {
        // The scope ends before the next Append, which takes the same lock itself.
        QMutexLocker lock(model->TableLock());
        model->Store()->Clear();
    }
    Append(r);
    EXPECT_EQ(model->data(model->index(0, 3), Qt::DisplayRole).toString(), "x");
    EXPECT_FALSE(model->data(second, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model->data(second, Qt::BackgroundRole).isValid());
}

TEST_F(TableModel, ShrinkingStoreResetsInsteadOfLeavingRows)
{
    for (int k = 0; k < 5; ++k)
        Append(MakeRecord(uint64_t(k)));
    model->doUpdateUI();
    ASSERT_EQ(model->rowCount(), 5);
    int resets = 0, removedOrInserted = 0;
    // Connected only after the first five rows were announced, so the counters see just what the
    // shrink from five records to one emits.
    QObject::connect(model.get(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(model.get(), &QAbstractItemModel::rowsInserted, [&] { ++removedOrInserted; });
    {
        QMutexLocker lock(model->TableLock());
        model->Store()->Clear();
    }
    Append(MakeRecord(0));
    model->doUpdateUI();
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(removedOrInserted, 0);
}

TEST_F(TableModel, ARowResetOnTheBusyWorkerReachesTheViewsOnTheirThread)
{
    // A window swapped out on the busy dialog's worker lets its rows go there; the views, on
    // the window's thread, hear of the reset and of the layout change after it.
    for (int k = 0; k < 5; ++k)
        Append(MakeRecord(uint64_t(k)));
    model->doUpdateUI();
    ASSERT_EQ(model->rowCount(), 5);
    QObject view;
    int resets = 0, layouts = 0;
    // With view as the context object, a signal emitted on another thread is queued to the thread
    // view lives on instead of running the lambda on the worker.
    QObject::connect(model.get(), &QAbstractItemModel::modelReset, &view, [&] { ++resets; });
    QObject::connect(model.get(), &QAbstractItemModel::layoutChanged, &view,
                     [&](const QList<QPersistentModelIndex> &, QAbstractItemModel::LayoutChangeHint) {
                         EXPECT_EQ(resets, 1);   // in the order they were emitted
                         ++layouts;
                     });
    // This thread blocks in join without handling events, so ResetRows must finish without waiting
    // for the views. Once joined, both signals have been posted.
    std::thread worker([&] { model->ResetRows(); });
    worker.join();
    // Delivers only the queued calls meant for view, in posting order; until then neither counter
    // has moved.
    QCoreApplication::sendPostedEvents(&view, QEvent::MetaCall);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(model->rowCount(), 0);
}

} // namespace
