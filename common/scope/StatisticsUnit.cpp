/*
 * One walk over the codes gathers sum, squares and extremes; a second counts rising passes, since
 * the middle level needs the extremes of the whole record first. PackStatisticsUnit then lays the
 * results out as eight 32-bit words. An empty record gives all-zero words.
 */
#include "common/scope/StatisticsUnit.h"

#include <algorithm>
#include <cstring>

StatisticsUnitWords CountStatisticsUnit(const std::vector<int32_t> &codes, bool wide, double rate)
{
    StatisticsUnitWords st;
    if (codes.empty())
        return st;
    int64_t sum = 0;
    unsigned __int128 squares = 0;
    int32_t hi = codes[0], lo = codes[0];
    for (int32_t c : codes) {
        sum += c;
        squares += static_cast<unsigned __int128>(int64_t(c) * c);
        hi = std::max(hi, c);
        lo = std::min(lo, c);
    }
    st.count = int32_t(codes.size());
    st.sum = wide ? sum / 16 : sum * 16;
    // Scaling happens at 128 bits before the cut to 48, so the wide case keeps the low bits of the
    // divided sum.
    st.squares = uint64_t(wide ? squares / 256 : squares * 256) & ((uint64_t(1) << 48) - 1);
    st.largest = uint16_t(wide ? hi : hi << 8);
    st.smallest = uint16_t(wide ? lo : lo << 8);
    // Periods between rising passes of the middle level, with a tenth of the span as hysteresis.
    const int32_t middle = (hi + lo) / 2, hysteresis = std::max((hi - lo) / 10, 1);
    bool armed = false;
    int64_t firstPass = -1, lastPass = -1, passes = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        // With codes from 100 to 200, a code below 140 arms and the next at 150 or more counts
        // once; ripple between 140 and 150 adds no pass.
        if (codes[i] < middle - hysteresis)
            armed = true;
        else if (armed && codes[i] >= middle) {
            armed = false;
            if (firstPass < 0)
                firstPass = int64_t(i);
            lastPass = int64_t(i);
            ++passes;
        }
    }
    // Passes at samples 100, 600 and 1100 at 1e9 S/s give 2 periods in 1000 ns.
    if (passes >= 2 && rate > 0) {
        st.periods = int32_t(passes - 1);
        st.periodTimeNs = int32_t(std::min(double(lastPass - firstPass) * 1e9 / rate, 2147483647.0));
    }
    return st;
}

void PackStatisticsUnit(const StatisticsUnitWords &w, uint32_t out[8])
{
    uint8_t bytes[32] = {};
    std::memcpy(bytes, &w.squares, 8);
    std::memcpy(bytes + 8, &w.sum, 8);
    std::memcpy(bytes + 16, &w.count, 4);
    std::memcpy(bytes + 20, &w.periodTimeNs, 4);
    std::memcpy(bytes + 24, &w.periods, 4);
    std::memcpy(bytes + 28, &w.largest, 2);
    std::memcpy(bytes + 30, &w.smallest, 2);
    std::memcpy(out, bytes, sizeof bytes);
}
