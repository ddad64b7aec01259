// The histogram picture of one EV parameter and the margins it gives the report, from what a
// test reads of its records: a measured range against its limits, a side without its limit, and
// records that the overview counted none of, whose aggregates still hold their reset values.
#include "libs/scopeapi/scopeapi.h"

#include "libs/scopeapi/tests/ScriptedEV.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>

QPixmap DrawEvHistogram(VirtualEV *test, int row, int width, int height, const QStringList &texts,
                        EV_HISTOGRAM_INFO *out);

namespace {

struct HistogramCase
{
    const char *what;
    QList<double> values;  // maximum, minimum, upper limit, lower limit
    QList<bool> flags;
    const char *maxMargin;  // the texts the report prints ("" leaves the report's own "---")
    const char *minMargin;
    bool drawn;             // a histogram on black, else the plain grey of no measured range
};

TEST(EvHistogram, MarginsAreGivenOnlyForAMeasuredRangeAgainstItsLimits)
{
    const HistogramCase cases[] = {
        {"a range inside both limits", {105, 95, 110, 90}, {true, true, true, true}, "-4.5%", "5.6%", true},
        {"a range past its upper limit", {121, 95, 110, 90}, {true, true, true, true}, "10.0%", "5.6%", true},
        {"no upper limit", {105, 95, 0, 90}, {true, true, false, true}, "---", "5.6%", true},
        {"one value", {100, 100, 110, 90}, {true, true, true, true}, "-9.1%", "11.1%", true},
        // Records of no counted packet: the aggregates at their reset values, the lower limit on.
        {"records the overview counted none of", {-1e12, 1e12, 0, 50000}, {true, true, false, true}, "", "", false},
        {"no records", {-1e12, 1e12, 0, 50000}, {false, false, false, false}, "", "", false},
    };
    for (const HistogramCase &c : cases) {
        ScriptedEV test;
        test.histogram = true;
        test.bins = {0, 0, 0, 0, 0, 3, 0, 0, 0, 0};
        test.values = c.values;
        test.flags = c.flags;
        EV_HISTOGRAM_INFO info;
        const QImage picture =
            DrawEvHistogram(&test, 0, 600, 400, {"max", "min", "upper", "lower"}, &info).toImage();
        ASSERT_EQ(picture.size(), QSize(600, 400)) << c.what;
        EXPECT_EQ(info.maxMarginText.toStdString(), c.maxMargin) << c.what;
        EXPECT_EQ(info.minMarginText.toStdString(), c.minMargin) << c.what;
        EXPECT_EQ(QColor(picture.pixel(0, 0)), c.drawn ? QColor(Qt::black) : QColor(Qt::lightGray)) << c.what;
    }
}

} // namespace
