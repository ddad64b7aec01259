#pragma once
// The HID over I2C trigger as a clause structure: eight HID over I2C match conditions, the
// framework's counters and timers and the simple I2C events. It shares the I2C trigger's
// record layout (channels, simple events, condition entries) and has no error triggers.

#include "core/triggers/protocol/i2c/I2CFamilyClauseStruct.h"

class HIDoverI2C_TrigObj;

class HIDoverI2C_ClauseStruct : public I2CFamilyClauseStruct
{
public:
    explicit HIDoverI2C_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    bool EncodeProtocol(bool encode) override;

    HIDoverI2C_TrigObj *Condition(int n) const;
};
