/*
 * Rounds a sample count or a quotient to a whole number, halves upward, giving 0 where no uint64_t
 * can hold the result.
 */
#include "core/triggers/protocol/kit/TimingRound.h"

#include <cmath>

namespace jx::triggers::kit {

uint64_t RoundedSamples(double samples)
{
    const double v = samples + 0.5;
    // The bound is 2^64, the first double past the range of uint64_t.
    if (!std::isfinite(v) || !(v >= 0.0) || v >= 18446744073709551616.0)
        return 0;
    return uint64_t(v);
}

uint64_t RoundedQuotient(double numerator, double divisor)
{
    if (divisor == 0.0)
        return 0;
    return RoundedSamples(numerator / divisor);
}

} // namespace jx::triggers::kit
