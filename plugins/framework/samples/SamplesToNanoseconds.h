#pragma once
// A sample count as a time at the capture's rate.

#include "common/plugin/PluginContract.h"

#include <cstddef>
#include <cstdint>

// count x 10^9 / rate nanoseconds, from the exact ratio in 128 bits (truncated toward zero,
// saturated to 64 bits; 0 at rate 0). With text, also the time as FormatDuration writes it,
// trimmed when trim is set.
int64_t SamplesToNanoseconds(const _PLUGINCFG *cfg, int64_t count, char *text, size_t size, bool trim);
