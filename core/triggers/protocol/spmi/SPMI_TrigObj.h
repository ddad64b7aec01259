#pragma once
// One MIPI SPMI command-frame condition (objects 0-7 of the SPMI clause structure): the device
// address, command, data address and up to sixteen data bytes a frame must have, each a value
// with a care mask. It encodes itself into its 40-byte entry at record byte 348 + 40 k and the
// enable bit k of byte 231, and owns the editor the clause dialog (or the one-packet dialog)
// shows for it.
//
// Entry bytes: 0 bits 1, 2, 6, 7 cleared, the others kept; 1 device address value (bits 0-3)
// and mask (4-7); 2/3 command value and mask; 4-5 data address value, 6-7 its mask (u16);
// 8-23 data values; 24-39 data masks.

#include "core/triggers/clause/cTrigObj.h"

#include <cstdint>

class SPMI_TrigObjWidget;

namespace jx::triggers::spmi {
constexpr int kConditionOffset = 348;
constexpr int kConditionSize = 40;
constexpr int kEnableOffset = 231;
} // namespace jx::triggers::spmi

class SPMI_TrigObj : public cTrigObj
{
    Q_OBJECT

public:
    static constexpr int kDataBytes = 16;

    // withEditor false: no editor widget (record tests, the fuzz target).
    SPMI_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    // Storing takes the editor's contents first.
    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override;
    void HideEditor() override;
    void Reset() override;
    void UpdateEditor() override;

    SPMI_TrigObjWidget *EditorWidget() const;

    uint8_t m_u8DevIdValue = 0; // 4 bits
    uint8_t m_u8DevIdMask = 0;
    uint8_t m_u8CmdValue = 0;
    uint8_t m_u8CmdMask = 0;
    uint16_t m_u16AddrValue = 0;
    uint16_t m_u16AddrMask = 0;
    uint8_t m_DataValue[kDataBytes] = {};
    uint8_t m_DataMask[kDataBytes] = {};
};
