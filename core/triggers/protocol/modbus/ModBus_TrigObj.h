#pragma once
// One Modbus condition (objects 0-7 of the Modbus clause structure): up to 16 consecutive
// characters on Tx or Rx, each with its care bits, optionally after skipping a number of
// characters that follow a break, entered as text (ASCII) or as hexadecimal patterns (RTU). It
// encodes itself into its 67-byte entry at record offset 348 + 67 n, its text bit, its skip
// byte and its enable bit, and owns the editor the clause dialog shows for it.

#include "core/triggers/clause/cTrigObj.h"

#include <cstdint>

class ModBus_TrigObjWidget;

class ModBus_TrigObj : public cTrigObj
{
    Q_OBJECT

public:
    static constexpr int kValues = 16;

    // withEditor false: no editor widget (the record side alone).
    ModBus_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override;
    void ShowEditor() override;
    void Reset() override;
    void UpdateEditor() override;
    // The editor's hexadecimal entries (RTU) or its text entry (ASCII).
    void SetHexView(bool hex);

    ModBus_TrigObjWidget *EditorWidget() const;

    uint16_t m_Values[kValues] = {};
    uint16_t m_Masks[kValues] = {};
    int m_iDataSize = 0;    // 0 to 16
    int m_iSkipCount = 0;   // 0 to 255
    bool m_fBypass = false;
    bool m_fRx = false;
    bool m_fHex = true;
};
