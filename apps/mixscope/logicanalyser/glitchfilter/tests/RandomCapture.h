#pragma once
// Seeded random captures for the filter tests: every channel a train of runs from 1 to 8 entries
// (entries 250 to 4,000 ps apart), so that pulses spread around a width of 8,500 ps; at every
// block boundary one channel carries a 2-entry glitch that straddles it, between runs long
// enough to stay; optionally time stamps that repeat or step back.

#include "apps/mixscope/records/capture/SWFilterBlockFiles.h"
#include "apps/mixscope/logicanalyser/glitchfilter/tests/SWFilterFixture.h"

#include <algorithm>
#include <cstdint>

constexpr double kRandomWidthPs = 8500;

inline PlainCapture MakeRandomCapture(uint16_t bytes, uint16_t channels, uint64_t total, uint64_t seed,
                                      uint32_t straddleChannel, bool backwards)
{
    uint64_t x = seed * 0x9E3779B97F4A7C15ull + 0x1234567ull;
    auto next = [&x] {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        return x;
    };
    PlainCapture c;
    c.bytes = bytes;
    c.channels = channels;
    c.ts.resize(total);
    c.samples.assign(total * bytes, 0);
    const uint32_t bits = uint32_t(bytes) * 8;
    std::vector<uint8_t> level(bits);
    std::vector<uint32_t> left(bits);
    for (uint32_t b = 0; b < bits; ++b) {
        level[b] = uint8_t(next() & 1);
        left[b] = uint32_t(1 + next() % 8);
    }
    uint64_t t = next() % 1000;
    for (uint64_t i = 0; i < total; ++i) {
        t += 250 * (1 + next() % 16);
        if (backwards && i > 0 && i % 50021 == 0)
            t = c.ts[i - 1]; // repeats the stamp before
        else if (backwards && i > 0 && i % 70001 == 0)
            t = c.ts[i - 1] - 3000; // steps back: the entries up to the old stamp go
        c.ts[i] = t;
        uint8_t *s = &c.samples[i * bytes];
        for (uint32_t b = 0; b < bits; ++b) {
            if (--left[b] == 0) {
                level[b] ^= 1;
                left[b] = uint32_t(1 + next() % 8);
            }
            s[b / 8] = uint8_t(s[b / 8] | (level[b] << (b % 8)));
        }
    }
    const uint64_t n = swfilter::BlockSamples(bytes);
    const uint8_t mask = uint8_t(1u << (straddleChannel % 8));
    for (uint64_t boundary = n; boundary < total; boundary += n) {
        const uint64_t from = boundary >= 40 ? boundary - 40 : 0, to = std::min(total, boundary + 41);
        for (uint64_t i = from; i < to; ++i) {
            uint8_t &byte = c.samples[i * bytes + straddleChannel / 8];
            const bool high = i + 1 == boundary || i == boundary;
            byte = high ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
        }
    }
    return c;
}
