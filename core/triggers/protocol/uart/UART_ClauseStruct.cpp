/*
 * Supplies the UART's own part of the shared line encoding: it creates the conditions, lends the
 * base its settings members, and adds the stop bit error flag.
 */
#include "core/triggers/protocol/uart/UART_ClauseStruct.h"

#include "common/triggers/RoundSampleRate.h"
#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/uart/UART_TrigObj.h"

using namespace jx::triggers;
using namespace jx::triggers::uart;

UART_ClauseStruct::UART_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : UART_LineClauseStruct(record)
{
    CreateConditions<UART_TrigObj>(withEditors);
}

UART_TrigObj *UART_ClauseStruct::Condition(int n) const
{
    return ConditionAs<UART_TrigObj>(n);
}

UART_LineClauseStruct::Settings UART_ClauseStruct::LineSettings()
{
    // References in the order Settings declares them; decoding in the base writes straight into
    // these members.
    return {m_fInitialised, m_fMappedPort, m_iDataBitsIndex, m_iParityIndex, m_iStopBitsIndex, m_u32BaudRate};
}

double UART_ClauseStruct::TimingSampleRate() const
{
    return double(RoundSampleRate(StoredSampleRate(m_Record.sampleRate)));
}

void UART_ClauseStruct::EncodeFamily(bool encode)
{
    kit::RecordView view(m_Record);
    if (encode) {
        view.SetBit(kLineOffset, 2, m_fStopBitError);
        return;
    }
    // Read on decoding only; encoding leaves the record's version alone.
    m_iVersion = int16_t(m_Record.version);
    m_fStopBitError = view.Bit(kLineOffset, 2);
}
