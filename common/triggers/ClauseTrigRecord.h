// The clause-trigger record: the one 2288-byte record in which the analyser keeps a trigger
// (protocol events chained into states, two counters, two timers, the protocol's options and
// channels, the boxes of the dialog that made it). It is stored whole in capture settings and
// in the trigger settings table, so every offset and bit below is a file format. Packed,
// little-endian; the layout is asserted at the end of this header.
#pragma once

#include <cstddef>
#include <cstdint>

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the trigger records are little-endian byte images laid over host integers"
#endif

namespace jx::triggers {

constexpr uint32_t kClauseTrigRecordSize = 2288;
// Size 2288 and layout version 101, as one u32: what every reset and default record writes at 0.
constexpr uint32_t kClauseRecordResetHeader = 0x006508F0u;
constexpr uint16_t kClauseLayoutVersion = 101;       // resets, default records, serial flash
constexpr uint16_t kClauseLayoutVersionEncoded = 100; // every other protocol dialog's encode

// Trigger object numbers, the same in every protocol family.
constexpr int32_t kEventObjectCount = 8;   // objects 0-7: the protocol's event conditions
constexpr int32_t kCounterObject1 = 8;
constexpr int32_t kCounterObject2 = 9;
constexpr int32_t kTimerObject1 = 10;
constexpr int32_t kTimerObject2 = 11;
constexpr int32_t kTrigObjectCount = 12;
// States 0-7 are ordinary states; counter 1 lives in state 8, counter 2 in state 9.
constexpr int32_t kOrdinaryStateCount = 8;
constexpr int32_t kCounterState1 = 8;
constexpr int32_t kCounterState2 = 9;

// Timer condition codes (control-word bits 0-1 for timer 1, 2-3 for timer 2).
constexpr uint16_t kTimerCondNone = 0;
constexpr uint16_t kTimerCondReached = 2;  // ">="
constexpr uint16_t kTimerCondBelow = 3;    // "<"

// Bits of a branch control word.
namespace ctl {
constexpr uint16_t kTimer1CondMask = 0x0003;
constexpr uint16_t kTimer2CondMask = 0x000C;
constexpr int kNextShift = 4;               // bits 4-7: next state + 1
constexpr uint16_t kNextMask = 0x00F0;
constexpr uint16_t kAnd = 1u << 8;
constexpr uint16_t kTrigger = 1u << 9;
constexpr uint16_t kResetTimer1 = 1u << 10;
constexpr uint16_t kResetTimer2 = 1u << 11;
constexpr uint16_t kInUse = 3u << 12;       // both set whenever the branch holds an object
constexpr uint16_t kResetCounter1 = 1u << 14;
constexpr uint16_t kResetCounter2 = 1u << 15;
} // namespace ctl

// Bits of a counter-state entry's flag byte (byte 1).
namespace cst {
constexpr uint8_t kTrigger = 0x01;
constexpr uint8_t kResetTimer1 = 0x02;
constexpr uint8_t kResetTimer2 = 0x04;
constexpr uint8_t kInUse = 0x18;           // bits 3-4: the counter state holds its counter
constexpr uint8_t kResetCounter1 = 0x20;
constexpr uint8_t kResetCounter2 = 0x40;
} // namespace cst

#pragma pack(push, 1)

// One condition branch: objects and what the state does when they match.
struct ClauseBranch
{
    uint8_t mask;      // bit k: event object k belongs to the branch
    uint16_t control;  // ctl:: bits
};

// One ordinary state: branch A, branch B (a condition carried in from a self-linked state) and
// the link ("jump") target.
struct ClauseStateEntry
{
    ClauseBranch a;
    ClauseBranch b;
    uint8_t link;      // low 4 bits: link state + 1 (0 none); high 4 bits reserved, kept
};

// A counter state (8 or 9), also named ExtraStateEntry: no conditions of its own.
struct CounterStateEntry
{
    uint8_t states;    // low 4 bits: next state + 1; high 4 bits: link state + 1 (0 none)
    uint8_t flags;     // cst:: bits
};
using ExtraStateEntry = CounterStateEntry;

// The state machine as the dialog encodes it: 88 bytes at record offset 240.
struct ClauseProgram
{
    uint8_t reserved[3];               // copied unchanged into the firmware form
    uint8_t start;                     // low 4 bits: start state + 1 (0 none); high 4 kept
    ClauseStateEntry states[8];
    CounterStateEntry counterStates[2];
    uint32_t counters[2];              // the count minus one (15 bits reach the firmware)
    uint64_t timers[2];                // ticks of the trigger clock (48 bits reach the firmware)
};

// The whole record. For the channel-trigger types (2, 3, 5, 6) bytes 112-239 hold the type's
// own settings block and bytes 240-1419 the LaTrigRecord instead (TypeSettingBlock, LaRecord
// in LaTrigRecord.h); the box slots, program and protocol areas do not apply to them.
struct ClauseTrigRecord
{
    uint16_t size;                 // 0: always 2288
    uint16_t version;              // 2: layout version (101 reset, 100/101 after an encode)
    uint32_t captureFlags;         // 4: bit 0 trigger set up; bits 1-3 the capture engine's
    uint64_t triggerDelayPs;       // 8: channel-trigger types
    uint8_t reserved16[8];         // 16
    uint32_t passCount;            // 24
    uint32_t trigType;             // 28: TrigType the record was last accepted for
    uint64_t sampleRate;           // 32: samples per second
    uint64_t triggerPosition;      // 40: percent of the capture memory
    uint32_t boxSlots[16];         // 48: ClauseBoxSlot, see SetBoxSlot
    uint8_t protocolArea[118];     // 112: the protocol family's (230-239 are the framework's)
    uint8_t valueSetFlags;         // 230: bit 0 counter 1 / timer 1 set, bit 1 counter 2 / timer 2
    uint8_t protocolByte231;       // 231: the protocol family's
    uint64_t encodeSampleRate;     // 232: sample rate copied from 32 at every encode
    ClauseProgram program;         // 240
    uint8_t options[1960];         // 328: protocol options, signal channels, event conditions
};

// The firmware form of a ClauseProgram (PackClauseRecord.h).
struct PackedClauseProgram
{
    uint8_t bytes[89];
};

#pragma pack(pop)

using LPTRIG = ClauseTrigRecord *;

// Named offsets inside the record.
constexpr size_t kTypeSettingOffset = 112;   // channel-trigger types: the type's settings block
constexpr size_t kTypeSettingSize = 128;
constexpr size_t kLaTrigRecordOffset = 240;  // channel-trigger types: the LaTrigRecord
constexpr size_t kClauseProgramOffset = 240;
constexpr size_t kProtocolOptionsOffset = 328;

// Raw views, for the protocol families that address their own areas by record offset.
inline uint8_t *RecordBytes(ClauseTrigRecord &record) { return reinterpret_cast<uint8_t *>(&record); }
inline const uint8_t *RecordBytes(const ClauseTrigRecord &record)
{
    return reinterpret_cast<const uint8_t *>(&record);
}
inline uint8_t *TypeSettingBlock(ClauseTrigRecord &record) { return RecordBytes(record) + kTypeSettingOffset; }

// --- Operations on a record ------------------------------------------------------------------

// Zeroes the record and writes size 2288 and version 101; the sample rate at 32 is kept.
void ResetClauseTrigRecord(ClauseTrigRecord &record);

// Box slots (offset 48 + 4n, n 0-15): 0xFFFFFFFF empty; else bit 31 in use, bits 16-23 the
// state the box shows, bits 0-15 the mask of its objects. inUse false empties the slot. A slot
// outside 0-15 is ignored.
void SetBoxSlot(ClauseTrigRecord &record, int n, bool inUse, int state, uint32_t mask);
// False for an empty slot, a slot with bit 31 clear, state byte 255 or n outside 0-15; then
// state and mask are untouched (except state byte 255: both are set and false is returned).
bool GetBoxSlot(const ClauseTrigRecord &record, int n, int &state, uint32_t &mask);
// All 16 slots to zero (which gives the dialog no boxes).
void ClearBoxSlots(ClauseTrigRecord &record);
// Zeroes bytes 48-2287; the header stays.
void ClearRecordBody(ClauseTrigRecord &record);

// --- Trigger clock and timer ticks -------------------------------------------------------------

// The sample rate a record stores at 32 (or 232), read as the signed rate the clock is derived
// from: a stored value of 2^63 or more would be negative and counts as 0.
inline int64_t StoredSampleRate(uint64_t stored)
{
    return stored > uint64_t(INT64_MAX) ? 0 : int64_t(stored);
}

// Whole nanoseconds of one trigger-clock tick for a stored sample rate (never 0).
uint64_t TimerTickNs(uint64_t storedSampleRate);
// The same tick as a double, with its fraction.
double TimerTickPeriodNs(uint64_t storedSampleRate);

} // namespace jx::triggers

// --- Layout ----------------------------------------------------------------------------------

static_assert(sizeof(jx::triggers::ClauseBranch) == 3);
static_assert(sizeof(jx::triggers::ClauseStateEntry) == 7);
static_assert(sizeof(jx::triggers::CounterStateEntry) == 2);
static_assert(sizeof(jx::triggers::ClauseProgram) == 88);
static_assert(offsetof(jx::triggers::ClauseProgram, start) == 3);
static_assert(offsetof(jx::triggers::ClauseProgram, states) == 4);
static_assert(offsetof(jx::triggers::ClauseProgram, counterStates) == 60);
static_assert(offsetof(jx::triggers::ClauseProgram, counters) == 64);
static_assert(offsetof(jx::triggers::ClauseProgram, timers) == 72);
static_assert(sizeof(jx::triggers::PackedClauseProgram) == 89);
static_assert(sizeof(jx::triggers::ClauseTrigRecord) == jx::triggers::kClauseTrigRecordSize);
static_assert(offsetof(jx::triggers::ClauseTrigRecord, captureFlags) == 4);
static_assert(offsetof(jx::triggers::ClauseTrigRecord, triggerDelayPs) == 8);
static_assert(offsetof(jx::triggers::ClauseTrigRecord, passCount) == 24);
static_assert(offsetof(jx::triggers::ClauseTrigRecord, trigType) == 28);
static_assert(offsetof(jx::triggers::ClauseTrigRecord, sampleRate) == 32);
static_assert(offsetof(jx::triggers::ClauseTrigRecord, triggerPosition) == 40);
static_assert(offsetof(jx::triggers::ClauseTrigRecord, boxSlots) == 48);
static_assert(offsetof(jx::triggers::ClauseTrigRecord, protocolArea) == jx::triggers::kTypeSettingOffset);
static_assert(offsetof(jx::triggers::ClauseTrigRecord, valueSetFlags) == 230);
static_assert(offsetof(jx::triggers::ClauseTrigRecord, encodeSampleRate) == 232);
static_assert(offsetof(jx::triggers::ClauseTrigRecord, program) == jx::triggers::kClauseProgramOffset);
static_assert(offsetof(jx::triggers::ClauseTrigRecord, options) == jx::triggers::kProtocolOptionsOffset);
