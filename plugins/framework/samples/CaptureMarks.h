#pragma once
// The positions a decoder's range comes from (_PLUGINCFG offset 96: the capture end, the trigger
// cursor, cursors A to E), read inside the capture: a host may leave a cursor anywhere, and a
// range reaching past either end would walk samples that do not exist (and overflow the sums
// done over the range).

#include "common/plugin/PluginContract.h"

#include <algorithm>
#include <cstdint>

// The capture's last sample, never below 0.
inline int64_t CaptureEnd(const _PLUGINCFG *cfg)
{
    return std::max<int64_t>(cfg->i64Marks[0], 0);
}

// Mark `which` (0..6) inside [0, CaptureEnd].
inline int64_t CaptureMark(const _PLUGINCFG *cfg, uint32_t which)
{
    return std::clamp<int64_t>(cfg->i64Marks[which <= 6 ? which : 0], 0, CaptureEnd(cfg));
}

// A real number of samples (a position, a count of bit times) truncated as a cast truncates, kept
// inside int64: a cast of a larger value (an extreme sample rate makes bit times of that size) is
// undefined.
inline int64_t TruncToInt64(double x)
{
    if (!(x == x))
        return 0;
    if (x >= 9223372036854775807.0)
        return INT64_MAX;
    if (x <= -9223372036854775808.0)
        return INT64_MIN;
    return int64_t(x);
}
