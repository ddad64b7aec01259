/*
 * Measures the edge rate of one channel in a thread of its own and draws a short preview of the
 * signal. Begin starts run, which sets up the capture once and then repeats MeasureStep until
 * m_fRunning is cleared. Each step leaves its edges in m_Lists and its result in m_iRate, and
 * about twice a second a signal asks the owner to call DrawPreview. The lists are shared between
 * the two threads, so m_Lock is held while a step fills them and while the preview reads them.
 * StopDetect must finish before the object goes away.
 */
#include "apps/mixscope/widgets/cDetectDataRate.h"

#include "apps/mixscope/services/protocol/MeasureDataRate.h"
#include "apps/mixscope/services/binding/AnalyserPort.h"
#include "core/seams/ProgramClock.h"

#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {
// Given both to paSetSampleRate and to MeasureDataRate, so the capture and the calculation agree.
constexpr uint64_t kDetectRate = 200000000;
constexpr int kChannelBlockSize = 1180;
} // namespace

cDetectDataRate::cDetectDataRate(QObject *parent, QGraphicsView *view, int channelCount)
    : QThread(parent), m_iChannelCount(channelCount), m_pView(view), m_pScene(new QGraphicsScene)
{
    if (m_pView) {
        m_pView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_pView->setScene(m_pScene);
        // At least one pixel each way: a pixmap of zero size cannot be painted on, and DrawPreview
        // divides by the width.
        m_Pixmap = QPixmap(std::max(1, m_pView->width()), std::max(1, m_pView->height()));
    } else {
        m_Pixmap = QPixmap(300, 60);
    }
}

cDetectDataRate::~cDetectDataRate()
{
    // The thread has to end first: it uses the members, and Qt aborts when a running QThread is
    // destroyed.
    StopDetect();
    // The view may have been given another scene since, which must stay.
    if (m_pView && m_pView->scene() == m_pScene)
        m_pView->setScene(nullptr);
    delete m_pScene; // owns the item
}

void cDetectDataRate::Begin()
{
    // Raised before the thread runs, so that a stop that comes first is not undone by it.
    m_fRunning = true;
    start(QThread::InheritPriority);
}

void cDetectDataRate::StopDetect()
{
    m_fRunning = false;
    {
        // Waits for a step in progress: the queue is never closed under it.
        QMutexLocker lock(&m_Lock);
    }
    AnalyserPort::paStop(CurrentDeviceSlot);
    // The queue is closed only after the thread has ended, so run cannot read from it afterwards.
    // For a thread that never started, or has already ended, wait returns at once.
    wait();
    AnalyserPort::paCloseReadQueue(CurrentDeviceSlot);
}

void cDetectDataRate::SetupCapture()
{
    QMutexLocker lock(&m_Lock);
    const int slot = CurrentDeviceSlot;
    m_iLastStep = -2;
    AnalyserPort::paSetSampleRate(slot, kDetectRate);
    AnalyserPort::paSetLAThresholdEx(slot, m_iThreshold, 0);
    AnalyserPort::paSendCmd(slot, 6, nullptr, 0);
    AnalyserPort::paSetDDRParam(slot, 0, 1);
    AnalyserPort::paSetDDRParam(slot, 2, 4);
    AnalyserPort::paSetDDRParam(slot, 3, 0);
    AnalyserPort::paEnablePureLAMode(slot, 1);
    AnalyserPort::paEnableLAMode(slot, 0);
    AnalyserPort::paEnableNoPAMode(slot, 0);
    AnalyserPort::paSetStateMode(slot, 1, 3);
    AnalyserPort::paSetStateMode(slot, 0, 2);
    // One bit for the measured channel: channel 5 gives 0x20. From 64 on the mask is 0, because a
    // shift by the full width of the type is undefined.
    AnalyserPort::paSetChMaskLo(slot, m_u16Channel < 64 ? uint64_t(1) << m_u16Channel : 0);
    AnalyserPort::paSetChMaskHi(slot, 0);
    AnalyserPort::paEnableExtPin(slot, 0);
    AnalyserPort::laSetTrigPos(slot, 0, 1, 0);
    AnalyserPort::paSetTrigDelay(slot, 0);
    AnalyserPort::paSetBlockSize(slot, 2);
    AnalyserPort::paSetTimeOutValue(slot, 500);
    AnalyserPort::paSetPassCnt(slot, 0);
    uint8_t block[kChannelBlockSize] = {};
    block[8] = uint8_t(m_u16Channel);
    AnalyserPort::paSendCmd(slot, 1, block, kChannelBlockSize);
    AnalyserPort::paInitReadQueue(slot, 2, 16);
}

int cDetectDataRate::MeasureBlock(const uint8_t *block, int64_t length)
{
    // The first KiB of every block precedes the capture proper.
    const int64_t skip = length >= 1024 ? 1024 : 0;
    // A block shorter than 1024 bytes is measured whole; one of 4096 leaves 3072 to measure.
    return MeasureDataRate(&m_iChannelCount, m_Lists, block + skip, length - skip, m_u16Channel, int64_t(kDetectRate));
}

int cDetectDataRate::MeasureStep()
{
    // Runs with m_Lock held by run. The lists hold the latest block only, and a step without data
    // leaves them empty and returns 0, which DrawPreview shows as a flat line.
    m_Lists.Clear();
    uint8_t *block = nullptr;
    int32_t length = 0;
    AnalyserPort::paReadQueueData(CurrentDeviceSlot, &block, &length);
    int result = 0;
    if (block && m_fRunning)
        result = MeasureBlock(block, length);
    AnalyserPort::paStop(CurrentDeviceSlot);
    AnalyserPort::paInitReadQueue(CurrentDeviceSlot, 2, 16);
    m_iLastStep = result;
    return result;
}

void cDetectDataRate::run()
{
    ProgramClock &clock = programClock();
    qint64 lastEmit = clock.elapsedMs();
    // Sent before any measurement, so the preview is drawn at once instead of after the first half
    // second.
    emit sig_UpdateWaveformUI();
    clock.sleepMs(10);
    if (m_fRunning)
        SetupCapture();
    while (m_fRunning) {
        if (AnalyserPort::paIsConnectDev(CurrentDeviceSlot) < 0) {
            m_iRate = -1;
        } else if (m_fRunning) {
            QMutexLocker lock(&m_Lock);
            m_iRate = MeasureStep();
        }
        // Tested again because a stop may have come during the step; no update is sent then.
        if (!m_fRunning)
            break;
        if (clock.elapsedMs() - lastEmit >= 500) {
            lastEmit = clock.elapsedMs();
            emit sig_UpdateWaveformUI();
        }
        clock.sleepMs(10);
    }
}

QString cDetectDataRate::IntervalText(quint64 p)
{
    struct Unit
    {
        quint64 scale;
        const char *name;
    };
    static const Unit kUnits[] = {{1000000000000ull, "S"}, {1000000000ull, "ms"}, {1000000ull, "us"}, {1000ull, "ns"}};
    for (const Unit &u : kUnits) {
        if (p >= u.scale) {
            QString text = QString::number(double(p) / double(u.scale), 'f', 3);
            // Three decimals are always printed, so this stops at the point at the latest and
            // leaves the zeros of the whole part: 100000 ps goes from "100.000" to "100." and then
            // to "100 ns".
            while (text.endsWith('0'))
                text.chop(1);
            if (text.endsWith('.'))
                text.chop(1);
            return text + " " + u.name;
        }
    }
    return QString("%1 ps").arg(p);
}

void cDetectDataRate::DrawPreview()
{
    m_pScene->clear();
    m_pItem = nullptr;
    m_Pixmap.fill(Qt::black);
    const int W = m_Pixmap.width();
    const int H = m_Pixmap.height();
    {
        // The inner block ends the painter before the pixmap is handed to the scene.
        QPainter painter(&m_Pixmap);
        QMutexLocker lock(&m_Lock);
        const int rate = m_iRate.load();
        const uint64_t count = m_Lists.EntryCount();
        if (rate < 1 || count == 0) {
            painter.setPen(Qt::white);
            painter.drawLine(0, (H - 2) / 2, W, (H - 2) / 2);
            // A success sets the counter to 2 and each failed draw lowers it by one. The draws at
            // 2, 1 and 0 show only the line; from -1 on the icon appears at odd values, so it
            // blinks.
            if (m_iFailCounter < 0 && (-m_iFailCounter) % 2 == 1) {
                const QPixmap icon("://icon//res//WZK_Question.png");
                painter.drawPixmap((W - icon.width()) / 2, (H - 22) / 2 - icon.height() / 4, icon);
            }
            --m_iFailCounter;
        } else {
            m_iFailCounter = 2;
            painter.setPen(Qt::yellow);
            const int channel = m_u16Channel;
            auto levelAt = [&](uint64_t i) { return m_Lists.Level(i, uint32_t(channel)); };
            const uint64_t t0 = count > 1 ? m_Lists.TimeStamp(1) : m_Lists.TimeStamp(0);
            // The width covers 30 average edge intervals, in picoseconds. A rate of 1000000 gives
            // 30 us, or 100000 ps per pixel at a width of 300.
            const double span = 30.0 * 1e12 / rate;
            const double perPixel = span / W;
            auto xOf = [&](uint64_t t) { return int(std::min<double>(W, double(t - t0) / perPixel)); };
            auto yOf = [&](int level) { return level ? 10 : H - 12; };
            std::vector<QPoint> points;
            const std::size_t capacity = std::size_t(2 * W);
            auto flush = [&] {
                if (points.size() > 1)
                    painter.drawPolyline(points.data(), int(points.size()));
                // The last point is kept as the first of the next batch, so the separate polylines
                // join without a gap.
                const QPoint lastPoint = points.empty() ? QPoint() : points.back();
                points.clear();
                points.push_back(lastPoint);
            };
            uint64_t start = count > 1 ? 1 : 0;
            int level = levelAt(start);
            points.push_back(QPoint(0, yOf(level)));
            int lastEdgeX = 0;
            uint64_t lastEdgeT = t0;
            for (uint64_t i = start + 1; i < count; ++i) {
                const uint64_t t = m_Lists.TimeStamp(i);
                if (double(t - t0) > span)
                    break;
                const int now = levelAt(i);
                // An entry where this channel keeps its level is no edge, so the labelled interval
                // runs on to the next real change.
                if (now == level)
                    continue;
                const int x = xOf(t);
                if (x - lastEdgeX >= 11) {
                    const QString label = IntervalText(t - lastEdgeT);
                    // The interval is written only where it fits between the two edges.
                    if (painter.fontMetrics().horizontalAdvance(label) < x - lastEdgeX - 1)
                        painter.drawText(QRect(lastEdgeX, 10, x - 1 - lastEdgeX, H - 23), Qt::AlignCenter, label);
                }
                // Two points at the same x, old level then new, draw the vertical edge.
                points.push_back(QPoint(x, yOf(level)));
                points.push_back(QPoint(x, yOf(now)));
                if (points.size() + 3 >= capacity)
                    flush();
                level = now;
                lastEdgeX = x;
                lastEdgeT = t;
            }
            // Just past the span, so xOf limits it to the right border and the last level is drawn
            // to the end.
            points.push_back(QPoint(xOf(t0 + uint64_t(span) + 2), yOf(level)));
            flush();
        }
    }
    m_pItem = m_pScene->addPixmap(m_Pixmap);
}
