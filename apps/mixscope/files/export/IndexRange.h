#pragma once
// The element range an export covers between two times.

#include <cstdint>

class CaptureLists;

namespace jx::files {

struct IndexRange {
    uint64_t start = 0; // s: the element current at the start time
    uint64_t end = 0;   // e: the first element at or after the end time, else the last
    uint64_t count = 0; // e - s + 1; 0 for an empty capture
};

// A start time of 0 means the first element, an end time of 0 the last; the all-ones value
// covers the whole capture.
IndexRange GetIndexRange(CaptureLists &lists, uint64_t startTime, uint64_t endTime);

} // namespace jx::files
