#pragma once
// Where a protocol capture that also feeds the logic-analyser waveform puts its raw samples.

#include <cstdint>

class PAWaveSink
{
public:
    virtual ~PAWaveSink() = default;
    // Extends the raw waveform up to position (ps) with the value (width bytes); the new position.
    virtual uint64_t Advance(uint64_t position, const void *value, int width) = 0;
};
