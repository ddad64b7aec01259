#include "apps/mixscope/data/CaptureSearch.h"

#include "apps/mixscope/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSummary.h"

namespace jx::data {
namespace {

uint64_t BisectTimestamps(const jXListBase<uint64_t> &ts, uint64_t lo, uint64_t hi, uint64_t time)
{
    while (lo + 1 < hi) {
        const uint64_t mid = lo + (hi - lo) / 2;
        const uint64_t t = *ts.GetAt(mid);
        if (t > time)
            hi = mid;
        else if (t == time)
            return mid;
        else
            lo = mid;
    }
    return *ts.GetAt(lo) >= time ? lo : hi;
}

} // namespace

uint64_t FindSampleIndex(CaptureLists &lists, uint64_t lo, uint64_t hi, uint64_t time)
{
    lists.m_pTimeStamps->BeginAccess();
    lists.m_pSamples->BeginAccess();
    const uint64_t i = BisectTimestamps(*lists.m_pTimeStamps, lo, hi, time);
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
