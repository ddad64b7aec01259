#pragma once
// The two look-ups on the capture lists that drawing, search, exports and read-outs share.

#include <cstdint>

class CaptureLists;
class CaptureSummary;

namespace jx::data {

// The answer of a bisection between entries lo and hi: the first entry at or after time, as
// long as ts[lo] <= time <= ts[hi]; lo for earlier times, hi for later ones; among entries with
// equal stamps, the one the bisection meets first. Found from the lists' time buckets and
// sparse stamps and then a few cache lines of the capture fetched at once (by interpolation
// where those hints are missing), so a look-up over a mapped capture waits on memory about
// twice instead of some 15 to 27 times. Callers that want the entry in force lower it by one
// when its time stamp differs and it is above 0.
uint64_t FindSampleIndex(CaptureLists &lists, uint64_t lo, uint64_t hi, uint64_t time);

// The entry in force at time (0 for an empty capture).
uint64_t EntryInForce(CaptureLists &lists, uint64_t time);

// The level run of channel c around time: [start, end) and its level. False when the run is
// not bounded by a later change, when that change is the last entry, or the capture is empty.
// With a summary of 10,000-entry blocks, whole blocks constant at the level are skipped.
bool FindLevelRun(CaptureLists &lists, const CaptureSummary *summary, uint64_t time, uint32_t c,
                  uint64_t *start, uint64_t *end, int *level);

} // namespace jx::data
