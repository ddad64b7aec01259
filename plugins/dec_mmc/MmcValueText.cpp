/*
 * Converts durations and sample positions to compact codes or display text, and accumulates BUSY
 * extremes. A duration is packed by EncodeDuration, unpacked to picoseconds by DecodeDuration and
 * can then be printed by FormatPicoseconds. The functions share no state; only BusyStatistics
 * carries values between calls.
 */
#include "plugins/dec_mmc/MmcValueText.h"

#include <cstdio>

namespace mmc {

uint32_t EncodeDuration(int64_t samples, int64_t sampleRate)
{
    if (samples <= 0 || sampleRate <= 0)
        return 0;
    // Computed in double because samples * 1e12 would overflow int64_t beyond about 9.2 million
    // samples.
    double x = double(samples) * 1e12 / double(sampleRate);
    uint32_t e = 0;
    // Example: 2000 samples at 1 GHz are 2000000 ps, too big for 20 bits, so one division gives
    // 2000 with e = 1, code 0x1007D0.
    while (x > double(0xFFFFF) && e < 4) {
        x /= 1000.0;
        ++e;
    }
    const double rounded = x + 0.5;
    // Saturates once e has reached 4, so an oversized value cannot carry into the exponent bits.
    const uint32_t v = rounded < double(0x100000) ? uint32_t(rounded) : 0xFFFFFu;
    return (e << 20) + v;
}

int64_t DecodeDuration(uint32_t code)
{
    int64_t d = int64_t(code & 0xFFFFF);
    uint32_t e = (code >> 20) & 0xF;
    // With e at most 4 the largest result is about 1.05e18, which still fits int64_t; larger
    // exponents could overflow.
    if (e > 4)
        e = 4;
    for (uint32_t i = 0; i < e; ++i)
        d *= 1000;
    return d;
}

std::string FormatPicoseconds(int64_t d)
{
    char t[64];
    if (d <= 0)
        return "0 ps";
    if (d < 1000)
        std::snprintf(t, sizeof t, "%lld ps", static_cast<long long>(d));
    else if (d < 1000000)
        std::snprintf(t, sizeof t, "%.3f ns", double(d) / 1000.0);
    else if (d < 1000000000)
        std::snprintf(t, sizeof t, "%.3f us", double(d) / 1e6);
    else if (d < 1000000000000ll)
        std::snprintf(t, sizeof t, "%.3f ms", double(d) / 1e9);
    else
        std::snprintf(t, sizeof t, "%.3f s", double(d) / 1e12);
    return t;
}

std::string FormatSampleTime(int64_t p, int64_t r)
{
    char t[64];
    // Without a usable rate the division below is meaningless, so the raw sample count is shown.
    if (r < 1) {
        std::snprintf(t, sizeof t, "%lld smp", static_cast<long long>(p));
        return t;
    }
    const double s = double(p) / double(r);
    if (s >= 1)
        std::snprintf(t, sizeof t, "%.6f s", s);
    else if (s >= 0.001)
        std::snprintf(t, sizeof t, "%.3f ms", s * 1000);
    else if (s >= 1e-6)
        std::snprintf(t, sizeof t, "%.3f us", s * 1e6);
    else
        std::snprintf(t, sizeof t, "%.3f ns", s * 1e9);
    return t;
}

bool FormatTimingName(uint32_t kind, int count, std::string *out)
{
    if (kind == 0)
        return false;
    const char *name = "";
    switch (kind) {
    case 0x800000: name = "Ncrc"; break;
    case 0x900000: name = "Nwr"; break;
    case 0xA00000: name = "Ncc"; break;
    case 0xB00000: name = "Nrc"; break;
    case 0xC00000: name = "Nac"; break;
    case 0xD00000: name = "Ncr"; break;
    case 0xE00000: name = "Nid"; break;
    // An unlisted nonzero kind keeps the empty name and still returns true, giving for example ":
    // 5".
    default: break;
    }
    char t[64];
    std::snprintf(t, sizeof t, "%s: %d", name, count);
    *out = t;
    return true;
}

void BusyStatistics::Add(int64_t d, int row, int64_t position)
{
    if (d < 0)
        d = 0;
    // Taken before the increment: shortest starts at 0, so without this flag no duration could
    // ever be below it.
    const bool first = count == 0;
    ++count;
    total += d;
    if (first || d > longest) {
        longest = d;
        longestRow = row;
        longestAt = position;
    }
    if (first || d < shortest) {
        shortest = d;
        shortestRow = row;
        shortestAt = position;
    }
}

} // namespace mmc
