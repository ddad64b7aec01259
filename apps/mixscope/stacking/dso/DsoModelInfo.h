#pragma once
// One row of a stacking driver's model table; each table ends with a row named "End"
// whose channel count is 0. StackDso::modelRecord hands out the whole 80-byte row.

#include <cstddef>
#include <cstdint>

struct DsoModelInfo
{
    char name[32];          // model name as the identification reply prints it
    int64_t bandwidth;      // analog bandwidth in Hz (0 in the Agilent table)
    int64_t maxSampleRate;  // S/s (0 in the Agilent table)
    int32_t memoryDepth;    // default record length in points (recordLength of 0)
    int32_t channelCount;   // analog channels; 0 ends the table
    int32_t family;         // vendor series code selecting command variants
    int32_t reserved60;     // 10000 in the Tektronix table, 0 elsewhere; not read
    int32_t dataFormat;     // 1, except Rohde & Schwarz RTM3000 rows (4)
    int32_t reserved68;
    int32_t reserved72;
    int32_t brand;          // 2 Tektronix, 3 Agilent/Keysight, 5 LeCroy, 6 Hameg, 7 Rohde & Schwarz
};
static_assert(sizeof(DsoModelInfo) == 80, "DsoModelInfo is 80 bytes");
static_assert(offsetof(DsoModelInfo, bandwidth) == 32 && offsetof(DsoModelInfo, memoryDepth) == 48
                  && offsetof(DsoModelInfo, family) == 56 && offsetof(DsoModelInfo, dataFormat) == 64
                  && offsetof(DsoModelInfo, brand) == 76,
              "DsoModelInfo layout");

// A table row built from its fields; the name is cut to 31 characters, the unnamed fields stay 0.
constexpr DsoModelInfo DsoModelRow(const char *name, int64_t bandwidth, int64_t rate, int32_t depth, int32_t channels,
                                   int32_t family, int32_t reserved60, int32_t dataFormat, int32_t brand)
{
    DsoModelInfo r{};
    for (int i = 0; name[i] && i < 31; ++i)
        r.name[i] = name[i];
    r.bandwidth = bandwidth;
    r.maxSampleRate = rate;
    r.memoryDepth = depth;
    r.channelCount = channels;
    r.family = family;
    r.reserved60 = reserved60;
    r.dataFormat = dataFormat;
    r.brand = brand;
    return r;
}
