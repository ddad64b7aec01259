#pragma once
// One analog channel as the measurement worker holds it: the channel's samples in capture order
// and how many there are.

#include <cstdint>

struct LaMeasChannel
{
    const int16_t *pSamples = nullptr; // null when the channel holds no samples
    int64_t i64SampleCount = 0;        // bound of valid sample positions
};
