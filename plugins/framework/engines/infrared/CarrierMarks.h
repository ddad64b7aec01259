#pragma once
// The raw line of an infrared transmitter: a mark is a burst of carrier pulses. The reader joins
// pulses whose gaps are shorter than a given length into one mark and counts them, so a decoder
// can take a burst of the protocol's pulse count as a marked half-bit (and refuse one pulse short).

#include "plugins/framework/samples/SampleCursor.h"

#include <cstdint>

struct CarrierMark {
    int64_t start = 0;  // the first pulse's leading edge
    int64_t end = 0;    // the last pulse's trailing edge
    int32_t pulses = 0; // pulses joined
};

class CarrierMarkReader
{
public:
    // pulseLevel: the level of a pulse on the line (high for a transmitter, low inverted).
    CarrierMarkReader(SampleCursor &cursor, int32_t channel, bool pulseLevel, int64_t joinSamples);

    // Starts at the cursor's range start; false when the range holds nothing.
    bool Start();
    // The next whole mark; false when the walk ended (a burst cut by the range end is returned
    // last). Polls nothing: the caller checks the host's stop word between marks.
    bool Next(CarrierMark *mark);
    // Where the walk stands (the last change read).
    int64_t Position() const { return m_at; }

private:
    bool nextChange(int64_t *at, bool *level);

    SampleCursor &m_cursor;
    ChannelBit m_bit;
    bool m_pulse;
    int64_t m_join;
    bool m_level = false;      // the line's level after the last change
    bool m_havePending = false; // a pulse start read ahead of the mark it begins
    int64_t m_pending = 0;
    int64_t m_at = 0;
    bool m_ended = false;
};
