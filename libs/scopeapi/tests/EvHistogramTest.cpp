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
void PlaceEvHistogramStripTexts(double bar0, double bar1, double minW, double maxW, double W, double *minX,
                                double *maxX);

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
        // Limits below zero: a margin's sign still says on which side of its limit the value
        // lies (a -5 V line inside -5.5 V .. -4.5 V; a low level above a -500 mV minimum).
        {"a range inside negative limits", {-4984, -4984, -4500, -5500}, {true, true, true, true}, "-10.8%", "9.4%",
         true},
        {"a range past a negative upper limit", {-4000, -4984, -4500, -5500}, {true, true, true, true}, "11.1%",
         "9.4%", true},
        {"a range below a negative lower limit", {-4984, -6000, -4500, -5500}, {true, true, true, true}, "-10.8%",
         "-9.1%", true},
        {"a level above a negative minimum", {109374, 109374, 990000, -500000}, {true, true, true, true}, "-89.0%",
         "121.9%", true},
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

// The strip's minimum text left of the maximum's, apart and inside a 600 pixel picture wherever
// the bar lies: one value at the upper limit (both texts pressed to the right edge), one at the
// lower limit, a range in the middle, a wide range.
TEST(EvHistogram, TheStripsTwoTextsNeverOverlap)
{
    const struct
    {
        const char *what;
        double bar0, bar1;
    } cases[] = {{"one value at the right end", 523.5, 526.5},
                 {"one value at the left end", 73.5, 76.5},
                 {"one value in the middle", 298.5, 301.5},
                 {"a range over the scale", 75, 525}};
    for (const auto &c : cases)
        for (double minW : {60.0, 110.0})
            for (double maxW : {60.0, 140.0}) {
                double minX = -1, maxX = -1;
                PlaceEvHistogramStripTexts(c.bar0, c.bar1, minW, maxW, 600, &minX, &maxX);
                EXPECT_GE(minX, 0) << c.what;
                EXPECT_LE(maxX + maxW, 600) << c.what;
                EXPECT_LE(minX + minW, maxX) << c.what << ": the texts overlap (" << minW << ", " << maxW << ")";
            }
}

} // namespace
