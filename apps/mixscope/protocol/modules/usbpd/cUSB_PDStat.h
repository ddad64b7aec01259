#pragma once
// The USB PD module's statistics: a root "USB PD" with one node per message code met, named by
// its message name, each with a "Data" child counting the messages that carried data objects or
// an extended payload and their bytes. Every count keeps the records that made it up.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>

class cUSB_PDStat : public cProtocolStat
{
public:
    explicit cUSB_PDStat(PAProtocolSession *session);
    ~cUSB_PDStat() override;

    void ResetTree() override;
    void ResetCounters() override {}

    void CountMessage(int code);
    // first: the message's first data object or a complete extended payload.
    void CountData(int code, bool first, int bytes);

    int32_t m_iRecord = 0;   // the number the record under construction will get
    int64_t m_i64Extra = 0;

private:
    PAStatItem *nodeOf(int code, bool add);
    int32_t recordNumber() const { return m_iRecord < 1 ? 1 : m_iRecord; }
};
