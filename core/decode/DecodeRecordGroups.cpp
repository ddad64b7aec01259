/*
 * Splits position-sorted records into runs the plug-in can convert in one call and finds where a
 * search position falls; the cap on a run's size is what keeps the conversion's fixed array large
 * enough.
 */
#include "core/decode/DecodeRecordGroups.h"

#include "core/decode/DecodeHostRecords.h"

#include <algorithm>
#include <cstring>

int32_t DecodeGroupSize(const int64_t *pos, uint64_t first, uint64_t n)
{
    uint64_t end = first + 1;
    while (end < n && pos[end] == pos[first] && end - first < uint64_t(kRecordGroupMax))
        ++end;
    // When first equals n, end starts at n + 1, so the minimum gives size 0.
    return int32_t(std::min(end, n) - first);
}

int32_t ConvertRecordGroup(_PLUGINCFG *cfg, PFN_DataConv dataConv, const uint32_t *codes, int32_t size, char *text)
{
    if (size <= 1) {
        cfg->dwFlags &= ~uint32_t(kCfgRecordList);
        return dataConv(cfg, codes[0], text, 128);
    }
    int32_t list[1 + kRecordGroupMax];
    list[0] = size;
    // Size must not exceed 31, or the copy overruns list.
    std::memcpy(list + 1, codes, size_t(size) * sizeof(uint32_t));
    cfg->dwFlags |= kCfgRecordList;
    const int32_t r = dataConv(cfg, reinterpret_cast<uint64_t>(list), text, 128);
    cfg->dwFlags &= ~uint32_t(kCfgRecordList);
    return r;
}

uint32_t FindRecordStart(const int64_t *pos, uint32_t lo, uint32_t hi, uint64_t v)
{
    // An empty range (a search that starts where an earlier one ran off the end) reads nothing.
    if (lo >= hi)
        return lo;
    while (hi - lo > 1) {
        const uint32_t mid = lo + (hi - lo) / 2;
        if (uint64_t(pos[mid]) > v)
            hi = mid;
        else if (uint64_t(pos[mid]) == v)
            return mid;
        else
            lo = mid;
    }
    // For positions 10, 20, 30 and v = 15, hi drops to 1 and pos[0] is below v, so 1 is returned.
    return uint64_t(pos[lo]) >= v ? lo : hi;
}
