/*
 * Supplies the UART line condition with Modbus storage and its editor, which exists only when
 * asked for.
 */
#include "core/triggers/protocol/modbus/ModBus_TrigObj.h"

#include "core/triggers/protocol/modbus/ModBus_TrigObjWidget.h"

// The entry's first byte keeps bits 5 and 6 clear.
ModBus_TrigObj::ModBus_TrigObj(int32_t state, int32_t number, bool withEditor)
    : UART_LineCondition(state, number, 5)
{
    CreateEditor<ModBus_TrigObjWidget>(this, withEditor);
}

ModBus_TrigObjWidget *ModBus_TrigObj::EditorWidget() const
{
    return EditorAs<ModBus_TrigObjWidget>();
}

UART_LineCondition::Fields ModBus_TrigObj::LineFields()
{
    return {m_Values, m_Masks, m_iDataSize, m_iSkipCount, m_fBypass, m_fRx, m_fHex};
}

void ModBus_TrigObj::SetHexView(bool hex)
{
    // Without an editor the call does nothing; with one, only the widget is told, and m_fHex is
    // not changed here.
    if (ModBus_TrigObjWidget *editor = EditorWidget())
        editor->SetHexView(hex);
}
