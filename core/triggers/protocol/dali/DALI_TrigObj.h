#pragma once
// One DALI match condition (objects 0-7 of the DALI clause structure): the editor's list
// positions, the five condition flags and the value and mask of the three frame bytes. It
// encodes itself into its 7-byte entry at record offset 340 + 7 n, with its list positions in
// the record bytes 112 + n to 160 + n, and owns the editor the clause dialog shows for it.

#include "core/triggers/protocol/dali/ConditionFamily.h"

#include <cstdint>

class DALI_TrigObjWidget;

class DALI_TrigObj : public jx::triggers::EditedCondition<DALI_TrigObjWidget>
{
    Q_OBJECT

public:
    // withEditor false: no editor widget.
    DALI_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    // List positions of the editor; the record keeps their low 8 bits.
    int m_iFrameType = 0;   // 0 part 102, 1 part 103
    int m_iAddressKind = 0;
    int m_iAddressItem = 0;
    int m_iDataItem = 0;
    int m_iOpcodeItem = 0;
    bool m_fArcPower = false;
    bool m_fCustom = false;
    bool m_fAuxMask = false;
    bool m_fAuxPtn = false;
    bool m_fBackFrame = false;
    bool m_fDataNot = false;
    bool m_fDataRange = false;
    // A mask bit 1 compares that bit of the frame byte.
    uint8_t m_u8AddrValue = 0;
    uint8_t m_u8AddrMask = 0;
    uint8_t m_u8DataValue = 0;
    uint8_t m_u8DataMask = 0;
    uint8_t m_u8OpcodeValue = 0;
    uint8_t m_u8OpcodeMask = 0;

protected:
    void EncodeEntry(bool encode, uint8_t *recordBytes, uint8_t *entry) override;
};
