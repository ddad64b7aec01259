/*
 * Keeps the LPC trigger's settings in step with its copy of the record. The constructor fills the
 * first object slots with the cycle conditions and then has the framework's own objects created.
 * EncodeProtocol runs in both directions: the clauses exchange their entries first and the
 * trigger-wide bits follow, while signal channels go straight into the record.
 */
#include "core/triggers/protocol/lpc/LPC_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/lpc/LPC_TrigObj.h"

using namespace jx::triggers;
using namespace jx::triggers::lpc;

LPC_ClauseStruct::LPC_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : cClauseTrig_Virtual(record, kTrigObjectCount, 8, 12)
{
    for (int32_t n = 0; n < kEventObjectCount; ++n)
        SetObject(n, new LPC_TrigObj(n, n, withEditors));
    CreateFrameworkObjects();
}

LPC_TrigObj *LPC_ClauseStruct::Condition(int n) const
{
    // The cast holds because the constructor puts an LPC_TrigObj at each of these indices.
    return n >= 0 && n < kEventObjectCount ? static_cast<LPC_TrigObj *>(GetObject(n)) : nullptr;
}

void LPC_ClauseStruct::SetSignalChannel(int signal, int channel)
{
    // Signal 6 sits at 329 + 24 = 353 and takes four bytes, so an index of 7 would overwrite the
    // options byte at 357.
    if (signal >= 0 && signal < kSignalCount)
        kit::RecordView(m_Record).SetI32(kChannelOffset + 4 * signal, channel);
}

int LPC_ClauseStruct::GetSignalChannel(int signal)
{
    return signal >= 0 && signal < kSignalCount ? kit::RecordView(m_Record).I32(kChannelOffset + 4 * signal) : -1;
}

bool LPC_ClauseStruct::EncodeProtocol(bool encode)
{
    kit::RecordView view(m_Record);
    ExchangeClauses(encode);
    if (encode) {
        view.SetBit(kOptionsOffset, 0, true);
        view.SetBit(kOptionsOffset, 6, !m_fRisingEdge);
        view.SetBit(kOptionsOffset, 7, false);
        view.SetBits(kErrorsOffset, 0, 7, m_u8Errors);
        // The dialog's AUX choice stands over what the conditions wrote.
        view.SetU8(kAuxOffset, m_fAux ? 1 : 0);
        PropagateStates(&m_Record);
        m_Record.captureFlags |= 1u;
        m_fValid = true;
        return true;
    }
    // Bit 6 stands for the falling edge, hence the inversion in both directions.
    m_fRisingEdge = !view.Bit(kOptionsOffset, 6);
    m_u8Errors = view.Bits(kErrorsOffset, 0, 7);
    m_fAux = view.U8(kAuxOffset) != 0;
    m_fValid = (m_Record.captureFlags & 1u) != 0;
    return true;
}
