#include "plugins/dec_ist/VoIST.h"

#include "plugins/dec_ist/ISTSettings.h"

#include "common/crc/CrcIst.h"
#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/samples/SampleStore.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

namespace Ist {

namespace {

// The bits a frame is read from at most: a read frame's 23 and one more.
constexpr int kFrameBits = 24;

// A sample count from a floating-point one, truncated; held at the largest count.
int64_t wholeSamples(double v) { return v >= 9.2e18 ? INT64_MAX : int64_t(v); }

// A position and a count of samples after it, held at the largest position.
int64_t later(int64_t p, int64_t n) { return p > INT64_MAX - n ? INT64_MAX : p + n; }

// The half-bit estimate over distinct interval values (ascending) and how often each occurs.
double clusterMean(const std::vector<std::pair<int64_t, int64_t>> &counts)
{
    int64_t m = 0;
    for (const auto &c : counts)
        m += c.second;
    if (m == 0)
        return 0;
    const int64_t need = std::max<int64_t>(m / 6, 2);
    // Values from the first occurrence of counts[i] on that are within 1.5 times it; a later
    // occurrence of the same value only ever has fewer, so only first occurrences can start
    // the cluster.
    auto within = [&](size_t i, int64_t *count, double *sum) {
        const double limit = 1.5 * double(counts[i].first);
        int64_t n = 0;
        double s = 0;
        for (size_t k = i; k < counts.size() && double(counts[k].first) <= limit; ++k) {
            n += counts[k].second;
            s += double(counts[k].first) * double(counts[k].second);
        }
        *count = n;
        *sum = s;
    };
    size_t start = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        int64_t n;
        double s;
        within(i, &n, &s);
        if (n >= need) {
            start = i;
            break;
        }
    }
    int64_t n;
    double s;
    within(start, &n, &s);
    return n > 0 ? s / double(n) : 0;
}

// How often each interval occurs, kept for small values in a table and for the rest in a map:
// the line unit is estimated over every interval of the range, most of them a few samples long.
class IntervalCounts
{
public:
    void Add(int64_t v)
    {
        if (v <= 0)
            return;
        if (v < kSmall) {
            if (m_small.empty())
                m_small.assign(size_t(kSmall), 0);
            ++m_small[size_t(v)];
        } else {
            ++m_large[v];
        }
    }
    // Distinct values, ascending, with their counts.
    std::vector<std::pair<int64_t, int64_t>> Sorted() const
    {
        std::vector<std::pair<int64_t, int64_t>> counts;
        for (size_t v = 0; v < m_small.size(); ++v)
            if (m_small[v])
                counts.emplace_back(int64_t(v), m_small[v]);
        std::vector<std::pair<int64_t, int64_t>> large(m_large.begin(), m_large.end());
        std::sort(large.begin(), large.end());
        counts.insert(counts.end(), large.begin(), large.end());
        return counts;
    }

private:
    static constexpr int64_t kSmall = 4096;
    std::vector<int64_t> m_small;
    std::unordered_map<int64_t, int64_t> m_large;
};

// The counts of a few intervals (one frame's): a frame's intervals take a handful of values (a
// half and a whole bit, give or take a sample), so each is found among those seen so far.
// Into `counts`, which the caller keeps from frame to frame (no allocation a frame).
void countsOf(std::vector<int64_t> &values, std::vector<std::pair<int64_t, int64_t>> &counts)
{
    counts.clear();
    for (int64_t v : values) {
        if (v <= 0)
            continue;
        if (counts.size() > 32) {
            // Not a frame's few values: sorted after all.
            std::sort(values.begin(), values.end());
            counts.clear();
            for (int64_t u : values)
                if (u > 0) {
                    if (!counts.empty() && counts.back().first == u)
                        ++counts.back().second;
                    else
                        counts.emplace_back(u, 1);
                }
            return;
        }
        auto it = std::lower_bound(counts.begin(), counts.end(), v,
                                   [](const std::pair<int64_t, int64_t> &c, int64_t x) { return c.first < x; });
        if (it != counts.end() && it->first == v)
            ++it->second;
        else
            counts.insert(it, {v, 1});
    }
}

} // namespace

double HalfBitEstimate(std::vector<int64_t> intervals)
{
    std::vector<std::pair<int64_t, int64_t>> counts;
    countsOf(intervals, counts);
    return clusterMean(counts);
}

uint32_t ExpectedCrc(uint32_t code) { return CrcIst::Frame(RwOf(code), AddressOf(code), DataOf(code)); }

// The line's edge list: entry 0 the range start with the level there, then every change with
// the level after it. Held in a spillable store (a position and its level in one word), so that
// a range of hundreds of millions of changes does not have to fit in memory.
class VoIST::Edges
{
public:
    explicit Edges(int64_t end) : m_end(end) {}
    ~Edges() { m_store.Release(); }
    void Append(int64_t position, int level) { m_store.Append(position * 2 + (level & 1)); }
    // The list is complete: its view serves the reads from here on.
    void Finish()
    {
        m_store.Finish();
        m_count = m_store.Count();
        m_view = m_store.View();
    }
    int64_t Count() const { return m_count; }
    // The burst walk reads these several times an edge: inline, with the store's own read
    // (no contiguous view) out of the way.
    [[gnu::always_inline]] int64_t P(int64_t i) const { return word(i) >> 1; }
    [[gnu::always_inline]] int L(int64_t i) const { return int(word(i) & 1); }
    // The interval after entry i; the last one runs to the range end.
    [[gnu::always_inline]] int64_t After(int64_t i) const
    {
        return i + 1 < m_count ? P(i + 1) - P(i) : m_end - P(i);
    }
    int64_t End() const { return m_end; }

private:
    [[gnu::always_inline]] int64_t word(int64_t i) const
    {
        return __builtin_expect(m_view != nullptr, 1) ? m_view[i] : storedWord(i);
    }
    [[gnu::noinline]] int64_t storedWord(int64_t i) const { return const_cast<PositionStore &>(m_store).Get(i); }

    PositionStore m_store;
    int64_t m_end;
    int64_t m_count = 0;
    const int64_t *m_view = nullptr;
};

bool VoIST::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    if (Codes().Count() != 0 || Positions().Count() != 0)
        ResetStores();
    if (!ChannelsUsable(cfg, 1))
        return true;
    DecodeRangeRule rule;
    rule.swap = DecodeRangeRule::Swap::kWhenNotGreater;
    const SampleRange range = ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
    m_channel = cfg->iChannelMap[0];
    auto cursor = std::make_unique<SampleCursor>();
    const SampleRange clamped = WatchOneChannel(*cursor, cfg, range, m_channel);
    m_first = clamped.start;
    m_last = clamped.end;
    Decode(*cursor);
    return true;
}

void VoIST::Decode(SampleCursor &cursor)
{
    uint8_t word[16] = {};
    if (!cursor.Seek(m_first, word))
        return;
    Edges edges(m_last);
    int level = ChannelBit(m_channel).In(word) ? 1 : 0;
    edges.Append(m_first, level);
    const ChangeBit bit(m_channel);
    ProgressGate progress = ProgressGate::Pass(m_cfg, m_first, m_last, 0);
    CursorChange batch[128];
    for (int n; (n = cursor.NextChanges(batch, 128)) > 0;) {
        // Stopped, or an empty range that still changes: no records at all.
        if (!progress.Step(batch[n - 1].position))
            return;
        for (int i = 0; i < n; ++i) {
            const int now = bit.In(batch[i]) ? 1 : 0;
            if (now != level) {
                edges.Append(batch[i].position, now);
                level = now;
            }
        }
    }
    edges.Finish();
    AddRecord(kIdle, m_first);
    Bursts(edges);
    AddRecord(kIdle, m_last);
}

void VoIST::Bursts(Edges &edges)
{
    const int64_t n = edges.Count();
    if (n < 4)
        return;
    // The idle level is the one the line holds longest; the line unit the half-bit time of all
    // its intervals.
    int idleLevel = edges.L(0);
    int64_t longest = 0;
    IntervalCounts histogram;
    // A stop the host asks for after the edge scan ends the burst walk: the frames decoded so
    // far are kept, and the range end's idle record closes the list.
    for (int64_t i = 0; i < n; ++i) {
        if (PluginStopRequested(m_cfg))
            return;
        const int64_t d = edges.After(i);
        if (d > longest) {
            longest = d;
            idleLevel = edges.L(i);
        }
        histogram.Add(d);
    }
    const double unit = clusterMean(histogram.Sorted());
    if (!(unit > 0))
        return;
    const int64_t g3 = wholeSamples(3 * unit);
    for (int64_t s = 0; s < n && !PluginStopRequested(m_cfg);) {
        int64_t j = s;
        for (; j < n; ++j) {
            const int64_t d = edges.After(j);
            if (d > 0 && d < g3 && (j == 0 || edges.P(j) - edges.P(j - 1) >= g3))
                break;
        }
        if (j >= n)
            return;
        int64_t m = 0;
        for (int64_t k = j; k < n && k <= j + 5; ++k) {
            const int64_t d = edges.After(k);
            if (d > 0 && (m == 0 || d < m))
                m = d;
        }
        const int64_t gap = m > 0 ? (m > INT64_MAX / 4 ? INT64_MAX : 4 * m) : g3;
        int64_t e = j;
        while (e < n && edges.After(e) < gap)
            ++e;
        Frame(edges, j, e, idleLevel);
        if (e + 1 >= n)
            return;
        s = e + 1;
    }
}

void VoIST::Frame(Edges &edges, int64_t j, int64_t e, int idleLevel)
{
    if (e <= j)
        return;
    const int64_t n = edges.Count();
    const int64_t m = std::min(e, n);
    const int64_t h = m - 1 > j ? m - 2 : m - 1;
    double t;
    if (h - j < 4096) {
        m_intervals.clear();
        for (int64_t k = j; k <= h; ++k)
            m_intervals.push_back(edges.After(k));
        countsOf(m_intervals, m_counts);
        t = clusterMean(m_counts);
    } else {
        // A burst of a great many edges is counted, not listed.
        IntervalCounts counts;
        for (int64_t k = j; k <= h; ++k)
            counts.Add(edges.After(k));
        t = clusterMean(counts.Sorted());
    }
    if (!(t > 0))
        return;
    const int64_t half = wholeSamples(t);
    // The half-bit cells (level, start), as many as the frame's bits are read from.
    constexpr int kCells = 2 * kFrameBits;
    int level[kCells];
    int64_t start[kCells];
    int cells = 0;
    auto cell = [&](int l, int64_t at) {
        if (cells < kCells) {
            level[cells] = l;
            start[cells++] = at;
        }
    };
    // A frame from a high line begins in the middle of its first SYNC bit: its high half
    // stands one half-bit before the first edge.
    if (edges.L(j) == 0)
        cell(1, std::max(edges.P(j) - half, m_first));
    for (int64_t k = j; k < m && cells < kCells; ++k) {
        const int l = edges.L(k);
        const int64_t p = edges.P(k);
        cell(l, p);
        if (double(edges.After(k)) >= 1.5 * t)
            cell(l, later(p, half));
    }
    int64_t endPoint = edges.End();
    if (e < n) {
        cell(edges.L(e), edges.P(e));
        endPoint = edges.P(e);
    }
    cell(idleLevel, later(endPoint, half));

    const int bits = cells / 2;
    int value[kFrameBits];
    int64_t at[kFrameBits];
    for (int b = 0; b < bits; ++b) {
        const int a = level[2 * b], c = level[2 * b + 1];
        value[b] = a == c ? -1 : a;
        at[b] = start[2 * b];
    }
    const bool read = bits >= 3 && value[2] == 1;
    const int need = read ? 23 : 21;
    bool good = bits >= 3 && bits >= need && value[0] == 1 && value[1] == 1;
    for (int b = 0; good && b < need; ++b)
        good = value[b] >= 0;
    if (!good) {
        AddRecord(kFramingError, edges.P(j));
        return;
    }
    auto field = [&](int first, int count) {
        uint32_t v = 0;
        for (int b = first; b < first + count; ++b)
            v = v << 1 | uint32_t(value[b]);
        return v;
    };
    const uint32_t rw = read ? 1 : 0;
    const uint32_t address = field(3, 7);
    const int dataBit = read ? 12 : 10;
    const uint32_t data = field(dataBit, 8);
    const int crcBit = dataBit + 8;
    const uint32_t crc = field(crcBit, 3);
    const uint32_t v = rw << 18 | address << 11 | data << 3 | crc;
    AddRecord(kSync + v, at[0]);
    AddRecord(kSync + v, at[1]);
    AddRecord(kRw + v, at[2]);
    AddRecord(kAddress + v, at[3]);
    if (read) {
        AddRecord(kDummy + v, at[10]);
        AddRecord(kDummy + v, at[11]);
    }
    AddRecord(kData + v, at[dataBit]);
    AddRecord((CrcIst::Frame(rw, address, data) == crc ? kCrcOk : kCrcErr) + v, at[crcBit]);
    AddRecord(kIdle, at[crcBit + 2] + std::min(wholeSamples(2 * t), m_last - at[crcBit + 2]));
}

int64_t VoIST::PublishRecords(_PLUGINCFG *cfg, bool)
{
    PublishStores(cfg);
    if (Codes().Count() != Positions().Count())
        return 0;
    return Positions().Count() - 1;
}

} // namespace Ist
