#pragma once
// One I2C match condition (objects 0-7 of the I2C clause structure): an address (7-bit, 8-bit
// with R/W, or 10-bit, with don't-care bits, direction and acknowledge) and up to four data
// bytes at any or at a fixed offset. It encodes itself into its I2CConditionEntry and the
// per-condition record bytes, and owns the editor the clause dialog shows for it.

#include "core/triggers/protocol/i2c/I2CFamilyTrigObj.h"

class I2C_TrigObjWidget;

namespace jx::triggers::i2crec {
// Per-condition record bytes outside the entry (n = condition number).
constexpr int kAddressModeOffset = 118;
constexpr int kOffsetOffset = 126;
constexpr int kDataNackOffset = 134;
constexpr int kDataAckOffset = 142;
} // namespace jx::triggers::i2crec

class I2C_TrigObj : public I2CFamilyTrigObj
{
    Q_OBJECT

public:
    // withEditor false: no editor widget (record tests and structures that are never shown).
    I2C_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    I2C_TrigObjWidget *EditorWidget() const;

protected:
    void StoreConditionBytes(uint8_t *bytes, int n) override;
    void LoadConditionBytes(const uint8_t *bytes, int n) override;
};
