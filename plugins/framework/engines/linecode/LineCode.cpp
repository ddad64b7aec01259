#include "plugins/framework/engines/linecode/LineCode.h"

#include "plugins/framework/export/paBuildReport.h"
#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

namespace LineCode {

namespace {

// The distinct distances of a line with their counts, in order of first appearance.
class DistanceTable
{
public:
    void Add(int64_t d)
    {
        // Most lines have a handful of distinct distances: the last one looked up is tried first.
        if (m_last >= 0 && m_distances[size_t(m_last)] == d) {
            ++m_counts[size_t(m_last)];
            return;
        }
        const auto it = m_index.find(d);
        if (it != m_index.end()) {
            m_last = it->second;
            ++m_counts[size_t(m_last)];
            return;
        }
        m_last = int64_t(m_distances.size());
        m_index.emplace(d, m_last);
        m_distances.push_back(d);
        m_counts.push_back(1);
    }
    int64_t Unit(int64_t changes, bool halfShortest) const
    {
        return UnitFromDistances(m_distances.data(), m_counts.data(), int64_t(m_distances.size()), changes,
                                 halfShortest);
    }

private:
    std::vector<int64_t> m_distances, m_counts;
    std::unordered_map<int64_t, int64_t> m_index;
    int64_t m_last = -1;
};

int32_t asUnit(int64_t u)
{
    return int32_t(std::clamp<int64_t>(u, 0, INT32_MAX));
}

} // namespace

int64_t UnitFromDistances(const int64_t *distances, const int64_t *counts, int64_t n, int64_t changes,
                          bool halfShortest)
{
    int64_t most = 1, mostCount = 0;
    for (int64_t i = 0; i < n; ++i)
        if (counts[i] > mostCount) {
            most = distances[i];
            mostCount = counts[i];
        }
    int64_t c = 1, shortest = most;
    if (mostCount > changes / 8)
        for (int64_t i = 0; i < n; ++i)
            if (counts[i] > mostCount / 8 && distances[i] > 0) {
                if (most / distances[i] > c)
                    c = most / distances[i];
                shortest = std::min(shortest, distances[i]);
            }
    // The most frequent distance need not be a whole number of the shortest (Modified Miller's
    // pauses come one, one and a half and two bits apart, the one and a half most often on
    // short frames): there the shortest frequent one is the two units.
    return halfShortest ? shortest / 2 : most / c;
}

bool Line::Read(_PLUGINCFG *cfg, SampleCursor &cursor, const SampleRange &range, int32_t channel,
                const UnitRule &rule)
{
    m_changes.Reset();
    m_unit = 0;
    uint8_t word[16] = {};
    if (!cursor.Seek(range.start, word))
        return true;
    const ChannelBit at(channel);
    const ChangeBit bit(channel);
    m_startLevel = at.In(word);
    bool level = m_startLevel;
    // The every-second form keeps one edge direction: a line low at the start skips its first
    // (rising) change, and of the rest every second one is kept.
    bool skip = rule.everySecond && !m_startLevel;
    bool keepNext = true;
    DistanceTable table;
    int64_t previous = -1;
    ProgressGate progress = ProgressGate::Pass(cfg, range.start, range.end, 0);
    CursorChange batch[128];
    for (int n; (n = cursor.NextChanges(batch, 128)) > 0;) {
        if (!progress.Step(batch[n - 1].position))
            return false;
        for (int i = 0; i < n; ++i) {
            const bool now = bit.In(batch[i]);
            // The capture's last run is reported once more without a change of level: not a change.
            if (now == level)
                continue;
            level = now;
            if (skip) {
                skip = false;
                continue;
            }
            if (rule.everySecond) {
                const bool keep = keepNext;
                keepNext = !keepNext;
                if (!keep)
                    continue;
            }
            const int64_t p = batch[i].position;
            m_changes.Append(p);
            if (!rule.manual && previous >= 0)
                table.Add(p - previous);
            previous = p;
        }
    }
    m_changes.Finish();
    if (rule.manual) {
        // An entered rate of 0, or one above the sample rate, gives a unit of no samples.
        m_unit = rule.rate > 0 ? asUnit(rule.factor * int64_t(std::min<uint64_t>(cfg->u64SampleRate, INT64_MAX / 4)) / rule.rate) : 0;
    } else {
        m_unit = asUnit(table.Unit(m_changes.Count(), rule.halfShortest));
    }
    return true;
}

void OpenWithNoData(paBuildReport &out, int64_t rangeStart)
{
    if (rangeStart != 0)
        out.AddRecord(kNoData, 0);
}

void CloseWithTail(paBuildReport &out, const _PLUGINCFG *cfg, int64_t rangeEnd)
{
    const int64_t end = CaptureEnd(cfg);
    if (rangeEnd != end && (out.Codes().Count() == 0 || out.Codes().Last() != kNoData))
        PutInOrder(out, kNoData, rangeEnd);
    PutInOrder(out, kUnknown, end);
}

void PutInOrder(paBuildReport &out, uint32_t code, int64_t position)
{
    if (out.Positions().Count() != 0)
        position = std::max(position, out.Positions().Last());
    out.AddRecord(code, position);
}

} // namespace LineCode
