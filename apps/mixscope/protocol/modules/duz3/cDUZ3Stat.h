#pragma once
// The DUZ3 module's statistics: 39 top-level nodes (the SVD frame with its packet types and
// global commands, the SVT frame with acknowledgements, header packets and telemetry, and the
// error codes), value nodes per VID, address, register offset and acknowledgement response,
// the power states per regulator type and the telemetry indexes, each with the records it counts.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>

struct DUZ3Blob;

class cDUZ3Stat : public cProtocolStat
{
public:
    static constexpr int kTopNodes = 39;
    static constexpr int kErrorNode = 21;

    explicit cDUZ3Stat(PAProtocolSession *session);
    ~cDUZ3Stat() override;

    void ResetTree() override;
    void ResetCounters() override { m_iRecord = 0; }

    // One record with the fields of its detail blob and its index in the record list.
    void UpdateStatistics(const DUZ3Blob &blob, int32_t record);

    int32_t m_iRecord = 0;   // the record counter (kept by the reader)

private:
    void count(PAStatItem &node, int32_t record);
    // Counts the value node for value among the entries after the group node at position group
    // of node's child list, appending it when there is none.
    void countValue(PAStatItem &node, int group, uint32_t value, const char *name, int32_t record);
};
