#pragma once
// The software glitch filter's width setting: a value in a unit (the dialog's unit types) and its
// conversion to the picoseconds the worker compares time stamps with.

#include <cstdint>

enum SWFilterUnit : int32_t {
    kSWFilterSamples = 0,
    kSWFilterMs = 1,
    kSWFilterUs = 2,
    kSWFilterNs = 3,
};

// samples: 10^12 / sampleRateHz x value; ms x 10^9; us x 10^6; ns and any other unit x 10^3.
// A width in samples at an unknown sample rate (0) is 0: the filter then changes nothing.
double SWFilterWidthPs(int32_t unitType, double value, uint64_t sampleRateHz);
