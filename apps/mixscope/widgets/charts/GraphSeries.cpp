/*
 * Stores a series of points that grows without filling memory, and turns a window of it into a
 * drawable path. New points collect in a one-block buffer; a full buffer goes to a temporary file
 * and leaves a summary of its x range, y range and last value. Range queries and drawing use the
 * summaries to read as few blocks as they can, then finish with the buffer, which holds the newest
 * points. All of this needs x never to fall from one point to the next. The file mutex keeps each
 * seek together with its read or write.
 */
#include "apps/mixscope/widgets/charts/GraphSeries.h"

#include "common/stream/jXDataStream.h"
#include "apps/mixscope/widgets/charts/GraphSavedRecords.h"
#include "core/seams/FileOperations.h"
#include "core/settings/Folders.h"

#include <QPainter>
#include <QPainterPath>
#include <QTemporaryFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Pixel values far outside the plot are pinned here, so that an entry point far to the left of
// a narrow window still converts to an int.
constexpr double kPixelLimit = 1e9;

// The comparisons are negated so that NaN is pinned as well; converting NaN or a value too large
// for int is undefined.
int toPixel(double v)
{
    if (!(v > -kPixelLimit))
        return int(-kPixelLimit);
    if (!(v < kPixelLimit))
        return int(kPixelLimit);
    return int(v); // truncation toward zero
}

void widen(double y, double &maxY, double &minY)
{
    maxY = std::max(maxY, y);
    minY = std::min(minY, y);
}

} // namespace

// The constructor does not open the store, so a series is handed out only once its file is open;
// otherwise the result is null.
std::unique_ptr<GraphSeries> GraphSeries::Create(const QString &name)
{
    std::unique_ptr<GraphSeries> series(new GraphSeries(name));
    if (!series->OpenStore())
        return nullptr;
    return series;
}

GraphSeries::GraphSeries(const QString &name)
    : m_strName(name), m_pBuffer(new GraphPoint[kBlockPoints])
{
}

bool GraphSeries::OpenStore()
{
    const QString folder = TempFolder();
    QTemporaryFile temp(folder + QStringLiteral("GraphicStore.XXXXXX.tmp"));
    // The temporary file object serves to find a free name and create the file. The file must
    // outlive it, as m_file opens it again by that name; the destructor deletes it.
    temp.setAutoRemove(false);
    if (temp.open()) {
        const QString path = temp.fileName();
        temp.close();
        m_file.setFileName(path);
        if (fileOperations().open(m_file, QIODevice::ReadWrite | QIODevice::Unbuffered))
            return true;
        QFile::remove(path);
    }
    qWarning("Chart series \"%s\": no store file can be made in %s; the series is left out",
             qUtf8Printable(m_strName), qUtf8Printable(folder));
    // A cleared name tells the destructor that there is no file to close and remove.
    m_file.setFileName(QString());
    return false;
}

GraphSeries::~GraphSeries()
{
    if (!m_file.fileName().isEmpty()) {
        m_file.close();
        m_file.remove();
    }
}

// A full buffer is emptied within the same call, so there is room for a point on entry. The total
// equals the number of summaries times kBlockPoints, plus the buffered points.
void GraphSeries::AddPoint(const GraphPoint &point)
{
    m_pBuffer[m_u64Buffered] = point;
    ++m_u64Buffered;
    if (m_u64Buffered == quint64(kBlockPoints)) {
        {
            // At the block's own place rather than at the file's end, so that one failed write
            // cannot shift every later block.
            std::lock_guard<std::mutex> lock(m_fileMutex);
            // The summary is added after the write, so the count of summaries is still this
            // block's index.
            const qint64 at = qint64(m_summaries.size()) * kBlockBytes;
            const bool written = m_file.seek(at)
                                 && m_file.write(reinterpret_cast<const char *>(m_pBuffer.get()), kBlockBytes)
                                        == kBlockBytes;
            if (!written && !m_fStoreFailed) {
                m_fStoreFailed = true;
                qWarning("Chart series \"%s\": the store file %s refused a block; older points are lost",
                         qUtf8Printable(m_strName), qUtf8Printable(m_file.fileName()));
            }
        }
        // Added even when the write failed, so that summary k keeps describing block k of the
        // file. The y limits start reversed, and the first point replaces both.
        GraphBlockSummary summary{m_pBuffer[0].x, m_pBuffer[kBlockPoints - 1].x, -1e20, 1e20,
                                  m_pBuffer[kBlockPoints - 1].y};
        for (int i = 0; i < kBlockPoints; ++i)
            widen(m_pBuffer[i].y, summary.dbMaxY, summary.dbMinY);
        m_summaries.push_back(summary);
        m_u64Buffered = 0;
    }
    widen(point.y, m_dbMaxY, m_dbMinY);
    m_u64LastX = point.x;
    if (m_u64Total == 0)
        m_u64FirstX = point.x;
    ++m_u64Total;
}

bool GraphSeries::SetWindow(quint64 xStart, quint64 xEnd, double yMin, double yMax)
{
    m_u64WinXStart = xStart;
    m_u64WinXEnd = xEnd;
    // A flat series would give a zero height to divide by in PathVertices; 3 to 3 becomes 2 to 4.
    if (yMin == yMax) {
        yMin -= 1.0;
        yMax += 1.0;
    }
    m_dbWinYMin = yMin;
    m_dbWinYMax = yMax;
    // The window is stored even when this is false; PathVertices then returns an empty path.
    return xStart < xEnd;
}

void GraphSeries::ReadStore(quint64 first, quint64 count, std::vector<GraphPoint> &out)
{
    out.resize(size_t(count));
    std::lock_guard<std::mutex> lock(m_fileMutex);
    ++m_u64StoreReads;
    qint64 got = -1;
    if (m_file.seek(qint64(first) * qint64(sizeof(GraphPoint))))
        got = m_file.read(reinterpret_cast<char *>(out.data()), qint64(count) * qint64(sizeof(GraphPoint)));
    // Cuts the result to the whole points really read; a failed seek or read leaves it empty, so
    // callers must check the size.
    out.resize(got > 0 ? size_t(got) / sizeof(GraphPoint) : 0);
    m_u64StorePointsRead += out.size();
}

void GraphSeries::ReadBlock(size_t block, std::vector<GraphPoint> &out)
{
    ReadStore(quint64(block) * kBlockPoints, kBlockPoints, out);
}

void GraphSeries::RangeOfLastPoints(quint64 n, quint64 &firstX, quint64 &lastX, double &maxY, double &minY)
{
    n = std::max<quint64>(n, 1);
    lastX = m_u64LastX;
    // Past this test n is at most the total, which keeps the subtraction for the file part from
    // going below zero.
    if (m_u64Total < n) {
        firstX = m_u64FirstX;
        maxY = m_dbMaxY;
        minY = m_dbMinY;
        return;
    }
    maxY = -1e20;
    minY = 1e20;
    bool haveOldest = false;
    if (n < m_u64Buffered) {
        const quint64 from = m_u64Buffered - n;
        firstX = m_pBuffer[from].x;
        for (quint64 i = from; i < m_u64Buffered; ++i)
            widen(m_pBuffer[i].y, maxY, minY);
        return;
    }
    // The file part, a block's worth at a time, so that a large n costs no large buffer.
    const quint64 stored = quint64(m_summaries.size()) * kBlockPoints;
    // With n = 500 and 200 points buffered, reading starts 300 points before the end of the stored
    // part.
    quint64 from = stored - (n - m_u64Buffered);
    std::vector<GraphPoint> chunk;
    while (from < stored) {
        ReadStore(from, std::min<quint64>(stored - from, kBlockPoints), chunk);
        if (chunk.empty())
            break; // a short read yields fewer points
        if (!haveOldest) {
            firstX = chunk.front().x;
            haveOldest = true;
        }
        for (const GraphPoint &p : chunk)
            widen(p.y, maxY, minY);
        from += chunk.size();
    }
    for (quint64 i = 0; i < m_u64Buffered; ++i) {
        if (!haveOldest) {
            firstX = m_pBuffer[i].x;
            haveOldest = true;
        }
        widen(m_pBuffer[i].y, maxY, minY);
    }
    // Reached when the file gave nothing and the buffer is empty.
    if (!haveOldest)
        firstX = m_u64LastX;
}

// Walks back from the newest point and includes the first one at or before the bound, so that the
// line entering the period is covered. With last x 1000 and period 100 the bound is 900; of points
// at 880 and 950 both count, and the walk ends at 880.
void GraphSeries::RangeOfLastPeriod(quint64 period, double &maxY, double &minY)
{
    // A period longer than the series takes the whole range; this also keeps the bound below from
    // wrapping.
    if (m_u64LastX - m_u64FirstX < period) {
        maxY = m_dbMaxY;
        minY = m_dbMinY;
        return;
    }
    const quint64 bound = m_u64LastX - period;
    maxY = -1e20;
    minY = 1e20;
    for (quint64 i = m_u64Buffered; i-- > 0;) {
        widen(m_pBuffer[i].y, maxY, minY);
        if (m_pBuffer[i].x <= bound)
            return;
    }
    std::vector<GraphPoint> points;
    for (size_t k = m_summaries.size(); k-- > 0;) {
        const GraphBlockSummary &s = m_summaries[k];
        // The whole block lies inside the period, so its summary replaces a read. Only the block
        // that contains the bound, or ends before it, is read.
        if (s.u64FirstX > bound) {
            widen(s.dbMaxY, maxY, minY);
            widen(s.dbMinY, maxY, minY);
            continue;
        }
        ReadBlock(k, points);
        for (size_t i = points.size(); i-- > 0;) {
            widen(points[i].y, maxY, minY);
            if (points[i].x <= bound)
                break;
        }
        return;
    }
}

// Merges points that fall close together into columns of four vertices, so that a dense series
// gives a short path that still shows its peaks. It finds the entry point, walks on through the
// later blocks and the buffer, and stops after the first point beyond x end.
QVector<QPoint> GraphSeries::PathVertices(int left, int top, int width, int height)
{
    QVector<QPoint> path;
    const quint64 xStart = m_u64WinXStart;
    const quint64 xEnd = m_u64WinXEnd;
    // A window without width or height would divide by zero below.
    if (m_u64Total == 0 || xEnd <= xStart || !(m_dbWinYMax != m_dbWinYMin))
        return path;

    const double sx = double(width) / double(xEnd - xStart);
    const double sy = double(height) / (m_dbWinYMax - m_dbWinYMin);
    const double yMin = m_dbWinYMin;
    // The unsigned difference wraps for an entry point left of the window; the signed cast
    // restores it: 990 - 1000 gives -10.
    auto pxOf = [&](quint64 x) { return toPixel(double(qint64(x - xStart)) * sx + left); };
    // Pixel y grows downwards, so the window's lowest y lands on top + height and its highest on
    // top. The 0.5 makes the truncation round to nearest.
    auto pyOf = [&](double y) { return toPixel(top + height + yMin * sy - y * sy + 0.5); };

    // Entry point: the first point at or after x start, or the one before it when that lies
    // left of the window, so that the line enters from the left edge. Blocks before the first
    // whose last x reaches x start cannot hold it; the point before a block's first is the
    // previous block's last, known from its summary.
    const size_t nBlocks = m_summaries.size();
    size_t startBlock = nBlocks; // nBlocks: the buffer
    std::vector<GraphPoint> blockPoints;
    const GraphPoint *points = nullptr;
    size_t count = 0;
    size_t at = 0;
    bool found = false;
    for (size_t k = 0; k < nBlocks && !found; ++k) {
        if (m_summaries[k].u64LastX < xStart)
            continue;
        ReadBlock(k, blockPoints);
        const auto it = std::find_if(blockPoints.begin(), blockPoints.end(),
                                     [xStart](const GraphPoint &p) { return p.x >= xStart; });
        if (it != blockPoints.end()) {
            startBlock = k;
            points = blockPoints.data();
            count = blockPoints.size();
            at = size_t(it - blockPoints.begin());
            found = true;
        }
        // Later blocks are not tried; if a short read hid the point, the search goes on in the
        // buffer.
        break;
    }
    if (!found) {
        const GraphPoint *begin = m_pBuffer.get();
        const GraphPoint *end = begin + m_u64Buffered;
        const GraphPoint *it = std::find_if(begin, end, [xStart](const GraphPoint &p) { return p.x >= xStart; });
        // Every buffered point lies left of the window, so there is nothing to draw.
        if (it == end)
            return path;
        startBlock = nBlocks;
        points = m_pBuffer.get();
        count = size_t(m_u64Buffered);
        at = size_t(it - m_pBuffer.get());
    }

    GraphPoint entry = points[at];
    size_t next = at + 1; // where the walk goes on after the entry point
    // With x start 1000 and points at 990 and 1005, the search finds 1005; the entry becomes 990
    // and the walk resumes at 1005. Without an earlier point the line starts inside the window.
    if (entry.x > xStart) {
        if (at > 0) {
            entry = points[at - 1];
            next = at;
        } else if (startBlock > 0) {
            const GraphBlockSummary &before = m_summaries[startBlock - 1];
            entry = GraphPoint{before.u64LastX, before.dbLastY};
            next = 0;
        }
    }

    struct Column
    {
        int px;
        double first, maxY, minY, last;
    };
    Column column{pxOf(entry.x), entry.y, entry.y, entry.y, entry.y};
    path.append(QPoint(column.px, pyOf(entry.y)));
    const double step = 1.0 / sx; // one column in x units
    double threshold = 0.0;       // relative to x start
    // Goes from the first value to both extremes and on to the last, so that the joins to the
    // neighbouring columns run between real points.
    auto closeColumn = [&] {
        path.append(QPoint(column.px, pyOf(column.first)));
        path.append(QPoint(column.px, pyOf(column.maxY)));
        path.append(QPoint(column.px, pyOf(column.minY)));
        path.append(QPoint(column.px, pyOf(column.last)));
    };
    // Handles one point; false once a point beyond x end has been handled.
    auto take = [&](const GraphPoint &p) {
        // With a step of 2, a point at offset 0 closes the starting column and sets the threshold
        // to 2; offset 1 is merged, and offset 2 closes the column and sets it to 4. An entry left
        // of the window is merged into the starting column.
        if (double(qint64(p.x - xStart)) < threshold) {
            column.last = p.y;
            widen(p.y, column.maxY, column.minY);
        } else {
            closeColumn();
            threshold += step;
            column = Column{pxOf(p.x), p.y, p.y, p.y, p.y};
        }
        // The point beyond x end is still taken, so that the line runs out through the right edge.
        return p.x <= xEnd;
    };

    bool going = take(entry);
    for (size_t i = next; going && i < count; ++i)
        going = take(points[i]);
    // When the entry point was in the buffer, the loop above has already walked it.
    if (startBlock < nBlocks) {
        for (size_t k = startBlock + 1; going && k < nBlocks; ++k) {
            const GraphBlockSummary &s = m_summaries[k];
            // Wholly inside the current column (and before x end, where the walk stops): the
            // summary stands for its points.
            if (double(qint64(s.u64LastX - xStart)) < threshold && s.u64LastX <= xEnd) {
                widen(s.dbMaxY, column.maxY, column.minY);
                widen(s.dbMinY, column.maxY, column.minY);
                column.last = s.dbLastY;
                continue;
            }
            // Overwrites the vector that points may refer to, which is fine only because the walk
            // through points has ended.
            ReadBlock(k, blockPoints);
            for (size_t i = 0; going && i < blockPoints.size(); ++i)
                going = take(blockPoints[i]);
        }
        for (quint64 i = 0; going && i < m_u64Buffered; ++i)
            going = take(m_pBuffer[i]);
    }
    // A column is otherwise closed by the point after it, so the last one needs this call.
    closeColumn();
    return path;
}

// Uses the pen already set on the painter.
void GraphSeries::Draw(QPainter &painter, int left, int top, int width, int height)
{
    const QVector<QPoint> vertices = PathVertices(left, top, width, height);
    if (vertices.isEmpty())
        return;
    QPainterPath path(vertices.front());
    for (int i = 1; i < vertices.size(); ++i)
        path.lineTo(vertices[i]);
    painter.drawPath(path);
}

// The layout is a header with the name and a little-endian 64-bit count, then the points from
// oldest to newest, stored blocks before the buffer. Loading goes through AddPoint, which rebuilds
// the summaries, ranges and store file. A load that returns false leaves the name and the points
// read so far in the series.
bool GraphSeries::StreamPoints(jXDataStream &stream, bool saving)
{
    char header[kHeaderBytes];
    if (saving) {
        WriteLatin1Field(m_strName, header, kNameBytes);
        qToLittleEndian<quint64>(m_u64Total, header + kNameBytes);
        stream.writeRawData(header, kHeaderBytes);
        std::vector<GraphPoint> block;
        for (size_t k = 0; k < m_summaries.size(); ++k) {
            ReadBlock(k, block);
            if (block.size() != size_t(kBlockPoints))
                return false; // the count in the header could not be met
            stream.writeRawData(reinterpret_cast<const char *>(block.data()), int(kBlockBytes));
        }
        stream.writeRawData(reinterpret_cast<const char *>(m_pBuffer.get()),
                            int(m_u64Buffered * sizeof(GraphPoint)));
        return stream.status() == jXDataStream::Ok;
    }

    if (stream.readRawData(header, kHeaderBytes) != kHeaderBytes)
        return false;
    m_strName = ReadLatin1Field(header, kNameBytes);
    // The count is trusted only as far as the stream holds points: they are read a block at a
    // time, and a stream that ends early refuses the series.
    quint64 remaining = qFromLittleEndian<quint64>(header + kNameBytes);
    std::vector<GraphPoint> chunk(kBlockPoints);
    while (remaining > 0) {
        const int n = int(std::min<quint64>(remaining, kBlockPoints));
        const int bytes = n * int(sizeof(GraphPoint));
        if (stream.readRawData(reinterpret_cast<char *>(chunk.data()), bytes) != bytes)
            return false;
        for (int i = 0; i < n; ++i) {
            const GraphPoint p = chunk[size_t(i)];
            // Equal x values are accepted; only a step back refuses the series.
            if (m_u64Total > 0 && p.x < m_u64LastX)
                return false; // every search relies on x never falling back
            AddPoint(p);
        }
        // Points of a refused block could not be read back later, so the load fails as a whole.
        if (m_fStoreFailed)
            return false;
        remaining -= quint64(n);
    }
    return true;
}
