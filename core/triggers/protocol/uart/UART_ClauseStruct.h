#pragma once
// The UART trigger (TrigType 15) as a clause structure: the line's eight UART data conditions,
// settings and simple triggers, with the stop bit error check of its own and the sample rate
// timed as the record stores it (0 counts as 10 kHz).
//
// Record bytes of its own: 338 bit 2 stop bit error; of the line's bytes, the data bits
// selection 345 counts from 4 bits (0 = 4 bits .. 12 = 16 bits).

#include "core/triggers/protocol/uart/UART_LineClauseStruct.h"

class UART_TrigObj;

class UART_ClauseStruct : public UART_LineClauseStruct
{
public:
    // withEditors false: conditions without editor widgets (record tests, the fuzz target).
    explicit UART_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    UART_TrigObj *Condition(int n) const;
    Settings LineSettings() override;

    bool m_fMappedPort = false;
    bool m_fStopBitError = false;
    int m_iDataBitsIndex = 4;   // 0 = 4 bits .. 12 = 16 bits
    int m_iParityIndex = 0;     // None, Odd, Even, Mark, Space
    int m_iStopBitsIndex = 0;   // 1 to 4.5 stop bits in half steps
    uint32_t m_u32BaudRate = jx::triggers::uart::kResetBaud;
    bool m_fInitialised = false;

protected:
    double TimingSampleRate() const override;
    void EncodeFamily(bool encode) override;
};
