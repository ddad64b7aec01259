#include "testing/decodehost/PulseTrain.h"

#include <algorithm>
#include <map>

PulseTrain::PulseTrain(uint64_t sampleRate, bool idleLevel) : m_rate(sampleRate), m_idle(idleLevel) {}

PulseTrain &PulseTrain::Mark(uint64_t ns)
{
    m_segments.push_back({m_ns, m_ns + ns, true, m_carrierHz, m_duty});
    m_ns += ns;
    return *this;
}

PulseTrain &PulseTrain::Space(uint64_t ns)
{
    m_segments.push_back({m_ns, m_ns + ns, false, 0, 0});
    m_ns += ns;
    return *this;
}

PulseTrain &PulseTrain::Carrier(uint64_t hz, double duty)
{
    m_carrierHz = hz;
    m_duty = duty;
    return *this;
}

PulseTrain &PulseTrain::Glitch(uint64_t ns, int64_t samples)
{
    m_glitches.push_back({ns, samples});
    return *this;
}

PulseTrain &PulseTrain::Invert(bool on)
{
    m_inverted = on;
    return *this;
}

int64_t PulseTrain::SampleAt(uint64_t ns) const
{
    return int64_t((unsigned __int128)ns * m_rate / 1000000000u);
}

namespace {

// Level runs by first sample, where a later run at the same sample replaces an earlier one. Runs
// that come in order (as a train's segments do) are kept in a list; the first one out of order
// moves them all to a map.
class LevelRuns
{
public:
    void Set(int64_t sample, bool level)
    {
        if (!m_map.empty() || (!m_list.empty() && sample < m_list.back().sample)) {
            if (m_map.empty())
                for (const PulseTrain::Edge &e : m_list)
                    m_map[e.sample] = e.level;
            m_list.clear();
            m_map[sample] = level;
        } else if (!m_list.empty() && sample == m_list.back().sample) {
            m_list.back().level = level;
        } else {
            m_list.push_back({sample, level});
        }
    }
    // The changes of level, in order.
    std::vector<PulseTrain::Edge> Edges() const
    {
        std::vector<PulseTrain::Edge> edges;
        const auto add = [&](int64_t sample, bool level) {
            if (edges.empty() || edges.back().level != level)
                edges.push_back({sample, level});
        };
        for (const PulseTrain::Edge &e : m_list)
            add(e.sample, e.level);
        for (const auto &[sample, level] : m_map)
            add(sample, level);
        return edges;
    }

private:
    std::vector<PulseTrain::Edge> m_list;
    std::map<int64_t, bool> m_map;
};

} // namespace

std::vector<PulseTrain::Edge> PulseTrain::baseEdges() const
{
    // Level runs by first sample; a later run at the same sample replaces an earlier one, so a
    // run shorter than a sample leaves nothing.
    LevelRuns runs;
    runs.Set(0, m_idle);
    const bool markLevel = !m_idle;
    for (const Segment &s : m_segments) {
        if (!s.mark || s.carrierHz == 0) {
            runs.Set(SampleAt(s.startNs), s.mark ? markLevel : m_idle);
            continue;
        }
        // Carrier cycles from the burst's start; the last one is cut at the burst's end.
        const double period = 1e9 / double(s.carrierHz);
        for (uint64_t k = 0;; ++k) {
            const uint64_t on = s.startNs + uint64_t(double(k) * period);
            if (on >= s.endNs)
                break;
            const uint64_t off = std::min<uint64_t>(s.endNs, on + uint64_t(period * s.duty));
            runs.Set(SampleAt(on), markLevel);
            runs.Set(SampleAt(off), m_idle);
        }
    }
    runs.Set(SampleAt(m_ns), m_idle);
    return runs.Edges();
}

bool PulseTrain::InitialLevel() const
{
    return Edges().front().level;
}

std::vector<PulseTrain::Edge> PulseTrain::Edges() const
{
    std::vector<Edge> edges = baseEdges();
    for (const Flip &g : m_glitches) {
        const int64_t from = SampleAt(g.ns), to = from + g.samples;
        // Each sample of the glitch at the other level, then the level the train has after it.
        auto levelAt = [&](int64_t s) {
            bool level = edges.front().level;
            for (const Edge &e : edges)
                if (e.sample <= s)
                    level = e.level;
            return level;
        };
        std::map<int64_t, bool> runs;
        for (const Edge &e : edges)
            runs[e.sample] = e.level;
        const bool after = levelAt(to);
        for (int64_t s = from; s < to; ++s)
            runs[s] = !levelAt(s);
        runs[to] = after;
        edges.clear();
        for (const auto &[sample, level] : runs)
            if (edges.empty() || edges.back().level != level)
                edges.push_back({sample, level});
    }
    if (m_inverted)
        for (Edge &e : edges)
            e.level = !e.level;
    return edges;
}

Capture PulseTrain::ToCapture(int32_t channel, int64_t tail) const
{
    const std::vector<Edge> edges = Edges();
    const int64_t end = SampleAt(m_ns) + tail;
    const auto earlier = [](const Edge &a, const Edge &b) { return a.sample < b.sample; };
    if (std::is_sorted(edges.begin(), edges.end(), earlier)) {
        // Edges in order (as a train's are) go into the capture as they come, with no list of
        // level changes between.
        OrderedLevels levels;
        for (const Edge &e : edges) {
            if (e.sample > end)
                break;
            levels.Set(e.sample, channel, e.level);
        }
        return std::move(levels).ToCapture(end);
    }
    std::vector<LevelChange> changes;
    for (const Edge &e : edges)
        changes.push_back({e.sample, channel, e.level});
    return Capture::FromLevels(changes, end);
}

QByteArray PulseTrain::ToRaw(int32_t channel, int64_t tail) const
{
    return ToCapture(channel, tail).ToRaw(1);
}
