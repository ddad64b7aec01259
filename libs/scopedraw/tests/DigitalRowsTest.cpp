// Digital channel and bus rows drawn by the real library from a mixed acquisition (format 56)
// and compared with what digital_pixels.py computes from the row rules.
#include "libs/scopedraw/tests/DrawFixture.h"
#include "libs/scopedraw/tests/FakeDecoder.h"
#include "libs/scopedraw/scopedraw.h"

#include "common/format/ScopeNames.h"
#include "common/scope/CtrlPanelParam.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>

namespace {

// Draws digital channel and bus rows with DsoDisplay and checks the pixels against values that a
// Python script computes separately. Case describes a scene as JSON, Expect hands it to the
// script, and Draw feeds the script's sample bytes and the same settings to the renderer, so both
// sides work from one description. Channel tests compare the image pixel by pixel through
// ExpectImage, while bus tests use Check on lines and text positions, since glyph pixels depend on
// the font. Draw leaves its acquisition and settings in the fixture; several tests then alter them
// and convert again, so there Draw has to come first.
constexpr int kFormatMixed = 56; // 64-bit frames, the 32 digital channels in their second half

// One row as both sides see it: RowJson passes it to the script and Draw to the renderer, so a new
// field has to be added in both places.
struct Row
{
    // In these tests 0 makes a channel row and 1 a bus row.
    uint8_t kind;
    // An index for dso::ChannelColor, or -1 for white.
    int8_t color;
    int8_t radix;
    // For a bus the order sets the bits, lowest first: with {4, 2, 0} a high channel 0 adds 4 to
    // the value and a high channel 2 adds 2.
    std::vector<int> channels;
};

QJsonObject RowJson(const Row &row)
{
    QJsonArray channels;
    for (int c : row.channels)
        channels.append(c);
    // The script gets finished RGB values, so it needs no copy of the palette; -1 has to be caught
    // before the lookup.
    const QColor rgb = row.color == -1 ? QColor(Qt::white) : dso::ChannelColor(row.color);
    return {{"kind", row.kind}, {"radix", row.radix}, {"channels", channels},
            {"rgb", QJsonArray{rgb.red(), rgb.green(), rgb.blue()}}};
}

class DigitalRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The font comes from a painter on a premultiplied ARGB image rather than from the
        // application, because a painter takes its default font from the device it draws on.
        // QFontMetrics has no default constructor, hence the pointer filled here.
        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&probe);
        metrics = std::make_unique<QFontMetrics>(painter.font());
    }

    // One case: a plot of w x h at (10, 20), the row area from areaTop over areaHeight.
    QJsonObject Case(int w, int h, int areaTop, int areaHeight, int samples, int64_t timeDiv, int64_t horzPos,
                     QJsonArray periods, const std::vector<Row> &rows, int digitalChannels = 32)
    {
        QJsonArray rowList;
        for (const Row &r : rows)
            rowList.append(RowJson(r));
        // plotTop has to stay equal to the top of the plot rectangle in Draw, as nothing else
        // links the two. The 64-bit times travel as doubles, which is exact up to 2^53. Digit
        // width and font height are measured on the running machine, since whether a text fits its
        // segment depends on them.
        return {{"w", w}, {"h", h}, {"plotTop", 20}, {"areaTop", areaTop}, {"areaHeight", areaHeight},
                {"samples", samples}, {"rate", 100000000}, {"timeDiv", double(timeDiv)},
                {"horzPos", double(horzPos)}, {"periods", periods}, {"rows", rowList},
                {"digitalChannels", digitalChannels},
                {"digitWidth", metrics->horizontalAdvance(QLatin1Char('0'))}, {"fontHeight", metrics->height()}};
    }

    QJsonObject Expect(const QJsonObject &spec)
    {
        // Each call overwrites the same rows.json. Tests that call Expect twice, once for the
        // bytes to draw and once for the image to compare, rely on the script giving the same
        // answer for the same spec.
        QFile input(dir.filePath("rows.json"));
        EXPECT_TRUE(input.open(QIODevice::WriteOnly));
        input.write(QJsonDocument(QJsonArray{spec}).toJson(QJsonDocument::Compact));
        // Closing flushes the buffered text, so the script finds the whole spec when it opens the
        // file.
        input.close();
        const jxtest::PythonRun run = jxtest::RunPythonScript("libs/scopedraw/tests/digital_pixels.py", {input.fileName()});
        // A method that returns a value cannot use ASSERT, so a failed run goes on. Unreadable
        // output then gives an empty object, and the size check in ExpectImage fails instead of
        // comparing nothing.
        EXPECT_TRUE(run.ok()) << run;
        return QJsonDocument::fromJson(run.out).array().at(0).toObject();
    }

    // The acquisition and settings of a case, drawn; the digital pane's image.
    QImage Draw(const QJsonObject &spec, const QJsonObject &expected, const std::vector<Row> &rows)
    {
        // Starting from a fresh record keeps device buffers and channel codes from piling up when
        // a test draws more than once.
        wave = WAVE_DATA();
        const QByteArray bytes = QByteArray::fromBase64(expected["bytes"].toString().toLatin1());
        AddDeviceBuffer(wave, bytes);
        wave.analogSampleRate = wave.digitalSampleRate = spec["rate"].toInt();
        wave.recordLength = spec["samples"].toInt();
        wave.channelsPerDevice = 1;
        wave.analogCodes.append(kFormatMixed);
        // The number of codes decides how many digital channels have data: with 8 of them,
        // channels 0 to 7 exist and channel 20 does not.
        for (int c = 0; c < spec["digitalChannels"].toInt(); ++c)
            wave.digitalCodes.append(kFormatMixed);
        wave.dataPresent = true;
        const QRect plot(10, 20, spec["w"].toInt(), spec["h"].toInt());
        setting = MakePaintSetting(plot, QRect(), 1);
        // This rectangle supplies the vertical extent of the rows in the same coordinates as the
        // plot: an areaTop of 40 with the plot at 20 starts the rows 20 pixels down the layer.
        setting.ctrlRects[0][CtrlRect::kDigitalLabels] =
            QRect(0, spec["areaTop"].toInt(), 8, spec["areaHeight"].toInt());
        CtrlPanelParam &cp = setting.param;
        cp.i64TimeDiv = int64_t(spec["timeDiv"].toDouble());
        cp.i64HorzPos = int64_t(spec["horzPos"].toDouble());
        cp.bDigitalOn = 1;
        cp.bDigitalPanel = 0;
        cp.listDigitalLine.clear();
        for (const Row &r : rows) {
            // Zero-filling matters beyond the listed channels: a width larger than the list reads
            // entries that name channel 0.
            LA_CH_SETTING line{};
            std::strcpy(line.name, "R");
            line.kind = r.kind;
            line.colorIndex = r.color;
            line.radix = r.radix;
            line.width = int8_t(r.channels.size());
            for (size_t k = 0; k < r.channels.size(); ++k)
                line.channels[k] = uint8_t(r.channels[k]);
            cp.listDigitalLine.append(line);
        }
        display.ConvertDigitalWaveToPixmap(&wave, setting);
        const QList<QImage> layers = display.DigitalLayers(false);
        // No layer at all becomes a null image, which fails the size check in ExpectImage rather
        // than crashing on layers[0].
        return layers.isEmpty() ? QImage() : layers[0];
    }

    static void ExpectImage(const QImage &image, const QJsonObject &expected, int w, int h)
    {
        const QByteArray raw = QByteArray::fromBase64(expected["image"].toString().toLatin1());
        // Both sizes are asserted before the loop, as the index into raw and the pixel reads
        // depend on them.
        ASSERT_EQ(raw.size(), w * h * 4);
        ASSERT_EQ(image.size(), QSize(w, h));
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Four bytes a pixel, row after row: at width 300, pixel (5, 2) starts at byte (2
                // * 300 + 5) * 4 = 2420.
                const uchar *p = reinterpret_cast<const uchar *>(raw.constData()) + (y * w + x) * 4;
                // The script's alpha is only a switch: zero means transparent, anything else an
                // opaque colour. A half-transparent pixel from the renderer therefore counts as
                // wrong.
                const QRgb want = p[3] ? qRgb(p[0], p[1], p[2]) : 0;
                const QRgb got = image.pixel(x, y);
                // The count rises only on a mismatch, and the first five are reported singly, so a
                // shifted image does not flood the log. The total is still checked at the end.
                if ((qAlpha(got) ? got : 0) != want && ++wrong < 6)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << got << " not " << want;
            }
        EXPECT_EQ(wrong, 0);
    }

    std::unique_ptr<QFontMetrics> metrics;
    // Holds rows.json and, by default, the saved screen; it is deleted with the fixture.
    QTemporaryDir dir;
    // This and the settings keep what Draw put there, so a test can change one field and convert
    // again.
    WAVE_DATA wave;
    PAINT_SETTING setting;
    DsoDisplay display;
};

TEST_F(DigitalRows, ChannelRowsLightExactlyTheirLevelPaths)
{
    // 200 samples over 300 px (not decimated), 40 ps of shift; rows even grey, odd transparent.
    const std::vector<Row> rows = {{0, -1, 0, {0}}, {0, 3, 0, {1}}, {0, 5, 0, {2}}, {0, -1, 0, {5}}};
    const QJsonObject spec = Case(300, 160, 40, 120, 200, 200000, 3000, QJsonArray{7, 13, 1, 0, 0, 29}, rows);
    ExpectImage(Draw(spec, Expect(spec), rows), Expect(spec), 300, 160);
}

TEST_F(DigitalRows, DecimatedChannelRowsKeepEveryColumnsHighAndLow)
{
    // 5000 random samples over 240 px, shifted left: several samples per column.
    const std::vector<Row> rows = {{0, -1, 0, {0}}, {0, 9, 0, {3}}, {0, -1, 0, {1}}};
    // 5000 samples over 240 columns is about 21 a column, so a column can hold both levels and has
    // to show both.
    const QJsonObject spec = Case(240, 90, 20, 90, 5000, 5000000, -4000000, QJsonArray{-1, 40, 0, -1}, rows);
    ExpectImage(Draw(spec, Expect(spec), rows), Expect(spec), 240, 90);
}

TEST_F(DigitalRows, RowsWithoutDataAddNoBandAndShiftNothing)
{
    // Channel 20 has no data: its (even) row stays transparent; the rows below keep their places.
    const std::vector<Row> rows = {{0, -1, 0, {20}}, {0, -1, 0, {1}}, {0, 2, 0, {0}}};
    // The last argument limits the acquisition to 8 digital channels, which is what leaves channel
    // 20 without data.
    const QJsonObject spec = Case(200, 120, 20, 120, 300, 300000, 0, QJsonArray{11, 5}, rows, 8);
    ExpectImage(Draw(spec, Expect(spec), rows), Expect(spec), 200, 120);
}

TEST_F(DigitalRows, SwitchedOffOrWithoutDigitalDataEmptiesTheScreenSet)
{
    const std::vector<Row> rows = {{0, -1, 0, {0}}};
    const QJsonObject spec = Case(100, 60, 20, 60, 100, 100000, 0, QJsonArray{3}, rows);
    // Without a picture to begin with, the empty lists checked below would prove nothing.
    ASSERT_FALSE(Draw(spec, Expect(spec), rows).isNull());
    // Drawn into the picture set while switched off: the screen set is emptied all the same.
    setting.param.bDigitalOn = 0;
    setting.altImageSet = true;
    display.ConvertDigitalWaveToPixmap(&wave, setting);
    EXPECT_TRUE(display.DigitalLayers(false).isEmpty());
    setting.param.bDigitalOn = 1;
    setting.altImageSet = false;
    display.ConvertDigitalWaveToPixmap(&wave, setting);
    // The rows have to come back here, so that the next empty list can be put down to the missing
    // channel codes and not to the earlier switch.
    EXPECT_EQ(display.DigitalLayers(false).size(), 1);
    wave.digitalCodes.clear();
    display.ConvertDigitalWaveToPixmap(&wave, setting);
    EXPECT_TRUE(display.DigitalLayers(false).isEmpty());
}

TEST_F(DigitalRows, OnlyTheDigitalPaneGetsRows)
{
    const std::vector<Row> rows = {{0, -1, 0, {0}}};
    const QJsonObject spec = Case(100, 60, 20, 60, 100, 100000, 0, QJsonArray{3}, rows);
    // Called for the acquisition and settings it leaves behind; the returned image is not needed.
    Draw(spec, Expect(spec), rows);
    setting.param.iPanelCount = 2;
    // Both panes get the same rectangles, so only bDigitalPanel can make their layers differ.
    setting.ctrlRects[1] = setting.ctrlRects[0];
    setting.param.bDigitalPanel = 1;
    display.ConvertDigitalWaveToPixmap(&wave, setting);
    const QList<QImage> layers = display.DigitalLayers(false);
    ASSERT_EQ(layers.size(), 2);
    auto opaque = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qAlpha(image.pixel(x, y)) != 0;
        return n;
    };
    EXPECT_EQ(opaque(layers[0]), 0);
    // More than 3000 of the 6000 pixels have to be covered, which a trace alone would not reach;
    // the grey band of the even row does.
    EXPECT_GT(opaque(layers[1]), 100 * 30);
}

// Bus rows: the top and bottom lines of the bands, the value-change lines and the texts.
class BusRows : public DigitalRows
{
protected:
    // Compares one bus row with the script's lists. Pen and background are matched as full ARGB
    // values, so a transparent row passes 0 as its background.
    void Check(const QImage &image, const QJsonObject &bus, QRgb background, QRgb pen)
    {
        const int top = bus["top"].toInt(), bottom = bus["bottom"].toInt();
        for (const char *line : {"topLine", "bottomLine"}) {
            // Wrapping one side in std::string makes this compare the text; two char pointers
            // would compare addresses.
            const int y = bus[line == std::string("topLine") ? "top" : "bottom"].toInt();
            // Sets drop repeated columns and iterate in rising order, which set_difference
            // requires.
            std::set<int> want, got;
            for (const QJsonValue &x : bus[line].toArray())
                want.insert(x.toInt());
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == pen)
                    got.insert(x);
            std::vector<int> extra, missing;
            // With 3, 4, 5 wanted and 4, 5, 6 found, extra holds 6 and missing holds 3.
            std::set_difference(got.begin(), got.end(), want.begin(), want.end(), std::back_inserter(extra));
            std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::back_inserter(missing));
            EXPECT_TRUE(extra.empty() && missing.empty())
                << line << ": " << extra.size() << " extra from " << (extra.empty() ? -1 : extra[0]) << ", "
                << missing.size() << " missing from " << (missing.empty() ? -1 : missing[0]);
        }
        for (const QJsonValue &x : bus["changes"].toArray())
            for (int y = top; y <= bottom; ++y)
                EXPECT_EQ(image.pixel(x.toInt(), y), pen) << "change line at " << x.toInt() << "," << y;
        for (const QJsonValue &t : bus["texts"].toArray()) {
            const QJsonArray seg = t.toArray();
            // A text entry holds start, end, string and whether the string is expected to be
            // drawn.
            const int sx = seg[0].toInt(), ex = seg[1].toInt();
            const bool drawn = seg[3].toBool();
            // The inside of the band, clear of the slanted ends.
            int lit = 0, left = 1 << 30, right = -1;
            // Three pixels are left out at each end: a segment 40..100 is searched from 43 to 97.
            // In one shorter than 6 pixels no column is searched, which is right only if no text
            // is expected there.
            for (int x = std::max(0, sx + 3); x <= std::min(image.width() - 1, ex - 3); ++x)
                for (int y = top + 1; y <= bottom - 1; ++y)
                    if (image.pixel(x, y) != background) {
                        ++lit;
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            EXPECT_EQ(lit > 0, drawn) << "segment " << sx << ".." << ex << " text '" << seg[2].toString().toStdString() << "'";
            if (drawn && lit > 0) {
                const int width = metrics->horizontalAdvance(seg[2].toString());
                // The segment covers sx to ex - 1, so 40..100 has its centre at 69.5. The
                // tolerance is needed because the inked part of a text is not centred exactly
                // within its advance width.
                EXPECT_NEAR((left + right) / 2.0, (sx + ex - 1) / 2.0, 2.5) << seg[2].toString().toStdString();
                // An inked span wider than the text's own advance would mean something else was
                // drawn in the segment.
                EXPECT_LE(right - left + 1, width + 1);
            }
        }
    }
};

TEST_F(BusRows, HexagonBandsCarryTheirValuesCentred)
{
    // Channels 4, 2 and 0 as bits 0-2 of the value, unsigned decimal; the two channels' edges
    // leave segments wider and narrower than five digits.
    const std::vector<Row> rows = {{1, -1, 3, {4, 2, 0}}, {1, 6, 1, {0, 2}}};
    // Channels 0 and 2 take 60 and 47 from the list; channel 4 lies past its end.
    const QJsonObject spec = Case(400, 120, 20, 120, 400, 400000, 0, QJsonArray{60, 0, 47}, rows);
    const QJsonObject expected = Expect(spec);
    const QImage image = Draw(spec, expected, rows);
    const QJsonArray buses = expected["buses"].toArray();
    Check(image, buses[0].toObject(), qRgb(64, 64, 64), qRgb(255, 255, 255));
    // The second row is odd and so has no grey band, and its lines take the row's own colour.
    Check(image, buses[1].toObject(), 0, dso::ChannelColor(6).rgb());
    // The narrow segments of the fast channel carry no text, the wide ones do.
    int texts = 0, bare = 0;
    for (const QJsonValue &t : buses[0].toObject()["texts"].toArray())
        (t.toArray()[3].toBool() ? texts : bare)++;
    // Both kinds have to occur, or the case would no longer test the choice between drawing and
    // leaving out a text.
    EXPECT_GT(texts, 0);
    EXPECT_GT(bare, 0);
}

TEST_F(BusRows, ConstantValueIsOneOpenBandWithItsTailText)
{
    // The value never changes on screen and the record runs past both edges.
    const std::vector<Row> rows = {{1, -1, 3, {1, 0}}};
    // The timebase shows about 100 of the 2000 samples, if 200000 fits 200 as in the first test.
    const QJsonObject spec = Case(300, 60, 20, 60, 2000, 100000, 0, QJsonArray{0, 5000}, rows);
    const QJsonObject expected = Expect(spec);
    const QImage image = Draw(spec, expected, rows);
    const QJsonObject bus = expected["buses"].toArray()[0].toObject();
    EXPECT_TRUE(bus["changes"].toArray().isEmpty());
    ASSERT_EQ(bus["texts"].toArray().size(), 1);
    Check(image, bus, qRgb(64, 64, 64), qRgb(255, 255, 255));
}

TEST_F(BusRows, DataEndingOnScreenClosesTheTail)
{
    const std::vector<Row> rows = {{1, -1, 3, {0, 1, 2, 3}}};
    // At a timebase that fits 200 samples, 120 cover 180 of the 300 pixels, so the record ends
    // inside the plot.
    const QJsonObject spec = Case(300, 60, 20, 60, 120, 200000, 0, QJsonArray{30, 45, 0, 50}, rows);
    const QJsonObject expected = Expect(spec);
    Check(Draw(spec, expected, rows), expected["buses"].toArray()[0].toObject(), qRgb(64, 64, 64),
          qRgb(255, 255, 255));
}

TEST_F(BusRows, WidthOutsideTheChannelTableDrawsAnEmptyRow)
{
    const std::vector<Row> rows = {{1, -1, 3, {0, 1}}};
    const QJsonObject spec = Case(100, 60, 20, 60, 100, 100000, 0, QJsonArray{3, 7}, rows);
    Draw(spec, Expect(spec), rows);
    for (int8_t width : {int8_t(-5), int8_t(0), int8_t(100)}) {
        // Only the width changes; channels, colour and acquisition stay as Draw left them. The
        // layer has to exist even for a row with nothing in it, as at(0) needs one.
        setting.param.listDigitalLine[0].width = width;
        display.ConvertDigitalWaveToPixmap(&wave, setting);
        const QImage image = display.DigitalLayers(false).at(0);
        int pen = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                pen += image.pixel(x, y) == qRgb(255, 255, 255);
        if (width <= 0)
            EXPECT_EQ(pen, 0) << int(width);
        else
            EXPECT_GT(pen, 0) << int(width); // 32 channels at most are read
    }
}

// A screen of digital rows, a bus and a decode row composed as the screen does, saved to
// SCOPEDRAW_PNG_DIR (or the test's folder) for a person to look at.
TEST_F(BusRows, ScreenWithDigitalBusAndDecodeRows)
{
    const std::vector<Row> rows = {{0, -1, 0, {0}}, {0, 2, 0, {1}}, {0, 4, 0, {2}}, {1, -1, 3, {0, 1, 2}}};
    const QJsonObject spec = Case(600, 300, 160, 160, 600, 60000, 0, QJsonArray{37, 19, 53}, rows);
    Draw(spec, Expect(spec), rows);
    CtrlPanelParam &cp = setting.param;
    QList<QRect> &rects = setting.ctrlRects[0];
    // Moving the plot from x 10 to 70 makes room for the 66-pixel label column, and the rows have
    // to be converted again for the new rectangles.
    rects[CtrlRect::kPlot] = QRect(70, 20, 600, 300);
    rects[CtrlRect::kDigitalLabels] = QRect(0, 160, 66, 160);
    rects[CtrlRect::kDecodeLabels] = QRect(0, 80, 66, 70);
    display.ConvertDigitalWaveToPixmap(&wave, setting);
    // 1 ps a sample here: the decoder's records at 1 sample per pixel.
    wave.digitalSampleRate = wave.analogSampleRate = 1000000000;
    // These follow the digital conversion on purpose: its layer is already made, so the new rate
    // and times affect the decode rows only.
    cp.i64TimeDiv = 60000;
    cp.i64HorzPos = -300000;
    _BUS_DECODE_CFG uart{};
    std::strcpy(uart.szDecodeName, "UART");
    std::strcpy(uart.szBusName, "RX");
    uart.cColor = 3;
    _BUS_DECODE_CFG spi = uart;
    std::strcpy(spi.szBusName, "SPI");
    // The order has to match the decoder list below: the first entry goes with rx, the second with
    // busy.
    cp.listBus = {uart, spi};
    FakeDecoder rx, busy;
    rx.lastTS = 560000;
    const char *const bytes[] = {"0x41 'A'", "0x42 'B'", "0x0D", "0x0A"};
    for (int i = 0; i < 4; ++i) {
        // Boxes start at 40000, 160000, 280000 and 400000, each followed 80000 later by a line.
        // The second string is the short form, "0x41" for "0x41 'A'".
        rx.Add(40000 + 120000 * i, kBox, bytes[i], QString(bytes[i]).left(4));
        rx.Add(40000 + 120000 * i + 80000, kLine);
    }
    busy.processing = true;
    busy.lastTS = 420000;
    display.ConvertDecodeToPixmap({&rx, &busy}, &wave, setting);

    QImage screen(690, 340, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::black);
    {
        // The inner scope ends the painter before the image is saved and read.
        QPainter painter(&screen);
        display.DrawDecodeWave(setting, &painter, 0);
        display.DrawDigitalWave(setting, &painter, 0);
        display.DrawDecodeLabel(setting, &painter, 0);
    }
    // Set the variable to keep the picture, because the temporary folder is removed after the
    // test.
    const QString folder = qEnvironmentVariable("SCOPEDRAW_PNG_DIR", dir.path());
    EXPECT_TRUE(screen.save(folder + "/digital_decode_rows.png"));
    // The even rows' bands, the label cells and the decode boxes' fill reach the screen.
    EXPECT_EQ(screen.pixel(75, 170), qRgb(64, 64, 64));
    EXPECT_EQ(screen.pixel(2, 82), qRgb(200, 255, 255));
    // The first box starts at 40000, which is pixel 40 of the plot, so 45 falls inside it.
    EXPECT_EQ(screen.pixel(70 + 45, 80 + 3), qRgb(0, 255, 0));
    EXPECT_EQ(screen.pixel(70 + 5, 80 + 40), qRgb(0, 138, 198));
}

} // namespace
