#pragma once
// The eSPI module's statistics: the root "eSPI Bus", the error nodes under "Error Count",
// "Reset Count", the four channel nodes with their commands, "Channel Independent" and
// "Response". A count goes to its node and up through its parents, each keeping the record
// numbers.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>

class ceSPIStat : public cProtocolStat
{
public:
    explicit ceSPIStat(PAProtocolSession *session);
    ~ceSPIStat() override;

    void ResetTree() override;
    void ResetCounters() override {}

    // Counts node id and its ancestors (-1 nothing, 0 the root only) for the record m_iRecord.
    void Count(int id, int amount = 1);
    // The count of node id (-1 for a node not counted yet or not in the tree).
    int CountOf(int id) const;
    const PAStatItem *Node(int id) const;

    int32_t m_iRecord = 0;   // the number the next record gets (kept by the reader)
};
