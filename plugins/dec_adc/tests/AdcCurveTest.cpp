// The A/D converter's curve view through DrawItQ into a host list, read back item by item: the
// scale of each class and bounds source as a table, the pieces the idle records and values out of
// bounds cut the curve into, steps held to the next record, time marks absolute or from time
// zero, the "ADC.txt" bounds file of the data folder as a table of files, the null-block release;
// then a decoded capture replayed with the host's GraphicsReplay into an image, and painted once
// through DrawIt.
#include "plugins/dec_adc/tests/AdcHostFixture.h"
#include "testing/decodehost/DrawnItems.h"

#include "common/plugin/PluginExports.h"
#include "core/decode/GraphicsReplay.h"
#include "plugins/framework/dialog/ColorPicker.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using AdcBus::DataBits;
using AdcBus::Words;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kMark = 0xA8FF30, kGrid = 0x006000;
// The two 0x1000 masks belong to different setting words, so swapping them in a call of Curve sets
// another option.
constexpr uint32_t kCurveView = 0x8, kDataBounds = 0x1000; // word 1
constexpr uint32_t kEntered = 0x1000, kRamp = 0x8000;      // word 2

struct Items : DrawnItems {
    std::vector<std::string> Scale() const { return TextsIn(kWhite); }
    std::vector<std::string> Marks() const { return TextsIn(kMark); }
};

// A polyline's columns: x with the first and the last y the column holds.
struct Column {
    int32_t x, first, last;
};
// Merges neighbouring points with the same x, so a step's vertical edge becomes one column whose
// first and last differ. The result holds copies, which stay comparable after the next draw.
std::vector<Column> columnsOf(const JxG_Polyline *p)
{
    std::vector<Column> out;
    for (int32_t i = 0; i < p->iCount; ++i) {
        const JxGPoint &pt = p->pPoints[i];
        if (out.empty() || out.back().x != pt.x)
            out.push_back({pt.x, pt.y, pt.y});
        else
            out.back().last = pt.y;
    }
    return out;
}

} // namespace

// Fixture that feeds hand-made or decoded records to DrawItQ: Records sets the data, Curve the
// options, and draw renders both into the replay list and reads the items back.
class AdcCurveTest : public AdcHostFixture
{
protected:
    static constexpr int32_t kWidth = 1000;

    void SetUp() override
    {
        AdcHostFixture::SetUp();
        host.Cfg().u64SampleRate = 1000000;
        host.Cfg().dwRadix = 1; // decimal
    }
    void TearDown() override
    {
        // The call with a null configuration releases the items of the last draw, while the host
        // and the list both still exist.
        host.Bind().DrawItQ(nullptr, replay.List(), nullptr, 0, 0, 0);
        AdcHostFixture::TearDown();
    }
    // The curve settings: width n, signed or not, word 1 and word 2 bits added, steps allowed.
    void Curve(int width, bool sign, uint32_t word1, uint32_t word2, bool steps = false)
    {
        Configure(1, width, 2, false, sign);
        _PLUGINCFG &cfg = host.Cfg();
        cfg.dwSettings[1] |= kCurveView | word1;
        // Steps are requested by leaving out the ramp bit and adding the 0x10 flag; the replay
        // test keeps 0x11 and switches between both forms with the ramp bit alone.
        cfg.dwSettings[2] |= word2 | (steps ? 0u : kRamp);
        cfg.wDecoderFlags = steps ? 0x11 : 0x01;
    }
    void Records(std::vector<uint32_t> c, std::vector<int64_t> p)
    {
        // The settings keep only pointers, so the vectors move into the fixture before their
        // addresses are taken. Both need the same length, as draw passes one count.
        codes = std::move(c);
        positions = std::move(p);
        host.Cfg().pHostCodes = codes.data();
        host.Cfg().pHostPositions = positions.data();
    }
    Items draw(int32_t height, int64_t first = 0, int64_t last = kWidth)
    {
        // Empties the list first, so repeated draws do not add up. The default view maps 1000
        // samples onto 1000 pixels, so a record's position equals its x.
        host.Bind().DrawItQ(nullptr, replay.List(), nullptr, 0, 0, 0);
        const PluginRect rect{0, 0, kWidth, height};
        EXPECT_EQ(host.Bind().DrawItQ(&host.Cfg(), replay.List(), &rect, uint64_t(first), uint64_t(last),
                                      int32_t(codes.size())),
                  1);
        return {ReadDrawnItems(*replay.List())};
    }
    // The y of value v between bottom and top in a row of the given height at the top of the view.
    static int32_t Y(double v, double bottom, double top, int32_t height)
    {
        // A 120 pixel row gives p = 120 - 4 - 20 = 96. On a scale of 0 to 255 the value 255 then
        // lies at y 2, 0 at 98 and 50 at 79, fractions cut off. Top and bottom must differ, as
        // their difference is the divisor.
        const double p = height - 4 - (height > 39 ? 20 : 0);
        return int32_t(p - (v - bottom) * p / (top - bottom) + 0 + 2);
    }
    void DataFolder(const QString &dir)
    {
        char folder[260] = {};
        const QByteArray path = QFile::encodeName(dir);
        std::snprintf(folder, sizeof folder, "%s", path.constData());
        host.Bind().SetMsgInfo(kMsgDataFolder, folder);
    }
    static void save(const QImage &image, const char *name)
    {
        if (const char *dir = getenv("JX_ADC_DRAWING_DIR"))
            image.save(QString::fromLocal8Bit(dir) + "/" + name);
    }

    HostGraphicsList replay;
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions;
};

// Eleven labels split a range into ten parts: 0 to 255 gives 25.5 a line, so 229.5 is shown as
// 230. Negative halves differ by form: -51.5 reads -52 on the ramp and -51 in steps.
TEST_F(AdcCurveTest, ScaleOfEachClassAndBoundsSource)
{
    using S = std::vector<std::string>;
    struct Case {
        const char *name;
        int width;
        bool sign, steps;
        uint32_t word1, word2, top, bottom;
        std::vector<uint32_t> values;
        S scale;
    };
    // Idle records carry a code of their own per mode. All ones would read as -1 in signed data, a
    // real value, so signed rows mark idle with the largest 32-bit integer.
    const uint32_t idleU = 0xFFFFFFFFu, idleS = 0x7FFFFFFFu;
    const Case cases[] = {
        {"unsigned 8-bit ramp, full scale", 8, false, false, 0, 0, 0, 0, {idleU, 10, 20},
         {"255", "230", "204", "179", "153", "128", "102", "77", "51", "26", "0"}},
        {"signed 8-bit ramp, full scale", 8, true, false, 0, 0, 0, 0, {idleS, 10, uint32_t(-20)},
         {"127", "102", "76", "51", "25", "0", "-26", "-52", "-77", "-103", "-128"}},
        {"entered bounds", 8, false, false, 0, kEntered, 200, 100, {idleU, 150},
         {"200", "190", "180", "170", "160", "150", "140", "130", "120", "110", "100"}},
        {"entered top below bottom: full scale", 8, false, false, 0, kEntered, 10, 200, {idleU, 150},
         {"255", "230", "204", "179", "153", "128", "102", "77", "51", "26", "0"}},
        {"unsigned steps, entered top below bottom", 4, false, true, 0, kEntered, 1, 9, {idleU, 3},
         {"15", "14", "12", "11", "9", "8", "6", "5", "3", "2", "0"}},
        {"bounds from the data, idle skipped", 8, false, false, kDataBounds, 0, 0, 0, {idleU, 10, 50, idleU, 30},
         {"50", "46", "42", "38", "34", "30", "26", "22", "18", "14", "10"}},
        {"signed data reaching the top: symmetric", 8, true, false, kDataBounds, 0, 0, 0, {idleS, 127, 3},
         {"127", "102", "76", "51", "25", "0", "-26", "-52", "-77", "-103", "-128"}},
        {"signed data below the top", 8, true, false, kDataBounds, 0, 0, 0, {idleS, 40, uint32_t(-60)},
         {"40", "30", "20", "10", "0", "-10", "-20", "-30", "-40", "-50", "-60"}},
        {"narrow range: top and bottom only", 8, false, false, 0, kEntered, 5, 0, {idleU, 3}, {"5", "0"}},
        {"signed steps, full scale", 8, true, true, 0, 0, 0, 0, {idleS, 5},
         {"127", "102", "76", "51", "25", "0", "-26", "-51", "-77", "-102", "-128"}},
        {"12-bit steps from the data", 12, false, true, kDataBounds, 0, 0, 0, {idleU, 4095, 95},
         {"4095", "3695", "3295", "2895", "2495", "2095", "1695", "1295", "895", "495", "95"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Curve(c.width, c.sign, c.word1, c.word2, c.steps);
        host.Cfg().dwSettings[3] = c.top;
        host.Cfg().dwSettings[4] = c.bottom;
        std::vector<int64_t> p;
        for (size_t k = 0; k < c.values.size(); ++k)
            p.push_back(int64_t(100 * k));
        Records(c.values, p);
        const Items items = draw(240);
        EXPECT_EQ(items.Scale(), c.scale);
        // Of the 240 pixels, 20 go to the time marks, leaving ten intervals of 22. All eleven
        // lines are expected even where only two labels are shown.
        int grid = 0;
        for (const auto &l : items.lines)
            if (l.first == kGrid) {
                EXPECT_EQ(l.second->y1, grid * 22);
                ++grid;
            }
        EXPECT_EQ(grid, 11);
    }
}

// Bounds of 50 to 200 exclude 250 and 40. Together with the idle records they leave the runs
// 100-120, 130, 140-150 and 160, and a run of one point gives no line, so two polylines remain.
TEST_F(AdcCurveTest, IdleRecordsAndValuesOutOfBoundsBreakTheRamp)
{
    Curve(8, false, 0, kEntered);
    host.Cfg().dwSettings[3] = 200;
    host.Cfg().dwSettings[4] = 50;
    Records({0xFFFFFFFFu, 100, 120, 250, 130, 0xFFFFFFFFu, 140, 150, 40, 160},
            {0, 100, 200, 300, 400, 500, 600, 700, 800, 900});
    const int32_t h = 140;
    const Items items = draw(h);
    ASSERT_EQ(items.polylines.size(), 2u) << "the single 130 and the single 160 are not drawn";
    const uint32_t colour = CColorPicker::GetColor(12);
    for (const auto &p : items.polylines)
        EXPECT_EQ(p.first, colour);
    const auto a = columnsOf(items.polylines[0].second), b = columnsOf(items.polylines[1].second);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].x, 100);
    EXPECT_EQ(a[0].first, Y(100, 50, 200, h));
    EXPECT_EQ(a[1].x, 200);
    EXPECT_EQ(a[1].first, Y(120, 50, 200, h));
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].x, 600);
    EXPECT_EQ(b[0].first, Y(140, 50, 200, h));
    EXPECT_EQ(b[1].first, Y(150, 50, 200, h));
}

// On 120 pixels the levels 50, 100 and 0 lie at y 79, 60 and 98, so the column at x = 300 goes
// from 79 to 60. The last record has no successor, so no fourth column follows.
TEST_F(AdcCurveTest, StepsHoldEachValueUntilTheNextRecord)
{
    Curve(8, false, 0, 0, true);
    Records({0xFFFFFFFFu, 50, 100, 0}, {0, 100, 300, 500});
    const int32_t h = 120;
    const Items items = draw(h);
    ASSERT_EQ(items.polylines.size(), 1u);
    const auto c = columnsOf(items.polylines[0].second);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].x, 100);
    EXPECT_EQ(c[0].first, Y(50, 0, 255, h));
    EXPECT_EQ(c[1].x, 300);
    EXPECT_EQ(c[1].first, Y(50, 0, 255, h)) << "held at the previous level";
    EXPECT_EQ(c[1].last, Y(100, 0, 255, h)) << "then up";
    EXPECT_EQ(c[2].first, Y(100, 0, 255, h));
    EXPECT_EQ(c[2].last, Y(0, 0, 255, h));

    // The ramp of the same records goes straight from point to point.
    Curve(8, false, 0, 0, false);
    const auto r = columnsOf(draw(h).polylines.at(0).second);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].first, Y(100, 0, 255, h));
}

TEST_F(AdcCurveTest, TimeMarksAbsoluteForRampsFromTimeZeroForSteps)
{
    // The trigger time counts picoseconds: 100 samples of 1 us are 100,000,000. Ramps ignore it
    // and show sample 600 as 0.6000ms, while steps subtract it and show 0.5000ms.
    host.Cfg().i64TriggerTs = 100 * 1000000; // sample 100 at 1 us a sample
    Records({0xFFFFFFFFu, 10, 20, 30}, {0, 100, 600, 610});
    Curve(8, false, 0, 0, false);
    Items items = draw(120);
    // The idle record at x = 0 has no room left of its mark; the mark of 610 would overlap the
    // one of 600.
    EXPECT_EQ(items.Marks(), (std::vector<std::string>{" 0.1000ms ", " 0.6000ms "}));
    int ticks = 0;
    for (const auto &l : items.lines)
        if (l.first == kMark && l.second->y1 == 120 - 13 && l.second->y2 == 120 - 20)
            ++ticks;
    EXPECT_EQ(ticks, 2);
    Curve(8, false, 0, 0, true);
    items = draw(120);
    EXPECT_EQ(items.Marks(), (std::vector<std::string>{" 0.0000ms ", " 0.5000ms "}));

    // The unit follows the sample rate.
    struct Rate {
        uint64_t rate;
        const char *mark; // of sample 700
    };
    // The rates lie on and just past two limits: seconds are used up to 10 kHz, milliseconds up to
    // 10 MHz, microseconds above. Thus 700 / 10001 s reads 69.9930ms.
    const Rate rates[] = {{10000, " 0.0700s "},
                          {10001, " 69.9930ms "},
                          {10000000, " 0.0700ms "},
                          {10000001, " 70.0000us "}};
    host.Cfg().i64TriggerTs = 0;
    Curve(8, false, 0, 0, false);
    Records({0xFFFFFFFFu, 10}, {300, 700});
    for (const Rate &r : rates) {
        host.Cfg().u64SampleRate = r.rate;
        const auto marks = draw(120).Marks();
        ASSERT_EQ(marks.size(), 2u) << r.rate;
        EXPECT_EQ(marks[1], r.mark) << r.rate;
    }
}

// Signed steps with entered bounds take the top from the first line of ADC.txt and the bottom from
// the second. The folder is announced once while the file changes with every row, so each draw has
// to read it anew.
TEST_F(AdcCurveTest, SignedStepBoundsFromTheDataFoldersFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DataFolder(dir.path());
    using S = std::vector<std::string>;
    struct Case {
        const char *name;
        const char *file; // null: no file
        S scale;
        bool curve;
    };
    // The table keeps only a pointer to these characters, so the string must be a named object
    // that outlives it.
    const std::string digits70(70, '7');
    // Equal bounds leave no span to scale by, so two labels are drawn but no curve. The full scale
    // used for an empty line or a missing file is 255 to 0 although the values are signed.
    const Case cases[] = {
        {"two lines", "100\n-100\n", {"100", "80", "60", "40", "20", "0", "-20", "-40", "-60", "-80", "-100"}, true},
        {"CR LF lines", "60\r\n0\r\n", {"60", "54", "48", "42", "36", "30", "24", "18", "12", "6", "0"}, true},
        {"one line: the bottom is the top", "50\n", {"50", "50"}, false},
        {"no line break", "12345", {"0", "0"}, false},
        {"equal bounds", "7\n7\n", {"7", "7"}, false},
        {"a line of 70 digits", digits70.c_str(), {"0", "0"}, false},
        {"empty first line: full scale", "\n5\n", {"255", "230", "204", "179", "153", "128", "102", "77", "51", "26", "0"}, true},
        {"empty second line: full scale", "5\n\n", {"255", "230", "204", "179", "153", "128", "102", "77", "51", "26", "0"}, true},
        {"no file: full scale", nullptr, {"255", "230", "204", "179", "153", "128", "102", "77", "51", "26", "0"}, true},
    };
    const QString path = QDir(dir.path()).filePath("ADC.txt");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous row's file, which the row without a file would otherwise still
        // find.
        QFile::remove(path);
        if (c.file) {
            // The block closes the file, which flushes the buffered text before the draw reads it.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        Curve(8, true, 0, kEntered, true);
        Records({0x7FFFFFFFu, 5, 7, 9}, {0, 100, 200, 300});
        const Items items = draw(240);
        EXPECT_EQ(items.Scale(), c.scale);
        EXPECT_EQ(!items.polylines.empty(), c.curve);
    }
}

TEST_F(AdcCurveTest, NothingWithoutTheViewOrRecordsAndTheNullCallFreesTheItems)
{
    Records({0xFFFFFFFFu, 10, 20}, {0, 100, 200});
    Curve(8, false, 0, 0);
    host.Cfg().dwSettings[1] &= ~kCurveView;
    EXPECT_EQ(draw(120).lines.size(), 0u);
    EXPECT_EQ(replay.List()->iCount, 0);

    Curve(8, false, 0, 0);
    // The codes vector keeps its three entries, so the draw gets a count of 3 with a null pointer
    // and must still draw nothing.
    host.Cfg().pHostCodes = nullptr;
    EXPECT_EQ(draw(120).lines.size(), 0u);

    // Too low for the scale: grid and curve only.
    Records({0xFFFFFFFFu, 10, 20}, {0, 100, 200});
    Items items = draw(21);
    EXPECT_TRUE(items.Scale().empty());
    EXPECT_EQ(items.polylines.size(), 1u);
    items = draw(22);
    EXPECT_FALSE(items.Scale().empty());

    EXPECT_GT(replay.List()->iCount, 0);
    EXPECT_EQ(host.Bind().DrawItQ(nullptr, replay.List(), nullptr, 0, 0, 0), 1);
    EXPECT_EQ(replay.List()->iCount, 0);
}

// Nearly 20,000 records over 1000 pixels put about 20 in each column. No column may be missing,
// and none may have more than 4 points.
TEST_F(AdcCurveTest, CrowdedColumnsKeepAtMostFourPoints)
{
    Curve(8, false, 0, 0);
    std::vector<uint32_t> c{0xFFFFFFFFu};
    std::vector<int64_t> p{0};
    uint32_t x = 12345;
    for (int64_t k = 1; k < 20000; ++k) {
        // Unsigned arithmetic wraps, giving the same sequence on every run. The top byte stays
        // within 0 to 255, so no value is idle or out of bounds and the curve is one piece.
        x = x * 1664525u + 1013904223u;
        c.push_back(x >> 24);
        p.push_back(k);
    }
    Records(c, p);
    const Items items = draw(120, 0, 20000);
    ASSERT_EQ(items.polylines.size(), 1u);
    std::map<int32_t, int> perColumn;
    const JxG_Polyline *line = items.polylines[0].second;
    for (int32_t i = 0; i < line->iCount; ++i)
        ++perColumn[line->pPoints[i].x];
    EXPECT_EQ(perColumn.size(), size_t(kWidth));
    for (const auto &column : perColumn)
        EXPECT_LE(column.second, 4) << column.first;
}

TEST_F(AdcCurveTest, DecodedRampReplaysWhereTheValuesLieAndDrawItPaintsTheSame)
{
    // A clocked 8-bit triangle: up 0..250 and down again, one value every 10 samples.
    Configure(1, 8, 2, false, false);
    host.Cfg().dwSettings[1] |= kCurveView;
    Words w;
    w.Hold(0, 5);
    std::vector<uint32_t> values;
    for (int k = 0; k < 100; ++k) {
        // Rises from 0 to 245 at k = 49, repeats 245 at k = 50 and falls back to 0 at k = 99.
        const uint32_t v = uint32_t(k < 50 ? 5 * k : 5 * (99 - k));
        values.push_back(v);
        w.Clocked(DataBits(v, 8, 2, false), 1, 0, 5);
    }
    // Includes the 10 samples ToCapture appends by default, so the view spans the whole capture: 5
    // + 100 * 10 + 10 = 1015 samples.
    const int64_t end = w.End() + 10;
    const auto records = Decode(w.ToCapture());
    // One idle record precedes the values, so value k is record k + 1.
    ASSERT_EQ(records.size(), values.size() + 1);
    codes = host.Codes();
    positions = host.Positions();
    host.Cfg().pHostCodes = codes.data();
    host.Cfg().pHostPositions = positions.data();

    const int32_t height = 160;
    const QColor colour = CColorPicker::ToQColor(CColorPicker::GetColor(12));
    for (bool steps : {false, true}) {
        SCOPED_TRACE(steps ? "steps" : "ramp");
        host.Cfg().dwSettings[2] = (host.Cfg().dwSettings[2] & ~kRamp) | (steps ? 0u : kRamp);
        host.Cfg().wDecoderFlags = 0x11;
        // The list is filled inside the callback because the font is measured on this painter
        // first, and Replay needs the finished items.
        const QImage image = DrawnImage(kWidth, height, [&](QPainter &painter) {
            replay.MeasureFont(&painter);
            draw(height, 0, end);
            EXPECT_TRUE(replay.Replay(&painter, 0, 1.0, 0));
        });
        save(image, steps ? "adc_steps.png" : "adc_ramp.png");
        // The peak (250) near the top and a low value near the bottom, at their x.
        auto near = [&](int32_t x, int32_t y) {
            for (int32_t dx = -2; dx <= 2; ++dx)
                for (int32_t dy = -3; dy <= 3; ++dy)
                    if (image.pixelColor(x + dx, y + dy) == colour)
                        return true;
            return false;
        };
        const double factor = double(kWidth) / double(end);
        // Checks the rise, the peak and the fall, with values 50, 245 and 45; at 160 pixels the
        // peak is expected at y 7.
        for (int k : {10, 49, 90}) {
            const int32_t x = int32_t(double(positions[size_t(k + 1)]) * factor);
            EXPECT_TRUE(near(x, Y(values[size_t(k)], 0, 255, height))) << k;
        }

        // DrawIt paints from the records the decoder holds, on its power-of-two scale.
        const QImage painted = DrawnImage(kWidth, height, [&](QPainter &painter) {
            const PluginRect rect{0, 0, kWidth, height};
            EXPECT_EQ(host.Bind().DrawIt(&host.Cfg(), &painter, &rect, 0, uint64_t(end)), 1);
        });
        save(painted, steps ? "adc_steps_drawit.png" : "adc_ramp_drawit.png");
        int curvePixels = 0;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < kWidth; ++x)
                curvePixels += painted.pixelColor(x, y) == colour;
        // Y does not apply to this scale, so only the amount of curve colour is checked, not its
        // place.
        EXPECT_GT(curvePixels, 200);
    }
}
