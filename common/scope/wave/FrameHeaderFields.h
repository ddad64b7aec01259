// Where the oscilloscope back end's frame header lands in the acquisition record: the header
// fields that have no name of their own in WAVE_DATA sit in its unnamed members, reached here by
// their role so that the back end, the SDK read-out and the tests agree on one place.
#pragma once

#include "common/scope/wave/WaveRecords.h"

#include <cstring>

namespace frame_header {

// The back end's time scale (picoseconds per division).
inline int64_t &TimeScale(WAVE_DATA &w) { return w.i64Item7; }
inline int64_t TimeScale(const WAVE_DATA &w) { return w.i64Item7; }

// The protocol trigger id of the acquisition (0: none).
inline int32_t &ProtocolTrigger(WAVE_DATA &w) { return w.i32Item12; }

// The horizontal delay beyond half the record (picoseconds).
inline int64_t &HorizontalDelay(WAVE_DATA &w) { return w.i64Item15; }

// The level codes of trigger slots 0-3, four int64 at the head of the first 64-byte block.
inline int64_t TriggerLevelCode(const WAVE_DATA &w, int slot)
{
    int64_t v = 0;
    if (slot >= 0 && slot < 4)
        std::memcpy(&v, w.block10 + 8 * slot, 8);
    return v;
}
inline void SetTriggerLevelCode(WAVE_DATA &w, int slot, int64_t code)
{
    if (slot >= 0 && slot < 4)
        std::memcpy(w.block10 + 8 * slot, &code, 8);
}

// The 3-bit source channel of trigger slots 0-3, one byte each in the 8-byte member.
inline uint8_t &TriggerSource(WAVE_DATA &w, int slot) { return w.raw14[slot & 3]; }

// Per device position: the trigger offset (the record's first sample in the device buffer) and
// the trigger index (the trigger sample in the device buffer).
inline int64_t &TriggerOffset(WAVE_DATA &w, int position) { return w.deviceOffset[position]; }
inline int64_t &TriggerIndex(WAVE_DATA &w, int position) { return w.deviceStart[position]; }

// The trigger-point words: the sub-sample trigger time (picoseconds), the digital trigger offset
// and index, and the digital scale.
inline int64_t &SubSampleTime(WAVE_DATA &w) { return w.trigFineOffset; }
inline int64_t &DigitalTriggerOffset(WAVE_DATA &w) { return w.digitalBase; }
inline int64_t &DigitalTriggerIndex(WAVE_DATA &w) { return w.digitalStart; }
inline int64_t &DigitalScale(WAVE_DATA &w) { return w.digitalSkew; }

} // namespace frame_header
