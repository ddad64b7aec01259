// The re-analysis arithmetic over small report tables built here: rows removed or counted down
// by the marks, relabelled, and the overview row recomputed, as a table of cases.
#include "apps/scopeapp/shell/support/EVReanalysis.h"

#include "apps/scopeapp/reports/EVRowValue.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

// Input for one detail row. The three numbers go into the tag on the first cell, and the five
// texts become cells 1 to 5 exactly as written, units included.
struct Row
{
    int acquisition, frame, subCount;
    QString min, mean, max, count, result;
};

std::unique_ptr<QStandardItemModel> Detail(const QList<Row> &rows)
{
    auto m = std::make_unique<QStandardItemModel>(0, 6);
    m->setHorizontalHeaderLabels({"Name", "Min", "Mean", "Max", "Count", "Result"});
    for (const Row &r : rows) {
        QList<QStandardItem *> cells;
        // The label ends in a placeholder, "3-x" for acquisition 3, so an expected "3-1" can only
        // come from the relabelling under test.
        auto *first = new QStandardItem(QStringLiteral("%1-x").arg(r.acquisition));
        EVRowValue tag;
        tag.waveform = r.acquisition;
        tag.frame = r.frame;
        tag.count = r.subCount;
        // The tag sits in the user role beside the display text. It holds the frame and the
        // sub-entry count, which the label does not show.
        first->setData(QVariant::fromValue(tag), Qt::UserRole);
        cells << first;
        for (const QString &t : {r.min, r.mean, r.max, r.count, r.result})
            cells << new QStandardItem(t);
        m->appendRow(cells);
    }
    return m;
}

// The cells "a", "b" and "c" match no expected overview, so a Min, Mean or Max left stale fails
// the comparison. The name is bold here, while the test passes the item name without the bold
// tags.
std::unique_ptr<QStandardItemModel> Overview(const QString &count)
{
    auto m = std::make_unique<QStandardItemModel>(0, 6);
    m->setHorizontalHeaderLabels({"Name", "Min", "Mean", "Max", "Count", "Result"});
    m->appendRow({new QStandardItem("<b>t&lt;1&gt;</b>"), new QStandardItem("a"), new QStandardItem("b"),
                  new QStandardItem("c"), new QStandardItem(count), new QStandardItem("Fail")});
    return m;
}

// The detail index stays 0 because each case has a single detail table. A sub of -1 marks the
// whole row: Mark(1, 0, -1) removes a row of two sub-entries.
EVExclusionMark Mark(int acquisition, int frame, int sub)
{
    EVExclusionMark m;
    m.iDetailIdx = 0;
    m.iAcqIdx = acquisition;
    m.iFrameIdx = frame;
    m.iMeasIdx = sub;
    return m;
}

QStringList Column(const QAbstractItemModel *m, int c)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    return out;
}

TEST(EVReanalysis, MarksApplyToTheModifiedTablesAsATable)
{
    struct Case
    {
        const char *what;
        QList<Row> rows;
        // The overview's Count text before the marks are applied.
        QString overviewCount;
        QList<EVExclusionMark> marks;
        QStringList labels, counts;
        QStringList overview;   // Min, Mean, Max, Count, Result
    };
    // A recomputed mean is written without a space before its unit, while Min and Max keep the
    // cell's text. With units mixed, 10 ns and 1.5 us give (10 + 1500) / 2 = 755ns. In the last
    // case 1 V and 3 V remain, so the mean is 2V and the count 2.
    const Case cases[] = {
        {"two of three sub-entries marked: count 10 becomes 8, the overview drops by 2",
         {{3, 0, 3, "1 ns", "2 ns", "3 ns", "10", "Pass"}},
         "10",
         {Mark(3, 0, 0), Mark(3, 0, 1)},
         {"3-1"},
         {"8"},
         {"1 ns", "2ns", "3 ns", "8", "Pass"}},
        {"a --- mean keeps its count",
         {{3, 0, 3, "---", "---", "---", "10", "---"}},
         "10",
         {Mark(3, 0, 0), Mark(3, 0, 1)},
         {"3-1"},
         {"10"},
         {"", "", "", "", ""}},
        {"every row excluded empties the overview row",
         {{1, 0, 2, "1 ns", "1 ns", "1 ns", "4", "Pass"}, {2, 0, 1, "2 ns", "2 ns", "2 ns", "3", "Fail"}},
         "7",
         {Mark(1, 0, -1), Mark(2, 0, 0)},
         {},
         {},
         {"", "", "", "", ""}},
        {"10 ns and 1.5 us averaged on their values, shown in ns",
         {{1, 0, 1, "10 ns", "10 ns", "10 ns", "1", "Pass"}, {2, 0, 1, "1.5 us", "1.5 us", "1.5 us", "1", "Pass"}},
         "2",
         {},
         {"1-1", "2-1"},
         {"1", "1"},
         {"10 ns", "755ns", "1.5 us", "2", "Pass"}},
        {"the middle frame of acquisition 3 removed: 3-1 and 3-2 remain; a failed row fails",
         {{3, 0, 1, "1 V", "1 V", "1 V", "1", "Pass"}, {3, 1, 1, "2 V", "2 V", "2 V", "1", "Pass"},
          {3, 2, 1, "3 V", "3 V", "3 V", "1", "FAIL"}},
         "3",
         {Mark(3, 1, -1)},
         {"3-1", "3-2"},
         {"1", "1"},
         {"1 V", "2V", "3 V", "2", "Fail"}},
    };
    for (const Case &c : cases) {
        auto detail = Detail(c.rows);
        auto overview = Overview(c.overviewCount);
        // Both tables are changed in place, which is why each case builds its own pair.
        ApplyExclusionMarksToTables(overview.get(), {{detail.get(), QStringLiteral("t&lt;1&gt;")}}, c.marks);
        EXPECT_EQ(Column(detail.get(), 0), c.labels) << c.what;
        EXPECT_EQ(Column(detail.get(), 4), c.counts) << c.what;
        QStringList row;
        // The name in column 0 is left out of the comparison.
        for (int col = 1; col <= 5; ++col)
            row << overview->index(0, col).data().toString();
        EXPECT_EQ(row, c.overview) << c.what;
    }
}

TEST(EVReanalysis, CellNumbersAndUnitFactors)
{
    struct Case
    {
        const char *text;
        bool number;
        double value;
        double factor;
    };
    // An unknown unit such as "x" counts with factor 1. The value and factor given for "---" are
    // fillers, since they are compared only when a number is expected.
    const Case cases[] = {
        {" 12.5 ns", true, 12.5, 1e-9}, {"3 kHz", true, 3, 1e3}, {"4 \u00b5s", true, 4, 1e-6},
        {"2 V", true, 2, 1}, {"---", false, 0, 1}, {"7 Ms", true, 7, 1e6}, {"1e3 x", true, 1000, 1},
    };
    for (const Case &c : cases) {
        double v = 0;
        QString unit;
        EXPECT_EQ(CellNumber(QString::fromUtf8(c.text), &v, &unit), c.number) << c.text;
        if (c.number) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
            EXPECT_DOUBLE_EQ(UnitFactor(unit), c.factor) << c.text;
        }
    }
    // Tags have to go before the entities are decoded; the other way round, the decoded <c> would
    // be dropped as a tag.
    EXPECT_EQ(StripRichText(QStringLiteral(" <b>a&amp;b&nbsp;&lt;c&gt;</b> ")), QStringLiteral("a&b <c>"));
}

} // namespace
