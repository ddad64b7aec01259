/*
 * Keeps the record copy behind an SPMI clause program and exchanges it with eight condition
 * objects. ExchangeClauses runs first in both directions; encoding then propagates the states and
 * marks the record as set, while decoding reads the version and that mark back. The channels
 * bypass this exchange and go straight to the record copy.
 */
#include "core/triggers/protocol/spmi/SPMI_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/spmi/SPMI_TrigObj.h"

using namespace jx::triggers;
using namespace jx::triggers::spmi;

const kit::FamilyDescriptor &jx::triggers::spmi::SpmiFamily()
{
    // The two copied ranges are adjacent: bytes 341 to 347, then 348 to 667 for eight entries of
    // 40 bytes.
    static const kit::FamilyDescriptor family{
        kFwBlockSize,
        {kSclkOffset, kSclkOffset + 4, kSclkOffset + 8},
        {kSclk, kSdata, kAux},
        {{kFlagsOffset, 7}, {kConditionOffset, kConditionSize * kEventObjectCount}},
        -1,
        nullptr,
        false,
    };
    return family;
}

SPMI_ClauseStruct::SPMI_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : cClauseTrig_Virtual(record, kTrigObjectCount, kOrdinaryStateCount, 12)
{
    for (int32_t n = 0; n < kEventObjectCount; ++n)
        SetObject(n, new SPMI_TrigObj(n, n, withEditors));
    CreateFrameworkObjects();
}

SPMI_TrigObj *SPMI_ClauseStruct::Condition(int n) const
{
    return n >= 0 && n < kEventObjectCount ? static_cast<SPMI_TrigObj *>(GetObject(n)) : nullptr;
}

void SPMI_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    // The unsigned cast turns a negative signal into a large value, so one comparison rejects both
    // ends.
    if (unsigned(signal) <= 2u)
        kit::RecordView(m_Record).SetI32(kSclkOffset + 4 * signal, channel);
}

int SPMI_ClauseStruct::GetSignalChannel(int signal)
{
    return unsigned(signal) <= 2u ? kit::RecordView(m_Record).I32(kSclkOffset + 4 * signal) : -1;
}

bool SPMI_ClauseStruct::EncodeProtocol(bool encode)
{
    ExchangeClauses(encode);
    if (encode) {
        PropagateStates(&m_Record);
        // Decoding takes m_fInitialised from this bit.
        m_Record.captureFlags |= 1u;
        m_fInitialised = true;
        return true;
    }
    m_iVersion = int16_t(m_Record.version);
    m_fInitialised = (m_Record.captureFlags & 1u) != 0;
    return true;
}
