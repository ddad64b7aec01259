#pragma once
// Snapping a measured audio rate to the nearest standard rate of a decoder's table.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// The common audio rates in Hz, ascending.
constexpr int32_t kCommonAudioRates[13] = {8000,  11025,  16000,  22050,  32000,  44100, 48000,
                                           88200, 96000, 176400, 192000, 352800, 384000};

enum class RateTie { kLower, kUpper };

// The first pair table[i] <= rate <= table[i + 1] decides: the nearer entry, a tie as `tie` says.
// A rate outside the table stays as it is.
inline int64_t SnapToCommonRate(int64_t rate, const int32_t *table, size_t n, RateTie tie = RateTie::kLower)
{
    for (size_t i = 0; i + 1 < n; ++i) {
        const int64_t lower = table[i], upper = table[i + 1];
        if (lower <= rate && rate <= upper) {
            const int64_t up = upper - rate, down = rate - lower;
            if (up < down || (up == down && tie == RateTie::kUpper))
                return upper;
            return lower;
        }
    }
    return rate;
}

// The rate line of the audio reports: "Sample Rate: %3.2f %s - %d bit", the rate in GHz above
// 10^9, MHz above 10^6, KHz above 1000, else Hz, as a single-precision value.
inline std::string AudioRateText(int32_t rate, int bits)
{
    const float r = float(rate);
    const char *unit = "Hz";
    float shown = r;
    if (r > 1e9f) {
        shown = r / 1e9f;
        unit = "GHz";
    } else if (r > 1e6f) {
        shown = r / 1e6f;
        unit = "MHz";
    } else if (r > 1000.0f) {
        shown = r / 1000.0f;
        unit = "KHz";
    }
    char text[96];
    std::snprintf(text, sizeof text, "Sample Rate: %3.2f %s - %d bit", double(shown), unit, bits);
    return text;
}
