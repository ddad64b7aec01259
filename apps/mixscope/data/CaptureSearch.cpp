#include "apps/mixscope/data/CaptureSearch.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSummary.h"

#include <algorithm>
#include <vector>

namespace jx::data {
namespace {

// Below this many entries a window is scanned: it spans a cache line or two.
constexpr uint64_t kScanEntries = 8;
// Interpolation probes before the search falls back to halving the window. Captures of even
// activity converge in three or four; bursts between long idle stretches may need the rest.
constexpr int kMaxInterpolations = 12;
// A window up to this many entries (32 cache lines) is fetched whole before it is searched.
constexpr uint64_t kPrefetchEntries = 256;

// The first index in (l, r] whose stamp is at or after time, given at(l) < time <= at(r) and
// tl, tr as those two stamps (or as good guesses of them). Probes where the time falls by
// linear interpolation between the window's ends, so a capture of roughly even activity needs
// a handful of reads where halving needs about 27. When the same end is kept twice, its
// distance to the time counts half (the Illinois rule), so the next probe lands beyond the
// answer and the window closes from both sides. The bracket holds whatever the data: the
// answer always lies where a stamp below the time is followed by one at or above it.
template <typename At>
uint64_t FirstAtOrAfter(const At &at, uint64_t l, uint64_t r, uint64_t tl, uint64_t tr, uint64_t time)
{
    double below = double(time - std::min(tl, time - 1)); // > 0
    double above = double(std::max(tr, time) - time);     // >= 0
    int kept = 0;                                         // +1: l moved last, -1: r moved last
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
        const uint64_t t = at(g);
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
    while (++l < r && at(l) < time) {
    }
    return l;
}

// Narrows the window [l, r] (with its end stamps tl, tr: ts[l] < time <= ts[r]) by the lists'
// hints. The time bucket of the time names the sparse stamps around it; when they are one or
// two, the window between them follows from the bucket alone, a few cache lines that no other
// read stands before. Else the sparse stamps in the bucket are searched. The ends' stamps may
// then be guesses. False when the hints cannot narrow the window.
bool NarrowByHints(const CaptureLists &lists, uint64_t time, uint64_t *l, uint64_t *r, uint64_t *tl, uint64_t *tr)
{
    constexpr int shift = CaptureLists::kSparseShift;
    const auto &sparse = lists.m_vSparseStamps;
    const auto &buckets = lists.m_vTimeBuckets;
    if (sparse.empty())
        return false;
    // Sparse stamp j is the stamp of entry j << shift; q will be the first at or after time.
    uint64_t jlo = *l >> shift, jhi = std::min<uint64_t>(sparse.size() - 1, *r >> shift);
    if (jlo >= jhi)
        return false;
    uint64_t q = UINT64_MAX, nl = *l, nr = *r, ntl = *tl, ntr = *tr;
    if (buckets.size() >= 2 && time >= lists.m_u64BucketStart) {
        const uint64_t b = (time - lists.m_u64BucketStart) / lists.m_u64BucketWidth;
        if (b + 1 < buckets.size()) {
            const uint64_t from = buckets[size_t(b)], to = buckets[size_t(b) + 1]; // q in [from, to]
            if (to - from <= 2) {
                // Entries (from - 1) << shift and to << shift bracket the time: the bucket's
                // own bounds stand in for their stamps.
                const uint64_t start = lists.m_u64BucketStart + b * lists.m_u64BucketWidth;
                if (from > jlo && (from - 1) << shift > nl)
                    nl = (from - 1) << shift, ntl = start - (start > 0);
                if (to <= jhi && to << shift < nr)
                    nr = to << shift, ntr = start + lists.m_u64BucketWidth;
            } else {
                jlo = std::max(jlo, from);
                jhi = std::min(jhi, to);
                if (jlo > jhi)
                    return false; // buckets out of step with the stamps
            }
            q = to - from <= 2 ? 0 : UINT64_MAX;
        }
    }
    if (q == UINT64_MAX) {
        const auto at = [&sparse](uint64_t j) { return sparse[j]; };
        q = sparse[jlo] >= time  ? jlo
            : sparse[jhi] < time ? jhi + 1
                                 : FirstAtOrAfter(at, jlo, jhi, sparse[jlo], sparse[jhi], time);
        if (q > jlo && (q - 1) << shift > nl)
            nl = (q - 1) << shift, ntl = sparse[q - 1];
        if (q <= jhi && q << shift < nr)
            nr = q << shift, ntr = sparse[q];
    }
    if (nl >= nr || (nl == *l && nr == *r))
        return false;
    *l = nl, *r = nr, *tl = ntl, *tr = ntr;
    return true;
}

// The first index in [lo, hi] whose time stamp is at or after time; hi + 1 when none.
uint64_t LowerBound(const CaptureLists &lists, uint64_t lo, uint64_t hi, uint64_t time)
{
    const jXListBase<uint64_t> &ts = *lists.m_pTimeStamps;
    const auto at = [&ts](uint64_t i) { return *ts.GetAt(i); };
    const uint64_t tlo = at(lo);
    if (tlo >= time)
        return lo;
    const uint64_t thi = at(hi);
    if (thi < time)
        return hi + 1;
    uint64_t l = lo, r = hi, tl = tlo, tr = thi;
    if (NarrowByHints(lists, time, &l, &r, &tl, &tr)) {
        // The hints may be stale; in a list in time order the answer is the one entry at or
        // after the time whose predecessor lies before it, which is checked here.
        const uint64_t *run = ts.GetAt(l);
        const uint64_t n = r - l;
        if (n <= kPrefetchEntries &&
            reinterpret_cast<uintptr_t>(ts.GetAt(r)) - reinterpret_cast<uintptr_t>(run) == n * sizeof(uint64_t)) {
            // A few cache lines in one piece: all of them are asked for at once, and the
            // halving over them waits on no line another has not already asked for.
            for (uint64_t off = 0; off <= n * sizeof(uint64_t); off += 64)
                __builtin_prefetch(reinterpret_cast<const char *>(run) + off);
            const uint64_t *base = run + 1; // entries l + 1 .. r
            for (uint64_t len = n; len > 1;) {
                const uint64_t half = len / 2;
                base = base[half] < time ? base + half : base;
                len -= half;
            }
            const uint64_t k = uint64_t(base - run) + (*base < time ? 1 : 0); // in [1, n + 1]
            if (k <= n && run[k - 1] < time && run[k] >= time)
                return l + k;
        } else {
            const uint64_t k = FirstAtOrAfter(at, l, r, tl, tr, time);
            if (at(k - 1) < time && at(k) >= time)
                return k;
        }
    }
    return FirstAtOrAfter(at, lo, hi, tlo, thi, time);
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
uint64_t SearchTimestamps(const CaptureLists &lists, uint64_t lo, uint64_t hi, uint64_t time)
{
    const jXListBase<uint64_t> &ts = *lists.m_pTimeStamps;
    if (lo + 1 >= hi) // the bisection takes no step
        return *ts.GetAt(lo) >= time ? lo : hi;
    const uint64_t first = LowerBound(lists, lo, hi, time);
    uint64_t end = first;
    if (first <= hi && *ts.GetAt(first) == time) {
        end = first + 1;
        if (end <= hi && *ts.GetAt(end) == time)
            end = time == UINT64_MAX ? hi + 1 : LowerBound(lists, end, hi, time + 1);
    }
    return BisectionAnswer(lo, hi, first, end);
}

} // namespace

uint64_t FindSampleIndex(CaptureLists &lists, uint64_t lo, uint64_t hi, uint64_t time)
{
    lists.m_pTimeStamps->BeginAccess();
    lists.m_pSamples->BeginAccess();
    const uint64_t i = SearchTimestamps(lists, lo, hi, time);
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
