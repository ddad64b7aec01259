/*
 * Scales a sample count to nanoseconds, clamps it, and optionally writes that same clamped value
 * as text.
 */
#include "plugins/framework/samples/SamplesToNanoseconds.h"

#include "plugins/framework/format/ValueFormat.h"

#include <limits>

int64_t SamplesToNanoseconds(const _PLUGINCFG *cfg, int64_t count, char *text, size_t size, bool trim)
{
    int64_t ns = 0;
    const uint64_t rate = cfg ? cfg->u64SampleRate : 0;
    if (rate != 0) {
        // The product leaves 64 bits once count passes about 9.2e9; 3 samples at 2 GHz give 1.
        const __int128 t = __int128(count) * 1000000000 / __int128(rate);
        ns = t > std::numeric_limits<int64_t>::max()   ? std::numeric_limits<int64_t>::max()
             : t < std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::min()
                                                       : int64_t(t);
    }
    if (text && size)
        FormatDuration(ns, text, size, trim);
    return ns;
}
