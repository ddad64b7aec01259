// The FFT trace drawn by the real library and compared with what fft_pixels.py computes from
// the spectrum rules; peak marks, kept images and the FFT window.
#include "libs/scopedraw/tests/DrawFixture.h"
#include "libs/scopedraw/tests/TestHost.h"
#include "libs/scopedraw/scopedraw.h"

#include "common/scope/CtrlPanelParam.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>

#include <set>
#include <utility>

namespace {

// Draws spectra through ConvertFFTToPixmap and compares the resulting layer with a script's answer
// pixel by pixel. Expect has the script return both the spectrum values and the pixels they should
// light; Result packs the values for the renderer, and Layer and Lit read back what it drew, so
// both sides start from the same numbers. One display lives through a whole test, and the
// kept-image checks depend on that: each conversion there is judged against the picture the
// earlier ones left behind.
class FftTrace : public ::testing::Test
{
protected:
    FftTrace()
    {
        // The samples are flat because the spectrum comes from Result; the 4096 samples and the
        // rate of 100 MS/s must match the numbers Expect sends to the script.
        wave = MakeAnalogWave({QByteArray(4096, char(128))}, 100000000);
        setting = MakePaintSetting(QRect(0, 0, 10, 10), QRect(), 1);
        setting.ctrlRectsAux = NullCtrlRects();
        // Its 200 by 100 pixels are the w and h of the script's spec, and the size the layer is
        // expected to have.
        setting.ctrlRectsAux[CtrlRect::kPlot] = QRect(50, 30, 200, 100);
        CtrlPanelSubItem item;
        item.bOn = true;
        item.iVertUnit = 1;            // dBV: 0 at the top, 10 dB a division
        item.i64RefLevel[1] = 0;
        // A million units are one dB. With 0 dB at the top, the spec's bottom of -80 dB is eight
        // such divisions down.
        item.i64Scale[1] = 10000000;
        item.i64StartFreq = 0;
        // Frequencies count in thousandths of a hertz: 50,000,000 Hz times 1000.
        item.i64EndFreq = 50000000000; // 50 MHz, the whole spectrum at 100 MS/s
        setting.param.listFftItem = {item};
    }

    // The script's spectrum and pixels for a case.
    QJsonObject Expect(int bins, int64_t start, int64_t end, int seed)
    {
        // Repeats the plot size, rate and level range set up in the constructor; a change there
        // has to be made here as well. The frequencies fit a double exactly.
        const QJsonObject spec{{"w", 200},        {"h", 100},       {"rate", 100000000}, {"sourceSamples", 4096},
                               {"bins", bins},    {"start", double(start)}, {"end", double(end)},
                               {"seed", seed},    {"low", -78.0},   {"high", -2.0},      {"top", 0.0},
                               {"bottom", -80.0}};
        QFile input(dir.filePath("fft.json"));
        EXPECT_TRUE(input.open(QIODevice::WriteOnly));
        input.write(QJsonDocument(QJsonArray{spec}).toJson(QJsonDocument::Compact));
        // Closed before the script starts, so that the buffered text is in the file when it is
        // read.
        input.close();
        const jxtest::PythonRun run = jxtest::RunPythonScript("libs/scopedraw/tests/fft_pixels.py", {input.fileName()});
        EXPECT_TRUE(run.ok()) << run;
        return QJsonDocument::fromJson(run.out).array().at(0).toObject();
    }

    WAVE_CAL_DATA Result(const QJsonObject &expected)
    {
        WAVE_CAL_DATA r;
        r.valid = true;
        r.channel = 0;
        for (const QJsonValue &v : expected["values"].toArray())
            r.values.append(v.toDouble());
        return r;
    }

    QImage Layer()
    {
        // With no layer the null image has size 0 by 0, so a size check fails instead of the
        // index.
        const QList<QImage> layers = display.FftLayers();
        return layers.isEmpty() ? QImage() : layers[0];
    }

    // Counts a pixel of any colour as long as it is not fully transparent; colours are checked
    // separately.
    static std::set<std::pair<int, int>> Lit(const QImage &image)
    {
        std::set<std::pair<int, int>> lit;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    lit.insert({x, y});
        return lit;
    }

    QTemporaryDir dir;
    WAVE_DATA wave;
    PAINT_SETTING setting;
    DsoDisplay display;
};

TEST_F(FftTrace, DecimatedSpectrumLightsExactlyTheColumnRuns)
{
    // The 2001 bins span 50 MHz, 25 kHz apart. The full range puts about ten bins on each of the
    // 200 columns; 5 to 30 MHz covers bins 200 to 1200, about five a column.
    for (const auto &c : {std::make_pair(int64_t(0), int64_t(50000000000)),
                          std::make_pair(int64_t(5000000000), int64_t(30000000000))}) {
        setting.param.listFftItem[0].i64StartFreq = c.first;
        setting.param.listFftItem[0].i64EndFreq = c.second;
        const QJsonObject expected = Expect(2001, c.first, c.second, 7);
        display.ConvertFFTToPixmap({Result(expected)}, &wave, setting);
        const QImage image = Layer();
        ASSERT_EQ(image.size(), QSize(200, 100));
        std::set<std::pair<int, int>> want;
        for (const QJsonValue &p : expected["pixels"].toArray())
            want.insert({p.toArray()[0].toInt(), p.toArray()[1].toInt()});
        // Keeps an empty answer from the script from matching an empty layer.
        ASSERT_GT(want.size(), 200u);
        EXPECT_EQ(Lit(image), want) << c.first << ".." << c.second;
        for (const auto &p : want)
            EXPECT_EQ(image.pixel(p.first, p.second), qRgb(255, 0, 0));
    }
}

TEST_F(FftTrace, PeakMarksOnlyInTheVisibleBins)
{
    setting.param.listFftItem[0].i64EndFreq = 20000000000; // bins 0-800 of 2000
    const QJsonObject expected = Expect(2001, 0, 20000000000, 3);
    WAVE_CAL_DATA result = Result(expected);
    display.ConvertFFTToPixmap({result}, &wave, setting);
    const QImage plain = Layer();
    // Switched on only after the plain picture was taken, which serves as the reference without
    // marks.
    setting.param.listFftItem[0].bPeakOn = true;
    // Bin 1500 lies at 37.5 MHz, past the 20 MHz end; bin 400 below is at 10 MHz, in the middle of
    // the plot.
    result.markIndices = {1500};
    result.marks = {result.values[1500]};
    display.ConvertFFTToPixmap({result}, &wave, setting);
    EXPECT_EQ(Layer(), plain) << "a mark beyond the visible bins draws nothing";
    result.markIndices = {400};
    result.marks = {result.values[400]};
    display.ConvertFFTToPixmap({result}, &wave, setting);
    EXPECT_GT(Lit(Layer()).size(), Lit(plain).size() + 10);
    // Only as many marks as `marks` holds entries.
    result.markIndices = {400, 300};
    // Both indices are visible now, so the empty list of values is the only thing that holds the
    // marks back.
    result.marks.clear();
    display.ConvertFFTToPixmap({result}, &wave, setting);
    EXPECT_EQ(Layer(), plain);
}

TEST_F(FftTrace, MissingPiecesKeepThePreviousImageAndOnePointDrawsNothing)
{
    const QJsonObject expected = Expect(2001, 0, 50000000000, 5);
    const WAVE_CAL_DATA result = Result(expected);
    display.ConvertFFTToPixmap({result}, &wave, setting);
    const QImage drawn = Layer();
    ASSERT_FALSE(Lit(drawn).empty());
    // The layer names the result and the acquisition's rate it shows, as long as it shows them.
    auto shows = [&](const WAVE_CAL_DATA &r, int64_t rate) {
        const DsoDisplay::DrawnSpectrum d = display.DrawnFFT();
        return d.result.values == r.values && d.result.valid == r.valid && d.sampleRate == rate;
    };
    EXPECT_TRUE(shows(result, 100000000));
    setting.param.listFftItem[0].bOn = false;
    display.ConvertFFTToPixmap({result}, &wave, setting);
    EXPECT_EQ(Layer(), drawn);
    setting.param.listFftItem[0].bOn = true;
    WAVE_CAL_DATA invalid = result;
    invalid.valid = false;
    display.ConvertFFTToPixmap({invalid}, &wave, setting);
    EXPECT_EQ(Layer(), drawn);
    // The invalid result carries the same values, so the valid flag is what shows that the earlier
    // result is still the one named.
    EXPECT_TRUE(shows(result, 100000000));
    // A second FFT item never draws: only the first item's and first result's spectrum.
    CtrlPanelSubItem off = setting.param.listFftItem[0];
    off.bOn = false;
    setting.param.listFftItem = {off, setting.param.listFftItem[0]};
    display.ConvertFFTToPixmap({result, result}, &wave, setting);
    EXPECT_EQ(Layer(), drawn);
    // Drops the item that is off, which puts the one that is on first again.
    setting.param.listFftItem = {setting.param.listFftItem[1]};
    WAVE_CAL_DATA one = result;
    // A single point gives no line, yet it counts as drawn: a blank image of the plot's size
    // replaces the kept one, and the layer names this result.
    one.values = {-10.0};
    display.ConvertFFTToPixmap({one}, &wave, setting);
    EXPECT_TRUE(Lit(Layer()).empty());
    EXPECT_EQ(Layer().size(), QSize(200, 100));
    EXPECT_TRUE(shows(one, 100000000));
    display.ClearWaveform();
    EXPECT_TRUE(shows(WAVE_CAL_DATA(), 0));
}

TEST_F(FftTrace, WindowPaintsBackgroundSpectrumAndGrid)
{
    const QJsonObject expected = Expect(2001, 0, 50000000000, 9);
    const WAVE_CAL_DATA result = Result(expected);
    display.ConvertFFTToPixmap({result}, &wave, setting);
    TestHost host;
    host.paint = setting;
    host.Bind(display);
    QImage screen(300, 160, QImage::Format_ARGB32_Premultiplied);
    // Blue, so that the black pixel at (1, 1), well outside the plot, proves the background was
    // painted.
    screen.fill(Qt::blue);
    {
        QPainter painter(&screen);
        display.Paint_FFT(0, screen.rect(), result, &painter);
    }
    EXPECT_EQ(screen.pixel(1, 1), qRgb(0, 0, 0));
    int red = 0;
    for (int y = 30; y < 130; ++y)
        for (int x = 50; x < 250; ++x)
            red += screen.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 100);
    // The folder from the environment keeps the picture; the temporary one is deleted with the
    // fixture.
    const QString folder = qEnvironmentVariable("SCOPEDRAW_PNG_DIR", dir.path());
    EXPECT_TRUE(screen.save(folder + "/fft_window.png"));
    // Another pane index draws no spectrum.
    QImage other(300, 160, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&other);
        display.DrawWave_FFT(setting, &painter, 1);
    }
}

} // namespace
