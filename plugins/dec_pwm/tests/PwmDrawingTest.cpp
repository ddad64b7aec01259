// The PWM curve rows through DrawItQ into a host list, read back item by item (the eleven grid
// lines, the pens, the scale by the row's height, at most four points per column, the null-block
// release), replayed with the host's GraphicsReplay into an image and checked where the records
// put the curve, and painted once through DrawIt, which gives the same picture.
#include "plugins/dec_pwm/tests/PwmHostFixture.h"
#include "testing/decodehost/DrawnItems.h"

#include "core/decode/GraphicsReplay.h"
#include "plugins/framework/dialog/ColorPicker.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

using namespace PwmGen;

namespace {

// Bits of settings word 0 that choose what the curve row shows. They can be combined, as in source
// plus duty, and decode() adds bit 15, which switches the curve on.
constexpr uint32_t kSource = 1u << 16, kDuty = 1u << 19, kFreq = 1u << 20, kRpm = 1u << 21;


class PwmDrawingTest : public PwmHostFixture
{
protected:
    static constexpr int32_t kWidth = 1024;
    static constexpr int64_t kSpan = int64_t(kWidth) * 512; // 512 samples a pixel: DrawIt's scale is exact

    // The null block makes the plug-in free the items it put into the list. This comes before the
    // fixture's own teardown, while the host is still in use.
    void TearDown() override
    {
        host.Bind().DrawItQ(nullptr, replay.List(), nullptr, 0, 0, 0);
        PwmHostFixture::TearDown();
    }
    // Decodes a capture and hands its records to the block for drawing. Bits 15 to 21 are cleared
    // first, so a row kind from an earlier call or from the defaults cannot remain beside the
    // requested one.
    void decode(uint32_t curveBits, const Capture &capture)
    {
        Word(0) = (Word(0) & ~0x3F8000u) | (1u << 15) | curveBits;
        All(capture);
        codes = host.Codes();
        codes.push_back(0x80000000u);
        positions = host.Positions();
        // The pointers are taken after the last push_back, which may move the storage. The vectors
        // are members so that the records outlive this call and can be drawn several times.
        host.Cfg().pHostCodes = codes.data();
        host.Cfg().pHostPositions = positions.data();
    }
    // Each period is a length and a high time in samples. The hundred periods end at sample
    // 501,000, inside the drawn span of 524,288, so the whole sweep is visible.
    Capture changingDuty()
    {
        Line line;
        line.start = 1000;
        for (int k = 0; k < 100; ++k)
            line.periods.push_back({5000, 500 + 45 * k}); // 20 kHz, duty 10 % .. 99 %
        return Build({line}, kSpan + 10);
    }
    DrawnItems draw(int32_t height, int64_t first = 0, int64_t last = kSpan)
    {
        // Frees the items of the previous draw, so that the list read below holds this row alone.
        host.Bind().DrawItQ(nullptr, replay.List(), nullptr, 0, 0, 0);
        const PluginRect rect{0, 0, kWidth, height};
        EXPECT_EQ(host.Bind().DrawItQ(&host.Cfg(), replay.List(), &rect, uint64_t(first), uint64_t(last),
                                      int32_t(positions.size())),
                  1);
        return ReadDrawnItems(*replay.List());
    }
    QImage replayed(int32_t height)
    {
        return DrawnImage(kWidth, height, [&](QPainter &painter) {
            replay.MeasureFont(&painter);
            // The list has to be filled between measuring the font and replaying; Replay paints
            // only what is already in it.
            draw(height);
            replay.Replay(&painter, 0, 1.0, 0);
        });
    }
    // Paints straight onto the painter without the list, over the same rectangle and span as
    // replayed(), so the two pictures can be compared pixel by pixel.
    QImage drawnIt(int32_t height)
    {
        return DrawnImage(kWidth, height, [&](QPainter &painter) {
            const PluginRect rect{0, 0, kWidth, height};
            EXPECT_EQ(host.Bind().DrawIt(&host.Cfg(), &painter, &rect, 0, uint64_t(kSpan)), 1);
        });
    }
    static void save(const QImage &image, const char *name)
    {
        // Pictures are written only when the variable names a folder; otherwise the tests leave no
        // files.
        if (const char *dir = getenv("JX_PWM_DRAWING_DIR"))
            image.save(QString::fromLocal8Bit(dir) + "/" + name);
    }
    static QColor curveColour(int index) { return CColorPicker::ToQColor(CColorPicker::GetColor(index)); }

    HostGraphicsList replay;
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions;
};

} // namespace

TEST_F(PwmDrawingTest, TimeLabelsCountFromTheTriggerStamp)
{
    // One sample of 10 ns counts as 10,000 in the stamp, so the stamp is in picoseconds.
    host.Cfg().i64TriggerTs = 21000 * 10000; // sample 21,000 at 10 ns a sample
    decode(kDuty, changingDuty());
    const DrawnItems items = draw(120);
    ASSERT_FALSE(items.texts.empty());
    // The first duty point lies in the middle of the first period: sample 1000 + 2500.
    char expected[32];
    // The point lies before the trigger, so the label is negative: 3500 - 21,000 = -17,500
    // samples, or -0.1750 ms at 100 MHz.
    std::snprintf(expected, sizeof expected, " %.4fms ", (3500.0 - 21000.0) * 1000.0 / 1e8);
    EXPECT_TRUE(items.HasText(expected)) << expected;
}

TEST_F(PwmDrawingTest, EveryRowClassHasItsGridPensScaleAndColumns)
{
    struct Case {
        const char *name;
        uint32_t bits;
        bool speed;
        size_t curves; // polylines in the curve colours
    };
    const Case cases[] = {
        {"carrier", kSource, false, 1},   {"both", kSource | kDuty, false, 2}, {"duty", kDuty, false, 1},
        {"both2", kSource | kFreq, false, 2}, {"frequency", kFreq, false, 1}, {"rpm", kRpm, false, 1},
        {"both3", kSource | kRpm, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        decode(c.bits, changingDuty());
        // The heights sit around the limits: 21 and 22 leave one and two pixels for the curve,
        // below and at the point where the scale appears, and 120 is an ordinary row.
        for (int32_t height : {21, 22, 120}) {
            SCOPED_TRACE(height);
            const DrawnItems items = draw(height);
            // Twenty pixels of the row are not part of the curve's height. At 120 this leaves 100,
            // so the grid lines are 10 pixels apart.
            const int32_t h = height - 20;
            int grid = 0;
            for (const auto &pl : items.lines)
                if (pl.first == 0x006000 && pl.second->x1 == 0 && pl.second->x2 == kWidth) {
                    // Lines are expected from top to bottom in sets of eleven, at 0, 10 and so on
                    // to 100 for the tallest row. The remainder starts again at the top for a
                    // further set.
                    EXPECT_EQ(pl.second->y1, (grid % 11) * (h / 10));
                    ++grid;
                }
            if (h / 10 > 0) {
                // Checked only when the spacing is at least one pixel; in the two lowest rows h /
                // 10 is 0.
                EXPECT_GE(grid, 11);
                EXPECT_EQ(grid % 11, 0);
            }
            const bool scale = std::count(items.pens.begin(), items.pens.end(), 0xFFFFFFu) > 0;
            EXPECT_EQ(scale, height > 21 && c.bits != kSource) << "the source alone has no scale";
            size_t curves = 0;
            for (const auto &p : items.polylines) {
                if (p.first == 0x00FFFF)
                    continue; // the dotted carrier
                ++curves;
                // Counts points by their x coordinate. A column covers 512 samples, so the limit
                // shows that the number of points is bound to the width and not to the length of
                // the data.
                std::map<int32_t, int> perColumn;
                for (int32_t i = 0; i < p.second->iCount; ++i)
                    ++perColumn[p.second->pPoints[i].x];
                for (const auto &column : perColumn)
                    EXPECT_LE(column.second, 4) << column.first;
            }
            EXPECT_EQ(curves, c.curves);
        }
    }
    // The null block frees every item the plug-in put into the list.
    EXPECT_EQ(host.Bind().DrawItQ(nullptr, replay.List(), nullptr, 0, 0, 0), 1);
    EXPECT_EQ(replay.List()->iCount, 0);
}

TEST_F(PwmDrawingTest, TheDutyCurveLiesWhereTheRecordsSayAndDrawItPaintsTheSame)
{
    decode(kDuty, changingDuty());
    const int32_t height = 140;
    const QImage image = replayed(height);
    save(image, "pwm_duty_row.png");
    // At height 140 the grid step is 12, so y10 is 120 and the curve has u = 116 pixels between 0
    // and 100 %.
    const int32_t y10 = 10 * ((height - 20) / 10), u = y10 - 4;
    // Bits 24 to 27 of word 0 hold the curve's colour index, 14 in the default 0xBE080000.
    const QColor colour = curveColour(int((Word(0) >> 24) & 0xF));
    // Period k runs from 1000 + 5000 k; its point sits in the middle at its whole-percent duty.
    for (int k : {5, 40, 80}) {
        // The second code of period k follows the two start codes. Dividing by 1000 drops the
        // fraction: period 5 has 725 high samples of 5000, 14500 thousandths, and so 14.
        const uint32_t duty = codes[size_t(3 + 2 * k)] / 1000;
        const int32_t x = int32_t(double(1000 + 5000 * k + 2500) / 512.0);
        // Y grows downwards, so a higher duty gives a smaller value. For period 5 this is 118 - 14
        // * 1.16 = 101.76, cut to 101, in column 28,500 / 512 = 55.
        const int32_t y = int32_t(double(2 + u) - double(duty) * double(u) / 100.0);
        bool found = false;
        // Two rows either way are allowed for the slope and the width of the pen.
        for (int32_t dy = -2; dy <= 2 && !found; ++dy)
            found = QColor(image.pixel(x, y + dy)) == colour;
        EXPECT_TRUE(found) << k << " at " << x << "," << y;
    }
    const QImage painted = drawnIt(height);
    save(painted, "pwm_duty_drawit.png");
    int differing = 0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            differing += image.pixel(x, y) != painted.pixel(x, y);
    // No tolerance is needed, since both ways paint the same geometry at an exact scale.
    EXPECT_EQ(differing, 0);
}

TEST_F(PwmDrawingTest, TheFrequencyRowScalesItsRange)
{
    Line line;
    line.start = 1000;
    // At 100 MHz, 10,000 samples are 10 kHz and 5000 are 20 kHz. The sixty periods take 450,000
    // samples and fit into the span.
    for (int k = 0; k < 60; ++k)
        line.periods.push_back({k < 30 ? 10000 : 5000, 2500}); // 10 kHz, then 20 kHz
    decode(kFreq, Build({line}, kSpan + 10));
    const QImage image = replayed(140);
    save(image, "pwm_frequency_row.png");
    const DrawnItems items = draw(140);
    // The scale is labelled with the measured extremes, so both frequencies must appear as text.
    EXPECT_TRUE(items.HasText("20 KHz"));
    EXPECT_TRUE(items.HasText("10 KHz"));
}

TEST_F(PwmDrawingTest, TheSpeedRowHasOneCurveEachAndTheRedZeroLine)
{
    Word(2) |= 1u << 9;
    // Bit 4 in 0x1A has curve 1 on already; bit 12 adds curve 2 and bit 24 the composed curve.
    // Curve 3 stays off because bit 20 is clear.
    Word(3) = 0x000C0B1Au | 1u << 12 | 1u << 24 | 1u << 25;
    std::vector<LevelChange> all;
    // Curve 1 pulses on channel 0 with its direction on channel 1, curve 2 on channels 2 and 3.
    // The changes are appended channel by channel and so are not in time order overall.
    for (const LevelChange &c : Changes(Square(8000, 4000, 60, 0, 1000)))
        all.push_back(c);
    for (const LevelChange &c : Changes(Square(12000, 6000, 40, 2, 1500)))
        all.push_back(c);
    // Curve 1 keeps a high direction line from sample 0 and is positive throughout.
    all.push_back({0, 1, true});
    all.push_back({200000, 3, true}); // curve 2 turns positive partway
    decode(kFreq, Capture::FromLevels(all, kSpan + 10));
    const DrawnItems items = draw(160);
    size_t red = 0;
    // Speeds carry a sign, so zero lies in the middle: of the 140 pixels left from a height of
    // 160, the fifth grid step is at 70.
    for (const auto &pl : items.lines)
        red += pl.first == 0x0000FF && pl.second->y1 == 5 * (140 / 10);
    EXPECT_EQ(red, 1u);
    std::vector<uint32_t> colours;
    for (const auto &p : items.polylines)
        colours.push_back(p.first);
    // The order matters: curve 1, curve 2, then the composed curve. The switched-off curve 3 adds
    // no polyline.
    EXPECT_EQ(colours, (std::vector<uint32_t>{CColorPicker::GetColor(10), CColorPicker::GetColor(11),
                                              CColorPicker::GetColor(13)}));
    // This draws again and releases the items read above, so it stays after the last check on
    // them.
    save(replayed(160), "pwm_speed_row.png");
}
