// The trigger engine's base clock (TriggerClock) for a capture sample rate. Timers and time
// counts of every trigger are counted in periods of this clock.
#pragma once

#include <cstdint>

namespace jx::triggers {

using TriggerClock = int64_t;   // Hz

// Up to 200 MHz the rate itself (0, or a negative rate, gives 10000); from 10 GHz 333 MHz;
// between, 250 MHz for a multiple of 250 MHz, else 300 MHz for a multiple of 300 MHz, else
// 333 MHz. Always positive.
TriggerClock RoundSampleRate(int64_t sampleRate);

} // namespace jx::triggers
