#pragma once
// The sample counts the families derive from a sample rate: a quotient rounded as the firmware
// expects (+ 0.5, truncated toward zero). A zero divisor gives 0 on purpose, and a quotient that
// is no finite number, negative or beyond 64 bits gives 0 as well, so nothing ever converts an
// infinity or a NaN to an integer.

#include <cstdint>

namespace jx::triggers::kit {

uint64_t RoundedQuotient(double numerator, double divisor);
// trunc(x + 0.5) of a value already divided; the same guards.
uint64_t RoundedSamples(double samples);

} // namespace jx::triggers::kit
