#include "core/triggers/clause/cClauseTrig_Virtual.h"

#include "core/triggers/clause/cCounterObj.h"
#include "core/triggers/clause/cTimerObj.h"

#include <algorithm>
#include <cstring>

using namespace jx::triggers;

namespace {

// Branch A control word bits that EncodeClauses owns for one ordinary state.
uint16_t WithBit(uint16_t word, uint16_t bit, bool set)
{
    return set ? uint16_t(word | bit) : uint16_t(word & ~bit);
}

} // namespace

cClauseTrig_Virtual::cClauseTrig_Virtual(const ClauseTrigRecord *record, int32_t objectCount, int32_t stateCount,
                                         int32_t stateSlots)
    : m_iObjectCount(std::clamp(objectCount, 0, kMaxObjects))
    , m_iStateCount(std::clamp(stateCount, 0, kOrdinaryStateCount))
    // The counter states 8 and 9 always exist.
    , m_iStateSlots(std::max(stateSlots, kCounterState2 + 1))
{
    if (record) {
        std::memcpy(&m_Record, record, sizeof m_Record);
    } else {
        std::memset(&m_Record, 0, sizeof m_Record);
        ResetClauseTrigRecord(m_Record);
    }
    m_pObjects.resize(size_t(m_iObjectCount));
    m_States.reserve(size_t(m_iStateSlots));
    for (int32_t i = 0; i < m_iStateSlots; ++i)
        m_States.emplace_back(i);
}

cClauseTrig_Virtual::~cClauseTrig_Virtual() = default;

void cClauseTrig_Virtual::SetObject(int32_t n, cTrigObj *object)
{
    if (n >= 0 && n < m_iObjectCount)
        m_pObjects[size_t(n)].reset(object);
    else
        delete object;
}

void cClauseTrig_Virtual::CreateFrameworkObjects()
{
    SetObject(kCounterObject1, new cCounterObj(kCounterObject1, kCounterState1));
    SetObject(kCounterObject2, new cCounterObj(kCounterObject2, kCounterState2));
    SetObject(kTimerObject1, new cTimerObj(kTimerObject1));
    SetObject(kTimerObject2, new cTimerObj(kTimerObject2));
}

bool cClauseTrig_Virtual::EncodeClauses(bool encode, ClauseTrigRecord *record)
{
    ClauseProgram &program = record->program;
    if (encode) {
        for (cTrigState &state : m_States)
            state.m_u32Mask = 0;
        for (int32_t n = 0; n < m_iObjectCount; ++n) {
            cTrigObj *object = m_pObjects[size_t(n)].get();
            if (!object)
                continue;
            object->Encode(true, record);
            if (object->m_iState >= 0 && object->m_iState < m_iStateSlots)
                m_States[size_t(object->m_iState)].m_u32Mask |= 1u << n;
        }
        for (cTrigState &state : m_States)
            state.Encode(true, record);

        program.start = uint8_t((program.start & 0xF0) | StateNibble(m_iStartState));
        if (m_iLastState >= 0 && m_iLastState < m_iStateCount) {
            ClauseBranch &a = program.states[m_iLastState].a;
            a.control = uint16_t(a.control & ~ctl::kNextMask);
        } else if (m_iLastState == kCounterState1 || m_iLastState == kCounterState2) {
            CounterStateEntry &entry = program.counterStates[m_iLastState - kCounterState1];
            entry.states = uint8_t(entry.states & 0xF0);
        }
        for (int32_t s = 0; s < m_iStateCount; ++s) {
            ClauseBranch &a = program.states[s].a;
            uint16_t control = WithBit(a.control, ctl::kTrigger, m_States[size_t(s)].m_fTriggered);
            control = WithBit(control, ctl::kResetTimer1, m_iTimerResets[s] & 0x001);
            control = WithBit(control, ctl::kResetTimer2, m_iTimerResets[s] & 0x100);
            control = uint16_t((control & ~(ctl::kTimer1CondMask | ctl::kTimer2CondMask)) | (m_iTimerConds[s] & 0x3)
                               | ((m_iTimerConds[s] >> 6) & 0xC));
            a.control = control;
        }
        for (int c = 0; c < 2; ++c) {
            CounterStateEntry &entry = program.counterStates[c];
            const bool triggered = m_States[size_t(kCounterState1 + c)].m_fTriggered;
            entry.flags = triggered ? uint8_t(entry.flags | cst::kTrigger) : uint8_t(entry.flags & ~cst::kTrigger);
        }
        m_States.front().SetResetFlags(m_iCounterResets, record);
        for (int32_t s = 0; s < m_iStateCount; ++s) {
            ClauseBranch &a = program.states[s].a;
            a.control = WithBit(a.control, ctl::kAnd, m_States[size_t(s)].m_iAndFlag != 0);
        }
        return true;
    }

    for (const std::unique_ptr<cTrigObj> &object : m_pObjects) {
        if (!object)
            continue;
        object->Encode(false, record);
        object->UpdateEditor();
    }
    for (cTrigState &state : m_States)
        state.Encode(false, record);
    for (int32_t s = 0; s < m_iStateCount; ++s) {
        const uint16_t control = program.states[s].a.control;
        m_States[size_t(s)].m_fTriggered = (control & ctl::kTrigger) != 0;
        m_iTimerResets[s] = ((control & ctl::kResetTimer1) ? 0x001 : 0) | ((control & ctl::kResetTimer2) ? 0x100 : 0);
        m_iTimerConds[s] = (control & 0x3) | ((control & 0xC) << 6);
        m_States[size_t(s)].m_iAndFlag = (control & ctl::kAnd) ? 1 : 0;
    }
    for (int c = 0; c < 2; ++c)
        m_States[size_t(kCounterState1 + c)].m_fTriggered = (program.counterStates[c].flags & cst::kTrigger) != 0;
    m_States.front().GetResetFlags(m_iCounterResets, record);
    return true;
}

bool cClauseTrig_Virtual::PropagateStates(ClauseTrigRecord *record)
{
    for (cTrigState &state : m_States) {
        const int32_t next = state.m_iNext;
        if (next < 0 || next >= m_iStateSlots || state.m_iLink != state.m_iNumber)
            continue;
        if (m_States[size_t(next)].m_iLink != next)
            state.CopyToState(next, record);
    }
    return true;
}

void cClauseTrig_Virtual::SetTriggered(int32_t state)
{
    if (state >= 0 && state < m_iStateSlots)
        m_States[size_t(state)].m_fTriggered = true;
}

uint8_t cClauseTrig_Virtual::IsTriggered(int32_t state) const
{
    return state >= 0 && state < m_iStateSlots && m_States[size_t(state)].m_fTriggered ? 1 : 0;
}

void cClauseTrig_Virtual::ClearTriggered()
{
    for (cTrigState &state : m_States)
        state.m_fTriggered = false;
}

void cClauseTrig_Virtual::ResetStates()
{
    for (cTrigState &state : m_States) {
        state.m_iNext = 0;
        state.m_iLink = 0;
        state.m_iAndFlag = 0;
    }
    for (const std::unique_ptr<cTrigObj> &object : m_pObjects)
        if (object)
            object->m_iState = -1;
}

cTrigObj *cClauseTrig_Virtual::GetObject(int32_t n) const
{
    return n >= 0 && n < m_iObjectCount ? m_pObjects[size_t(n)].get() : nullptr;
}

cTrigState *cClauseTrig_Virtual::GetState(int32_t n)
{
    return n >= 0 && n < m_iStateSlots ? &m_States[size_t(n)] : nullptr;
}

bool cClauseTrig_Virtual::CopyRecordOut(void *out) const
{
    if (!out)
        return false;
    std::memcpy(out, &m_Record, sizeof m_Record);
    return true;
}

void cClauseTrig_Virtual::SetStartAndLast(int32_t start, int32_t last)
{
    m_iStartState = start;
    m_iLastState = last;
}

void cClauseTrig_Virtual::SetVersion(int32_t version)
{
    m_iVersion = version;
}

void cClauseTrig_Virtual::EncodeTimers(ClauseTrigRecord *record)
{
    for (const std::unique_ptr<cTrigObj> &object : m_pObjects)
        if (object && object->m_iKind == cTrigObj::kTimer)
            object->Encode(true, record);
}

void cClauseTrig_Virtual::SetBoxSlot(int n, bool inUse, int state, uint32_t mask)
{
    jx::triggers::SetBoxSlot(m_Record, n, inUse, state, mask);
}

bool cClauseTrig_Virtual::GetBoxSlot(int n, int &state, uint32_t &mask) const
{
    return jx::triggers::GetBoxSlot(m_Record, n, state, mask);
}

void cClauseTrig_Virtual::ClearBoxSlots()
{
    jx::triggers::ClearBoxSlots(m_Record);
}

void cClauseTrig_Virtual::ClearRecordBody()
{
    jx::triggers::ClearRecordBody(m_Record);
}

void cClauseTrig_Virtual::ExchangeClauses(bool encode)
{
    EncodeClauses(encode, &m_Record);
    if (encode)
        m_Record.version = uint16_t(m_iVersion);
    else
        m_iVersion = m_Record.version;
}
