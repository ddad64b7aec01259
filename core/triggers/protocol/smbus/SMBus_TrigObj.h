#pragma once
// One SMBus match condition (objects 0-7 of the SMBus clause structure) on the I2C family's
// condition: the address byte with its read/write bit and acknowledge, the command byte typed
// or picked from the SBS or SPD list, and up to four data bytes with their acknowledges, at
// any or a fixed offset. Its 18-byte entry is the I2C family's; its own record bytes are the
// offset, the command choice and the data acknowledges as selected.

#include "core/triggers/protocol/i2c/I2CFamilyTrigObj.h"

#include <cstdint>

class SMBus_TrigObjWidget;

class SMBus_TrigObj : public I2CFamilyTrigObj
{
    Q_OBJECT

public:
    // withEditor false: no editor widget.
    SMBus_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    void ShowEditor() override;
    void HideEditor() override;
    SMBus_TrigObjWidget *EditorWidget() const;

    // The entry's fields are m_Fields: ucFrameKind = addressBytes, aucValue / aucMask =
    // addressValue / addressMask, aucData / aucDataMask, fFixedOffset, ucOffset, ucAckValue =
    // addressNack, ucAckCare = addressAckCheck, ucDataNack / ucDataAckCare = the nibbles.
    bool m_fFreeCommand = false;     // the command was typed (main protocol SMBus)
    uint8_t m_u8MainProtocol = 0;    // copies of the dialog's choices
    uint8_t m_u8SubProtocol = 0;
    uint16_t m_u16CommandItem = 0;   // picked row of the command list - 1
    uint8_t m_u8DataNackSel = 0;     // bit 3 data byte 1 .. bit 0 data byte 4
    uint8_t m_u8DataAckCareSel = 0;

protected:
    void StoreConditionBytes(uint8_t *bytes, int n) override;
    void LoadConditionBytes(const uint8_t *bytes, int n) override;
};
