/*
 * Checks a chart series that keeps its newest points in memory and moves each full block of 4,096
 * points to a temporary file. The tests on data fill a series from a plain list of points and
 * compare its answers with a direct computation over that list, so the expected values know
 * nothing of blocks or buffering. Read counters show how much of the file a query touched, which
 * tells a frugal answer from one reached by reading everything. The remaining tests cover the
 * saved form, its refusal when damaged, and a folder where no file can be made.
 */
#include "common/stream/jXDataStream.h"
#include "apps/mixscope/widgets/charts/GraphSeries.h"
#include "apps/mixscope/widgets/charts/JxGraphicContainer.h"
#include "apps/mixscope/widgets/charts/tests/ChartTestSupport.h"
#include "testing/ScriptedFileOperations.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using GraphSeriesTest = ChartFolderTest;

// Gives a repeatable, jumpy y from -20.0 to 79.9: i = 0 gives -20.0 and i = 1 gives 919 / 10 - 20
// = 71.9. As 7919 shares no factor with 1000, the values repeat only after 1,000 points, so highs
// and lows fall inside blocks and columns and not just at their ends.
double wave(size_t i)
{
    return double((i * 7919) % 1000) / 10.0 - 20.0;
}

// The extremes start reversed so that the first point compared replaces both; a fresh series
// reports the same pair.
struct Extent
{
    quint64 firstX = 0;
    double maxY = -1e20, minY = 1e20;
};

// Scans from up to but not including to. The index from must name an existing point, because its x
// is read before the loop.
Extent extentOf(const std::vector<GraphPoint> &points, size_t from, size_t to)
{
    Extent e;
    e.firstX = points[from].x;
    for (size_t i = from; i < to; ++i) {
        e.maxY = std::max(e.maxY, points[i].y);
        e.minY = std::min(e.minY, points[i].y);
    }
    return e;
}

// The decimated path computed over the plain list of every point: entry point, then one
// column after another, each closed by the first point at or beyond its threshold.
QVector<QPoint> referencePath(const std::vector<GraphPoint> &points, quint64 xStart, quint64 xEnd, double yMin,
                              double yMax, int left, int top, int width, int height)
{
    QVector<QPoint> path;
    // A flat range is widened by one on each side, which keeps the divisor of sy away from zero
    // and agrees with SetWindow, where 5 to 5 becomes 4 to 6.
    if (yMin == yMax) {
        yMin -= 1;
        yMax += 1;
    }
    const auto firstIn = std::find_if(points.begin(), points.end(), [&](const GraphPoint &p) { return p.x >= xStart; });
    if (firstIn == points.end() || xEnd <= xStart)
        return path;
    size_t entry = size_t(firstIn - points.begin());
    // When no point sits exactly at xStart, the path begins at the point before it, so that the
    // line comes in from the left edge. With points every 10 and xStart 40,955, the entry point is
    // 40,950.
    if (points[entry].x > xStart && entry > 0)
        --entry;
    const double sx = double(width) / double(xEnd - xStart);
    const double sy = double(height) / (yMax - yMin);
    // For an entry point before xStart the unsigned subtraction wraps, and the cast to qint64
    // turns it back into a small negative offset: 40,950 - 40,955 gives -5.
    auto px = [&](quint64 x) { return int(double(qint64(x - xStart)) * sx + left); };
    // Screen y grows downwards, so yMin lands on top + height and yMax on top. The 0.5 rounds y to
    // the nearest pixel, while px simply truncates.
    auto py = [&](double y) { return int(top + height + yMin * sy - y * sy + 0.5); };
    path.append(QPoint(px(points[entry].x), py(points[entry].y)));
    int colPx = px(points[entry].x);
    double first = points[entry].y, hi = first, lo = first, last = first;
    // With a threshold of 0, a point exactly at xStart closes the entry column at once, while an
    // entry point before xStart is still merged into it.
    double t = 0;
    auto close = [&] {
        // The order first, highest, lowest, last keeps the column's full height and lets the line
        // join its neighbours at the heights where the data enters and leaves.
        path << QPoint(colPx, py(first)) << QPoint(colPx, py(hi)) << QPoint(colPx, py(lo)) << QPoint(colPx, py(last));
    };
    for (size_t i = entry; i < points.size(); ++i) {
        const GraphPoint &p = points[i];
        if (double(qint64(p.x - xStart)) < t) {
            last = p.y;
            hi = std::max(hi, p.y);
            lo = std::min(lo, p.y);
        } else {
            close();
            // The threshold moves on by one column width for each closed column and does not jump
            // to the point's own column. With sparse points, such as one every 10 pixels, each
            // point therefore closes a column by itself.
            t += 1.0 / sx;
            colPx = px(p.x);
            first = hi = lo = last = p.y;
        }
        // This test follows the merge, so the first point beyond xEnd still belongs to the path
        // and the line runs out through the right edge.
        if (p.x > xEnd)
            break;
    }
    close();
    return path;
}

// Opens the store file separately from the series, so it sees only what has really reached the
// file. A failed open or seek gives an empty array, which cannot equal the bytes of a block.
QByteArray fileBytes(const QString &path, qint64 offset, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(offset))
        return {};
    return f.read(size);
}

QByteArray le64(quint64 v)
{
    char raw[8];
    qToLittleEndian<quint64>(v, raw);
    return QByteArray(raw, 8);
}

// Builds the 16-byte record of each point, x and then y, both little-endian. The store file and
// the saved form are both compared with these bytes.
QByteArray pointBytes(const std::vector<GraphPoint> &points, size_t from, size_t to)
{
    QByteArray bytes;
    for (size_t i = from; i < to; ++i) {
        char raw[16];
        qToLittleEndian<quint64>(points[i].x, raw);
        quint64 y = 0;
        // Copies the bit pattern of the double; an ordinary conversion to quint64 would drop the
        // fraction.
        std::memcpy(&y, &points[i].y, 8);
        qToLittleEndian<quint64>(y, raw + 8);
        bytes.append(raw, 16);
    }
    return bytes;
}

} // namespace

TEST_F(GraphSeriesTest, AFreshSeriesHasItsStartingFigures)
{
    auto series = GraphSeries::Create("fresh");
    ASSERT_TRUE(series);
    EXPECT_EQ(series->MaxY(), -1e20);
    EXPECT_EQ(series->MinY(), 1e20);
    EXPECT_EQ(series->FirstX(), 0u);
    EXPECT_EQ(series->LastX(), 0u);
    EXPECT_EQ(series->TotalCount(), 0u);
    EXPECT_TRUE(QFileInfo(series->StorePath()).fileName().startsWith("GraphicStore"));
    // absolutePath returns no closing slash, while the fixture's folder name ends with one.
    EXPECT_TRUE(QFileInfo(series->StorePath()).absolutePath() + "/" == TempFolder());
    // Without points there is no entry point, so the path must be empty and not a line built from
    // the zero figures.
    EXPECT_TRUE(series->PathVertices(0, 0, 100, 100).isEmpty());
}

TEST_F(GraphSeriesTest, FullBlocksGoToTheStoreFileAtTheirOffsets)
{
    struct Case
    {
        size_t points;
        qint64 fileSize;
        size_t summaries;
        quint64 buffered;
    };
    // One point short of a block leaves the file empty, and the 4,096th point writes the block at
    // once and clears the buffer. A block takes 4,096 * 16 = 65,536 bytes, so 8,193 points give
    // 131,072 bytes and one buffered point.
    const Case cases[] = {{4095, 0, 0, 4095}, {4096, 65536, 1, 0}, {8192, 131072, 2, 0}, {8193, 131072, 2, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.points);
        const auto points = MakePoints(c.points, 1000, 3, wave);
        auto series = SeriesOf(points);
        ASSERT_TRUE(series);
        EXPECT_EQ(QFileInfo(series->StorePath()).size(), c.fileSize);
        EXPECT_EQ(series->Summaries().size(), c.summaries);
        EXPECT_EQ(series->BufferedCount(), c.buffered);
        EXPECT_EQ(series->TotalCount(), quint64(c.points));
        for (size_t k = 0; k < c.summaries; ++k) {
            // Block k as another reader finds it in the file, and its summary.
            EXPECT_EQ(fileBytes(series->StorePath(), qint64(k) * 65536, 65536),
                      pointBytes(points, k * 4096, (k + 1) * 4096));
            const Extent e = extentOf(points, k * 4096, (k + 1) * 4096);
            const GraphBlockSummary &s = series->Summaries()[k];
            EXPECT_EQ(s.u64FirstX, points[k * 4096].x);
            EXPECT_EQ(s.u64LastX, points[k * 4096 + 4095].x);
            EXPECT_EQ(s.dbMaxY, e.maxY);
            EXPECT_EQ(s.dbMinY, e.minY);
            EXPECT_EQ(s.dbLastY, points[k * 4096 + 4095].y);
        }
        // The figures of the whole series have to join the written blocks with whatever is still
        // buffered.
        const Extent whole = extentOf(points, 0, points.size());
        EXPECT_EQ(series->MaxY(), whole.maxY);
        EXPECT_EQ(series->MinY(), whole.minY);
        EXPECT_EQ(series->FirstX(), 1000u);
        EXPECT_EQ(series->LastX(), points.back().x);
    }
}

TEST_F(GraphSeriesTest, TheStoreFileLivesAsLongAsTheSeries)
{
    QString path;
    {
        // 5,000 points fill one block, so the file holds data by the time the series is destroyed.
        auto series = SeriesOf(MakePoints(5000, 0, 1, wave));
        ASSERT_TRUE(series);
        path = series->StorePath();
        EXPECT_TRUE(QFile::exists(path));
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(StoreFiles().isEmpty());
}

TEST_F(GraphSeriesTest, NewestPointsReadExactlyWhatTheBufferLacks)
{
    struct Case
    {
        size_t points;
        quint64 n;
        quint64 pointsFromFile;
        bool whole;
    };
    // 5,000 points leave 904 in the buffer and 9,000 leave 808, so asking for all 9,000 takes
    // 8,192 from the file.
    const Case cases[] = {
        {300, 500, 0, true},       // fewer points than asked: the whole-series figures
        {5000, 500, 0, false},     // one block and 904 buffered: the buffer alone
        {5000, 1000, 96, false},   // 96 from the end of the store file, then the 904 buffered
        {5000, 904, 0, false},     // exactly the buffer
        {9000, 9000, 8192, false}, // every point, in block-sized reads
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points, N " << c.n);
        const auto points = MakePoints(c.points, 50, 10, wave);
        auto series = SeriesOf(points);
        ASSERT_TRUE(series);
        quint64 firstX = 0, lastX = 0;
        double maxY = 0, minY = 0;
        series->RangeOfLastPoints(c.n, firstX, lastX, maxY, minY);
        // Each case builds its own series, so the counter can be compared directly without a
        // starting value.
        EXPECT_EQ(series->StorePointsRead(), c.pointsFromFile);
        EXPECT_EQ(lastX, points.back().x);
        // The choice comes before the subtraction, because 300 - 500 would wrap around in an
        // unsigned type.
        const Extent e = c.whole ? extentOf(points, 0, points.size()) : extentOf(points, points.size() - c.n, points.size());
        EXPECT_EQ(firstX, e.firstX);
        EXPECT_EQ(maxY, e.maxY);
        EXPECT_EQ(minY, e.minY);
    }
}

TEST_F(GraphSeriesTest, NewestPeriodReadsAtMostOneBlock)
{
    const auto points = MakePoints(5000, 0, 10, wave); // x 0 to 49,990; the buffer starts at 40,960
    auto series = SeriesOf(points);
    ASSERT_TRUE(series);
    // Reference: from the newest point back to and with the first point at or before the bound.
    auto reference = [&](quint64 period) {
        const quint64 bound = points.back().x - period;
        size_t from = points.size() - 1;
        while (from > 0 && points[from].x > bound)
            --from;
        return extentOf(points, from, points.size());
    };
    struct Case
    {
        quint64 period;
        quint64 reads;
    };
    // The bound is 49,990 minus the period. A period of 9,030 gives 40,960, the first buffered
    // point, and needs no read; 9,035 gives 40,955, whose point at or before it is 40,950 in the
    // block, and needs one.
    const Case cases[] = {{60000, 0}, {49990, 1}, {5000, 0}, {9030, 0}, {9035, 1}, {30000, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.period);
        // One series serves all the cases, so each case counts only the reads added by its own
        // query.
        const quint64 before = series->StoreReads();
        double maxY = 0, minY = 0;
        series->RangeOfLastPeriod(c.period, maxY, minY);
        EXPECT_EQ(series->StoreReads() - before, c.reads);
        // A period longer than the whole span asks for the figures of the entire series. It must
        // not reach the reference, where subtracting it from the last x would wrap.
        const Extent e = c.period > 49990 ? extentOf(points, 0, points.size()) : reference(c.period);
        EXPECT_EQ(maxY, e.maxY);
        EXPECT_EQ(minY, e.minY);
    }
}

TEST_F(GraphSeriesTest, SetWindowNeedsASpanAndWidensAFlatRange)
{
    auto series = GraphSeries::Create("w");
    ASSERT_TRUE(series);
    EXPECT_TRUE(series->SetWindow(0, 100, 5, 5));
    EXPECT_EQ(series->WindowYMin(), 4.0);
    EXPECT_EQ(series->WindowYMax(), 6.0);
    // The end has to lie beyond the start; an empty or reversed span would leave the x scale
    // without a usable divisor.
    EXPECT_FALSE(series->SetWindow(100, 100, 0, 1));
    EXPECT_FALSE(series->SetWindow(101, 100, 0, 1));
}

TEST_F(GraphSeriesTest, DrawingMatchesAPlainMinMaxOverEveryPoint)
{
    // Three blocks and 1,000 buffered points, x 0 to 132,870 in steps of 10.
    const auto points = MakePoints(3 * 4096 + 1000, 0, 10, wave);
    auto series = SeriesOf(points);
    ASSERT_TRUE(series);
    const quint64 last = points.back().x;
    struct Window
    {
        const char *name;
        quint64 xStart, xEnd;
        int width;
    };
    // Blocks begin at x 0, 40,960 and 81,920 and the buffer at 122,880. Starts at 40,955, 40,960
    // and 40,965 thus fall before, on and after a block edge, and the widths range from many
    // points per pixel to many pixels per point.
    const Window windows[] = {
        {"everything", 0, last, 1000},
        {"everything, narrow", 0, last, 37},
        {"from a block's first point", 40960, 90000, 700},
        {"between two blocks", 40955, 90000, 700},
        {"just inside the second block", 40965, 81910, 300},
        {"across the last block into the buffer", 122875, last, 500},
        {"inside the buffer", 123000, 130000, 250},
        {"inside one block, sparse", 1000, 2000, 1000},
        {"past the last point", 100000, last + 50000, 640},
        {"ending between points", 33, 77777, 333},
        {"before the block edge to after it", 40000, 42000, 2000},
        {"after the last point", last + 1, last + 1000, 500},
        {"at the last point", last, last + 1000, 500},
    };
    for (const Window &w : windows) {
        SCOPED_TRACE(w.name);
        ASSERT_TRUE(series->SetWindow(w.xStart, w.xEnd, -25.0, 85.0));
        // Left and top are different and not zero, so a dropped or swapped offset shows up in the
        // vertices.
        const QVector<QPoint> got = series->PathVertices(7, 11, w.width, 300);
        const QVector<QPoint> expected = referencePath(points, w.xStart, w.xEnd, -25.0, 85.0, 7, 11, w.width, 300);
        EXPECT_EQ(got, expected);
        // A window that starts exactly at the last point still draws it; only a start beyond it
        // leaves nothing to draw.
        EXPECT_EQ(got.isEmpty(), w.xStart > last);
    }
}

TEST_F(GraphSeriesTest, ABlockInsideOneColumnIsMergedFromItsSummary)
{
    // Ten blocks at x = i; two columns of 20,480 x units hold five blocks each.
    const auto points = MakePoints(10 * 4096, 0, 1, wave);
    auto series = SeriesOf(points);
    ASSERT_TRUE(series);
    ASSERT_TRUE(series->SetWindow(0, 40960, -25.0, 85.0));
    const quint64 before = series->StoreReads();
    const QVector<QPoint> got = series->PathVertices(0, 0, 2, 100);
    // The entry block and the block that opens the second column; the other eight are merged.
    EXPECT_EQ(series->StoreReads() - before, 2u);
    EXPECT_EQ(got, referencePath(points, 0, 40960, -25.0, 85.0, 0, 0, 2, 100));
    // One entry vertex plus three groups of four make 13: x 0 closes the entry column, x 20,480
    // closes the next, and the end of the data closes the last.
    EXPECT_EQ(got.size(), 1 + 4 * 3);
    // A column narrower than a block reads every block.
    ASSERT_TRUE(series->SetWindow(0, 40960, -25.0, 85.0));
    const quint64 wide = series->StoreReads();
    EXPECT_EQ(series->PathVertices(0, 0, 20, 100), referencePath(points, 0, 40960, -25.0, 85.0, 0, 0, 20, 100));
    // At 20 pixels a column spans 2,048 units, half a block, so a threshold falls inside each
    // block and its summary cannot replace its points.
    EXPECT_EQ(series->StoreReads() - wide, 10u);
}

TEST_F(GraphSeriesTest, SavedFormHoldsTheNameTheCountAndEveryPoint)
{
    const auto points = MakePoints(10000, 5, 7, wave);
    auto series = SeriesOf(points, QString(80, QLatin1Char('n')));
    ASSERT_TRUE(series);
    QByteArray saved;
    {
        jXDataStream out(&saved, QIODevice::WriteOnly);
        ASSERT_TRUE(series->StreamPoints(out, true));
    }
    // The header is 64 bytes of name and 8 of count, followed by 10,000 points of 16 bytes. The
    // 80-character name is cut to 63 so that its field still ends in a zero byte.
    ASSERT_EQ(saved.size(), 72 + 160000);
    EXPECT_EQ(QByteArray(saved.constData(), 64), QByteArray(63, 'n') + QByteArray(1, '\0'));
    EXPECT_EQ(qFromLittleEndian<quint64>(saved.constData() + 64), 10000u);
    EXPECT_EQ(saved.mid(72), pointBytes(points, 0, points.size()));

    auto back = GraphSeries::Create("TMP");
    ASSERT_TRUE(back);
    jXDataStream in(&saved, QIODevice::ReadOnly);
    ASSERT_TRUE(back->StreamPoints(in, false));
    EXPECT_EQ(back->GetName(), QString(63, QLatin1Char('n')));
    EXPECT_EQ(back->TotalCount(), 10000u);
    // Summaries and extremes are not part of the saved form, so loading has to rebuild them from
    // the points: 10,000 = 2 * 4,096 + 1,808.
    EXPECT_EQ(back->Summaries().size(), 2u);
    EXPECT_EQ(back->BufferedCount(), 1808u);
    EXPECT_EQ(back->MaxY(), series->MaxY());
    EXPECT_EQ(back->MinY(), series->MinY());
    EXPECT_EQ(back->FirstX(), 5u);
    EXPECT_EQ(back->LastX(), points.back().x);
    EXPECT_EQ(fileBytes(back->StorePath(), 0, 131072), pointBytes(points, 0, 8192));
}

TEST_F(GraphSeriesTest, NamesAreSavedAsLatin1)
{
    struct Case
    {
        QString name, saved;
    };
    // A character outside Latin-1 is saved as a question mark. The emoji takes two UTF-16 units in
    // a QString but must still give one mark, not two.
    const Case cases[] = {
        {QStringLiteral("PWM #1"), QStringLiteral("PWM #1")},
        {QString::fromUtf8("Kanal \xc3\xa4 \xe2\x82\xac"), QString::fromUtf8("Kanal \xc3\xa4 ?")},
        {QString::fromUtf8("\xf0\x9f\x98\x80x"), QStringLiteral("?x")},
    };
    for (const Case &c : cases) {
        auto series = GraphSeries::Create(c.name);
        ASSERT_TRUE(series);
        QByteArray saved;
        {
            jXDataStream out(&saved, QIODevice::WriteOnly);
            ASSERT_TRUE(series->StreamPoints(out, true));
        }
        auto back = GraphSeries::Create("TMP");
        jXDataStream in(&saved, QIODevice::ReadOnly);
        ASSERT_TRUE(back->StreamPoints(in, false));
        EXPECT_EQ(back->GetName(), c.saved);
    }
}

TEST_F(GraphSeriesTest, ASavedFormThatBreaksItsCountOrOrderIsRefused)
{
    const auto points = MakePoints(5000, 0, 1, wave);
    auto series = SeriesOf(points);
    QByteArray saved;
    {
        jXDataStream out(&saved, QIODevice::WriteOnly);
        ASSERT_TRUE(series->StreamPoints(out, true));
    }
    struct Case
    {
        const char *name;
        std::function<void(QByteArray &)> damage;
    };
    // The count sits at byte 64 and the points start at 72. The largest count would overflow 64
    // bits once multiplied by 16 bytes a point, and the x that falls back belongs to point 4,500,
    // after a full block has already been taken in.
    const Case cases[] = {
        {"count past the bytes", [](QByteArray &b) { b.replace(64, 8, le64(5001)); }},
        {"huge count", [](QByteArray &b) { b.replace(64, 8, le64(~quint64(0))); }},
        {"cut inside the header", [](QByteArray &b) { b.truncate(40); }},
        {"x falling back", [](QByteArray &b) { b.replace(72 + 16 * 4500, 8, le64(0)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray damaged = saved;
        c.damage(damaged);
        auto back = GraphSeries::Create("TMP");
        jXDataStream in(&damaged, QIODevice::ReadOnly);
        EXPECT_FALSE(back->StreamPoints(in, false));
    }
}

TEST_F(GraphSeriesTest, NoStoreFileMeansNoSeriesAndALoggedFailure)
{
    ScriptedFileOperations files;
    files.makeReadOnly(TempFolder());
    // A message handler is a plain function pointer, so its lambda can capture nothing and the
    // list has to be static. Clearing it keeps a repeated run from seeing old entries.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg)
                logged.append(text);
        });
    auto series = GraphSeries::Create("PWM #1");
    JxGraphicContainer container;
    // The view has to exist first, so that the missing store file is what makes AddSeries fail on
    // view 0.
    ASSERT_TRUE(container.AddView("%", "ps"));
    GraphSeries *added = container.AddSeries(0, "PWM #2");
    // The earlier handler goes back before the checks, so a failing check cannot leave the test's
    // handler installed.
    qInstallMessageHandler(previous);

    EXPECT_FALSE(series);
    EXPECT_EQ(added, nullptr);
    EXPECT_TRUE(container.GetSeriesList(0).isEmpty());
    // One warning for each failed series, in the order of the calls, and each names its series.
    ASSERT_EQ(logged.size(), 2);
    EXPECT_TRUE(logged[0].contains("PWM #1")) << logged[0].toStdString();
    EXPECT_TRUE(logged[1].contains("PWM #2"));
    EXPECT_TRUE(StoreFiles().isEmpty());
}
