#pragma once
// The scope's statistics unit: what it counts over the codes of the chosen channel of one
// acquisition, and the eight status words it reports them in. The simulated instrument and the
// library's demo device count the same way, so that a measurement over either reads alike.

#include <cstdint>
#include <vector>

struct StatisticsUnitWords
{
    uint64_t squares = 0;      // sum of squared codes, low 48 bits kept
    int64_t sum = 0;           // sum of codes
    int32_t count = 0;         // codes counted
    int32_t periodTimeNs = 0;  // time from the first to the last rising pass of the middle level
    int32_t periods = 0;       // whole periods between those passes
    uint16_t largest = 0, smallest = 0;
};

// The unit counts in sixteenths of a code at 8 bits (`wide` false), in sixteen codes at the
// wider resolutions; `rate` is the sample rate in samples per second.
StatisticsUnitWords CountStatisticsUnit(const std::vector<int32_t> &codes, bool wide, double rate);

// The words as the status block carries them (words 8 to 15 of the status).
void PackStatisticsUnit(const StatisticsUnitWords &words, uint32_t out[8]);
