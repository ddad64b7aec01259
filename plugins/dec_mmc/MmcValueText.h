#pragma once
// The small texts and codes the MMC decoder, its labels and its report share: BUSY durations as a
// 24-bit code (value x 1000^exponent picoseconds) and their texts, sample times, the timing-kind
// names of the report's Timing column, and the BUSY statistics a report ends with.

#include <cstdint>
#include <string>

namespace mmc {

// The duration code of n samples at `sampleRate`: bits 0-19 the value, 20-23 the exponent e
// (0-4); 0 for a count or rate of 0 or less.
uint32_t EncodeDuration(int64_t samples, int64_t sampleRate);
// Picoseconds of a duration code.
int64_t DecodeDuration(uint32_t code);
// "999 ps", "1.000 ns", ... "1.000 s".
std::string FormatPicoseconds(int64_t picoseconds);
// A sample position as a time ("%lld smp" without a rate).
std::string FormatSampleTime(int64_t position, int64_t sampleRate);
// "%s: %d" with the name of a timing kind (bits 20-23 of an argument record, as 0xA00000 ...);
// kind 0 writes nothing and returns false.
bool FormatTimingName(uint32_t kind, int count, std::string *out);

struct BusyStatistics {
    int count = 0;
    int64_t total = 0;
    int64_t longest = 0, shortest = 0;
    int longestRow = 0, shortestRow = 0;
    int64_t longestAt = 0, shortestAt = 0;

    void Clear() { *this = BusyStatistics(); }
    // A negative duration counts as 0; equal durations keep the earlier entry.
    void Add(int64_t picoseconds, int row, int64_t position);
};

} // namespace mmc
