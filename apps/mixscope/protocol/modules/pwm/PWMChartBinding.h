#pragma once
// Where the PWM decoder's points go: the window's chart container, the view in use and one
// series per enabled channel. The decoder runs on the capture's decode thread while the chart
// paints on the GUI thread, so points from another thread wait in a list that the GUI thread
// empties into the series every few tens of milliseconds; on the GUI thread they go in at once.

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class GraphSeries;
class JxGraphicContainer;
class JxGraphicView;

class PWMChartBinding : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxSeries = 6;

    PWMChartBinding();
    ~PWMChartBinding() override;

    // Binds the container (null unbinds): a restored chart's view 0 gives the series, one per
    // enabled channel at its position, the missing ones added there; an empty container gets a
    // new view with the units and range of the display. block: the module's parameter block.
    void Attach(JxGraphicContainer *container, const uint8_t *block);

    // From any thread. A series index without a series drops the point.
    void AddPoint(int series, uint64_t x, double y);
    // Moves the waiting points into the series (GUI thread).
    void Drain();

    JxGraphicContainer *Container() const;
    JxGraphicView *View() const { return m_pContainer ? m_pView : nullptr; }
    int SeriesCount() const { return m_iSeries.load(std::memory_order_acquire); }
    GraphSeries *Series(int i) const;
    // Points waiting for the GUI thread.
    size_t PendingCount() const;
    // Points dropped because their series index had no series.
    uint64_t Dropped() const { return m_u64Dropped.load(std::memory_order_relaxed); }

private:
    struct Pending
    {
        int series;
        uint64_t x;
        double y;
    };

    QPointer<QObject> m_pContainer; // the container, gone when the window deletes it
    JxGraphicView *m_pView = nullptr;
    GraphSeries *m_series[kMaxSeries] = {};
    std::atomic<int> m_iSeries{0};
    std::atomic<uint64_t> m_u64Dropped{0};
    mutable std::mutex m_lock;
    std::vector<Pending> m_pending;
    QTimer m_drainTimer; // empties the list on the binding's (GUI) thread
};
