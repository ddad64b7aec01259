#pragma once
// One Modbus condition (objects 0-7 of the Modbus clause structure): up to 16 consecutive
// characters on Tx or Rx, each with its care bits, optionally after skipping a number of
// characters that follow a break, entered as text (ASCII) or as hexadecimal patterns (RTU) as
// the dialog's mode says. It is a line condition of the UART family, with its editor.

#include "core/triggers/protocol/uart/UART_LineCondition.h"

class ModBus_TrigObjWidget;

class ModBus_TrigObj : public UART_LineCondition
{
    Q_OBJECT

public:
    // withEditor false: no editor widget (the record side alone).
    ModBus_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    // The editor's hexadecimal entries (RTU) or its text entry (ASCII).
    void SetHexView(bool hex);

    ModBus_TrigObjWidget *EditorWidget() const;
    Fields LineFields() override;

    uint16_t m_Values[kValues] = {};
    uint16_t m_Masks[kValues] = {};
    int m_iDataSize = 0;    // 0 to 16
    int m_iSkipCount = 0;   // 0 to 255
    bool m_fBypass = false;
    bool m_fRx = false;
    bool m_fHex = true;
};
