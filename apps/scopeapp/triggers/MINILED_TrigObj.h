#pragma once
// One condition of the Mini/Micro LED trigger: a command part (DCLK edges counted while LE is
// high) and a data part (a pattern of words while LE is low, optionally shifted).

#include "apps/scopeapp/triggers/MINILED_Encoding.h"
#include "core/triggers/clause/cTrigObj.h"

#include <cstdint>

class MINILED_TrigObjWidget;

class MINILED_TrigObj : public cTrigObj
{
    Q_OBJECT

public:
    // withEditor false: no editor widget (the record tests).
    explicit MINILED_TrigObj(int32_t number, bool withEditor = true);

    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override;
    void Reset() override;
    void UpdateEditor() override;

    MINILED_TrigObjWidget *EditorWidget() const;

    uint8_t m_fFilled = 0;          // holds a condition
    uint8_t m_fEnabled = 0;         // as last read from the record
    uint8_t m_fCommand = 0;
    int32_t m_iDclkEdges = 0;       // 0 when the command part is off
    uint8_t m_fData = 0;
    uint8_t m_fShift = 0;
    int32_t m_iShift = 0;           // bits, 0 .. 4096; after a decode the stored end bit position
    int32_t m_iLastBit = 0;         // 8 x significant bytes - 1
    int32_t m_iWordSize = 0;        // 0 .. 8 for 8 .. 16 bits
    uint8_t m_Value[scopeapp::triggers::miniled::kPatternBytes] = {};
    uint8_t m_Mask[scopeapp::triggers::miniled::kPatternBytes] = {};
};
