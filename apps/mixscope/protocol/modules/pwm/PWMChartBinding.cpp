/*
 * Carries decoder points to the chart's series so that only the GUI thread touches them. Attach
 * fills the series array, then publishes its length; AddPoint checks an index against that length
 * and, off the GUI thread, queues the point under the lock. Drain, run by the timer or by a
 * GUI-thread AddPoint, takes the queue and feeds the series.
 */
#include "apps/mixscope/protocol/modules/pwm/PWMChartBinding.h"

#include "apps/mixscope/protocol/modules/pwm/cPWMParam.h"
#include "apps/mixscope/tables/palettes/PaletteColor.h"
#include "apps/mixscope/widgets/charts/GraphSeries.h"
#include "apps/mixscope/widgets/charts/JxGraphicContainer.h"
#include "apps/mixscope/widgets/charts/JxGraphicView.h"

#include <QThread>

namespace P = PWMParamBlock;

namespace {

// Views show the newest points by default.
constexpr quint64 kNewestPoints = 500;
// How often the GUI thread moves the decode thread's points into the series.
constexpr int kDrainIntervalMs = 40;

QColor channelColour(int i) { return jx::palettes::PaletteColor(jx::palettes::ColorPalette16, i); }

} // namespace

// Must run on the GUI thread: the timer fires in the thread that builds the binding, and AddPoint
// compares against it.
PWMChartBinding::PWMChartBinding()
{
    // The GUI thread takes the decode thread's points at a steady pace rather than through a
    // queued call per batch: a chart needs no more, and the hand-over stays on our own lock.
    m_drainTimer.setInterval(kDrainIntervalMs);
    connect(&m_drainTimer, &QTimer::timeout, this, &PWMChartBinding::Drain);
    m_drainTimer.start();
}

PWMChartBinding::~PWMChartBinding() = default;

JxGraphicContainer *PWMChartBinding::Container() const
{
    // The cast holds because Attach, the one place that sets the pointer, takes a
    // JxGraphicContainer.
    return static_cast<JxGraphicContainer *>(m_pContainer.data());
}

GraphSeries *PWMChartBinding::Series(int i) const
{
    // The series are plain pointers that nothing resets when the container is deleted, so a null
    // container must hide them.
    return i >= 0 && i < SeriesCount() && m_pContainer ? m_series[i] : nullptr;
}

size_t PWMChartBinding::PendingCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_pending.size();
}

void PWMChartBinding::Attach(JxGraphicContainer *container, const uint8_t *block)
{
    {
        // Points of an earlier chart have no place in this one.
        std::lock_guard<std::mutex> lock(m_lock);
        m_pending.clear();
    }
    // With the count at zero first, AddPoint turns points away while the array is being refilled.
    m_iSeries.store(0, std::memory_order_release);
    std::fill(std::begin(m_series), std::end(m_series), nullptr);
    m_pView = nullptr;
    m_pContainer = container;
    if (!container || !block)
        return;
    int n = 0;
    if (container->ViewCount() > 0) {
        const QList<GraphSeries *> saved = container->GetSeriesList(0);
        m_pView = container->GetView(0);
        for (int k = 0; k < P::kChannels; ++k) {
            if (!block[P::kEnabled + k])
                continue;
            // A restored view with fewer series than enabled channels gets the missing ones.
            GraphSeries *s = n < saved.size() ? saved.at(n) : container->AddSeries(0, QStringLiteral("PWM #%1").arg(k + 1));
            if (!s)
                continue;
            m_series[n] = s;
            m_pView->SetLineSetting(n, channelColour(n), 1, 1);
            ++n;
        }
    } else {
        bool direction = false;
        for (int k = 0; k < P::kChannels; ++k)
            direction = direction || block[P::kDirection + k] != 0;
        QString yUnit = QStringLiteral("%"), xUnit = QStringLiteral("ps");
        double range = 100.0;
        // RPM is tested before frequency, as in the decoder's EmitRecord, so the axis fits the
        // points even with both flags set.
        if (block[P::kRPM]) {
            yUnit.clear();
            xUnit = QStringLiteral("s");
            range = 1000.0;
        } else if (block[P::kFrequency]) {
            yUnit = QStringLiteral("KHz");
            range = 16.0;
        }
        m_pView = container->AddView(yUnit, xUnit);
        if (!m_pView)
            return;
        // A direction line can make values negative, so the range is mirrored: frequency gets -16
        // to 16 instead of 0 to 16.
        m_pView->SetYRange(direction ? -range : 0.0, range);
        m_pView->ShowLastPoints(kNewestPoints);
        for (int k = 0; k < P::kChannels; ++k) {
            if (!block[P::kEnabled + k])
                continue;
            GraphSeries *s = container->AddSeries(0, QStringLiteral("PWM #%1").arg(k + 1));
            if (!s)
                continue;
            // Indices are packed: with channels 0 and 2 enabled, they get series 0 and 1. A failed
            // AddSeries leaves n alone, so no gap appears.
            m_series[n] = s;
            m_pView->SetLineSetting(n, channelColour(k), 1, 1);
            ++n;
        }
    }
    // Stored last, with release, so a thread that reads this count also sees the entries filled
    // above.
    m_iSeries.store(n, std::memory_order_release);
}

void PWMChartBinding::AddPoint(int series, uint64_t x, double y)
{
    if (series < 0 || series >= m_iSeries.load(std::memory_order_acquire)) {
        m_u64Dropped.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    if (QThread::currentThread() == thread()) {
        // Waiting points go in first, or this newer point would land ahead of older ones.
        Drain();
        if (GraphSeries *s = Series(series))
            s->AddPoint(GraphPoint{x, y});
        return;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_pending.push_back(Pending{series, x, y});
}

void PWMChartBinding::Drain()
{
    std::vector<Pending> points;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Swapping keeps the lock short: the decode thread need not wait while the series take the
        // points.
        points.swap(m_pending);
    }
    for (const Pending &p : points)
        if (GraphSeries *s = Series(p.series))
            s->AddPoint(GraphPoint{p.x, p.y});
}
