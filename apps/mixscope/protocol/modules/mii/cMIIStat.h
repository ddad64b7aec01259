#pragma once
// The MII module's statistics tree, in pre-order: the root "MII", the "Error:" group with its
// seven error nodes, the destination group and the source group. Destination address nodes are
// inserted before the source group, source address nodes appended at the end; each address
// node's child list counts its frames per direction. Every count also records the record index,
// so the window can jump from a node to its records.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <QString>

#include <cstdint>

class cMIIStat : public cProtocolStat
{
public:
    static constexpr int kDestinationGroup = 9;   // positions after a reset
    static constexpr int kSourceGroup = 10;
    static constexpr int kAddressTextMax = 17;

    explicit cMIIStat(PAProtocolSession *session);
    ~cMIIStat() override;

    void ResetTree() override;
    void ResetCounters() override { m_iRecord = 0; }

    // The status flags of a frame (the error nodes, in the order the capture words report them).
    void CountFrame(uint8_t flags);
    // An error-free frame's addresses (direction 0 transmit, 1 receive); the node position is
    // kept in the last-found positions for CountDirection.
    void CountDestination(const QString &text, int direction);
    void CountSource(const QString &text, int direction);
    void CountDirection(int direction, int position);

    int32_t m_iRecord = 0;          // current record index (written by the reader)
    int32_t m_iSourcePos = kSourceGroup;
    int32_t m_iDestinationPos = kDestinationGroup;
    int32_t m_iSourceCount = 0;
    int32_t m_iDestinationCount = 0;
    int32_t m_iLastSource = 0;
    int32_t m_iLastDestination = 0;

private:
    void BuildTree();
    void countNode(PAStatItem &node);
    int countAddress(const QString &text, bool destination);
};
