#include "apps/mixscope/data/CaptureSearch.h"

#include "apps/mixscope/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSummary.h"

#include <algorithm>

namespace jx::data {
namespace {

// Below this many entries a window is scanned: it spans a cache line or two.
constexpr uint64_t kScanEntries = 8;
// Interpolation probes before the search falls back to halving the window. Captures of even
// activity converge in three or four; bursts between long idle stretches may need the rest.
constexpr int kMaxInterpolations = 12;

// The first index in (l, r] whose time stamp is at or after time, given ts[l] < time <= ts[r].
// Probes where the time falls by linear interpolation between the window's ends, so a capture
// of roughly even activity needs a handful of memory reads where halving needs about 27. When
// the same end is kept twice, its distance to the time counts half (the Illinois rule), so
// the next probe lands beyond the answer and the window closes from both sides. The bracket
// holds whatever the data, so the answer is always the window's boundary.
uint64_t FirstAtOrAfter(const jXListBase<uint64_t> &ts, uint64_t l, uint64_t r, uint64_t time)
{
    double below = double(time - *ts.GetAt(l)); // > 0
    double above = double(*ts.GetAt(r) - time); // >= 0
    int kept = 0;                               // +1: l moved last, -1: r moved last
    int interpolations = 0;
    while (r - l > kScanEntries) {
        const uint64_t span = r - l;
        uint64_t g;
        if (interpolations < kMaxInterpolations) {
            ++interpolations;
            const double f = below / (below + above);
            g = l + std::clamp<uint64_t>(uint64_t(f * double(span)), 1, span - 1);
        } else {
            g = l + span / 2;
        }
        const uint64_t t = *ts.GetAt(g);
        if (t < time) {
            l = g, below = double(time - t);
            if (kept > 0)
                above /= 2;
            kept = 1;
        } else {
            r = g, above = double(t - time);
            if (kept < 0)
                below /= 2;
            kept = -1;
        }
    }
    while (++l < r && *ts.GetAt(l) < time) {
    }
    return l;
}

// The first index in [lo, hi] whose time stamp is at or after time; hi + 1 when none.
uint64_t LowerBound(const jXListBase<uint64_t> &ts, uint64_t lo, uint64_t hi, uint64_t time)
{
    if (*ts.GetAt(lo) >= time)
        return lo;
    if (*ts.GetAt(hi) < time)
        return hi + 1;
    return FirstAtOrAfter(ts, lo, hi, time);
}

// The answer of the plain bisection (halve [lo, hi]; return a probe that hits time exactly,
// else lo when ts[lo] >= time, else hi), worked out without reading the list: in time order,
// entries below `first` lie before time, those from `first` to `end` - 1 at it, the rest after.
// With at most one entry at the time that answer is `first`; a run of equal stamps is where
// the probe order decides which of them the bisection meets.
uint64_t BisectionAnswer(uint64_t lo, uint64_t hi, uint64_t first, uint64_t end)
{
    if (end <= first + 1)
        return std::min(first, hi);
    while (lo + 1 < hi) {
        const uint64_t mid = lo + (hi - lo) / 2;
        if (mid >= end)
            hi = mid;
        else if (mid >= first)
            return mid;
        else
            lo = mid;
    }
    return lo >= first ? lo : hi;
}

// Same answers as the plain bisection on every list in time order (which is what writers
// append), for any lo and hi.
uint64_t SearchTimestamps(const jXListBase<uint64_t> &ts, uint64_t lo, uint64_t hi, uint64_t time)
{
    if (lo + 1 >= hi) // the bisection takes no step
        return *ts.GetAt(lo) >= time ? lo : hi;
    const uint64_t first = LowerBound(ts, lo, hi, time);
    uint64_t end = first;
    if (first <= hi && *ts.GetAt(first) == time) {
        end = first + 1;
        if (end <= hi && *ts.GetAt(end) == time)
            end = time == UINT64_MAX ? hi + 1 : LowerBound(ts, end, hi, time + 1);
    }
    return BisectionAnswer(lo, hi, first, end);
}

} // namespace

uint64_t FindSampleIndex(CaptureLists &lists, uint64_t lo, uint64_t hi, uint64_t time)
{
    lists.m_pTimeStamps->BeginAccess();
    lists.m_pSamples->BeginAccess();
    const uint64_t i = SearchTimestamps(*lists.m_pTimeStamps, lo, hi, time);
    lists.m_pTimeStamps->EndAccess();
    lists.m_pSamples->EndAccess();
    return i;
}

uint64_t EntryInForce(CaptureLists &lists, uint64_t time)
{
    const uint64_t n = lists.EntryCount();
    if (n == 0)
        return 0;
    uint64_t i = FindSampleIndex(lists, 0, n - 1, time);
    if (i > 0 && lists.TimeStamp(i) != time)
        --i;
    return i;
}

bool FindLevelRun(CaptureLists &lists, const CaptureSummary *summary, uint64_t time, uint32_t c,
                  uint64_t *start, uint64_t *end, int *level)
{
    const uint64_t n = lists.EntryCount();
    if (n == 0)
        return false;
    const uint64_t B = CaptureSummary::kBlockEntries;
    const bool useSummary = n >= B && summary && !summary->IsEmpty() &&
                            summary->m_u16SampleBytes == lists.m_u16SampleBytes;
    const uint64_t i = EntryInForce(lists, time);
    const int v = lists.Level(i, c);

    // Backwards: D is the earliest entry from which the level stays v through i.
    uint64_t d = i;
    while (d > 0) {
        const uint64_t j = d - 1;
        if (useSummary && summary->BlockConstantAt(j / B, c, v)) {
            d = (j / B) * B; // the whole block up to j keeps the level
            continue;
        }
        if (lists.Level(j, c) != v)
            break;
        d = j;
    }

    // Forwards: F is the first entry after i with the other level.
    uint64_t f = i + 1;
    while (f < n) {
        if (useSummary && summary->BlockConstantAt(f / B, c, v)) {
            f = (f / B + 1) * B;
            continue;
        }
        if (lists.Level(f, c) != v)
            break;
        ++f;
    }
    if (f >= n || f == n - 1 || f == d)
        return false;
    *start = lists.TimeStamp(d);
    *end = lists.TimeStamp(f);
    *level = v;
    return true;
}

} // namespace jx::data
