/*
 * Ties the Modbus members to the shared UART line code. LineSettings lists them in the order
 * Settings expects, and EncodeFamily moves the two Modbus-only bytes between the members and
 * m_Record, one direction per call.
 */
#include "core/triggers/protocol/modbus/ModBus_ClauseStruct.h"

#include "core/triggers/protocol/kit/RecordView.h"
#include "core/triggers/protocol/modbus/ModBus_TrigObj.h"

using namespace jx::triggers;
using namespace jx::triggers::modbus;

ModBus_ClauseStruct::ModBus_ClauseStruct(const ClauseTrigRecord *record, bool withEditors)
    : UART_LineClauseStruct(record)
{
    CreateConditions<ModBus_TrigObj>(withEditors);
}

ModBus_TrigObj *ModBus_ClauseStruct::Condition(int n) const
{
    return ConditionAs<ModBus_TrigObj>(n);
}

UART_LineClauseStruct::Settings ModBus_ClauseStruct::LineSettings()
{
    return {m_fValid, m_fUartPort, m_iDataBitsCode, m_iParity, m_iStopBits, m_u32BitRate};
}

double ModBus_ClauseStruct::TimingSampleRate() const
{
    return double(int64_t(m_Record.sampleRate));
}

void ModBus_ClauseStruct::EncodeFamily(bool encode)
{
    kit::RecordView view(m_Record);
    if (encode) {
        view.SetU8(kModeOffset, uint8_t(m_iMode));
        view.SetU8(kOneStopOffset, m_fOneStopBit ? 1 : 0);
        return;
    }
    // The mode is taken as stored, 0 to 255, while a nonzero flag byte reads as true and is
    // written back as 1.
    m_iMode = view.U8(kModeOffset);
    m_fOneStopBit = view.U8(kOneStopOffset) != 0;
}
