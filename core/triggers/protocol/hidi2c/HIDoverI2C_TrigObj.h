#pragma once
// One HID over I2C match condition: an I2C address as the I2C condition has it, and instead
// of typed data one of the HID descriptor patterns (HIDDescriptorChoices). It uses the I2C
// condition entry; its equal flags and data acknowledges are never set.

#include "core/triggers/protocol/i2c/I2CFamilyTrigObj.h"

class HIDoverI2C_TrigObjWidget;

namespace jx::triggers::hidrec {
constexpr int kAddressModeOffset = 113;  // + n
constexpr int kChoiceOffset = 121;       // + n
constexpr int kOffsetOffset = 129;       // + n
} // namespace jx::triggers::hidrec

class HIDoverI2C_TrigObj : public I2CFamilyTrigObj
{
    Q_OBJECT

public:
    HIDoverI2C_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    HIDoverI2C_TrigObjWidget *EditorWidget() const;

    uint8_t m_u8Choice = 0; // row in HIDDescriptorChoices

protected:
    void StoreConditionBytes(uint8_t *bytes, int n) override;
    void LoadConditionBytes(const uint8_t *bytes, int n) override;
};
