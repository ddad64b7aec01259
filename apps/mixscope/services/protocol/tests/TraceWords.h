#pragma once
// Trace words as the analyser sends them in the detector's capture mode: data words with a time
// increment in bits 24-28 (32-bit words, or 64-bit words whose second half holds the low 32
// channel bits), gap words with bit 31 and a 24-bit increment.

#include <cstdint>
#include <cstring>
#include <vector>

struct TraceWords
{
    bool wide = false;
    std::vector<uint8_t> bytes;

    void data(uint32_t increment, uint64_t channels)
    {
        uint32_t head = (increment & 0x1F) << 24;
        if (wide) {
            head |= uint32_t(channels >> 32) & 0xFFFFFF;
            put(head);
            put(uint32_t(channels));
        } else {
            put(head | (uint32_t(channels) & 0xFFFFFF));
        }
    }
    void gap(uint32_t increment)
    {
        put(0x80000000u | (increment & 0xFFFFFF));
        if (wide)
            put(0);
    }
    // A clock on `channel` whose level changes every `halfPeriod` samples, `edges` times.
    void clock(int channel, uint32_t halfPeriod, int edges)
    {
        uint64_t level = 0;
        data(0, level);
        for (int e = 0; e < edges; ++e) {
            level ^= uint64_t(1) << channel;
            uint32_t left = halfPeriod;
            while (left > 31) {
                gap(left - 31 > 0xFFFFFF ? 0xFFFFFF : left - 31);
                left -= left - 31 > 0xFFFFFF ? 0xFFFFFF : left - 31;
            }
            data(left, level);
        }
    }

private:
    void put(uint32_t word)
    {
        uint8_t b[4];
        std::memcpy(b, &word, 4);
        bytes.insert(bytes.end(), b, b + 4);
    }
};
