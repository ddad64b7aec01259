// The overlays painted by the real renderer and read back as pixels: the graticule where a Python
// script puts its lines, the trigger marks, cursor lines, the information boxes a screen gets,
// the crossing values of the cursors, the trace hit test, and a whole screen kept as a PNG.
#include "libs/scopedraw/tests/DrawFixture.h"
#include "libs/scopedraw/tests/TestHost.h"
#include "libs/scopedraw/scopedraw.h"

#include "common/format/ScopeFormat.h"
#include "common/format/ScopeNames.h"
#include "common/scope/TrigParamStandard.h"
#include "testing/python/RunPython.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <gtest/gtest.h>

#include <set>

namespace {

// Paints overlays onto an off-screen image and judges them by counting pixels of an exact colour.
// The fixture binds a host with a two-channel wave and a single plot; the tests mostly copy its
// paint setting, place control rectangles by hand and call Paint, which starts from a fresh canvas
// each time. Crossing values and hit tests skip Paint and query the display after a calculation or
// a trace conversion. The last test goes the whole way: layout, hand-placed cursors and trigger
// mark, the draw pass, then Paint.
const QRgb kGrey = QColor(Qt::darkGray).rgb();

QImage Canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // Not quite black, so an untouched pixel can be told from one painted black.
    image.fill(qRgb(1, 2, 3));
    return image;
}

// Both ends are inclusive, as in QRect, and the area is clipped to the image, so it may reach past
// the border; a default QRect counts 0. Only exact matches count, so a blended edge pixel is left
// out.
int Count(const QImage &image, const QRect &area, QRgb colour)
{
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

std::set<int> Ints(const QJsonValue &v)
{
    // A set, so neither the order nor repeats in the script's list matter.
    std::set<int> out;
    for (const QJsonValue &x : v.toArray())
        out.insert(x.toInt());
    return out;
}

class Overlays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.Bind(display);
        host.wave = MakeAnalogWave({QByteArray(100000, char(150)), QByteArray(100000, char(100))}, 100000000);
        host.paint = MakePaintSetting(kPlot, QRect(), 0);
        host.paint.screenFont = QFont(QStringLiteral("DejaVu Sans"), 9);
    }
    // The default canvas is larger than the plot, which ends at x = 640 and y = 430, leaving room
    // for boxes and marks outside it.
    QImage Paint(const PAINT_SETTING &s, QSize size = QSize(700, 480))
    {
        QImage image = Canvas(size.width(), size.height());
        QPainter painter(&image);
        display.Paint(image.rect(), &painter, {}, &s);
        return image;
    }
    // Given by its corners, which both belong to it: 601 by 401 pixels. Several tests below write
    // its edges 40, 640, 30 and 430 as plain numbers.
    static constexpr QRect kPlot{QPoint(40, 30), QPoint(640, 430)};
    TestHost host;
    DsoDisplay display;
};

// Before C++17 a static constexpr member that is bound to a reference needs this definition; from
// C++17 on it is merely redundant.
constexpr QRect Overlays::kPlot;

} // namespace

TEST_F(Overlays, TheGraticuleLiesWherePythonPutsIt)
{
    // The script is told just the plot's four edges and works out the line positions itself.
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        "libs/scopedraw/tests/grid_pixels.py", {QString::number(kPlot.left()), QString::number(kPlot.top()),
                                                QString::number(kPlot.right()), QString::number(kPlot.bottom())});
    ASSERT_TRUE(run.ok()) << run;
    const QJsonObject g = QJsonDocument::fromJson(run.out).object();
    const QImage image = Paint(host.paint);
    const QJsonArray frame = g["frame"].toArray();
    const int left = frame[0].toInt(), top = frame[1].toInt(), right = frame[2].toInt(), bottom = frame[3].toInt();
    // The frame: white on all four edges, where the dotted lines that end on it do not cover it.
    auto edgePixels = [&](const QRect &edge) {
        // The edge is one pixel wide and the two colours cannot overlap, so the sum equals its
        // full length only if it has no gap.
        return Count(image, edge, qRgb(255, 255, 255)) + Count(image, edge, kGrey);
    };
    EXPECT_EQ(edgePixels(QRect(QPoint(left, top), QPoint(left, bottom))), bottom - top + 1);
    EXPECT_EQ(edgePixels(QRect(QPoint(right, top), QPoint(right, bottom))), bottom - top + 1);
    EXPECT_EQ(edgePixels(QRect(QPoint(left, bottom), QPoint(right, bottom))), right - left + 1);
    EXPECT_EQ(edgePixels(QRect(QPoint(left, top), QPoint(right, top))), right - left + 1);
    // Dotted major lines: the rows and columns with many grey pixels are exactly Python's.
    std::set<int> rows, cols;
    // Starts and ends inside the frame. A dotted line passes the quarter mark, while a row that
    // only crosses the upright lines collects far fewer grey pixels.
    for (int y = top + 1; y < bottom; ++y)
        if (Count(image, QRect(QPoint(left + 1, y), QPoint(right - 1, y)), kGrey) > (right - left) / 4)
            rows.insert(y);
    for (int x = left + 1; x < right; ++x)
        if (Count(image, QRect(QPoint(x, top + 1), QPoint(x, bottom - 1)), kGrey) > (bottom - top) / 4)
            cols.insert(x);
    EXPECT_EQ(rows, Ints(g["majorRows"]));
    EXPECT_EQ(cols, Ints(g["majorCols"]));
    // Minor ticks: seven solid pixels across the centre lines.
    const int cx = g["cx"].toInt(), cy = g["cy"].toInt();
    // From three before to three after the centre line, both included, makes the seven.
    for (int y : Ints(g["tickRows"]))
        EXPECT_EQ(Count(image, QRect(QPoint(cx - 3, y), QPoint(cx + 3, y)), kGrey), 7) << "tick row " << y;
    for (int x : Ints(g["tickCols"]))
        EXPECT_EQ(Count(image, QRect(QPoint(x, cy - 3), QPoint(x, cy + 3)), kGrey), 7) << "tick column " << x;
}

TEST_F(Overlays, TheTriggerMarkStandsOnThePlotEdgesOutsideIt)
{
    struct Case {
        QRect mark;
        QPoint red, notRed;
    };
    // Where the mark is inside, it spans x 300 to 310, so 305 is its centre and (300, 17) a bottom
    // corner that a downward point leaves free. For the outer two, red is sought one pixel inside
    // the plot's edge, at 41 and 639, and must be absent from the rectangle that was asked for.
    const Case cases[] = {
        {QRect(300, 10, 11, 8), QPoint(305, 14), QPoint(300, 17)},  // inside: pointing down at its centre
        {QRect(20, 10, 11, 8), QPoint(41, 11), QPoint(30, 12)},     // left of the plot: on its left edge
        {QRect(700, 10, 11, 8), QPoint(639, 11), QPoint(705, 12)},  // right of it: on the right edge
    };
    for (const Case &c : cases) {
        PAINT_SETTING s = host.paint;
        s.ctrlRects[0][CtrlRect::kTrigPos] = c.mark;
        // Wider than the default, so that the third mark, at x 700 to 710, and its probe at 705
        // lie on the canvas.
        const QImage image = Paint(s, QSize(760, 480));
        EXPECT_EQ(image.pixel(c.red), qRgb(255, 0, 0)) << c.mark.x();
        EXPECT_NE(image.pixel(c.notRed), qRgb(255, 0, 0)) << c.mark.x();
    }
}

TEST_F(Overlays, LevelArrowsSitOnThePlotEdgeWhenTheLevelIsOutside)
{
    auto edge = std::make_shared<TrigParam_Edge>();
    PAINT_SETTING s = host.paint;
    s.param.iChannelCount = 1;
    s.param.iPanelMask[0] = 1;
    s.param.SetTrigParams({0}, {edge});
    s.param.iTrigType = 0;
    // Settles that the stored parameters are found for the chosen trigger type, so a missing line
    // below is a matter of drawing.
    ASSERT_NE(s.param.GetTrigParam(), nullptr);
    const QRgb colour = dso::ChannelColor(0).rgb();
    struct Case {
        int y;       // marker centre
        int lineY;   // where its line runs
    };
    // The plot runs from y = 30 to 430: a marker at 10 is held to 30, one at 470 to 430, and one
    // at 200 stays where it is.
    for (const Case &c : {Case{10, 30}, Case{470, 430}, Case{200, 200}}) {
        // Nine rows high, four on either side, so that its centre is exactly c.y; the probe at x =
        // 630 falls within its width.
        s.ctrlRects[0][CtrlRect::TrigLevel(0)] = QRect(QPoint(600, c.y - 4), QPoint(640, c.y + 4));
        const QImage image = Paint(s, QSize(700, 480));
        EXPECT_EQ(image.pixel(630, c.lineY), colour) << "marker at " << c.y;
    }
}

TEST_F(Overlays, CursorLinesAreSolidWhenActiveAndDashedOtherwise)
{
    PAINT_SETTING s = host.paint;
    s.param.iChannelCount = 1;
    s.param.iPanelMask[0] = 1;
    s.param.cCursorSource[0] = 0;
    s.param.bCursorByteB[0] = 0; // the first time cursor (entry 29) is the active one
    // Eleven pixels wide around x = 200, where the line is expected; the other cursor's strip is
    // centred on 400 in the same way.
    s.ctrlRects[0][CtrlRect::kCursorStrips + 3] = QRect(QPoint(195, 30), QPoint(205, 430));
    s.ctrlRects[0][CtrlRect::kCursorStrips + 2] = QRect(QPoint(395, 30), QPoint(405, 430));
    const QImage image = Paint(s);
    const QRgb orange = qRgb(255, 127, 39);
    // Covers 361 rows, clear of the plot's top and bottom. The solid line may lose about ten to
    // other drawing, and the dashed one must have at least some thirty fewer than the solid one.
    const int solid = Count(image, QRect(QPoint(200, 60), QPoint(200, 420)), orange);
    const int dashed = Count(image, QRect(QPoint(400, 60), QPoint(400, 420)), orange);
    EXPECT_GT(solid, 350);
    EXPECT_GT(dashed, 100);
    EXPECT_LT(dashed, solid - 30);
}

TEST_F(Overlays, InformationBoxesForTheFirstSixteenShownChannels)
{
    PAINT_SETTING s = host.paint;
    s.param.iChannelCount = 20;
    for (int ch = 0; ch < 20; ++ch)
        s.param.iPanelMask[ch] = ch == 3 ? 0 : 1; // channel 3 is on but in no pane
    // Sixteen cells of 40 pixels end at x = 640, below the plot and within the canvas.
    for (int k = 0; k < 16; ++k)
        s.ctrlRects[0][CtrlRect::ChannelBox(k)] = QRect(k * 40, 440, 38, 30);
    // Lists, for each cell that has a box, the lowest channel whose darkened colour fills it.
    // Channel colours repeat after sixteen, so channel 16 reads as 0; a cell without a box adds no
    // entry, which makes the list's length the number of boxes.
    auto boxes = [&](const PAINT_SETTING &setting) {
        const QImage image = Paint(setting, QSize(700, 480));
        QList<int> drawn;
        for (int k = 0; k < 16; ++k)
            for (int ch = 0; ch < 20; ++ch)
                if (Count(image, s.ctrlRects[0][CtrlRect::ChannelBox(k)], dso::ChannelColor(ch).darker(200).rgb()) > 20) {
                    drawn << ch;
                    break;
                }
        return drawn;
    };
    // Channels 0-2 and 4-16: sixteen boxes, channel 3 skipped, 17-19 left out.
    EXPECT_EQ(boxes(s), (QList<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}))
        << "channel 16's colour is channel 0's";
    // An invalid third cell ends the boxes there.
    s.ctrlRects[0][CtrlRect::ChannelBox(2)] = QRect();
    EXPECT_EQ(boxes(s), (QList<int>{0, 1}));

    // Math: the second item, the only one on, takes the first cell and is numbered 1; an invalid
    // cell is stepped over by the next item.
    PAINT_SETTING m = host.paint;
    MathItem off, on;
    on.bOn = true;
    // An item that is off takes no cell, so the two that are on fill cells 0 and 1, and cell 2
    // stays empty.
    m.param.listMathItem = {off, on, on};
    for (int k = 0; k < 4; ++k)
        m.ctrlRects[0][CtrlRect::MathBox(k)] = QRect(k * 80, 440, 78, 30);
    const QRgb fill = QColor(255, 0, 0).darker(200).rgb();
    QImage image = Paint(m);
    EXPECT_GT(Count(image, m.ctrlRects[0][CtrlRect::MathBox(0)], fill), 20);
    EXPECT_GT(Count(image, m.ctrlRects[0][CtrlRect::MathBox(1)], fill), 20);
    EXPECT_EQ(Count(image, m.ctrlRects[0][CtrlRect::MathBox(2)], fill), 0);
    // The item due in the invalid cell is dropped rather than moved along: cell 1 still gets a box
    // and cell 2 does not. Channel boxes differ, as they stop at the first invalid cell.
    m.ctrlRects[0][CtrlRect::MathBox(0)] = QRect();
    image = Paint(m);
    EXPECT_GT(Count(image, QRect(80, 440, 78, 30), fill), 20);
    EXPECT_EQ(Count(image, QRect(160, 440, 78, 30), fill), 0);
}

TEST_F(Overlays, CrossingValuesFollowTheScaleRecordsWithHysteresis)
{
    PAINT_SETTING s = host.paint;
    s.param.iChannelCount = 2;
    s.param.iPanelMask[0] = 1;
    s.param.iPanelMask[1] = 1;
    s.param.i64VoltDiv[0] = 1000000;
    s.param.dbPosition[0] = 0.25;
    s.param.dbProbeFactor[0] = 1.0;
    s.param.cCursorSource[0] = 0;
    s.param.iProbeType[0] = 0;
    // Feeds a flat wave of one code to the same display each time, so the label position carries
    // over from call to call and the order of the calls below matters.
    auto crossing = [&](char code) {
        WAVE_DATA wave = MakeAnalogWave({QByteArray(4000, code), QByteArray(4000, char(128))}, 100000000);
        display.CalcCursorAndWaveIntcPosAndValue(&wave, s);
        return display.CursorInfo(0);
    };
    // Code 178: (178 - 128) x 0.01 V = 0.5 V, half a division above a ground a quarter up.
    CursorPaneInfo info = crossing(char(178));
    EXPECT_EQ(info.channel[0], 0);
    EXPECT_DOUBLE_EQ(info.crossing[0][0], 0.75);
    EXPECT_DOUBLE_EQ(info.labelPos[0][0], 0.75);
    // Voltages count in microvolts here: 0.5 V is 500000, just as the 1000000 a division above is
    // 1 V.
    EXPECT_EQ(info.valueText[0][0], dso::FormatVoltage(500000.0, 1000, true));
    // 0.4 division more moves the crossing only; 0.6 moves the box too.
    info = crossing(char(218));
    // (218 - 128) x 0.01 V = 0.9 V, and with the ground at 0.25 that is 1.15, still only 0.4 from
    // the box at 0.75.
    EXPECT_DOUBLE_EQ(info.crossing[0][0], 1.15);
    EXPECT_DOUBLE_EQ(info.labelPos[0][0], 0.75);
    info = crossing(char(238));
    // Code 238 gives 1.10 + 0.25 = 1.35. That is 0.2 from the last crossing but 0.6 from the box,
    // so the distance is measured from where the box stands, not from the previous value.
    EXPECT_NEAR(info.labelPos[0][0], 1.35, 1e-9);
    // Without an acquisition the texts go and the positions stay.
    display.CalcCursorAndWaveIntcPosAndValue(nullptr, s);
    info = display.CursorInfo(0);
    EXPECT_TRUE(info.valueText[0][0].isEmpty());
    EXPECT_NEAR(info.labelPos[0][0], 1.35, 1e-9);

    // Source -1 with the active channel outside the pane: the pane's first channel is read.
    s.param.cCursorSource[1] = -1;
    s.param.iCurChannel = 0;
    s.param.i64ChannelWord[0] = CtrlPanelParam::kChannelOff; // active is then channel 1 ...
    s.param.iPanelMask[1] = 2;                               // ... which lies in pane 1 only
    info = crossing(char(178));
    // Entry 1 is the second cursor group, whose source was set to -1. Of the two channels only
    // channel 0 still has pane 0's bit in its mask.
    EXPECT_EQ(info.channel[1], 0);
}

TEST_F(Overlays, TheHitTestFindsTheTraceUnderThePoint)
{
    PAINT_SETTING s = host.paint;
    // Nineteen channels, only 2 and 18 shown, at two levels.
    s.param.iChannelCount = 19;
    // The two shown channels are sixteen apart on purpose, so they share a colour.
    for (int ch = 0; ch < 19; ++ch) {
        s.param.iPanelMask[ch] = (ch == 2 || ch == 18) ? 1 : 0;
        s.param.i64VoltDiv[ch] = 1000000;
    }
    QList<QByteArray> channels;
    // Codes 208 and 48 lie 80 steps above and below 128, which puts the two traces well apart.
    for (int ch = 0; ch < 19; ++ch)
        channels << QByteArray(4000, char(ch == 18 ? 48 : 208));
    WAVE_DATA wave = MakeAnalogWave(channels, 100000000);
    // The hit test takes neither a wave nor a setting, so it can only answer from what this
    // conversion left in the display.
    display.ConvertWaveToPixmap_Std(&wave, s);
    const QImage layer = display.AnalogLayers(false).value(0);
    ASSERT_FALSE(layer.isNull());
    // Searches the middle column from the top, so of two traces in the same colour it returns the
    // upper one, which is channel 2's; -1 means the colour is absent.
    auto rowOf = [&](QRgb colour) {
        for (int y = 0; y < layer.height(); ++y)
            if (layer.pixel(layer.width() / 2, y) == colour)
                return y;
        return -1;
    };
    const int high = rowOf(dso::ChannelColor(2).rgb());
    ASSERT_GE(high, 0);
    const QPoint origin = kPlot.topLeft();
    const int x = origin.x() + layer.width() / 2;
    // Layer rows count from the plot's top-left corner, so the origin is added to get a screen
    // point. Five rows below the trace is within the radius of ten.
    EXPECT_EQ(display.AnalogChHitTest(QPoint(x, origin.y() + high + 5), kPlot, 0, false, 10), 2);
    // Channel 18's colour is channel 2's: the answer stays below sixteen.
    int low = -1;
    // Searches from the bottom up, because the search from the top would stop at channel 2's trace
    // in the same colour.
    for (int y = layer.height() - 1; y >= 0 && low < 0; --y)
        if (layer.pixel(layer.width() / 2, y) == dso::ChannelColor(18).rgb())
            low = y;
    // Also proves that two separate traces were found, not the same one from both sides.
    ASSERT_GT(low, high);
    EXPECT_EQ(display.AnalogChHitTest(QPoint(x, origin.y() + low - 5), kPlot, 0, false, 10), 2);
    EXPECT_EQ(display.AnalogChHitTest(QPoint(x, origin.y() + high), kPlot, 0, false, 0), -1) << "radius 0";
    EXPECT_EQ(display.AnalogChHitTest(QPoint(x, origin.y() + high), kPlot, 0, true, 10), -1) << "skip";
    EXPECT_EQ(display.AnalogChHitTest(QPoint(x, origin.y() + (high + low) / 2), kPlot, 0, false, 10), -1)
        << "nothing within ten pixels";
}

TEST_F(Overlays, AWholeScreenWithChannelsCursorsTriggerAndScales)
{
    host.scales = true;
    PAINT_SETTING s;
    s.screenFont = QFont(QStringLiteral("DejaVu Sans"), 9);
    s.param.iChannelCount = 4;
    s.param.iPanelCount = 1;
    for (int ch = 0; ch < 4; ++ch) {
        s.param.iPanelMask[ch] = 1;
        s.param.i64ChannelWord[ch] = ch == 1 ? 0x11 : 0;
        s.param.i64VoltDiv[ch] = 500000;
        // Gives 2.5, 1.0, -0.5 and -2.0 divisions, so the four traces are spread over the height.
        s.param.dbPosition[ch] = 2.5 - ch * 1.5;
        s.param.dbProbeFactor[ch] = 1.0;
        std::snprintf(s.param.szChannelName[ch], CtrlPanelParam::kNameSize, "Ch%d", ch + 1);
    }
    s.param.i64TimeDiv = 200000000;
    auto edge = std::make_shared<TrigParam_Edge>();
    edge->iSlope = 2;
    s.param.SetTrigParams({0}, {edge});
    s.param.iTrigType = 0;
    s.param.cCursorSource[0] = 0;
    s.param.cCursorSource[1] = 2;
    s.acqStatus = 0x0301;   // triggered, as the acquisition worker writes it
    s.analogChannelCount = 4;
    // Lays out the control rectangles for this size and font. The cursor strips and the trigger
    // mark are derived from the plot it yields, so they have to be set afterwards.
    display.RecalculateCtrlRect(&s, s.param, QSize(1000, 640), s.screenFont);
    const QRect plot = s.Rect(0, CtrlRect::kPlot);
    ASSERT_TRUE(plot.isValid());
    for (int g = 0; g < 2; ++g) {
        // Places the first group's cursors at 20 and 30 percent of the plot's width and the second
        // group's at 60 and 70.
        const int x1 = plot.left() + plot.width() * (2 + 4 * g) / 10, x2 = x1 + plot.width() / 10;
        // Each group owns four consecutive entries, and the last two hold its time cursors; hence
        // the step of 4 and the offsets 3 and 2.
        s.ctrlRects[0][CtrlRect::kCursorStrips + 4 * g + 3] = QRect(QPoint(x1 - 5, plot.top()), QPoint(x1 + 5, plot.bottom()));
        s.ctrlRects[0][CtrlRect::kCursorStrips + 4 * g + 2] = QRect(QPoint(x2 - 5, plot.top()), QPoint(x2 + 5, plot.bottom()));
    }
    // Eleven pixels wide around the plot's centre column, with its last row two above the plot's
    // top.
    s.ctrlRects[0][CtrlRect::kTrigPos] = QRect(plot.center().x() - 5, plot.top() - 9, 11, 8);
    s.cursorLineGroups[0] = {0, 1};
    s.cursorLineColors[0] = {dso::ChannelColor(0), dso::ChannelColor(2)};
    s.cursorLineTexts[0] = {QStringLiteral("dt = 20.0 ms"), QStringLiteral("dV = 1.2 V")};
    QList<QByteArray> channels;
    for (int ch = 0; ch < 4; ++ch) {
        QByteArray samples(100000, 0);
        // Stays between codes 68 and 188, so nothing is clipped, and each channel's frequency is a
        // different multiple of the first one's.
        for (int i = 0; i < samples.size(); ++i)
            samples[i] = char(128 + int(60 * std::sin(i * (ch + 1) * 0.0003)));
        channels << samples;
    }
    host.wave = MakeAnalogWave(channels, 100000000);
    // The draw pass takes its wave and setting from the host, so both are stored before
    // UpdateThDraw; Paint then gets the same setting, so traces and overlays agree.
    host.paint = s;
    display.UpdateThDraw();
    const QImage image = Paint(s, QSize(1000, 640));
    for (int ch = 0; ch < 4; ++ch)
        EXPECT_GT(Count(image, image.rect(), dso::ChannelColor(ch).rgb()), 100) << "channel " << ch;
    EXPECT_GT(Count(image, image.rect(), qRgb(255, 127, 39)), 400) << "cursor lines";
    // The picture is written only on request; there is no temporary folder to fall back on here.
    if (qEnvironmentVariableIsSet("SCOPEDRAW_PNG_DIR"))
        image.save(qEnvironmentVariable("SCOPEDRAW_PNG_DIR") + "/overlays.png");
}
