#pragma once
// One UART data condition (objects 0-7 of the UART clause structure): up to sixteen data values
// of the line's data width with don't-care bits, on Tx or Rx, optionally after skipping bytes
// behind a break, typed as hexadecimal patterns or as ASCII text (the condition's own choice).
// It is a line condition of the UART family, with its editor.

#include "core/triggers/protocol/uart/UART_LineCondition.h"

class UART_TrigObjWidget;

class UART_TrigObj : public UART_LineCondition
{
    Q_OBJECT

public:
    // withEditor false: no editor widget.
    UART_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    UART_TrigObjWidget *EditorWidget() const;
    Fields LineFields() override;

    uint16_t m_Value[kValues] = {};
    uint16_t m_Mask[kValues] = {};
    int m_iValueCount = 0;        // 0 to 16 (the record's 5-bit count may say more)
    int m_iSkipCount = 0;         // bytes skipped after a break, 0 to 255
    bool m_fSkipAfterBreak = false;
    bool m_fRxData = false;       // the data is on Rx, else Tx
    bool m_fHexMode = true;       // hexadecimal values, else ASCII text
};
