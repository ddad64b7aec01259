// Math traces: a result holding a channel's own values lights what that channel's analog
// trace lights (which the trace tests hold against Python), in red; the result masks, the X-Y
// plot's clipping to the source window.
#include "libs/scopedraw/tests/DrawFixture.h"
#include "libs/scopedraw/scopedraw.h"

#include "common/scope/CtrlPanelParam.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <random>
#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels Lit(const QImage &image, QRgb *colour = nullptr)
{
    Pixels lit;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) {
                lit.insert({x, y});
                if (colour)
                    *colour = image.pixel(x, y);
            }
    return lit;
}

class MathTraces : public ::testing::Test
{
protected:
    void Make(int samples, int64_t timeDiv, unsigned seed)
    {
        std::mt19937 random(seed);
        QByteArray codes(samples, 0);
        for (char &c : codes)
            c = char(60 + int(random() % 140));
        wave = MakeAnalogWave({codes}, 100000000);
        setting = MakePaintSetting(QRect(0, 0, 300, 200), QRect(), 1);
        setting.param.i64TimeDiv = timeDiv;
        setting.param.i64VoltDiv[0] = 500000;
        setting.param.dbPosition[0] = 0.5;
        MathItem item;
        item.bOn = true;
        item.iSource1 = 0;
        item.iSource2 = 0;
        item.iOperation = 0;
        item.i64VoltDiv = 500000;
        item.dbPosition = 0.5;
        setting.param.listMathItem = {item};
        setting.param.iPanelMask[257] = 1;
        // The channel's values as the analog layer converts its codes.
        const WaveScaleRecord &s = wave.scaleRecords[0];
        const double k = s.probeFactor * s.voltsPerCode;
        const double b = (s.voltsPerCode * s.zeroCode - s.offset) * s.probeFactor;
        result = WAVE_CAL_DATA();
        result.valid = true;
        result.channel = 0;
        for (char c : codes)
            result.values.append(uint8_t(c) * k - b);
    }

    QImage Math()
    {
        const QList<QImage> layers = display.MathLayers(false);
        return layers.isEmpty() ? QImage() : layers[0];
    }

    WAVE_DATA wave;
    PAINT_SETTING setting;
    WAVE_CAL_DATA result;
    DsoDisplay display;
};

TEST_F(MathTraces, ResultOfAChannelsValuesLightsItsAnalogTraceInRed)
{
    // Decimated (20,000 samples over 300 px) and one point a sample (200 over 300).
    for (const auto &c : {std::make_pair(20000, int64_t(20000000)), std::make_pair(200, int64_t(200000))}) {
        Make(c.first, c.second, 11);
        display.ConvertWaveToPixmap_Std(&wave, setting);
        display.ConvertMathToPixmap({result}, &wave, setting);
        const Pixels analog = Lit(display.AnalogLayers(false).at(0));
        QRgb colour = 0;
        const Pixels math = Lit(Math(), &colour);
        ASSERT_GT(analog.size(), 300u);
        EXPECT_EQ(math, analog) << c.first << " samples";
        EXPECT_EQ(colour, qRgb(255, 0, 0));
    }
    // The live trace under its math copy moved down two divisions, for a person to look at.
    setting.param.listMathItem[0].dbPosition = -1.5;
    display.ConvertMathToPixmap({result}, &wave, setting);
    QImage screen(300, 200, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::black);
    {
        QPainter painter(&screen);
        display.DrawWave_Std(setting, &painter, 0);
        display.DrawWave_Math(setting, &painter, 0);
    }
    QTemporaryDir dir;
    EXPECT_TRUE(screen.save(qEnvironmentVariable("SCOPEDRAW_PNG_DIR", dir.path()) + "/math_trace.png"));
}

TEST_F(MathTraces, MasksValidityAndVoltsPerDivisionDecide)
{
    Make(2000, 2000000, 3);
    display.ConvertMathToPixmap({result}, &wave, setting);
    ASSERT_FALSE(Lit(Math()).empty());
    // A second result has no mask of its own in the record: it draws nothing.
    MathItem second = setting.param.listMathItem[0];
    setting.param.listMathItem = {second, second};
    setting.param.iPanelMask[257] = 0;
    display.ConvertMathToPixmap({result, result}, &wave, setting);
    EXPECT_TRUE(Lit(Math()).empty());
    setting.param.iPanelMask[257] = 1;
    setting.param.listMathItem[0].i64VoltDiv = 0;
    display.ConvertMathToPixmap({result}, &wave, setting);
    EXPECT_TRUE(Lit(Math()).empty());
    setting.param.listMathItem[0].i64VoltDiv = 500000;
    WAVE_CAL_DATA invalid = result;
    invalid.valid = false;
    display.ConvertMathToPixmap({invalid}, &wave, setting);
    EXPECT_TRUE(Lit(Math()).empty());
    EXPECT_EQ(Math().size(), QSize(300, 200));
}

TEST_F(MathTraces, XYPlotKeepsToTheSourceWindow)
{
    // 4,000 samples, 1,000 on screen around the centre; X and Y trace a circle whose points
    // outside the window lie on its left half.
    Make(4000, 1000000, 5);
    MathItem &item = setting.param.listMathItem[0];
    item.iOperation = 4;
    item.iSource2 = 0;
    item.dbPosition = 0.0;
    item.i64VoltDiv = 250000;
    result.values.clear();
    result.times.clear();
    for (int j = 0; j < 4000; ++j) {
        // Samples 1,400-2,600 sweep the right half (angles -90..90 degrees), the rest the left.
        const double a = j >= 1400 && j <= 2600 ? (j - 2000) / 600.0 * M_PI / 2 : M_PI;
        result.times.append(0.8 * std::cos(a));
        result.values.append(0.8 * std::sin(a));
    }
    display.ConvertMathToPixmap({result}, &wave, setting);
    const Pixels lit = Lit(Math());
    ASSERT_GT(lit.size(), 50u);
    // X takes the level rule too (trunc(h / 2) minus its rows: positive X lies left of x = 100);
    // the samples outside the window, all at X = -0.8 V (x = 180), are not drawn.
    for (const auto &p : lit)
        EXPECT_LT(p.first, 100 + 2) << p.first << "," << p.second;
}

} // namespace
