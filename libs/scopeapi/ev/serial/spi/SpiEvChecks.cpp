// The SPI test's evaluation of one acquisition: one pass over the samples of the listed lines,
// each line edge-detected between the edge levels and its crossings of every level interpolated,
// the chip select's falling edges numbering the transfers; every limit record is measured at the
// edge where it completes.
#include "libs/scopeapi/ev/serial/spi/SpiEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "libs/scopeapi/ev/serial/SerialEvWalk.h"
#include "libs/scopeapi/ev/serial/spi/SpiEvConfig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using serial_ev::kWalkChannels;
using serial_ev::kWalkLevels;

namespace {


// One direction of one level of one channel.
struct SpiCrossing
{
    double latest = 0.0;   // the latest crossing, ps
    int64_t whole = 0;     // the same, truncated
    double previous = 0.0; // the one before
    double level = 0.0;    // the level crossed, mV
};

// The samples of one phase of a line (its high or its low state, from the edge that began it to
// the one that ends it) and the window [from x n, to x n) over them (n their number), which
// leaves out the edges at either end of the phase: the level of the phase is that of its plateau.
class SpiPhaseWindow
{
public:
    SpiPhaseWindow(double from, double to) : m_from(from), m_to(to) {}

    void append(int32_t v) { m_values.push_back(v); }
    void clear() { m_values.clear(); }

    struct Stats
    {
        bool any = false;
        double minimum = 0.0, mean = 0.0, maximum = 0.0;
    };
    Stats window() const
    {
        const double n = double(m_values.size());
        const size_t lo = size_t(m_from * n), hi = std::min(m_values.size(), size_t(m_to * n));
        Stats s;
        if (lo >= hi)
            return s;
        int64_t sum = 0;
        int32_t minimum = m_values[lo], maximum = m_values[lo];
        for (size_t i = lo; i < hi; ++i) {
            sum += m_values[i];
            minimum = std::min(minimum, m_values[i]);
            maximum = std::max(maximum, m_values[i]);
        }
        s.any = true;
        s.minimum = minimum;
        s.maximum = maximum;
        s.mean = double(sum) / double(hi - lo);
        return s;
    }

private:
    double m_from, m_to;
    std::vector<int32_t> m_values;
};

struct SpiChannel
{
    double edgeState = 0.0;
    bool first = true;
    bool rose = false, fell = false;
    bool high = false, low = false;
    int32_t edges = 0;
    bool collects = false; // a voltage check reads its samples
    // At a rising edge the window [15 %, 80 %) of the low phase it ends, at a falling one the
    // window [50 %, 90 %) of the high phase.
    SpiPhaseWindow highSamples{0.5, 0.9}, lowSamples{0.15, 0.8};
};

struct SpiCheck
{
    const EV_LIMIT_RECORD *limit;
    spi_ev::CheckBytes bytes;
    int s, e; // level indices
    size_t slot;
};

} // namespace

bool SPI_EV::EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param)
{
    if (!wave || !param || param->i64SampleRate <= 0)
        return false;
    const int channelCount = param->iChannelCount;
    std::vector<serial_ev::LineWave> lines;
    if (!serial_ev::OpenLineWaves(*m_settings, wave, *param, ClassName(), lines))
        return false;

    const int levelCount = std::min<int>(m_lstLevels.size(), kWalkLevels);
    std::vector<double> level(static_cast<size_t>(levelCount));
    for (int k = 0; k < levelCount; ++k)
        level[size_t(k)] = m_lstLevels[k];
    auto indexOf = [&](int32_t mv) { return serial_ev::LevelIndex(m_lstLevels, levelCount, mv); };
    std::vector<SpiChannel> channel(kWalkChannels);
    std::vector<SpiCheck> checks;
    for (const EV_LIMIT_RECORD &limit : m_lstLimits) {
        if (!validSlot(limit.group, limit.param) || !m_bEnabled[size_t(slot(limit.group, limit.param))])
            continue;
        SpiCheck c{&limit, spi_ev::CheckOf(limit.busBytes), 0, 0, size_t(slot(limit.group, limit.param))};
        c.s = indexOf(c.bytes.startLevel);
        c.e = indexOf(c.bytes.endLevel);
        const int S = c.bytes.startChannel, E = c.bytes.endChannel;
        if (c.s < 0 || c.e < 0 || S < 0 || S >= kWalkChannels || E < 0 || E >= kWalkChannels)
            continue;
        if (limit.group == 2)
            channel[size_t(E)].collects = true;
        checks.push_back(c);
    }

    const size_t cells = size_t(kWalkChannels) * size_t(std::max(levelCount, 1));
    std::vector<double> stored(cells, 0.0), anyCrossing(cells, 0.0);
    std::vector<std::array<SpiCrossing, 2>> crossing(cells);
    auto at = [levelCount](int ch, int k) { return size_t(ch) * size_t(levelCount) + size_t(k); };

    const int64_t T = int64_t(1e12 / double(param->i64SampleRate));
    const double Td = double(T);
    const double mid = int32_t(m_iRefLevel_mV * 0.5);
    const double EL = m_iEdgeLow_mV, EH = m_iEdgeHigh_mV;
    int32_t m = -1;
    int inTransfer = 0;
    uint64_t transferStart = 0;
    int32_t freqCount = 0, dutyCount = 0, setupOnce = 0, holdOnce = 0;
    const bool oneGroup = m_lstRecordCodes.size() <= 1;

    auto record = [&](const SpiCheck &c, int32_t packet, double value, double start, double firstPoint,
                      double secondPoint) {
        const int S = c.bytes.startChannel, E = c.bytes.endChannel;
        EV_MEAS_RECORD r;
        r.start = start;
        r.value = value;
        r.acquisition = m_iAcquisitionIdx;
        r.packet = packet;
        r.firstChannel = S;
        r.secondChannel = E;
        r.firstPoint = firstPoint;
        r.secondPoint = secondPoint;
        r.firstLevel = crossing[at(S, c.s)][size_t(c.bytes.startEdge & 1)].level * 1000.0;
        r.secondLevel = crossing[at(E, c.e)][size_t(c.bytes.endEdge & 1)].level * 1000.0;
        r.pass = PassesLimit(*c.limit, value) ? 1 : 0;
        return r;
    };

    const int64_t N = lines.front().length;
    for (int64_t n = 0; n < N; ++n) {
        const double t = double(n * T);
        for (const serial_ev::LineWave &line : lines)
            channel[size_t(line.channel)].rose = channel[size_t(line.channel)].fell = false;
        bool anyEdge = false;
        for (const serial_ev::LineWave &line : lines) {
            if (n >= line.length)
                continue;
            const int ch = line.channel;
            SpiChannel &c = channel[size_t(ch)];
            const double v = line.millivolts(n);
            if (c.first) {
                c.edgeState = v >= mid ? EH : EL;
                for (int k = 0; k < levelCount; ++k)
                    stored[at(ch, k)] = v;
                c.first = false;
            }
            if (c.edgeState >= EH && v <= EL) {
                c.edgeState = v;
                c.fell = c.low = true;
                c.high = false;
            } else if (c.edgeState <= EL && v >= EH) {
                c.edgeState = v;
                c.rose = c.high = true;
                c.low = false;
            }
            for (int k = 0; k < levelCount; ++k) {
                const double L = level[size_t(k)];
                const double before = stored[at(ch, k)];
                stored[at(ch, k)] = v;
                int d = -1;
                if (before > L && v <= L)
                    d = 0;
                else if (before < L && v >= L)
                    d = 1;
                if (d < 0)
                    continue;
                const double Q = (v - before) / Td;
                const double W = (t * before - (t - Td) * v) / Td;
                const double tc = (L - W) / Q;
                anyCrossing[at(ch, k)] = tc;
                SpiCrossing &x = crossing[at(ch, k)][size_t(d)];
                x.level = L;
                x.previous = x.latest;
                x.latest = tc;
                x.whole = int64_t(tc);
            }
            // Line 1 carries the chip select in the modes that have one.
            if (line.line == 1 && ch == m_iCsCh) {
                if (c.fell) {
                    // A transfer opens: the edges are counted from here; a clock edge on channel 0
                    // at this very sample is its first.
                    for (SpiChannel &other : channel)
                        other.edges = 0;
                    if (channel[0].rose || channel[0].fell)
                        channel[0].edges = 1;
                    ++m;
                    freqCount = dutyCount = setupOnce = holdOnce = 0;
                    inTransfer = 1;
                    transferStart = levelCount > 0 ? uint64_t(std::max(0.0, anyCrossing[at(ch, 0)])) : 0;
                } else if (c.rose) {
                    inTransfer = 0;
                }
            }
            if (c.rose || c.fell) {
                const size_t dir = c.rose ? 1 : 0;
                for (int k = 0; k < levelCount; ++k)
                    crossing[at(ch, k)][dir].level = level[size_t(k)];
                ++c.edges;
                anyEdge = true;
            }
            if (c.collects) {
                if (c.high)
                    c.highSamples.append(int32_t(v));
                else if (c.low)
                    c.lowSamples.append(int32_t(v));
            }
        }

        // Every check completes at an edge of its end line: a sample without one measures nothing.
        for (const SpiCheck &c : checks) {
            if (!anyEdge)
                break;
            if (c.bytes.phase != inTransfer)
                continue;
            const int group = c.limit->group, p = c.limit->param;
            if (group == 1 && p == 11 && m <= 0)
                continue;
            const int S = c.bytes.startChannel, E = c.bytes.endChannel;
            const int dS = c.bytes.startEdge & 1, dE = c.bytes.endEdge & 1;
            const SpiChannel &end = channel[size_t(E)];
            const bool ended = (end.rose && c.bytes.endEdge == 1) || (end.fell && c.bytes.endEdge == 0);
            const SpiCrossing &a = crossing[at(S, c.s)][size_t(dS)];
            const SpiCrossing &b = crossing[at(E, c.e)][size_t(dE)];
            if (group == 0) {
                if (!(end.fell && c.bytes.endEdge == 0))
                    continue;
                if (++freqCount < 2 || b.previous == b.latest)
                    continue;
                // The period in whole picoseconds, halves away from zero; 64 bits, so that slow
                // clocks keep their frequency.
                const int64_t D = std::llround(b.latest - b.previous);
                if (D <= 0)
                    continue;
                m_aResults[c.slot].append(
                    record(c, m, 1e12 / double(D), b.previous / Td, b.previous / Td, b.latest / Td));
            } else if (group == 1) {
                if (E >= channelCount || !ended)
                    continue;
                const double start = double(transferStart);
                if (S == E && p == 8) {
                    ++dutyCount;
                    if (dutyCount < 2 || b.latest < start || a.previous < start)
                        continue;
                    const double high = crossing[at(E, c.e)][0].latest - a.previous;
                    const double value = high / (b.latest - a.previous) * 1000.0;
                    m_aResults[c.slot].append(record(c, m, value, a.previous, a.previous / Td, b.latest / Td));
                } else if (S == E) {
                    if (p != 11 && (a.latest < start || b.latest < start))
                        continue;
                    // A start edge the acquisition has not shown (a phase begun before it) measures
                    // nothing: its time would be the acquisition's start.
                    if (!(a.latest > 0))
                        continue;
                    const int32_t packet = std::max(0, p == 9 ? m - 1 : m);
                    m_aResults[c.slot].append(
                        record(c, packet, b.latest - a.latest, a.latest, a.latest / Td, b.latest / Td));
                } else {
                    if (!(double(a.whole) > b.previous))
                        continue;
                    if (p == 9 || p == 10) {
                        int32_t &once = p == 9 ? setupOnce : holdOnce;
                        if (once != 0)
                            continue;
                        once = 1;
                    }
                    if (b.latest < start || (p != 9 && a.latest < start))
                        continue;
                    m_aResults[c.slot].append(
                        record(c, m, double(b.whole - a.whole), double(a.whole), a.latest / Td, b.latest / Td));
                }
            } else {
                if (E >= channelCount || end.edges < 2 || !ended || a.whole <= 0 || S != E)
                    continue;
                SpiChannel &line = channel[size_t(E)];
                const SpiPhaseWindow::Stats w = end.rose ? line.lowSamples.window() : line.highSamples.window();
                // An empty window measured nothing: no record, rather than a value of 0 that
                // would pass any sensible limits.
                if (!w.any)
                    continue;
                EV_MEAS_RECORD r = record(c, m, w.mean * 1000.0, a.latest, a.latest / Td, b.latest / Td);
                r.packetMin = w.minimum * 1000.0;
                r.packetMean = w.mean * 1000.0;
                r.packetMax = w.maximum * 1000.0;
                const EV_LIMIT_RECORD &l = *c.limit;
                r.pass = (l.maxEnabled && r.packetMax > double(l.maxLimit)) ||
                                 (l.minEnabled && r.packetMin < double(l.minLimit))
                             ? 0
                             : 1;
                m_aResults[c.slot].append(r);
            }
        }
        // An edge ends its line's phase: the next phase of that state starts afresh.
        if (anyEdge)
            for (const serial_ev::LineWave &line : lines) {
                SpiChannel &c = channel[size_t(line.channel)];
                if (c.rose)
                    c.lowSamples.clear();
                else if (c.fell)
                    c.highSamples.clear();
            }
        if (oneGroup)
            break;
    }

    WriteAcquisitionWorkFile();
    RotateDecoders();
    return true;
}
