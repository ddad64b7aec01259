#pragma once
// What the I2C and HID over I2C match conditions share: the condition's fields, their
// I2CConditionEntry in the record, the in-use bit of byte 231, and an editor that stores,
// loads and resets them. Each family adds its own per-condition record bytes.

#include "core/triggers/clause/cTrigObj.h"
#include "core/triggers/protocol/i2c/I2CConditionFields.h"

// The condition editor's side of the exchange, implemented by each family's editor widget.
class I2CFamilyConditionEditor
{
public:
    // Editor into the condition, and back.
    virtual void StoreCondition() = 0;
    virtual void LoadCondition() = 0;
    virtual void ResetEditor() = 0;

protected:
    ~I2CFamilyConditionEditor() = default;
};

class I2CFamilyTrigObj : public cTrigObj
{
    Q_OBJECT

public:
    // Storing takes the editor's contents first. The in-use bit records whether the condition
    // sits in a state of the program.
    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override;
    void Reset() override;
    void UpdateEditor() override;

    jx::triggers::I2CConditionFields m_Fields;

protected:
    // hidPatterns: the entry holds a HID descriptor pattern (no equal flags, no data
    // acknowledges) instead of typed data.
    I2CFamilyTrigObj(int32_t state, int32_t number, bool hidPatterns);

    // The family's per-condition bytes outside the entry, for condition n. Loading runs between
    // the entry and the data's realignment, which reads the offset.
    virtual void StoreConditionBytes(uint8_t *bytes, int n) = 0;
    virtual void LoadConditionBytes(const uint8_t *bytes, int n) = 0;

private:
    I2CFamilyConditionEditor *ConditionEditor() const;

    bool m_fHidPatterns;
};
