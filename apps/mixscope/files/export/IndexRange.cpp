#include "apps/mixscope/files/export/IndexRange.h"

#include "core/data/CaptureLists.h"

namespace jx::files {
namespace {

// First element with ts >= t, or n when none; time stamps strictly increase.
uint64_t LowerBound(CaptureLists &lists, uint64_t n, uint64_t t)
{
    uint64_t lo = 0, hi = n;
    while (lo < hi) {
        const uint64_t mid = lo + (hi - lo) / 2;
        if (lists.TimeStamp(mid) < t)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

} // namespace

IndexRange GetIndexRange(CaptureLists &lists, uint64_t startTime, uint64_t endTime)
{
    IndexRange r;
    const uint64_t n = lists.EntryCount();
    if (n == 0)
        return r;
    if (startTime == 0)
        startTime = lists.TimeStamp(0);
    if (endTime == 0)
        endTime = lists.TimeStamp(n - 1);
    // The same result as walking the elements once: the end index ends the walk, so a start
    // index is taken only at or before it.
    const uint64_t e = LowerBound(lists, n, endTime);
    const uint64_t s = LowerBound(lists, n, startTime);
    r.end = e < n ? e : n - 1;
    const bool startFound = e < n ? s <= e : s < n;
    r.start = startFound ? s : 0;
    if (r.start > 0)
        --r.start;
    r.count = r.end - r.start + 1;
    return r;
}

} // namespace jx::files
