/*
 * Moves the RFFE trigger's settings between member variables and a private copy of the trigger
 * record. One call handles both directions: the conditions are exchanged first, then the five
 * error flags in one shared byte. Channels have no members; they are read and written in the
 * record copy directly.
 */
#include "core/triggers/protocol/rffe/RFFE_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/rffe/RFFE_TrigObj.h"

using namespace jx::triggers;
using namespace jx::triggers::rffe;

const kit::FamilyDescriptor &jx::triggers::rffe::RffeFamily()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The second range spans 26 * 8 = 208 bytes, from 340 to 547.
    static const kit::FamilyDescriptor family{
        kFwBlockSize,
        {kSclkOffset, kSdataOffset},
        {kSclk, kSdata},
        {{kErrorOffset, 3}, {kConditionOffset, kConditionSize * kEventObjectCount}},
        -1,
        nullptr,
        true,
    };
    return family;
}

RFFE_ClauseStruct::RFFE_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : cClauseTrig_Virtual(record, kTrigObjectCount, kOrdinaryStateCount, 12)
{
    for (int32_t n = 0; n < kEventObjectCount; ++n)
        SetObject(n, new RFFE_TrigObj(n, n, withEditors));
    CreateFrameworkObjects();
}

RFFE_TrigObj *RFFE_ClauseStruct::Condition(int n) const
{
    // The cast relies on the constructor having filled these slots with RFFE_TrigObj; other
    // numbers give null, which callers must check.
    return n >= 0 && n < kEventObjectCount ? static_cast<RFFE_TrigObj *>(GetObject(n)) : nullptr;
}

void RFFE_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    if (unsigned(signal) <= 2u)
        kit::RecordView(m_Record).SetI32(kSclkOffset + 4 * signal, channel);
}

int RFFE_ClauseStruct::GetSignalChannel(int signal)
{
    return unsigned(signal) <= 2u ? kit::RecordView(m_Record).I32(kSclkOffset + 4 * signal) : -1;
}

bool RFFE_ClauseStruct::EncodeProtocol(bool encode)
{
    kit::RecordView view(m_Record);
    ExchangeClauses(encode);
    if (encode) {
        view.SetBit(kErrorOffset, 6, m_fStartOfFrame);
        view.SetBit(kErrorOffset, 5, m_fEndOfFrame);
        view.SetBit(kErrorOffset, 4, m_fBusParkCycle);
        view.SetBit(kErrorOffset, 3, m_fParityError);
        view.SetBit(kErrorOffset, 2, m_fFrameError);
        PropagateStates(&m_Record);
        // Marks the record as holding settings; decoding reads this same bit back into
        // m_fInitialised.
        m_Record.captureFlags |= 1u;
        m_fInitialised = true;
        return true;
    }
    m_iVersion = int16_t(m_Record.version);
    m_fStartOfFrame = view.Bit(kErrorOffset, 6);
    m_fEndOfFrame = view.Bit(kErrorOffset, 5);
    m_fBusParkCycle = view.Bit(kErrorOffset, 4);
    m_fParityError = view.Bit(kErrorOffset, 3);
    m_fFrameError = view.Bit(kErrorOffset, 2);
    m_fInitialised = (m_Record.captureFlags & 1u) != 0;
    return true;
}
