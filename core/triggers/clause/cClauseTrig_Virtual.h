#pragma once
// The base of every protocol's clause structure: a private copy of the trigger record, the
// table of trigger objects (0-7 the protocol's events, 8/9 the counters, 10/11 the timers) and
// one cTrigState per state, encoded into the record's ClauseProgram and back.
//
// A protocol family derives <protocol>_ClauseStruct, creates its event objects with SetObject
// and the framework's counters and timers with CreateFrameworkObjects, and implements the
// signal channels and EncodeProtocol: when encoding, ExchangeClauses(true), its own options,
// then PropagateStates; when decoding, ExchangeClauses(false), then its options.

#include "common/triggers/ClauseTrigRecord.h"
#include "core/triggers/clause/cTrigObj.h"
#include "core/triggers/clause/cTrigState.h"

#include <cstdint>
#include <memory>
#include <vector>

class cClauseTrig_Virtual
{
public:
    static constexpr int kTimerStateCount = 8;   // states with timer conditions and resets
    static constexpr int32_t kMaxObjects = 32;   // objects a state's mask can hold

    // Copies the record (a reset record when null). objectCount is 12, stateCount the ordinary
    // states the family uses (8, or 4), stateSlots the cTrigState elements (12).
    cClauseTrig_Virtual(const jx::triggers::ClauseTrigRecord *record, int32_t objectCount, int32_t stateCount,
                        int32_t stateSlots);
    cClauseTrig_Virtual(const cClauseTrig_Virtual &) = delete;
    cClauseTrig_Virtual &operator=(const cClauseTrig_Virtual &) = delete;

    // The protocol families and the dialog rely on this order of the operations.
    virtual bool EncodeClauses(bool encode, jx::triggers::ClauseTrigRecord *record);
    virtual void SetSignalChannel(int signal, int channel) = 0;
    virtual int GetSignalChannel(int signal) = 0; // -1 when the signal has none
    virtual bool EncodeProtocol(bool encode) = 0;
    virtual ~cClauseTrig_Virtual();

    // Gives a state that links to itself and has a next state a second branch in that next
    // state (see cTrigState::CopyToState). Always true.
    bool PropagateStates(jx::triggers::ClauseTrigRecord *record);

    void SetTriggered(int32_t state);
    uint8_t IsTriggered(int32_t state) const;
    void ClearTriggered();
    // Next, link and AND flag of every state to 0; every object out of its state.
    void ResetStates();

    cTrigObj *GetObject(int32_t n) const;
    cTrigState *GetState(int32_t n);
    // The 2288 bytes of the private record; false when out is null.
    bool CopyRecordOut(void *out) const;
    void SetStartAndLast(int32_t start, int32_t last);
    void SetVersion(int32_t version);
    // Every timer object into the record.
    void EncodeTimers(jx::triggers::ClauseTrigRecord *record);

    // The record operations, on the private record.
    void SetBoxSlot(int n, bool inUse, int state, uint32_t mask);
    bool GetBoxSlot(int n, int &state, uint32_t &mask) const;
    void ClearBoxSlots();
    void ClearRecordBody();

    jx::triggers::ClauseTrigRecord m_Record;        // private copy
    std::vector<std::unique_ptr<cTrigObj>> m_pObjects; // index = object number
    std::vector<cTrigState> m_States;              // element i is state i
    int32_t m_iVersion = 0;                        // layout version written at record offset 2
    int32_t m_iStartState = 0;
    int32_t m_iLastState = 0;                      // state of the last box of the dialog's chain
    int32_t m_iObjectCount;
    int32_t m_iStateCount;                         // ordinary states available
    int32_t m_iStateSlots;
    int32_t m_iTimerConds[kTimerStateCount] = {};  // bits 0-1 timer 1 code, bits 8-9 timer 2 code
    int32_t m_iTimerResets[kTimerStateCount] = {}; // bit 0 reset timer 1, bit 8 reset timer 2
    int32_t m_iCounterResets[cTrigState::kResetFlagCount] = {}; // bit 0 counter 1, bit 8 counter 2

protected:
    // Takes object n (ignored outside the table).
    void SetObject(int32_t n, cTrigObj *object);
    // Counters 8 and 9 in states 8 and 9, timers 10 and 11 in no state.
    void CreateFrameworkObjects();
    // The framework's share of EncodeProtocol on the private record: the clauses, and the
    // layout version written (encode) or read back.
    void ExchangeClauses(bool encode);
};
