#pragma once
// The I3C module's statistics: one root "I3C Bus" whose node list holds "Error Type" and its ten
// error nodes. Each node counts the errors of its kind (value1) and keeps the numbers of the
// records that carry them.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>

class cI3CStat : public cProtocolStat
{
public:
    explicit cI3CStat(PAProtocolSession *session);

    void ResetTree() override;
    void ResetCounters() override { ResetTree(); }

    // One error of the record numbered m_iRecordNumber: "Error Type", and codes 2-11 also their
    // own node.
    void CountError(int code);

    int32_t m_iRecordNumber = 0;
    // The module's own fields, only cleared.
    int64_t m_i64Own1 = 0;
    int64_t m_i64Own2 = 0;
    uint8_t m_u8OwnFlag = 0;
};
