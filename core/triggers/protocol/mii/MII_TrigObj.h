#pragma once
// One MII frame condition (objects 0-7 of the MII clause structure): a TX or RX frame with its
// destination and source addresses, its Ethertype/Length and up to eight data bytes (from data
// byte 1, or from an offset), each byte as value and care mask. It encodes itself into its
// 48-byte entry at record offset 495 + 48 n, and owns its editor.

#include "core/triggers/clause/cTrigObj.h"

#include <cstdint>

class MII_TrigObjWidget;

class MII_TrigObj : public cTrigObj
{
    Q_OBJECT

public:
    static constexpr int kAddressBytes = 6;
    static constexpr int kDataBytes = 8;
    static constexpr int kMaxOffset = 1499;

    // withEditor false: no editor widget.
    MII_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override;
    void Reset() override;
    void UpdateEditor() override;

    MII_TrigObjWidget *EditorWidget() const;

    // The offset the low and high parts hold (11 bits).
    int Offset() const { return int(m_u8OffsetLow) | int(m_u8OffsetHigh & 7) << 8; }
    void SetOffset(int offset);

    uint8_t m_DstValue[kAddressBytes] = {};
    uint8_t m_DstMask[kAddressBytes] = {};
    uint8_t m_SrcValue[kAddressBytes] = {};
    uint8_t m_SrcMask[kAddressBytes] = {};
    uint8_t m_TypeValue[2] = {};
    uint8_t m_TypeMask[2] = {};
    uint8_t m_u8OffsetLow = 0;
    uint8_t m_u8OffsetHigh = 0;
    bool m_fOffsetEnabled = false;
    uint8_t m_u8DataCount = 0;
    uint8_t m_DataValue[kDataBytes] = {};
    uint8_t m_DataMask[kDataBytes] = {};
    bool m_fReceive = false;
};
