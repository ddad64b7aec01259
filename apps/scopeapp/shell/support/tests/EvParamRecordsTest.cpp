// The automation library's parameter records as the window's marker records and zoom ranges.
#include "apps/scopeapp/shell/support/EvParamRecords.h"

#include <QDataStream>

#include <gtest/gtest.h>

namespace {

// Only the positions vary. The other values differ enough between channels, levels and the 7 for a
// swapped field to show when the stream is read back.
EV_PARAM_RECORD Record(double start, double end)
{
    EV_PARAM_RECORD r;
    r.channelA = 1;
    r.channelB = -1;
    r.position1 = start;
    r.position2 = end;
    r.level1 = 0.5;
    r.level2 = 1.25;
    r.zero = 7;
    r.valid = 1;
    r.pass = 1;
    return r;
}

TEST(EvParamRecords, MarkerRecordsAreTheAnalysisStreamFormWithOnlyTheChosenOccurrenceHighlighted)
{
    const QList<QByteArray> all = EvHighlightRecords({Record(10, 20), Record(30, 40), Record(50, 60)});
    const QList<QByteArray> one = EvHighlightRecords({Record(10, 20), Record(30, 40), Record(50, 60)}, 1);
    ASSERT_EQ(all.size(), 3);
    ASSERT_EQ(one.size(), 3);
    for (int k = 0; k < 3; ++k) {
        // The fields read below take 4 + 4 + 4 x 8 + 4 + 1 + 1 = 46 bytes, so the last two bytes
        // go unread. The highlight flag is at offset 4 + 4 + 32 + 4 = 44, the byte checked in the
        // other list.
        ASSERT_EQ(one[k].size(), 48);
        QDataStream in(one[k]);
        qint32 a = 0, b = 0, kind = 0;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        qint8 flag = 0, style = 0;
        in >> a >> b >> x1 >> x2 >> y1 >> y2 >> kind >> flag >> style;
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, -1);
        EXPECT_EQ(x1, 10.0 + 20 * k);
        EXPECT_EQ(x2, 20.0 + 20 * k);
        EXPECT_EQ(y1, 0.5);
        EXPECT_EQ(y2, 1.25);
        EXPECT_EQ(kind, 7);
        EXPECT_EQ(flag, k == 1 ? 1 : 0);
        EXPECT_EQ(style, 1);
        EXPECT_EQ(all[k].at(44), 1);  // without a choice every valid record is highlighted
    }
}

TEST(EvParamRecords, AZoomFactorWidensTheRangeAroundItsMiddle)
{
    struct Case { double t1, t2; int zoom; double a, b; };
    // For 10 to 20 at zoom 3 the middle is 15 and the half width 5 x 3 = 15, giving 0 to 30. Zoom
    // 0 leaves the range alone, and reversed ends come back in rising order.
    const Case cases[] = {{10, 20, 3, 0, 30}, {10, 20, 1, 10, 20}, {10, 20, 0, 10, 20}, {20, 10, 2, 5, 25}};
    for (const Case &c : cases) {
        const QPair<double, double> r = EvZoomedRange(Record(c.t1, c.t2), c.zoom);
        EXPECT_EQ(r.first, c.a) << c.zoom;
        EXPECT_EQ(r.second, c.b) << c.zoom;
    }
}

} // namespace
