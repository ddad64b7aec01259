#pragma once
// One state of a clause trigger: the objects it holds, the state it enters when they are
// satisfied, its link ("jump") target and its flags. States 0-7 are ordinary states with a
// 7-byte entry in the program, 8 and 9 the counter states with a 2-byte entry; further
// elements have no place in the record and write nothing.

#include "common/triggers/ClauseTrigRecord.h"

#include <cstdint>

class cTrigState
{
public:
    static constexpr int kResetFlagCount = 10; // states 0-9

    explicit cTrigState(int32_t number = 0);

    // The derived families rely on this order of the operations.
    // Encoding writes the mask, next and link of a state that holds objects (nothing for an
    // empty one); decoding reads next and link back (-1 for an empty nibble).
    virtual void Encode(bool encode, jx::triggers::ClauseTrigRecord *record);
    // Hands this state's branch A to state d as its branch B, leading back into d; nothing when
    // either state is not ordinary or d already has a timer 1 condition or a branch B.
    virtual void CopyToState(int32_t d, jx::triggers::ClauseTrigRecord *record);
    // Counter-reset flags of states 0-9 (bit 0 counter 1, bit 8 counter 2) into the record and
    // back; whichever state is asked, all ten are written or read.
    virtual void SetResetFlags(const int32_t flags[kResetFlagCount], jx::triggers::ClauseTrigRecord *record);
    virtual void GetResetFlags(int32_t flags[kResetFlagCount], const jx::triggers::ClauseTrigRecord *record);
    virtual ~cTrigState() = default;

    bool IsOrdinary() const { return m_iNumber >= 0 && m_iNumber < jx::triggers::kOrdinaryStateCount; }
    bool IsCounterState() const
    {
        return m_iNumber == jx::triggers::kCounterState1 || m_iNumber == jx::triggers::kCounterState2;
    }

    int32_t m_iNext = -1;       // state entered when satisfied; -1 none
    int32_t m_iLink = -1;       // the other target; -1 none
    int32_t m_iNumber;
    uint32_t m_u32Mask = 0;     // bit k: object k is in this state
    bool m_fTriggered = false;
    int32_t m_iAndFlag = 0;     // non-zero: the objects combine with AND
};

// A state number as its 4-bit field holds it: number + 1, 0 for none.
inline uint8_t StateNibble(int32_t state)
{
    return state < 0 || state > 14 ? 0 : uint8_t(state + 1);
}
