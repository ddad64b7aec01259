#include "common/triggers/RoundSampleRate.h"

namespace jx::triggers {

TriggerClock RoundSampleRate(int64_t sampleRate)
{
    // A negative rate (a stored rate of 2^63 or more read as signed) would give a negative
    // clock and a tick of 0 or below: it counts as no rate.
    if (sampleRate <= 0)
        return 10000;
    // The range tests on the rate as a double, the divisibility on the integer.
    const double rate = double(sampleRate);
    if (rate <= 200000000.0)
        return sampleRate;
    if (rate >= 10000000000.0)
        return 333000000;
    if (sampleRate % 250000000 == 0)
        return 250000000;
    if (sampleRate % 300000000 == 0)
        return 300000000;
    return 333000000;
}

} // namespace jx::triggers
