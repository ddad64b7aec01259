#pragma once
// One UART data condition (objects 0-7 of the UART clause structure): up to sixteen data values
// of the line's data width with don't-care bits, on Tx or Rx, optionally after skipping bytes
// behind a break, typed as hexadecimal patterns or as ASCII text. It encodes itself into its
// 67-byte entry at record offset 348 + 67 n and its ASCII, skip and enable bits, and owns the
// editor the clause dialog shows for it.

#include "core/triggers/clause/cTrigObj.h"

#include <cstdint>

class UART_TrigObjWidget;

class UART_TrigObj : public cTrigObj
{
    Q_OBJECT

public:
    static constexpr int kValues = 16;

    // withEditor false: no editor widget.
    UART_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override;
    // The editor at the top left of its container.
    void ShowEditor() override;
    void Reset() override;
    void UpdateEditor() override;

    UART_TrigObjWidget *EditorWidget() const;

    uint16_t m_Value[kValues] = {};
    uint16_t m_Mask[kValues] = {};
    int m_iValueCount = 0;        // 0 to 16 (the record's 5-bit count may say more)
    int m_iSkipCount = 0;         // bytes skipped after a break, 0 to 255
    bool m_fSkipAfterBreak = false;
    bool m_fRxData = false;       // the data is on Rx, else Tx
    bool m_fHexMode = true;       // hexadecimal values, else ASCII text
};
