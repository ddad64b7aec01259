#pragma once
// Where a protocol capture that also feeds the logic-analyser waveform puts its raw samples.

#include <cstdint>

class CaptureLists;

class PAWaveSink
{
public:
    virtual ~PAWaveSink() = default;
    // Extends the raw waveform up to position (ps) with the value (width bytes); the new position.
    virtual uint64_t Advance(uint64_t position, const void *value, int width) = 0;
    // The sample lists behind the sink, when it has any: a capture's trace converter appends
    // the words' channel levels to them directly. Null for a sink without lists.
    virtual CaptureLists *Lists() const { return nullptr; }
};

// The sink over a waveform view's sample lists (time stamps and fixed-width samples). The lists
// belong to the view; whoever writes through the sink holds them against the view's drawing
// (the view freezes its picture while a capture runs).
class PAListWaveSink : public PAWaveSink
{
public:
    explicit PAListWaveSink(CaptureLists *lists) : m_pLists(lists) {}

    // Samples only go forward: a position at or before the last stored one stores nothing and
    // gives the last position. The value is cut or padded with zero bytes to the sample width.
    uint64_t Advance(uint64_t position, const void *value, int width) override;
    CaptureLists *Lists() const override { return m_pLists; }
    // Empties both lists; the next sample is the first.
    void Reset();

private:
    CaptureLists *m_pLists;
};
