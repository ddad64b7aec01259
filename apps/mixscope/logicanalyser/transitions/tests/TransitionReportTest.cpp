// The transition report model: which samples are rows, the cell texts in each time mode, the
// headers, the cursor look-up, and a row past the end.
#include "apps/mixscope/logicanalyser/transitions/tests/TransitionFixture.h"

#include "common/labels/CursorInfo.h"
#include "core/settings/EnvProperties.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace transitiontest;

namespace {

// One capture with one label and the samples that must become rows.
struct RowCase
{
    const char *what;
    std::vector<std::pair<uint64_t, uint16_t>> entries;
    int32_t kind;                // of the one label, channels 0..3
    bool allSamples;
    std::vector<int64_t> samples; // the sample of each row
};

class RowsOfTheReport : public ::testing::TestWithParam<RowCase>
{};

// Checks the row list alone, through SampleOfRow, without looking at cell texts.
TEST_P(RowsOfTheReport, AreTheSamplesWhereAShownValueChanges)
{
    const RowCase &c = GetParam();
    Capture cap(c.entries);
    CHINFO labels[] = {Label("BUS", c.kind, {0, 1, 2, 3})};
    const int idx[] = {0, -1};
    LaTransitionReport r;
    r.setData(&cap.lists, labels, idx, 0, c.allSamples);
    // The build is finished when setData returns; the rows can be read at once.
    EXPECT_FALSE(r.IsBusy());
    // In "5 5 7 7 7" the rows are sample 0, sample 2 where 5 becomes 7, and sample 4 because it is
    // the last. A decode label has no value to compare, so that report has just the row of sample
    // 0.
    ASSERT_EQ(r.RowCount64(), int64_t(c.samples.size())) << c.what;
    for (size_t i = 0; i < c.samples.size(); ++i)
        EXPECT_EQ(r.SampleOfRow(int64_t(i)), c.samples[i]) << c.what << " row " << i;
}

// Channel 8 lies outside the label: its changes are no rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowsOfTheReport,
    ::testing::Values(RowCase{"one sample", {{0, 5}}, kLabelGroup, false, {0}},
                      RowCase{"5 5 7 7 7", {{0, 5}, {10, 0x105}, {20, 7}, {30, 0x107}, {40, 7}}, kLabelGroup, false,
                              {0, 2, 4}},
                      RowCase{"a decode label only", {{0, 5}, {10, 6}, {20, 7}}, kLabelDecode, false, {0}},
                      RowCase{"clock mode", {{0, 5}, {10, 5}, {20, 5}}, kLabelGroup, true, {0, 1, 2}},
                      RowCase{"no samples", {}, kLabelGroup, false, {}}));

// index() refuses rows past the count; the view's own indexes need not.
struct ProbedReport : LaTransitionReport
{
    using LaTransitionReport::createIndex;
};

// Cell tests over four samples whose values all differ, so that row and sample numbers are the
// same.
class ReportCells : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SetEnvSettingValue(16, 0));
        report.SetTimestampBase(nullptr, 0);
    }
    // The tests below change the time mode, which outlives the report; putting it back keeps it
    // from reaching later tests.
    void TearDown() override { SetEnvSettingValue(16, 0); }
    QString Cell(int row, int col) const { return report.data(report.index(row, col)).toString(); }

    // Times in ps: 0, 1.5 ns, 2 us and 2 us + 5 ns, chosen so that the texts need different units.
    Capture cap{{{0, 0x00}, {1500, 0x3F}, {2000000, 0x01}, {2005000, 0x10}}};
    CHINFO labels[3] = {Label("D0", kLabelSignal, {0}), Label("BUS", kLabelGroup, {0, 1, 2, 3, 4, 5, 6, 7}),
                        Label("I2C", kLabelDecode, {0, 1})};
    const int idx[4] = {0, 1, 2, -1};
    ProbedReport report;
};

// Goes through relative time, sample periods and wall clock on one report. The time base given to
// setData stays in force until the next setData.
TEST_F(ReportCells, TimeTextsInEachMode)
{
    report.setData(&cap.lists, labels, idx, 3000, false);
    ASSERT_EQ(report.rowCount(), 4);
    // 0 - 3000 ps is -3 ns, and 1500 - 3000 ps is -1.5 ns: times before the base are negative.
    EXPECT_EQ(Cell(0, 0), "-3 ns");
    EXPECT_EQ(Cell(1, 0), "-1.5 ns");
    report.setData(&cap.lists, labels, idx, 0, false);
    EXPECT_EQ(Cell(1, 0), "1.5 ns");
    EXPECT_EQ(Cell(2, 0), "2 us");
    EXPECT_EQ(Cell(1, 1), "1");
    EXPECT_EQ(Cell(1, 2), "3F");
    EXPECT_FALSE(report.data(report.index(1, 3)).isValid()); // a decode label carries no value here

    // Sample periods at 200 MHz: 5000 ps after the base is one period.
    ASSERT_TRUE(SetEnvSettingValue(16, 2));
    report.SetTimestampBase(nullptr, 0);
    // The base is now the time of row 2. Row 0 lies 2000000 ps before it, and at 5000 ps a period
    // that is -400.
    report.setData(&cap.lists, labels, idx, 2000000, false);
    EXPECT_EQ(Cell(3, 0), "1");
    EXPECT_EQ(Cell(0, 0), "-400");

    // Wall clock without any start: relative time stays.
    ASSERT_TRUE(SetEnvSettingValue(16, 1));
    report.SetTimestampBase(nullptr, 0);
    // The base is still 2000000, so row 3 shows 2005000 - 2000000 = 5000 ps.
    EXPECT_EQ(Cell(3, 0), "5 ns");
    const qint64 start = QDateTime(QDate(2024, 3, 7), QTime(14, 3, 7, 125)).toMSecsSinceEpoch();
    report.SetTimestampBase(&start, 0);
    // Row 0 shows exactly the start time although the base is 2 us later: wall-clock time counts
    // from the start of the capture, not from the base. The last two groups are microseconds and
    // nanoseconds.
    EXPECT_EQ(Cell(0, 0), "14:03:07.125.000.000 (Mar-07-2024)");
}

TEST_F(ReportCells, HeadersRolesAndRowsPastTheEnd)
{
    report.setData(&cap.lists, labels, idx, 0, false);
    EXPECT_EQ(report.columnCount(), 4);
    // Row titles count from 1, rows from 0.
    EXPECT_EQ(report.headerData(0, Qt::Vertical).toInt(), 1);
    EXPECT_EQ(report.headerData(0, Qt::Horizontal).toString(), "Timestamp");
    EXPECT_EQ(report.headerData(2, Qt::Horizontal).toString(), "BUS");
    // Columns run from 0 to 3, the time and three labels, so 4 is the first one past the end.
    EXPECT_FALSE(report.headerData(4, Qt::Horizontal).isValid());
    EXPECT_FALSE(report.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    // This role gives the bare time stamp in ps, free of any time mode.
    EXPECT_EQ(report.data(report.index(1, 0), Qt::UserRole + 1).toULongLong(), 1500u);
    EXPECT_EQ(report.data(report.index(1, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    // The row equal to the count lies past the row list.
    EXPECT_FALSE(report.data(report.createIndex(4, 0)).isValid());
    // A negative row must be refused as well, not used as an index into the row list.
    EXPECT_FALSE(report.data(report.createIndex(-1, 0)).isValid());

    // After a reset even the time column is gone, so the headers have to come back with the next
    // build.
    report.Reset();
    EXPECT_EQ(report.rowCount(), 0);
    EXPECT_EQ(report.columnCount(), 0);
}

// One label without channels leaves the whole report empty, although D0 alone could have been
// shown. The report must not stay busy after such a build.
TEST_F(ReportCells, ALabelWithoutChannelsEndsTheBuild)
{
    CHINFO bad[2] = {Label("D0", kLabelSignal, {0}), Label("EMPTY", kLabelSignal, {})};
    const int both[] = {0, 1, -1};
    report.setData(&cap.lists, bad, both, 0, false);
    EXPECT_EQ(report.rowCount(), 0);
    EXPECT_EQ(report.columnCount(), 0);
    EXPECT_FALSE(report.IsBusy());
}

// The rows lie at 0, 1500, 2000000 and 2005000. Halfway between rows 1 and 2 is 1000750, so
// 1000000 still goes to row 1 and 1100000 to row 2. A cursor past the end gives the last row.
TEST_F(ReportCells, TheRowNearestACursor)
{
    report.setData(&cap.lists, labels, idx, 0, false);
    CURSOR_INFO cursors;
    struct { int64_t at; int64_t row; } cases[] = {{0, 0}, {1400, 1}, {1500, 1}, {1000000, 1}, {1100000, 2},
                                                   {2004000, 3}, {9000000, 3}};
    for (const auto &c : cases) {
        // Index 2 is cursor C, counted from 'A'.
        cursors.i64Position[2] = c.at;
        EXPECT_EQ(report.FindRowByTime(&cursors, 'C'), c.row) << c.at;
    }
    // '@' is the character just before 'A', and small letters are no cursors either; both give row
    // 0, as does an empty report.
    EXPECT_EQ(report.FindRowByTime(&cursors, '@'), 0);
    EXPECT_EQ(report.FindRowByTime(&cursors, 'a'), 0);
    LaTransitionReport empty;
    EXPECT_EQ(empty.FindRowByTime(&cursors, 'C'), 0);
}

} // namespace

namespace {

// Wider samples than one word: a change on channel 100 is a row, one on channel 101 (not
// shown) is not.
TEST(WideSamples, RowsOfA128ChannelCapture)
{
    CaptureLists lists;
    lists.UseRamLists();
    lists.SetChannelBits(128);
    // The number is the one channel that is high, -1 for none. Channel 100 rises at sample 2 and
    // falls at sample 4; sample 5 is a row because it is the last.
    const std::pair<uint64_t, int> entries[] = {{0, -1}, {10, 101}, {20, 100}, {30, 100}, {40, -1}, {50, -1}};
    for (const auto &[t, ch] : entries) {
        uint8_t s[16] = {};
        if (ch >= 0)
            s[ch / 8] |= uint8_t(1u << (ch % 8));
        lists.AppendEntry(t, s);
    }
    lists.PrepareForRead();
    CHINFO labels[] = {Label("C100", kLabelSignal, {100})};
    const int idx[] = {0, -1};
    LaTransitionReport r;
    r.setData(&lists, labels, idx, 0, false);
    ASSERT_EQ(r.RowCount64(), 4);
    EXPECT_EQ(r.SampleOfRow(1), 2);
    EXPECT_EQ(r.SampleOfRow(2), 4);
    EXPECT_EQ(r.SampleOfRow(3), 5);
    EXPECT_EQ(r.data(r.index(1, 1)).toString(), "1");
}

} // namespace
