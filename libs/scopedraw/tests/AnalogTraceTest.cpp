// Analog trace layers drawn by the real library and compared pixel by pixel with what a Python
// script computes from the trace rules (never from a painter).
#include "libs/scopedraw/tests/DrawFixture.h"
#include "libs/scopedraw/scopedraw.h"

#include "common/format/ScopeNames.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <set>
#include <utility>

namespace {

using Pixel = std::pair<int, int>;

struct TraceCase
{
    const char *name;
    QJsonObject spec;  // the Python case
    int selected = 0;
};

// Times, scales and positions travel as JSON numbers, which are doubles. A double holds integers
// exactly up to 2^53, far above the values used here, so the cast back to int64_t in `Build` loses
// nothing.
QJsonObject Channel(QJsonObject samples, int64_t voltDiv, double position, int word)
{
    return QJsonObject{{"samples", samples}, {"voltDiv", double(voltDiv)}, {"position", position}, {"word", word}};
}

// The rate is fixed at 100 MS/s. A screen is ten divisions of `timeDiv` picoseconds, so a
// `timeDiv` of 100000000 spans 1 ms, or 100000 samples.
QJsonObject Case(int w, int h, int64_t timeDiv, int64_t horzPos, QJsonArray channels, int selected,
                 bool roll = false, bool zoom = false)
{
    return QJsonObject{{"w", w},           {"h", h},        {"rate", 100000000}, {"timeDiv", double(timeDiv)},
                       {"horzPos", double(horzPos)}, {"channels", channels}, {"selected", selected},
                       {"roll", roll},     {"zoom", zoom}};
}

// Only the recipe for the samples is sent. The script makes the bytes and returns them, so the
// renderer and the expected pixels work from the same data.
QJsonObject Noise(int count, int low, int high, int seed)
{
    return QJsonObject{{"kind", "noise"}, {"count", count}, {"low", low}, {"high", high}, {"seed", seed}};
}

// Each case goes through `Expect` to the script, which returns sample bytes and expected pixels.
// `Draw` feeds those bytes to the library through `Build`, and `Lit` and `Pixels` bring both sides
// into comparable coordinates. `Expect` must therefore run before `Draw`.
class AnalogTraces : public ::testing::Test
{
protected:
    // Runs the script over the cases once per test.
    QJsonArray Expect(const QJsonArray &cases)
    {
        // Opening with WriteOnly truncates, so a test that calls this in a loop can reuse the file
        // name. The checks here are EXPECT because the fatal ASSERT macros need a function
        // returning void.
        QFile input(dir.filePath("traces.json"));
        EXPECT_TRUE(input.open(QIODevice::WriteOnly));
        input.write(QJsonDocument(cases).toJson(QJsonDocument::Compact));
        // Closing flushes the buffered text, without which the script could read a cut-off file.
        input.close();
        const jxtest::PythonRun run = jxtest::RunPythonScript("libs/scopedraw/tests/trace_pixels.py", {input.fileName()});
        EXPECT_TRUE(run.ok()) << run;
        // Result i belongs to case i. Output that is not valid JSON gives an empty array, which
        // the checks on size or branch in the tests then catch.
        return QJsonDocument::fromJson(run.out).array();
    }

    // The acquisition and settings of a case, with the sample bytes the script made.
    void Build(const QJsonObject &spec, const QJsonObject &expected, WAVE_DATA *wave, PAINT_SETTING *setting)
    {
        QList<QByteArray> bytes;
        // One base64 string per channel, in channel order, so the index also matches `channels`
        // below.
        for (const QJsonValue &b : expected["bytes"].toArray())
            bytes.append(QByteArray::fromBase64(b.toString().toLatin1()));
        *wave = MakeAnalogWave(bytes, spec["rate"].toInt());
        const QRect area(0, 0, spec["w"].toInt(), spec["h"].toInt());
        // A zoom case puts the tested area in the zoom rectangle and leaves the main plot a token
        // 10 x 10. Otherwise the zoom rectangle stays null.
        const bool zoom = spec["zoom"].toBool();
        *setting = MakePaintSetting(zoom ? QRect(0, 0, 10, 10) : area, zoom ? area : QRect(), bytes.size());
        CtrlPanelParam &cp = setting->param;
        cp.i64TimeDiv = int64_t(spec["timeDiv"].toDouble());
        cp.i64HorzPos = int64_t(spec["horzPos"].toDouble());
        cp.iCurChannel = spec["selected"].toInt();
        // Assigns the whole flag word, so roll mode is the only mode flag a case can carry.
        cp.uModeFlags = spec["roll"].toBool() ? ModeFlag::kRoll : 0;
        const QJsonArray channels = spec["channels"].toArray();
        for (int ch = 0; ch < channels.size(); ++ch) {
            const QJsonObject c = channels[ch].toObject();
            cp.i64VoltDiv[ch] = int64_t(c["voltDiv"].toDouble());
            cp.dbPosition[ch] = c["position"].toDouble();
            cp.i64ChannelWord[ch] = c["word"].toInt();
        }
    }

    // The cases use a single pane, so the first layer is the picture. With no layers a null image
    // comes back, and the size or pixel checks fail instead of an index running off the list.
    QImage Draw(const QJsonObject &spec, const QJsonObject &expected)
    {
        WAVE_DATA wave;
        PAINT_SETTING setting;
        Build(spec, expected, &wave, &setting);
        if (spec["zoom"].toBool()) {
            display.ConvertZoomWaveToPixmap(&wave, setting);
            return display.ZoomLayer(false);
        }
        display.ConvertWaveToPixmap_Std(&wave, setting);
        const QList<QImage> layers = display.AnalogLayers(false);
        return layers.isEmpty() ? QImage() : layers[0];
    }

    // Counts every pixel that is not fully transparent, whatever its colour, so colour needs a
    // check of its own.
    static std::set<Pixel> Lit(const QImage &image)
    {
        std::set<Pixel> lit;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    lit.insert({x, y});
        return lit;
    }

    // Keeps the script's order, which a set would lose: callers take `back()` of the points as the
    // end of the path.
    static std::vector<Pixel> Pixels(const QJsonValue &list)
    {
        std::vector<Pixel> pixels;
        for (const QJsonValue &p : list.toArray())
            pixels.push_back({p.toArray()[0].toInt(), p.toArray()[1].toInt()});
        return pixels;
    }

    // The pictures go to SCOPEDRAW_PNG_DIR when it is set, for a person to look at.
    void Save(const QImage &image, const char *name)
    {
        // The fallback folder is the temporary one, which is deleted with the fixture. A later
        // picture of the same name overwrites the earlier one, and saving a null image fails the
        // test.
        const QString folder = qEnvironmentVariable("SCOPEDRAW_PNG_DIR", dir.path());
        EXPECT_TRUE(image.save(folder + "/" + name + ".png"));
    }

    QTemporaryDir dir;
    // Shared by all draws within one test, so pixels left over from an earlier loop pass would
    // show up in the next comparison. GoogleTest builds a new fixture for each test.
    DsoDisplay display;
};

// Every lit pixel in the colour of `ch`, opaque: the traces are drawn without antialiasing.
void ExpectColour(const QImage &image, const std::set<Pixel> &lit, int ch)
{
    // `rgb()` has alpha 255, so a half-transparent pixel of the right hue still counts as wrong.
    const QRgb want = dso::ChannelColor(ch).rgb();
    int wrong = 0;
    for (const Pixel &p : lit)
        wrong += image.pixel(p.first, p.second) != want;
    EXPECT_EQ(wrong, 0) << "pixels not in the colour of channel " << ch;
}

TEST_F(AnalogTraces, DecimatedRecordLightsExactlyTheColumnSpans)
{
    // 10^5 samples over a 930-pixel plot: the screen holds the whole record. The dots bit is
    // set on the second case: with more samples than columns it is a line all the same.
    const QJsonArray cases = {
        Case(930, 200, 100000000, 0, {Channel(Noise(100000, 100, 156, 3), 100000, 0.0, 0)}, 0),
        Case(930, 200, 100000000, 0, {Channel(Noise(100000, 100, 156, 3), 100000, 0.0, 0x2000)}, 0)};
    const QJsonArray expected = Expect(cases);
    ASSERT_EQ(expected.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        const QJsonObject trace = expected[i].toObject()["traces"].toObject()["0"].toObject();
        // Checked first so that a change to the case cannot quietly move the test to another
        // drawing rule. Here 100000 samples over 930 columns is about 107 per column.
        ASSERT_EQ(trace["branch"].toString(), "decim");
        const QImage image = Draw(cases[i].toObject(), expected[i].toObject());
        ASSERT_EQ(image.size(), QSize(930, 200));
        Save(image, "decimated");
        const std::vector<Pixel> want = Pixels(trace["lit"]);
        std::set<Pixel> lit = Lit(image);
        // Must come before the path's last pixel is added to `lit`, because that pixel may be
        // unlit and would then have the wrong colour.
        ExpectColour(image, lit, 0);
        // The path's last pixel may go either way.
        const std::vector<Pixel> points = Pixels(trace["points"]);
        // Adding the pixel to both sets makes them agree on it whether or not the painter lit it.
        lit.insert(points.back());
        std::set<Pixel> wantSet(want.begin(), want.end());
        wantSet.insert(points.back());
        // The sizes are compared separately because the set comparison below prints no numbers
        // when it fails.
        EXPECT_EQ(lit.size(), wantSet.size());
        EXPECT_TRUE(lit == wantSet) << "case " << i;
    }
}

TEST_F(AnalogTraces, DotsDisplayLightsOnePixelPerSample)
{
    const QJsonObject ramp{{"kind", "ramp"}, {"count", 2000}, {"low", 90}, {"high", 170}};
    // 200 samples across 930 columns.
    const QJsonArray cases = {Case(930, 240, 200000, 0, {Channel(ramp, 200000, 0.5, 0x2000)}, 0)};
    const QJsonArray expected = Expect(cases);
    const QJsonObject trace = expected[0].toObject()["traces"].toObject()["0"].toObject();
    ASSERT_EQ(trace["branch"].toString(), "every");
    const QImage image = Draw(cases[0].toObject(), expected[0].toObject());
    Save(image, "dots");
    const std::vector<Pixel> want = Pixels(trace["lit"]);
    const std::set<Pixel> lit = Lit(image);
    EXPECT_EQ(lit, std::set<Pixel>(want.begin(), want.end()));
    // Guards against a nearly empty expectation that would match a nearly empty picture. The 200
    // samples lie over four columns apart, so they do not share pixels.
    EXPECT_GT(want.size(), 190u);
    ExpectColour(image, lit, 0);
}

// Long enough that the renderer gathers the two channels side by side before drawing them.
TEST_F(AnalogTraces, TheSelectedChannelLiesOnTop)
{
    for (int selected : {0, 1}) {
        // Channel 1 swings 120 to 136, inside channel 0's 110 to 146, at the same scale and
        // position. The traces overlap heavily, so the drawing order shows in the colours.
        const QJsonArray cases = {Case(500, 150, 300000000, 0,
                                       {Channel(Noise(300000, 110, 146, 9), 100000, 0.0, 0),
                                        Channel(Noise(300000, 120, 136, 4), 100000, 0.0, 0)},
                                       selected)};
        const QJsonArray expected = Expect(cases);
        const QJsonObject result = expected[0].toObject();
        ASSERT_EQ(result["order"].toArray().last().toInt(), selected);
        const QImage image = Draw(cases[0].toObject(), result);
        std::set<Pixel> lit = Lit(image);
        std::set<Pixel> want;
        std::set<Pixel> top;
        for (const QString &ch : {QStringLiteral("0"), QStringLiteral("1")}) {
            const QJsonObject trace = result["traces"].toObject()[ch].toObject();
            ASSERT_EQ(trace["branch"].toString(), "decim");
            for (const Pixel &p : Pixels(trace["lit"]))
                (ch.toInt() == selected ? top : want).insert(p);
            const Pixel last = Pixels(trace["points"]).back();
            // Erased, not added as in the decimated test, because the pixels left in `top` and
            // `want` have their colour compared too.
            lit.erase(last); // a path's last pixel may go either way
            want.erase(last);
            top.erase(last);
        }
        // Pixels both channels cover belong to the selected one. Afterwards the two sets are
        // disjoint and each pixel has one expected colour.
        for (const Pixel &p : top)
            want.erase(p);
        std::set<Pixel> all = want;
        all.insert(top.begin(), top.end());
        EXPECT_TRUE(lit == all) << "selected " << selected;
        int wrong = 0;
        for (const Pixel &p : top)
            wrong += image.pixel(p.first, p.second) != dso::ChannelColor(selected).rgb();
        // `1 - selected` names the other channel, which works only for channels 0 and 1.
        for (const Pixel &p : want)
            wrong += image.pixel(p.first, p.second) != dso::ChannelColor(1 - selected).rgb();
        EXPECT_EQ(wrong, 0) << "selected " << selected;
    }
}

TEST_F(AnalogTraces, HundredSamplesOnScreenAreInterpolatedAHundredAndOneAndRollModeAreNot)
{
    const QJsonObject square{{"kind", "square"}, {"count", 1000}, {"low", 98}, {"high", 158}, {"period", 5}};
    struct Row
    {
        const char *name;
        int64_t timeDiv;
        bool roll;
        const char *branch;
    };
    // At 100 MS/s a `timeDiv` of 100000 puts 10 x 100000 ps = 1 us, or 100 samples, on screen, and
    // 101000 puts 101. The third row repeats the first with only roll mode changed.
    const Row rows[] = {{"100 on screen", 100000, false, "interp"},
                        {"101 on screen", 101000, false, "every"},
                        {"roll mode", 100000, true, "every"}};
    for (const Row &row : rows) {
        const QJsonArray cases = {Case(930, 300, row.timeDiv, 0, {Channel(square, 200000, 0.0, 0x1000)}, 0, row.roll)};
        const QJsonArray expected = Expect(cases);
        const QJsonObject trace = expected[0].toObject()["traces"].toObject()["0"].toObject();
        ASSERT_EQ(trace["branch"].toString(), row.branch) << row.name;
        const QImage image = Draw(cases[0].toObject(), expected[0].toObject());
        Save(image, row.name);
        const std::set<Pixel> lit = Lit(image);
        ExpectColour(image, lit, 0);
        const std::vector<Pixel> points = Pixels(trace["points"]);
        // Every vertex lies on the trace (the painter's line ends may round a vertex to its
        // neighbour), and a straight-line trace stays between its vertices' rows.
        int top = image.height(), bottom = -1, missing = 0;
        auto near = [&](const Pixel &p) {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (lit.count({p.first + dx, p.second + dy}))
                        return true;
            return false;
        };
        for (const Pixel &p : points) {
            // A vertex outside the image cannot be lit, and it must not widen the range of rows
            // allowed below.
            if (p.first < 0 || p.first >= image.width() || p.second < 0 || p.second >= image.height())
                continue;
            missing += !near(p);
            top = std::min(top, p.second);
            bottom = std::max(bottom, p.second);
        }
        EXPECT_EQ(missing, 0) << row.name << ": vertices off the trace";
        int outside = 0;
        // Allows the same one-pixel rounding as `near`. If no vertex was inside the image, the
        // starting values of `top` and `bottom` make every lit pixel count as outside.
        for (const Pixel &p : lit)
            outside += p.second < top - 1 || p.second > bottom + 1;
        EXPECT_EQ(outside, 0) << row.name;
        // Wrapped in std::string because == on two C strings compares addresses. About 100 samples
        // give some 400 points when interpolated and about 100 when not.
        if (std::string(row.branch) == "interp")
            EXPECT_GT(points.size(), 300u) << "four interpolated points a sample";
        else
            EXPECT_LT(points.size(), 110u);
    }
}

TEST_F(AnalogTraces, ZoomStripShadesWhatLiesOutsideTheScreenByTheClampRule)
{
    // Equal limits make the ramp a constant. Together with position 20.0 this keeps the trace out
    // of the strip, where unshaded pixels are expected to be fully transparent.
    const QJsonObject flat{{"kind", "ramp"}, {"count", 100000}, {"low", 128}, {"high", 128}};
    // Screen from before the first sample to the middle; and from the middle past the last.
    for (int64_t horzPos : {int64_t(200000000), int64_t(-200000000), int64_t(0)}) {
        const QJsonArray cases = {Case(600, 40, 100000000, horzPos, {Channel(flat, 100000, 20.0, 0)}, 0, false, true)};
        const QJsonArray expected = Expect(cases);
        const QJsonArray shading = expected[0].toObject()["shading"].toArray();
        const int pL = shading[0].toInt();
        const int pR = shading[1].toInt();
        const QImage image = Draw(cases[0].toObject(), expected[0].toObject());
        ASSERT_EQ(image.size(), QSize(600, 40));
        Save(image, "zoom");
        int wrong = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 600; ++x) {
                // The screen covers columns pL to pR - 1. With pR clamped to 599, column 599 is
                // still grey.
                const bool grey = x < pL || x >= pR;
                wrong += image.pixel(x, y) != (grey ? QColor(Qt::lightGray).rgb() : 0u);
            }
        EXPECT_EQ(wrong, 0) << "horizontal position " << horzPos << " (" << pL << ", " << pR << ")";
        // These check the script's own clamping: a positive position moves the screen towards
        // earlier samples, a negative one towards later samples.
        if (horzPos > 0) {
            EXPECT_EQ(pL, 0);
        }
        if (horzPos < 0) {
            EXPECT_EQ(pR, 599);
        }
    }
}

TEST_F(AnalogTraces, EmptyScalesGiveTransparentPanesAndAPaneWithoutRectanglesNoImage)
{
    WAVE_DATA wave = MakeAnalogWave({QByteArray(4000, char(140))}, 100000000);
    wave.scaleRecords.clear();
    PAINT_SETTING s = MakePaintSetting(QRect(0, 0, 300, 100), QRect(0, 0, 200, 20), 1);
    s.param.iPanelCount = 3;
    // Pane 2 borrows pane 0's rectangles while pane 1 keeps none. The layer list has no gap for
    // it, so `layers[1]` is pane 2 and list index and pane number differ.
    s.ctrlRects[2] = s.ctrlRects[0];
    display.ConvertWaveToPixmap_Std(&wave, s);
    const QList<QImage> layers = display.AnalogLayers(false);
    ASSERT_EQ(layers.size(), 2); // pane 1 has no rectangles
    for (const QImage &layer : layers) {
        EXPECT_EQ(layer.size(), QSize(300, 100));
        EXPECT_TRUE(Lit(layer).empty());
    }
    // The picture set is its own.
    s.altImageSet = true;
    display.ConvertWaveToPixmap_Std(&wave, s);
    EXPECT_EQ(display.AnalogLayers(true).size(), 2);
}

TEST_F(AnalogTraces, ASwitchedOffSecondWindowIsTransparent)
{
    WAVE_DATA wave = MakeAnalogWave({QByteArray(100000, char(150))}, 100000000);
    PAINT_SETTING s = MakePaintSetting(QRect(0, 0, 300, 100), QRect(), 1);
    s.secondWnd.shown = SECOND_WND_SETTING::kShown;
    s.secondWnd.timePerDiv = 100000000;
    s.secondWnd.voltPerDiv[0] = 100000;
    s.secondWnd.rects = {QRect(0, 0, 400, 120), QRect(), QRect(0, 0, 400, 120)};
    display.ConvertWaveToPixmap_Std_2ndWnd(&wave, s);
    // This first draw proves that the settings do produce a trace, so the empty layer further down
    // can only come from the switch. It also leaves pixels that the second draw must clear.
    QImage shown = display.SecondWndLayer();
    ASSERT_EQ(shown.size(), QSize(400, 120));
    EXPECT_FALSE(Lit(shown).empty());
    s.secondWnd.shown = 0;
    display.ConvertWaveToPixmap_Std_2ndWnd(&wave, s);
    const QImage off = display.SecondWndLayer();
    EXPECT_EQ(off.size(), QSize(400, 120));
    EXPECT_TRUE(Lit(off).empty());
}

TEST_F(AnalogTraces, ZeroScalesAndRatesDrawNothingAndDoNotFail)
{
    struct Row
    {
        const char *name;
        int64_t rate;
        int64_t timeDiv;
        int64_t voltDiv;
    };
    // Each row zeroes one value and keeps the other two usable, so a failure points to a single
    // cause.
    const Row rows[] = {{"volt/div 0", 100000000, 100000000, 0},
                        {"rate 0", 0, 100000000, 100000},
                        {"time/div 0", 100000000, 0, 100000}};
    for (const Row &row : rows) {
        WAVE_DATA wave = MakeAnalogWave({QByteArray(10000, char(150))}, row.rate);
        PAINT_SETTING s = MakePaintSetting(QRect(0, 0, 300, 100), QRect(0, 0, 100, 10), 1);
        s.param.i64TimeDiv = row.timeDiv;
        s.param.i64VoltDiv[0] = row.voltDiv;
        display.ConvertWaveToPixmap_Std(&wave, s);
        const QList<QImage> layers = display.AnalogLayers(false);
        // The pane still gets its image; only the trace is absent.
        ASSERT_EQ(layers.size(), 1) << row.name;
        EXPECT_TRUE(Lit(layers[0]).empty()) << row.name;
        // Nothing is compared here: the zoom path only has to return, since a division by zero
        // could end the whole test program.
        display.ConvertZoomWaveToPixmap(&wave, s);
    }
}

} // namespace
