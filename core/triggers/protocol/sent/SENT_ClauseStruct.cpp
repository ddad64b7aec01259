/*
 * Keeps the SENT bus options in plain fields and moves them to and from fixed byte offsets of a
 * clause record. StoreOptions and LoadOptions mirror each other, so a bit moved in one has to move
 * in the other. The tick helpers turn a table index into microseconds and then into samples, and
 * the dialog uses them for both its list and its record. ObjectInProgram derives an object's
 * enable from the clause program; LoadOptions asks it for counters and timers, and the conditions
 * ask it for themselves.
 */
#include "core/triggers/protocol/sent/SENT_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/sent/SENT_TrigObj.h"

#include <cmath>

using namespace jx::triggers;
using namespace jx::triggers::sent;

namespace {

// Microseconds. Records store the position in this table, so inserting or reordering values would
// change the meaning of records already saved.
constexpr double kSentTicks[kTickCount] = {3,  4,  4.5, 5,  6,  7,  8,  9,  10, 12, 15, 20, 24,
                                          25, 30, 45,  50, 55, 60, 65, 70, 75, 80, 85, 90};

} // namespace

int jx::triggers::sent::ValidTickIndex(int index)
{
    return index >= 0 && index < kTickCount ? index : 0;
}

double jx::triggers::sent::TickMicroseconds(int index)
{
    return kSentTicks[ValidTickIndex(index)];
}

uint32_t jx::triggers::sent::TickSamples(int index, int64_t sampleRate)
{
    if (sampleRate <= 0)
        return 0;
    // Tick in nanoseconds divided by the sample period in nanoseconds: index 0 (3 us) at 500000000
    // samples per second gives 3000 / 2 = 1500.
    const double samples = TickMicroseconds(index) * 1000.0 / (1e9 / double(sampleRate));
    if (!std::isfinite(samples) || samples < 0.0)
        return 0;
    // Saturates first, because converting a double beyond the 32-bit range to uint32_t is
    // undefined in C++.
    return samples >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(samples);
}

bool jx::triggers::sent::ObjectInProgram(const ClauseTrigRecord &record, int n)
{
    const ClauseProgram &p = record.program;
    if (n >= 0 && n < kEventObjectCount) {
        // Bit n of either clause's mask marks condition n as used, so n = 3 tests the bit of value
        // 8. One state is enough.
        for (const ClauseStateEntry &s : p.states)
            if (((s.a.mask | s.b.mask) >> n) & 1u)
                return true;
        return false;
    }
    if (n == kCounterObject1 || n == kCounterObject2)
        return (p.counterStates[n - kCounterObject1].flags & cst::kInUse) != 0;
    if (n == kTimerObject1 || n == kTimerObject2) {
        // A timer counts as used when a state's control word, in clause a or b, has a non-zero
        // condition field for it.
        const uint16_t cond = n == kTimerObject1 ? ctl::kTimer1CondMask : ctl::kTimer2CondMask;
        for (const ClauseStateEntry &s : p.states)
            if (((s.a.control | s.b.control) & cond) != 0)
                return true;
    }
    return false;
}

SENT_ClauseStruct::SENT_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : EntryClauseStruct(record, withEditors, {kChannelOffset})
{
}

void SENT_ClauseStruct::StoreOptions(kit::RecordView &view)
{
    view.SetU32(kTickOffset, tickSamples);
    // Six nibbles in format 2 give 6 | 0x10 | 0x40 = 0x56.
    view.SetU8(kModeOffset, uint8_t((nibbleCount & 15) | 0x10 | ((msgFormat & 3) << 5)));
    // Version 0 carries neither option. The fields themselves are cleared, not just the record
    // bits, and this has to happen before bits 3 and 4 are written below.
    if (sentVersion == 0) {
        crcErrorTrig = false;
        pauseOn = false;
    }
    view.SetBit(kOptionOffset, 2, crcRecommended);
    view.SetBit(kOptionOffset, 3, crcErrorTrig);
    view.SetBit(kOptionOffset, 4, pauseOn);
    view.SetBit(kOptionOffset, 5, trigStartEnhanced);
    view.SetBit(kOptionOffset, 6, trigStartShort);
    view.SetBit(kOptionOffset, 7, trigStartFast);
    view.SetBit(kErrorOffset, 3, trigSyncErr);
    view.SetBit(kErrorOffset, 4, trigPulsePeriodErr);
    view.SetBit(kErrorOffset, 5, trigEnhancedCrcErr);
    view.SetBit(kErrorOffset, 6, trigShortCrcErr);
    view.SetBit(kErrorOffset, 7, trigFastCrcErr);
    view.SetU8(kVersionOffset, sentVersion);
    view.SetU8(kAuxOffset, aux ? 1 : 0);
    view.SetU8(kNibbleOffset, nibbleCount);
    // Over the framework's enable bits: the stored format keeps these offsets.
    view.SetU8(kFormatOffset, msgFormat);
    view.SetU8(kTickIndexOffset, tickIndex);
}

void SENT_ClauseStruct::LoadOptions(kit::RecordView &view)
{
    // The counters and timers read their enables from +230, which holds the message format
    // here: they are taken from the program instead (the conditions do the same).
    for (int n = kCounterObject1; n <= kTimerObject2; ++n)
        if (cTrigObj *object = GetObject(n))
            object->m_fValueSet = ObjectInProgram(m_Record, n);
    tickSamples = view.U32(kTickOffset);
    // Taken from the mode byte, not from the copy at kFormatOffset. Two bits can also yield 3,
    // which the dialog shows as format 0.
    msgFormat = view.Bits(kModeOffset, 5, 2);
    crcRecommended = view.Bit(kOptionOffset, 2);
    crcErrorTrig = view.Bit(kOptionOffset, 3);
    pauseOn = view.Bit(kOptionOffset, 4);
    trigStartEnhanced = view.Bit(kOptionOffset, 5);
    trigStartShort = view.Bit(kOptionOffset, 6);
    trigStartFast = view.Bit(kOptionOffset, 7);
    trigSyncErr = view.Bit(kErrorOffset, 3);
    trigPulsePeriodErr = view.Bit(kErrorOffset, 4);
    trigEnhancedCrcErr = view.Bit(kErrorOffset, 5);
    trigShortCrcErr = view.Bit(kErrorOffset, 6);
    trigFastCrcErr = view.Bit(kErrorOffset, 7);
    sentVersion = view.U8(kVersionOffset);
    aux = view.U8(kAuxOffset) != 0;
    nibbleCount = view.U8(kNibbleOffset);
    tickIndex = view.U8(kTickIndexOffset);
}
