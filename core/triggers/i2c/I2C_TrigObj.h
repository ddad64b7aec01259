#pragma once
// One I2C match condition (objects 0-7 of the I2C clause structure): an address (7-bit, 8-bit
// with R/W, or 10-bit, with don't-care bits, direction and acknowledge) and up to four data
// bytes at any or at a fixed offset. It encodes itself into its I2CConditionEntry and the
// per-condition record bytes, and owns the editor the clause dialog shows for it.

#include "core/triggers/clause/cTrigObj.h"
#include "core/triggers/i2c/I2CConditionFields.h"

class I2C_TrigObjWidget;

namespace jx::triggers::i2crec {
// Per-condition record bytes outside the entry (n = condition number).
constexpr int kAddressModeOffset = 118;
constexpr int kOffsetOffset = 126;
constexpr int kDataNackOffset = 134;
constexpr int kDataAckOffset = 142;
constexpr int kInUseOffset = 231;      // bit n: condition n sits in a state
} // namespace jx::triggers::i2crec

class I2C_TrigObj : public cTrigObj
{
    Q_OBJECT

public:
    // withEditor false: no editor widget (record tests and structures that are never shown).
    I2C_TrigObj(int32_t state, int32_t number, bool withEditor = true);

    // Storing takes the editor's contents first. The in-use bit records whether the condition
    // sits in a state of the program.
    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override;
    void Reset() override;
    void UpdateEditor() override;

    I2C_TrigObjWidget *EditorWidget() const;

    jx::triggers::I2CConditionFields m_Fields;
};
