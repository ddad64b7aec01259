#pragma once
// The HID over I2C trigger as a clause structure: eight HID over I2C match conditions, the
// framework's counters and timers and the simple I2C events. It shares the I2C trigger's
// record layout (channels, simple events, condition entries) and has no error triggers.

#include "core/triggers/clause/cClauseTrig_Virtual.h"

class HIDoverI2C_TrigObj;

class HIDoverI2C_ClauseStruct : public cClauseTrig_Virtual
{
public:
    static constexpr int kSimpleFlags = 6; // flag 0 unused; Start, Repeat Start, Stop, ACK, NACK

    explicit HIDoverI2C_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = true);

    void SetSignalChannel(int signal, int channel) override;
    int GetSignalChannel(int signal) override;
    bool EncodeProtocol(bool encode) override;

    HIDoverI2C_TrigObj *Condition(int n) const;

    bool m_fValid = false;
    bool m_fSimple[kSimpleFlags] = {};
    bool m_fPortMapping = false;
};
