#include "core/triggers/clause/cTrigState.h"

using namespace jx::triggers;

cTrigState::cTrigState(int32_t number)
    : m_iNumber(number)
{
}

void cTrigState::Encode(bool encode, ClauseTrigRecord *record)
{
    ClauseProgram &program = record->program;
    if (IsOrdinary()) {
        ClauseStateEntry &entry = program.states[m_iNumber];
        if (encode) {
            if (m_u32Mask == 0)
                return;
            entry.a.mask = uint8_t(m_u32Mask & 0xFF);
            entry.a.control = uint16_t((entry.a.control & ~ctl::kNextMask) | (StateNibble(m_iNext) << ctl::kNextShift)
                                       | ctl::kInUse);
            entry.link = uint8_t((entry.link & 0xF0) | StateNibble(m_iLink));
        } else {
            m_iNext = int32_t((entry.a.control & ctl::kNextMask) >> ctl::kNextShift) - 1;
            m_iLink = int32_t(entry.link & 0x0F) - 1;
        }
    } else if (IsCounterState()) {
        CounterStateEntry &entry = program.counterStates[m_iNumber - kCounterState1];
        if (encode) {
            if (m_u32Mask == 0)
                return;
            entry.states = uint8_t(StateNibble(m_iNext) | (StateNibble(m_iLink) << 4));
            entry.flags = uint8_t(entry.flags | cst::kInUse);
        } else {
            m_iNext = int32_t(entry.states & 0x0F) - 1;
            m_iLink = int32_t(entry.states >> 4) - 1;
        }
    }
}

void cTrigState::CopyToState(int32_t d, ClauseTrigRecord *record)
{
    if (!IsOrdinary() || d < 0 || d >= kOrdinaryStateCount)
        return;
    const ClauseBranch source = record->program.states[m_iNumber].a;
    ClauseStateEntry &target = record->program.states[d];
    if ((target.a.control & ctl::kTimer1CondMask) != 0 || target.b.mask != 0)
        return;
    constexpr uint16_t kCopied = ctl::kTimer1CondMask | ctl::kTimer2CondMask | ctl::kAnd | ctl::kResetTimer1
                                 | ctl::kResetTimer2 | ctl::kResetCounter1 | ctl::kResetCounter2;
    target.b.mask = source.mask;
    target.b.control = uint16_t((source.control & kCopied) | (target.b.control & ctl::kTrigger)
                                | (StateNibble(m_iNext) << ctl::kNextShift) | ctl::kInUse);
}

void cTrigState::SetResetFlags(const int32_t flags[kResetFlagCount], ClauseTrigRecord *record)
{
    ClauseProgram &program = record->program;
    for (int s = 0; s < kOrdinaryStateCount; ++s) {
        uint16_t control = program.states[s].a.control & ~(ctl::kResetCounter1 | ctl::kResetCounter2);
        if (flags[s] & 0x001)
            control |= ctl::kResetCounter1;
        if (flags[s] & 0x100)
            control |= ctl::kResetCounter2;
        program.states[s].a.control = control;
    }
    for (int c = 0; c < 2; ++c) {
        const int32_t stateFlags = flags[kCounterState1 + c];
        uint8_t bits = program.counterStates[c].flags & ~(cst::kResetCounter1 | cst::kResetCounter2);
        if (stateFlags & 0x001)
            bits |= cst::kResetCounter1;
        if (stateFlags & 0x100)
            bits |= cst::kResetCounter2;
        program.counterStates[c].flags = bits;
    }
}

void cTrigState::GetResetFlags(int32_t flags[kResetFlagCount], const ClauseTrigRecord *record)
{
    const ClauseProgram &program = record->program;
    for (int s = 0; s < kOrdinaryStateCount; ++s) {
        const uint16_t control = program.states[s].a.control;
        flags[s] = ((control & ctl::kResetCounter1) ? 0x001 : 0) | ((control & ctl::kResetCounter2) ? 0x100 : 0);
    }
    for (int c = 0; c < 2; ++c) {
        const uint8_t bits = program.counterStates[c].flags;
        flags[kCounterState1 + c] =
            ((bits & cst::kResetCounter1) ? 0x001 : 0) | ((bits & cst::kResetCounter2) ? 0x100 : 0);
    }
}
