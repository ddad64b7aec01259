#pragma once
// The MDIO module's statistics: a flat list, the root "MDIO Bus", then per PHY address in
// first-seen order the PHY node and its "Read", "Write", "Address" and "Read Inc." nodes. Each
// PHY node owns a detail list ("PHYADDR", "Data/Address", "Data", "Address"). A node's child
// count is kept in its parentId; value1 counts frames, value2 bytes.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>

class cMDIOStat : public cProtocolStat
{
public:
    static constexpr int kNodesPerPhy = 5;
    // Positions in a PHY node's detail list.
    enum Detail : int { kPhyAddr = 0, kDataAddress = 1, kData = 2, kAddress = 3, kDetailCount = 4 };

    explicit cMDIOStat(PAProtocolSession *session);

    // The tree back to its root; PHY count, position and record number 0.
    void ResetTree() override;
    void ResetCounters() override { m_iRecordNumber = 0; }

    // A decoded frame's PHY address and operation.
    void AddFrame(uint32_t st, uint32_t phy, uint32_t op);
    // The frame's 16-bit value under the PHY node of the last AddFrame.
    void AddValue(uint32_t st, uint32_t op);

    // The operation node's offset after its PHY node; 0 for OP 2 under ST 2 or 3 (none).
    static int OpOffset(uint32_t st, uint32_t op);

    int32_t m_iPhyCount = 0;       // PHY addresses seen (the root's child count)
    int32_t m_iPhyPos = -1;        // list position of the current frame's PHY node
    int32_t m_iRecordNumber = 0;   // the record number counted into the nodes
};
