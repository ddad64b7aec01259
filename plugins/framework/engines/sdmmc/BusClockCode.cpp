#include "plugins/framework/engines/sdmmc/BusClockCode.h"

#include <cstdio>

namespace sdmmc {

uint32_t EncodeFrequency(double hertz)
{
    if (!(hertz > 0))
        return 0;
    if (hertz >= 1e18)
        return 0xFFF;
    const uint64_t f = uint64_t(hertz);
    if (f <= 999999999ull) {
        if (f > 999999)
            return uint32_t(f / 1000000 + 0x800);
        if (f < 1000)
            return uint32_t(f);
        return uint32_t(f / 1000 + 0x400);
    }
    const uint64_t g = f / 1000000000ull;
    return g < 1024 ? uint32_t(g + 0xC00) : 0xFFFu;
}

char *FormatFrequencyCode(uint32_t code, char *text, size_t size)
{
    if (!text || size == 0 || code > 0xFFF)
        return text;
    static const char *const kUnit[4] = {"Hz", "KHz", "MHz", "GHz"};
    std::snprintf(text, size, "%d%s", int(code & 0x3FF), kUnit[code >> 10]);
    return text;
}

int StepOf2500Picoseconds(uint64_t sampleRate)
{
    // Bounded so that the search (2 x 3 x step + 1 attempts a line) stays short at any rate a
    // host may name; 1000 samples is 2.5 ns at 400 GS/s.
    const uint64_t step = sampleRate / 400000000ull;
    return step > kMaxSearchStep ? kMaxSearchStep : int(step);
}

} // namespace sdmmc
