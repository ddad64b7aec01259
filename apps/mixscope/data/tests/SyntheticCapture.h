#pragma once
// A reproducible capture for the tests: n entries with pseudo-random gaps and values, 16
// channel bits, channel 15 changing rarely so that whole summary blocks stay constant on it.

#include "core/data/CaptureLists.h"

#include <cstdint>
#include <vector>

struct SyntheticCapture {
    std::vector<uint64_t> ts;
    std::vector<uint8_t> samples; // 2 bytes per entry

    explicit SyntheticCapture(uint64_t n, uint64_t seed = 1)
    {
        ts.reserve(n);
        samples.reserve(n * 2);
        uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1, t = 1000;
        uint16_t prev = 0xFFFF;
        for (uint64_t i = 0; i < n; ++i) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            t += 5000 * (1 + (x & 15));
            uint16_t v = uint16_t((x >> 20) & 0x7FFF) | uint16_t(((i / 30000) & 1) << 15);
            if (v == prev)
                v ^= 1; // entries are changes of value
            prev = v;
            ts.push_back(t);
            samples.push_back(uint8_t(v));
            samples.push_back(uint8_t(v >> 8));
        }
    }

    int Level(uint64_t i, uint32_t c) const { return (samples[i * 2 + c / 8] >> (c % 8)) & 1; }

    void Fill(CaptureLists &lists) const
    {
        lists.SetChannelBits(16);
        for (uint64_t i = 0; i < ts.size(); ++i)
            lists.AppendEntry(ts[i], &samples[i * 2]);
    }
};
