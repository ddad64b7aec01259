#pragma once
// One line of a chart: points appended in x order, of which only the newest (up to a block of
// 4,096) stay in memory. Each full block goes to a store file in the temporary folder and leaves
// a five-value summary behind, from which the view learns the data's extent and draws any x
// window with at most four vertices per pixel column, merging a block that falls into one column
// from its summary without reading it.

#include <QFile>
#include <QPoint>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <memory>
#include <mutex>
#include <vector>

class QPainter;
class jXDataStream;

#pragma pack(push, 1)
struct GraphPoint
{
    quint64 x; // picoseconds for the producers of this program
    double y;
};
#pragma pack(pop)
static_assert(sizeof(GraphPoint) == 16, "point of the buffer, the store file and the saved form");

struct GraphBlockSummary
{
    quint64 u64FirstX;
    quint64 u64LastX;
    double dbMaxY;
    double dbMinY;
    double dbLastY;
};

class GraphSeries
{
public:
    static constexpr int kBlockPoints = 4096;
    static constexpr qint64 kBlockBytes = qint64(kBlockPoints) * qint64(sizeof(GraphPoint));
    static constexpr int kNameBytes = 64;  // saved name field, NUL included
    static constexpr int kHeaderBytes = 72; // saved name and point count

    // The series with its store file made in TempFolder(); null (and the failure logged) when
    // that file cannot be created and opened.
    static std::unique_ptr<GraphSeries> Create(const QString &name);
    ~GraphSeries(); // removes the store file
    GraphSeries(const GraphSeries &) = delete;
    GraphSeries &operator=(const GraphSeries &) = delete;

    QString GetName() const { return m_strName; }

    // Producers call it on the GUI thread, with x never below the previous point's.
    void AddPoint(const GraphPoint &point);

    // Whole-series figures: before the first point the largest y is -1e20, the smallest +1e20
    // and both x are 0.
    quint64 TotalCount() const { return m_u64Total; }
    quint64 FirstX() const { return m_u64FirstX; }
    quint64 LastX() const { return m_u64LastX; }
    double MaxY() const { return m_dbMaxY; }
    double MinY() const { return m_dbMinY; }

    // The window the next Draw shows; true when x start < x end. Equal y limits become y - 1
    // to y + 1.
    bool SetWindow(quint64 xStart, quint64 xEnd, double yMin, double yMax);
    double WindowYMin() const { return m_dbWinYMin; }
    double WindowYMax() const { return m_dbWinYMax; }

    // Extent of the newest n points (n below 1 counts as 1); the whole-series figures when the
    // series holds fewer.
    void RangeOfLastPoints(quint64 n, quint64 &firstX, quint64 &lastX, double &maxY, double &minY);
    // y extent of the points within period before the last x, with the point at or before the
    // period's start; the whole-series figures when the series spans less than the period.
    void RangeOfLastPeriod(quint64 period, double &maxY, double &minY);

    // The path Draw strokes through the window into the pixel rectangle: a move to the entry
    // point, then four vertices (first, largest, smallest, last y) per column. Empty when no
    // point lies at or after the window's start.
    QVector<QPoint> PathVertices(int left, int top, int width, int height);
    void Draw(QPainter &painter, int left, int top, int width, int height);

    // The saved form: 64-byte Latin-1 name, 64-bit count, the points oldest first. Reading adds
    // the points to this series; false when the stream ends before the count is met, when x
    // falls back, or when the store file refuses a block.
    bool StreamPoints(jXDataStream &stream, bool saving);

    // What the store file holds, for tests and the benchmark: its path, its size and how many
    // reads went to it, with how many points they brought.
    QString StorePath() const { return m_file.fileName(); }
    qint64 StoreSize() const { return qint64(m_summaries.size()) * kBlockBytes; }
    quint64 StoreReads() const { return m_u64StoreReads; }
    quint64 StorePointsRead() const { return m_u64StorePointsRead; }
    quint64 BufferedCount() const { return m_u64Buffered; }
    const std::vector<GraphBlockSummary> &Summaries() const { return m_summaries; }

private:
    explicit GraphSeries(const QString &name);
    bool OpenStore();

    // Reads points [first, first + count) of the store file into out (resized to what was read).
    void ReadStore(quint64 first, quint64 count, std::vector<GraphPoint> &out);
    void ReadBlock(size_t block, std::vector<GraphPoint> &out);

    QString m_strName;
    std::unique_ptr<GraphPoint[]> m_pBuffer;
    quint64 m_u64Buffered = 0;
    quint64 m_u64Total = 0;

    QFile m_file;
    std::mutex m_fileMutex; // one positioning-and-transfer pair at a time
    bool m_fStoreFailed = false;
    quint64 m_u64StoreReads = 0;
    quint64 m_u64StorePointsRead = 0;

    std::vector<GraphBlockSummary> m_summaries;
    double m_dbMaxY = -1e20;
    double m_dbMinY = 1e20;
    quint64 m_u64FirstX = 0;
    quint64 m_u64LastX = 0;

    quint64 m_u64WinXStart = 0;
    quint64 m_u64WinXEnd = 0;
    double m_dbWinYMin = 0.0;
    double m_dbWinYMax = 0.0;
};
