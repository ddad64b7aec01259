#pragma once
// The statistics of one LTPI table as a flat pre-order tree (each node carries the number of its
// direct children): frames by direction, link speed, data rate and frame type (table 0), tunnel
// events by channel and event text (table 1). Every count keeps its record index, so the window
// can jump from a node to its records. A reset leaves the tree empty, without a root.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <QString>

#include <cstdint>

class cLTPIStat : public cProtocolStat
{
public:
    static constexpr int32_t kMaxRecords = 9999999;
    static constexpr int kUnknownSpeed = 99;

    explicit cLTPIStat(PAProtocolSession *session) : cProtocolStat(session) {}
    ~cLTPIStat() override;

    void ResetTree() override { ClearTree(m_tree); }
    void ResetCounters() override {}

    void CountFrame(int direction, int speed, int rate, int type, int32_t record);
    void CountTunnelEvent(int channel, const QString &event, int32_t record);

    // parent -1 for the top level; the node's position.
    int FindOrAdd(int parent, uint32_t key, const QString &name, int16_t level, int32_t record, bool leaf);
    int FindChildByName(int parent, const QString &name) const;
    // The position after the node's whole subtree.
    int SkipSubtree(int node) const;

    int32_t m_iRecord = 0;   // the current record count (written by the reader)

private:
    int findChild(int parent, uint32_t key) const;
    int insertChild(int parent, const PAStatItem &node);
    void count(int node, int32_t record);
};
