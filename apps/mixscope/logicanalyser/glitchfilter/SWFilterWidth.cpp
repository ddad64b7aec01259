/*
 * Converts a filter width to picoseconds: at 100 MHz a sample lasts 10,000 ps, so 3 samples give
 * 30,000.
 */
#include "apps/mixscope/logicanalyser/glitchfilter/SWFilterWidth.h"

double SWFilterWidthPs(int32_t unitType, double value, uint64_t sampleRateHz)
{
    switch (unitType) {
    case kSWFilterSamples:
        return sampleRateHz == 0 ? 0.0 : 1e12 / double(sampleRateHz) * value;
    case kSWFilterMs:
        return value * 1e9;
    case kSWFilterUs:
        return value * 1e6;
    default:
        return value * 1e3;
    }
}
