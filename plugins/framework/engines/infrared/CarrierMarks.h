#pragma once
// The raw line of an infrared transmitter: a mark is a burst of carrier pulses. The reader joins
// pulses whose gaps are shorter than a given length into one mark and counts them, so a decoder
// can take a burst of the protocol's pulse count as a marked half-bit (and refuse one pulse short).

#include "plugins/framework/engines/infrared/LevelChanges.h"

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

private:
    SampleCursor &m_cursor;
    LevelChanges m_changes;
    bool m_pulse;
    int64_t m_join;
    bool m_havePending = false; // a pulse start read ahead of the mark it begins
    int64_t m_pending = 0;
};
