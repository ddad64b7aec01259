#pragma once
// Byte 230 of the record: one value-set bit per counter/timer pair (bit 0 counter 1 and
// timer 1, bit 1 counter 2 and timer 2); bits 2-7 are the protocol's and stay.

#include "common/triggers/ClauseTrigRecord.h"

inline void WriteValueSetFlag(jx::triggers::ClauseTrigRecord &record, int bit, bool set)
{
    const uint8_t flag = uint8_t(1u << bit);
    record.valueSetFlags = set ? uint8_t(record.valueSetFlags | flag) : uint8_t(record.valueSetFlags & ~flag);
}

inline bool ReadValueSetFlag(const jx::triggers::ClauseTrigRecord &record, int bit)
{
    return (record.valueSetFlags >> bit) & 1u;
}
