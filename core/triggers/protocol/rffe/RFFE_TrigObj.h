#pragma once
// One MIPI RFFE packet condition (objects 0-7 of the RFFE clause structure): the command type,
// slave address, register address, data offset and up to eight data bytes a packet must have,
// each a value with a care mask. It encodes itself into its 26-byte entry at record byte
// 340 + 26 k and three side bytes, and owns the editor the clause dialog (or the one-packet
// dialog) shows for it.
//
// Entry bytes: 0 bits 0-1 cleared, 2-7 kept; 1 SA value (bits 0-3) and mask (4-7); 2/3 command
// value and mask; 4/5 address low value and mask; 6/7 address high; 8 the fixed offset (0 with
// any offset); 9 bits 0-2 the last data index, 3-7 kept; 10-17 data values; 18-25 data masks.
// Side bytes: 113 + k carried byte, 121 + k fixed-offset flag, 129 + k command list index.

#include "core/triggers/clause/cTrigObj.h"

#include <cstdint>

class RFFE_TrigObjWidget;

namespace jx::triggers::rffe {
constexpr int kConditionOffset = 340;
constexpr int kConditionSize = 26;
constexpr int kCarriedOffset = 113;
constexpr int kFixedFlagOffset = 121;
constexpr int kCommandIndexOffset = 129;
constexpr int kEnableOffset = 231;
} // namespace jx::triggers::rffe

class RFFE_TrigObj : public cTrigObj
{
    Q_OBJECT

public:
    static constexpr int kDataBytes = 8;

    // withEditor false: no editor widget (record tests, the fuzz target).
    RFFE_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    // Storing takes the editor's contents first.
    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override;
    void HideEditor() override;
    void Reset() override;
    void UpdateEditor() override;

    RFFE_TrigObjWidget *EditorWidget() const;

    uint8_t m_u8Carried = 0;       // travels between record and object untouched
    uint8_t m_u8SaValue = 0;       // 4 bits
    uint8_t m_u8SaMask = 0;
    uint8_t m_u8CmdValue = 0;
    uint8_t m_u8CmdMask = 0;
    uint8_t m_u8AddrHighValue = 0;
    uint8_t m_u8AddrHighMask = 0;
    uint8_t m_u8AddrLowValue = 0;
    uint8_t m_u8AddrLowMask = 0;
    uint8_t m_u8FixedOffset = 0;   // bytes, with m_fFixedOffset
    bool m_fFixedOffset = false;
    uint8_t m_u8LastData = 0;      // 0 ... 7: the last data byte with a mask
    uint8_t m_DataValue[kDataBytes] = {};
    uint8_t m_DataMask[kDataBytes] = {};
    uint8_t m_u8CommandIndex = 0;  // row of the command table
};
