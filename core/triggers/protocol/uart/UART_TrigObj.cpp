/*
 * Gives the shared line condition its UART storage and editor, so that the base class encodes and
 * edits these members in place.
 */
#include "core/triggers/protocol/uart/UART_TrigObj.h"

#include "core/triggers/protocol/uart/UART_TrigObjWidget.h"

// The entry's first byte keeps bits 6 and 7 clear.
UART_TrigObj::UART_TrigObj(int32_t state, int32_t number, bool withEditor)
    : UART_LineCondition(state, number, 6)
{
    CreateEditor<UART_TrigObjWidget>(this, withEditor);
}

UART_TrigObjWidget *UART_TrigObj::EditorWidget() const
{
    return EditorAs<UART_TrigObjWidget>();
}

UART_LineCondition::Fields UART_TrigObj::LineFields()
{
    // The order must match Fields, as swapped neighbours of one type would still compile.
    return {m_Value, m_Mask, m_iValueCount, m_iSkipCount, m_fSkipAfterBreak, m_fRxData, m_fHexMode};
}
