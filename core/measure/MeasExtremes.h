#pragma once
// The running statistics most measurements keep: how many values, their sum, and the largest and
// smallest with where each was seen. A value beyond the current extreme replaces it; an equal
// one does not, so the first occurrence keeps its position.

#include <cstdint>

template <typename V, typename P>
struct MeasExtremes
{
    // The starting extremes, as each measurement states them (often 0 and the range length), and
    // the position both marks keep when no value goes beyond them.
    MeasExtremes(V largestStart, V smallestStart, P startAt = P{})
        : largest(largestStart), smallest(smallestStart), atLargest(startAt), atSmallest(startAt)
    {
    }

    void Add(V v, P at)
    {
        ++count;
        sum += double(v);
        if (v > largest) {
            largest = v;
            atLargest = at;
        }
        if (v < smallest) {
            smallest = v;
            atSmallest = at;
        }
    }
    double Mean() const { return sum / double(count); }

    int64_t count = 0;
    double sum = 0;
    V largest, smallest;
    P atLargest, atSmallest;
};
