/*
 * Resets the fixed-layout trigger record, packs and unpacks its box slots, and derives the timer
 * tick from its stored sample rate. The tick functions round the rate first, so ticks follow the
 * rounded rate.
 */
#include "common/triggers/ClauseTrigRecord.h"

#include "common/triggers/RoundSampleRate.h"

#include <cstring>

namespace jx::triggers {

namespace {
constexpr uint32_t kSlotEmpty = 0xFFFFFFFFu;
constexpr uint32_t kSlotInUse = 0x80000000u;
constexpr int kSlotCount = 16;
} // namespace

void ResetClauseTrigRecord(ClauseTrigRecord &record)
{
    // Saved first because the memset clears it too.
    const uint64_t rate = record.sampleRate;
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, &kClauseRecordResetHeader, sizeof kClauseRecordResetHeader);
    record.sampleRate = rate;
}

void SetBoxSlot(ClauseTrigRecord &record, int n, bool inUse, int state, uint32_t mask)
{
    if (n < 0 || n >= kSlotCount)
        return;
    // State 3 with mask 0x0005 is stored as 0x80030005.
    record.boxSlots[n] = inUse ? kSlotInUse | (uint32_t(state & 0xFF) << 16) | (mask & 0xFFFFu) : kSlotEmpty;
}

bool GetBoxSlot(const ClauseTrigRecord &record, int n, int &state, uint32_t &mask)
{
    if (n < 0 || n >= kSlotCount)
        return false;
    const uint32_t slot = record.boxSlots[n];
    // The empty marker has bit 31 set as well, so it needs its own test; a zeroed slot fails the
    // second one.
    if (slot == kSlotEmpty || (slot & kSlotInUse) == 0)
        return false;
    state = int((slot >> 16) & 0xFF);
    mask = slot & 0xFFFFu;
    return state != 255;
}

void ClearBoxSlots(ClauseTrigRecord &record) { std::memset(record.boxSlots, 0, sizeof record.boxSlots); }

void ClearRecordBody(ClauseTrigRecord &record)
{
    std::memset(RecordBytes(record) + 48, 0, sizeof record - 48);
}

uint64_t TimerTickNs(uint64_t storedSampleRate)
{
    // The integer division drops any fraction, which TimerTickPeriodNs keeps.
    return uint64_t(1000000000 / RoundSampleRate(StoredSampleRate(storedSampleRate)));
}

double TimerTickPeriodNs(uint64_t storedSampleRate)
{
    return 1000000000.0 / double(RoundSampleRate(StoredSampleRate(storedSampleRate)));
}

} // namespace jx::triggers
