// The overlays' arithmetic and texts as tables: the FFT unit texts, scale labels, time label
// fitting and file-review times, the acquisition status with its hold, the rate texts, the
// information box texts, and where value and label boxes go.
#include "libs/scopedraw/overlays/OverlayRules.h"

#include "common/format/FftFormat.h"
#include "common/format/ScopeFormat.h"

#include <QDateTime>
#include <QFont>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace overlay;

TEST(OverlayRules, FftUnitTexts)
{
    struct Case {
        QString got;
        const char *want;
    };
    const Case cases[] = {
        {dso::FormatVoltageInt(1000000, false, false), "1V"},
        {dso::FormatVoltageInt(0, true, false), "0 V"},
        {dso::FormatVoltageInt(-2500, true, true), "-2.5 mV/"},
        {dso::FormatVoltageInt(1500000000, false, false), "1.5kV"},
        {dso::FormatVoltageInt(int64_t(3e12), false, false), "3000kV"},
        {dso::FormatDbValue(0, false, false, true), "0dBm"},
        {dso::FormatDbValue(0, true, true, false), "0 dBV/"},
        {dso::FormatDbValue(-20000000, false, false, false), "-20dBV"},
        {dso::FormatDbValue(int64_t(5e15), false, false, true), "5000MdBm"},
        {dso::FormatDegree(45, true, true), "45.00 \u00b0/"},
        {dso::FormatDegree(-12.5, false, false), "-12.50\u00b0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, QString::fromUtf8(c.want));
}

TEST(OverlayRules, VerticalScaleLabels)
{
    struct Case {
        const char *name;
        int top, bottom, font;
        double position;
        QList<std::pair<int, int64_t>> labels;
    };
    const Case cases[] = {
        // H = 800, a division 100 pixels: step 1.
        {"step 1", 0, 799, 20, 0.0,
         {{399, 0}, {299, 1000}, {199, 2000}, {99, 3000}, {499, -1000}, {599, -2000}, {699, -3000}, {799, -4000}}},
        // A font taller than a division doubles the step; below ground the labels sit at odd divisions.
        {"step 2", 0, 799, 150, 0.0, {{399, 0}, {199, 2000}, {499, -1000}, {699, -3000}}},
        // Ground 5 divisions up lies above the plot: no labels above it, below from one division down.
        {"ground above", 0, 799, 20, 5.0,
         {{-1, -1000}, {99, -2000}, {199, -3000}, {299, -4000}, {399, -5000}, {499, -6000}, {599, -7000}, {699, -8000},
          {799, -9000}}},
        {"plot lower than 8 pixels", 10, 16, 5, 0.0, {}},
    };
    for (const Case &c : cases) {
        QList<std::pair<int, int64_t>> got;
        for (const ScaleLabel &l : VerticalScaleLabels(c.top, c.bottom, c.font, c.position, 1000))
            got.append({l.pos, l.value});
        EXPECT_EQ(got, c.labels) << c.name;
    }
}

TEST(OverlayRules, TimeScaleLabels)
{
    int step = 0;
    // W = 1000, d = 100; a label of 150 pixels needs two divisions.
    QList<std::pair<int, int64_t>> got;
    for (const ScaleLabel &l : TimeScaleLabels(0, 999, 150, 1000, 300, false, &step))
        got.append({l.pos, l.value});
    EXPECT_EQ(step, 2);
    EXPECT_EQ(got, (QList<std::pair<int, int64_t>>{{499, -300}, {699, 1700}, {299, -2300}, {899, 3700}, {99, -4300}}));
    // In roll mode the centre shows five divisions before the trigger position.
    const QList<ScaleLabel> roll = TimeScaleLabels(0, 999, 500, 1000, 300, true, &step);
    ASSERT_EQ(roll.size(), 1);
    EXPECT_EQ(roll[0].value, -300 - 5000);
    EXPECT_TRUE(TimeScaleLabels(0, 8, 10, 1000, 0, false, &step).isEmpty()) << "a plot narrower than 10 pixels";
}

TEST(OverlayRules, TimeLabelTexts)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    const QFontMetrics m(font);
    const QString label = QStringLiteral("-888 ms");
    EXPECT_EQ(FitTimeLabel(label, m.horizontalAdvance(label), m), label);
    EXPECT_EQ(FitTimeLabel(label, m.horizontalAdvance(QStringLiteral("-888 m")), m), QStringLiteral("-888 m"));
    EXPECT_EQ(FitTimeLabel(label, 5, m), QStringLiteral("-888m"));

    // File review: the date and time of the label's whole second, then the rest of it.
    const int64_t acq = QDateTime(QDate(2024, 12, 12), QTime(10, 20, 30, 250)).toMSecsSinceEpoch();
    EXPECT_EQ(TimeScaleText(int64_t(1500) * 1000000000, true, acq),
              QStringLiteral("2024/12/12\r\n10:20:31\r\n") + dso::FormatTimeValue(750e9, 3, true));
    EXPECT_EQ(TimeScaleText(-int64_t(500) * 1000000000, true, acq),
              QStringLiteral("2024/12/12\r\n10:20:29\r\n") + dso::FormatTimeValue(750e9, 3, true));
    EXPECT_EQ(TimeScaleText(2000, true, 0), dso::FormatTimeValue(2000, 3, true)) << "no acquisition time";
    EXPECT_EQ(TimeScaleText(2000, false, acq), dso::FormatTimeValue(2000, 3, true));
}

TEST(OverlayRules, AcquisitionStatus)
{
    struct Case {
        int32_t status;
        bool review;
        int64_t now; // acquisition at 10,000 ms
        const char *text;
        bool stop, progress;
    };
    const Case cases[] = {
        {0x0103, false, 20000, "Armed", false, false},  {0x0105, false, 20000, "Auto", false, false},
        {0x0101, false, 20000, "Ready", false, false},  {0x0102, false, 20000, "before", false, false},
        {0x0200, false, 20000, "Xferring", false, true}, {0x0305, false, 20000, "Auto", false, false},
        {0x0301, false, 20000, "Trig'd", false, false}, {0x0500, false, 20000, "Roll", false, false},
        {0x0600, false, 20000, "Processing", false, false}, {0x00000000, false, 20000, "Stop", true, false},
        // Idle as the worker writes it, and a word with only the top byte set.
        {0x0400, false, 20000, "Stop", true, false}, {0x03000005, false, 20000, "Stop", true, false},
        // Within 400 ms of the acquisition a held state shows the text before it, without a bar.
        {0x0103, false, 10399, "before", false, false}, {0x0200, false, 10100, "before", false, false},
        {0x0301, false, 10100, "Trig'd", false, false}, {0x0200, false, 10400, "Xferring", false, true},
        {0x00000000, true, 20000, "File Review", false, false},
    };
    for (const Case &c : cases) {
        QString previous = QStringLiteral("before");
        const StatusText s = AcquisitionStatus(c.status, c.review, c.now, 10000, previous);
        EXPECT_EQ(s.text, QString::fromLatin1(c.text)) << std::hex << c.status << " at " << std::dec << c.now;
        EXPECT_EQ(s.stop, c.stop) << std::hex << c.status;
        EXPECT_EQ(s.progress, c.progress) << std::hex << c.status;
        EXPECT_EQ(previous, s.text) << "the shown text is the next call's previous one";
    }
}

TEST(OverlayRules, BoxTexts)
{
    const QString rate = dso::FormatSampleRate(1e8, 0, 4, -1, 1.0);
    EXPECT_EQ(SampleRateText(100000000, 100000000, true), "S/R: " + rate);
    EXPECT_EQ(SampleRateText(100000000, 50000000, false), "S/R: " + rate);
    QString analog = rate;
    analog.chop(3);
    EXPECT_EQ(SampleRateText(100000000, 50000000, true),
              analog + ", " + dso::FormatSampleRate(5e7, 0, 4, -1, 1.0) + " (DSO, LA)");
    EXPECT_EQ(ChannelTagText(0x01), "BW");
    EXPECT_EQ(ChannelTagText(0x10), "AC");
    EXPECT_EQ(ChannelTagText(0x11), "BW\nAC");
    EXPECT_EQ(ChannelTagText(0x100), "");
    EXPECT_EQ(PositionText(1.5), "+1.50 Div");
    EXPECT_EQ(PositionText(0.0), "+0.00 Div");
    EXPECT_EQ(PositionText(-0.25), "-0.25 Div");
    EXPECT_EQ(MathBoxText(2000000, -0.5), "2 V\r\n-0.50");
    EXPECT_EQ(MathBoxText(1500, 0.0), "1 mV\r\n+0.00");
    EXPECT_EQ(SignedTime(0, 3), "+" + dso::FormatTimeValue(0, 3, true));
}

TEST(OverlayRules, ValueBoxesKeepInsideThePlotAndOffEachOther)
{
    const QRect plot(QPoint(50, 20), QPoint(649, 419));
    // Left of the line, or right of it near the plot's left edge.
    EXPECT_EQ(PlaceValueBox(300, 200, 40, 12, plot), QRect(QPoint(250, 186), QPoint(293, 201)));
    EXPECT_EQ(PlaceValueBox(80, 200, 40, 12, plot), QRect(QPoint(90, 186), QPoint(133, 201)));
    // Held inside the plot's height.
    EXPECT_EQ(PlaceValueBox(300, 25, 40, 12, plot).top(), 20);
    EXPECT_EQ(PlaceValueBox(300, 500, 40, 12, plot).bottom(), 419);

    struct Case {
        QRect a, b;
        QRect wantA, wantB;
    };
    const Case cases[] = {
        // Apart: unchanged.
        {QRect(100, 100, 40, 16), QRect(200, 300, 40, 16), QRect(100, 100, 40, 16), QRect(200, 300, 40, 16)},
        // Overlapping: stacked around the middle of their tops, the higher one above.
        {QRect(100, 110, 40, 16), QRect(120, 100, 40, 16), QRect(100, 107, 40, 16), QRect(120, 88, 40, 16)},
        // Equal tops: the first goes above.
        {QRect(100, 100, 40, 16), QRect(120, 100, 40, 16), QRect(100, 83, 40, 16), QRect(120, 102, 40, 16)},
        // At the plot's top both move down below it.
        {QRect(100, 22, 40, 16), QRect(120, 24, 40, 16), QRect(100, 20, 40, 16), QRect(120, 39, 40, 16)},
    };
    for (const Case &c : cases) {
        QRect a = c.a, b = c.b;
        StackValueBoxes(a, b, plot);
        EXPECT_EQ(a, c.wantA);
        EXPECT_EQ(b, c.wantB);
        EXPECT_FALSE(a.intersects(b)) << "stacked boxes do not overlap";
    }
}

TEST(OverlayRules, LabelsMoveRightPastEachOtherAndStopAtTheStrip)
{
    const QList<QRect> placed = {QRect(10, 10, 50, 16), QRect(66, 10, 30, 16)};
    // Each step moves by the overlap's width and 5 more: 20 -> 45 -> 65 (past the first) -> 89 -> 101.
    EXPECT_EQ(AvoidPlacedBoxes(QRect(20, 12, 20, 16), placed, 500).left(), 101);
    EXPECT_FALSE(AvoidPlacedBoxes(QRect(20, 12, 20, 16), placed, 500).intersects(placed[1]));
    // A strip ending at 40 stops the move once the box starts past it.
    EXPECT_GT(AvoidPlacedBoxes(QRect(20, 12, 20, 16), placed, 40).left(), 40);
    EXPECT_EQ(AvoidPlacedBoxes(QRect(20, 40, 20, 16), placed, 500), QRect(20, 40, 20, 16)) << "no overlap, no move";
}

