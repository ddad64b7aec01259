#pragma once
// The CAN module's statistics: a flat list of the root "CAN Bus", the group heads of the frame
// types with their format members (identifier nodes in each member's sub-list) and the "Error
// State" group, every count with the record numbers it counted.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>
#include <unordered_map>

class cCANStat : public cProtocolStat
{
public:
    explicit cCANStat(PAProtocolSession *session);
    ~cCANStat() override;

    void ResetTree() override;
    void ResetCounters() override { ResetTree(); }

    // One frame of kind 0 Data, 1 Data(Ext), 2 Remote, 3 Remote(Ext), 4 Overload, 5 Error.
    void CountFrame(int kind, uint32_t identifier);
    void CountDataByte(uint32_t identifier, int kind);
    // One error state 1 to 7; 0 only makes sure the group exists.
    void CountErrorState(int code);

    int32_t m_iRecord = 0;   // the number of the record the counts go to (kept by the reader)

private:
    int find(uint32_t key) const;
    void count(PAStatItem &node);
    void countId(PAStatItem &member, uint32_t identifier, bool dataFrame);
    void countInGroup(int index);
    int groupOf(int index) const;
    void appendHead(uint32_t key, int members, const char *name, int32_t b);
    void appendMember(uint32_t key, const char *name, int32_t b);
    int idPosition(uint32_t memberKey, uint32_t identifier) const;

    // Where each identifier node stands in its member's sub-list (member key << 32 | identifier):
    // the sub-lists only grow at their end until the tree is reset, so a position found once stays
    // right, and a frame's data bytes find their node without walking the list.
    std::unordered_map<uint64_t, int> m_idIndex;
};
