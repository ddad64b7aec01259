// The persistence buffer and the density image against persist_model.py, written from their
// rules on its own; fading on a scripted clock; the saved block read back.
#include "libs/scopedraw/persist/DensityImage.h"
#include "libs/scopedraw/persist/PersistBuffer.h"

#include "testing/ScriptedClock.h"
#include "testing/python/RunPython.h"

#include <QDataStream>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The request goes through a file in a temporary directory, which is removed on return. A failed
// run is reported here but still yields an empty object, so callers must check the size of the
// array they take from it before indexing.
QJsonObject AskModel(const QJsonObject &request)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("request.json"));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(request).toJson(QJsonDocument::Compact));
    // Closing writes out the buffered data, so the script reads the whole request.
    f.close();
    const jxtest::PythonRun run =
        jxtest::RunPythonScript("libs/scopedraw/tests/persist_model.py", {f.fileName()});
    EXPECT_TRUE(run.ok()) << run;
    return QJsonDocument::fromJson(run.out).object();
}

int Alpha(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

class Persist : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed start time makes the slices and fading come out the same on each run. Time moves
        // on when a test advances the clock.
        clock.setCurrentDateTime(QDateTime::fromMSecsSinceEpoch(1700000000000LL, Qt::UTC));
    }
    // As a fixture member the clock outlives the buffers, which are locals of the test bodies.
    ScriptedClock clock;
};

TEST_F(Persist, SegmentsCountAsTheModelCountsThem)
{
    const int w = 40, h = 30;
    // Each entry is x1, y1, x2, y2. The groups cover the different slopes and directions, and the
    // last one checks that cells outside the 40 x 30 area are left out.
    const std::vector<std::array<int, 4>> segments = {
        {0, 5, 20, 12},  {25, 3, 5, 9},    // shallow, both directions
        {3, 0, 7, 29},   {9, 29, 6, 1},    // steep
        {10, 2, 10, 20}, {12, 25, 12, 4},  // vertical
        {0, 0, 2, 25},                      // steep, touching column 0
        {-5, -5, 50, 40}, {38, -10, 39, 45}, // partly outside
    };
    PersistBuffer buffer;
    buffer.Prepare(w, h, 1000);
    QJsonArray list;
    for (const auto &s : segments) {
        buffer.AddLine(s[0], s[1], s[2], s[3]);
        list.append(QJsonArray{s[0], s[1], s[2], s[3]});
    }
    // The model returns one count per cell, row by row, so cell (x, y) is at y * w + x.
    const QJsonArray hits = AskModel({{"lines", QJsonObject{{"width", w}, {"height", h}, {"segments", list}}}})["hits"].toArray();
    ASSERT_EQ(hits.size(), w * h);
    // Differences are summed so that a mismatch gives one failure instead of up to 1200. The total
    // makes sure that two empty grids do not pass as equal.
    int differing = 0, total = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            differing += buffer.Hits(x, y) != hits[y * w + x].toInt();
            total += buffer.Hits(x, y);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(total, 150);
    EXPECT_GT(buffer.Hits(0, 0), 0) << "the steep segment's column 0";
}

// Each round follows the same order: Prepare, then the lines, then Accumulate, and GetImage to
// look at the result. The newest line has alpha 255 and older ones 90 until their time is over.
TEST_F(Persist, PointsFadeAndVanishWithTheirSlices)
{
    PersistBuffer buffer;
    const QColor yellow(255, 255, 0);
    buffer.Prepare(20, 10, 1000);
    buffer.AddLine(0, 2, 19, 2);
    buffer.Accumulate(yellow, false);
    QImage image = buffer.GetImage();
    ASSERT_EQ(image.size(), QSize(20, 10));
    EXPECT_EQ(Alpha(image, 5, 2), 255);
    EXPECT_EQ(image.pixelColor(5, 2).red(), 255);
    EXPECT_EQ(Alpha(image, 5, 3), 0);

    // 50 ms on: the same slice; the old line dims, the new one is opaque.
    clock.advance(50);
    buffer.Prepare(20, 10, 1000);
    buffer.AddLine(0, 7, 19, 7);
    buffer.Accumulate(yellow, false);
    EXPECT_EQ(buffer.CurrentSlice(), 0);
    image = buffer.GetImage();
    EXPECT_EQ(Alpha(image, 5, 2), 90);
    EXPECT_EQ(Alpha(image, 5, 7), 255);

    // 150 ms on: the next slice.
    clock.advance(150);
    // No line is added in this round, which shows that time passing and an empty pass do not
    // remove the earlier lines.
    buffer.Prepare(20, 10, 1000);
    buffer.Accumulate(yellow, false);
    EXPECT_EQ(buffer.CurrentSlice(), 1);
    EXPECT_EQ(Alpha(buffer.GetImage(), 5, 2), 90);

    // Past the persistence time both lines are gone.
    clock.advance(1500);
    // The clock is now 1700 ms past the start, so the lines are 1700 and 1650 ms old, both beyond
    // the 1000 ms set.
    buffer.Prepare(20, 10, 1000);
    buffer.Accumulate(yellow, false);
    EXPECT_EQ(Alpha(buffer.GetImage(), 5, 2), 0);
    EXPECT_EQ(Alpha(buffer.GetImage(), 5, 7), 0);

    // A restart forgets at once.
    buffer.Prepare(20, 10, 1000);
    buffer.AddLine(0, 4, 19, 4);
    buffer.Accumulate(yellow, false);
    // After 10 ms the line is far from expiring, so its disappearance comes from the restart flag
    // passed to Accumulate.
    clock.advance(10);
    buffer.Prepare(20, 10, 1000);
    buffer.Accumulate(yellow, true);
    EXPECT_EQ(Alpha(buffer.GetImage(), 5, 4), 0);
}

TEST_F(Persist, InfinitePersistenceKeepsEverythingInTheFirstSlice)
{
    PersistBuffer buffer;
    for (int k = 0; k < 5; ++k) {
        // A persistence time of -1 means infinite. The rounds are an hour apart, so with a finite
        // time of the usual size the earlier lines would be gone.
        buffer.Prepare(20, 10, -1);
        buffer.AddLine(0, k, 19, k);
        buffer.Accumulate(Qt::green, false);
        clock.advance(3600 * 1000);
    }
    EXPECT_EQ(buffer.CurrentSlice(), 0);
    // The arguments are slice, x and y. Row 0 was drawn in the first round and is still counted
    // once in slice 0.
    EXPECT_EQ(buffer.SliceCount(0, 3, 0), 1);
    const QImage image = buffer.GetImage();
    // Age does not matter here: the lines from one to four hours before the last round have the
    // same alpha of 90.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Alpha(image, 3, k), 90) << k;
    EXPECT_EQ(Alpha(image, 3, 4), 255);
}

TEST_F(Persist, ResizeClearsTheHistoryAndTheBlockReadsBack)
{
    PersistBuffer buffer;
    buffer.Prepare(800, 600, 1000);
    buffer.AddLine(0, 100, 799, 100);
    buffer.Accumulate(Qt::red, false);
    EXPECT_EQ(buffer.SliceCount(0, 10, 100), 1);
    // One more column is enough to count as a resize.
    buffer.Prepare(801, 600, 1000);
    EXPECT_EQ(buffer.SliceCount(0, 10, 100), 0);
    EXPECT_EQ(buffer.Marker(), -1);

    buffer.AddLine(0, 50, 800, 50);
    buffer.Accumulate(Qt::red, false);
    const QByteArray block = buffer.Save();
    {
        // QDataStream writes big-endian by default, so width, height and cell count fill bytes 0
        // to 3, 4 to 7 and 8 to 11.
        QDataStream in(block);
        qint32 w = 0, h = 0, cells = 0;
        in >> w >> h >> cells;
        EXPECT_EQ(w, 801);
        EXPECT_EQ(h, 600);
        EXPECT_EQ(cells, 801 * 600);
    }
    PersistBuffer loaded;
    ASSERT_TRUE(loaded.Load(block));
    EXPECT_TRUE(loaded.ResetPending());
    // QImage's comparison also compares formats, so the loaded image is converted before it is
    // held against the original.
    const auto same = [&] { return loaded.GetImage().convertToFormat(QImage::Format_RGBA8888) == buffer.GetImage(); };
    EXPECT_TRUE(same());
    // A cut block or impossible sizes change nothing.
    EXPECT_FALSE(loaded.Load(block.left(block.size() / 2)));
    QByteArray bad = block;
    // Byte 11 is the lowest byte of the cell count. It turns 480600 (801 x 600) into 480601.
    bad[11] = char(bad[11] + 1); // cells no longer width x height
    EXPECT_FALSE(loaded.Load(bad));
    // Comparing again after both failed loads shows that they left the earlier picture in place.
    EXPECT_TRUE(same());
    // The loaded picture stays until a clear; then the next drawing reallocates.
    loaded.ClearImage();
    EXPECT_TRUE(loaded.GetImage().isNull());
    EXPECT_FALSE(loaded.ResetPending());
    // Prepare gets the size the block had, and the buffer must report its height again after the
    // clear.
    loaded.Prepare(801, 600, 1000);
    EXPECT_EQ(loaded.Height(), 600);
}

// One code is 0.02 V, so a division of 0.5 V spans 25 codes. Position, offset and timeA are not
// zero, so leaving one of them out would move the image away from the model's.
DensityView View()
{
    DensityView v;
    v.width = 160;
    v.height = 96;
    v.channel = 1;
    v.colour = QColor(40, 200, 255);
    v.voltsPerDivUv = 500000; // 0.5 V/div
    v.position = 0.5;
    v.timeA = 2000;
    v.timeB = 0;
    v.timePerDivPs = 100000; // 100 ns/div: 1 us across, 1024 columns at 1 GS/s
    v.sampleRate = 1e9;
    v.scale.zeroCode = 128;
    v.scale.offset = 0.01;
    v.scale.voltsPerCode = 0.02;
    v.scale.probeFactor = 1;
    return v;
}

// The channel is not passed on, so the entries must already be limited to the view's channel. The
// times are cast because JSON numbers are doubles.
QJsonObject ModelView(const DensityView &v, const QJsonArray &entries)
{
    return QJsonObject{{"width", v.width},           {"height", v.height},
                       {"voltsPerDivUv", v.voltsPerDivUv}, {"position", v.position},
                       {"timePerDivPs", v.timePerDivPs}, {"sampleRate", v.sampleRate},
                       {"zeroCode", v.scale.zeroCode}, {"offset", v.scale.offset},
                       {"voltsPerCode", v.scale.voltsPerCode}, {"probeFactor", v.scale.probeFactor},
                       {"timeA", double(v.timeA)},     {"timeB", double(v.timeB)},
                       {"colour", QJsonArray{v.colour.red(), v.colour.green(), v.colour.blue()}},
                       {"entries", entries}};
}

TEST(DensityImage, EqualsTheModelOnASyntheticHistogram)
{
    DensitySource source;
    QJsonArray entries;
    // Two records of channel 1 (a sine band and a spike) and one of channel 2 that must not count.
    for (int rec = 0; rec < 3; ++rec) {
        DensityHistogram hist;
        // Element 2 of the header holds the record's channel, and the view asks for channel 1.
        hist.header[2] = rec < 2 ? 1 : 2;
        for (int col = 0; col < DensityHistogram::kColumns; col += 3) {
            // The sine stays between codes 38 and 218 and the other records use 20 and 250, so the
            // two records of channel 1 share no cell. Columns go in steps of 3, so 250 comes up at
            // multiples of 291.
            const int code = rec == 0 ? int(128 + 90 * std::sin(col / 80.0)) : (col % 97 == 0 ? 250 : 20);
            const int n = 1 + (col % 7);
            // The counts are stored column by column, with kCodes entries for each. The weights
            // run from 1 to 7, so the image has several densities to tell apart.
            hist.counts[size_t(col) * DensityHistogram::kCodes + size_t(code)] += n;
            if (rec < 2)
                entries.append(QJsonArray{col, code, n});
        }
        source.records.push_back(hist);
    }
    const DensityView v = View();
    const QImage image = BuildDensityImage(source, v);
    ASSERT_EQ(image.size(), QSize(v.width, v.height));
    // The model returns red, green, blue and alpha for each pixel, row by row.
    const QJsonArray pixels = AskModel({{"density", ModelView(v, entries)}})["pixels"].toArray();
    ASSERT_EQ(pixels.size(), v.width * v.height * 4);
    int differing = 0, lit = 0;
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x) {
            const QColor c = image.pixelColor(x, y);
            const int at = (y * v.width + x) * 4;
            differing += c.red() != pixels[at].toInt() || c.green() != pixels[at + 1].toInt() ||
                         c.blue() != pixels[at + 2].toInt() || c.alpha() != pixels[at + 3].toInt();
            lit += c.alpha() != 0;
        }
    EXPECT_EQ(differing, 0);
    // Without this, two blank images would count as a match.
    EXPECT_GT(lit, 200);
}

TEST(DensityImage, NothingToPlaceGivesAnEmptyImage)
{
    DensitySource source;
    source.records.emplace_back();
    source.records.back().header[2] = 1;
    EXPECT_TRUE(BuildDensityImage(source, View()).isNull()) << "all counts equal";
    // A single cell that differs from the rest is enough to give an image.
    source.records.back().counts[5000] = 3;
    EXPECT_FALSE(BuildDensityImage(source, View()).isNull());
    // The source still holds the count set above, so the empty image comes from the zeroed field
    // alone. The list needs members of one type, since auto deduces a single member pointer type
    // for it.
    for (auto zero : {&DensityView::timePerDivPs, &DensityView::sampleRate, &DensityView::voltsPerDivUv}) {
        DensityView v = View();
        v.*zero = 0;
        EXPECT_TRUE(BuildDensityImage(source, v).isNull());
    }
}

} // namespace
