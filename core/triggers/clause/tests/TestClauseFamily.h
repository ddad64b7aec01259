#pragma once
// A protocol family as the trigger families build theirs: eight event objects that keep one
// condition byte each in the protocol options, the framework's counters and timers, two signal
// channels, and EncodeProtocol in the framework's order.

#include "common/triggers/tests/PackedValue.h"
#include "core/triggers/clause/cClauseTrig_Virtual.h"

#include <cstring>

class Test_TrigObj : public cTrigObj
{
public:
    explicit Test_TrigObj(int32_t number)
        : cTrigObj(number, number, kEvent)
    {
    }
    bool Encode(bool encode, jx::triggers::ClauseTrigRecord *record) override
    {
        uint8_t &stored = record->options[16 + m_iNumber];
        if (encode)
            stored = m_u8Condition;
        else
            m_u8Condition = stored;
        return true;
    }
    uint8_t m_u8Condition = 0;
};

class Test_ClauseStruct : public cClauseTrig_Virtual
{
public:
    Test_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, int32_t stateCount, int32_t version = 100)
        : cClauseTrig_Virtual(record, jx::triggers::kTrigObjectCount, stateCount, 12)
    {
        SetVersion(version);
        for (int32_t n = 0; n < jx::triggers::kEventObjectCount; ++n)
            SetObject(n, new Test_TrigObj(n));
        CreateFrameworkObjects();
    }
    void SetSignalChannel(int signal, int channel) override
    {
        if (signal >= 0 && signal < 2)
            m_iChannels[signal] = channel;
    }
    int GetSignalChannel(int signal) override { return signal >= 0 && signal < 2 ? m_iChannels[signal] : -1; }
    bool EncodeProtocol(bool encode) override
    {
        ExchangeClauses(encode);
        uint8_t *channels = m_Record.options + 1; // one u32 per signal from offset 329
        for (int signal = 0; signal < 2; ++signal) {
            if (encode)
                std::memcpy(channels + 4 * signal, &m_iChannels[signal], 4);
            else
                std::memcpy(&m_iChannels[signal], channels + 4 * signal, 4);
        }
        if (encode)
            PropagateStates(&m_Record);
        return true;
    }
    Test_TrigObj *Event(int32_t n) const { return static_cast<Test_TrigObj *>(GetObject(n)); }

    int m_iChannels[2] = {-1, -1};
};
