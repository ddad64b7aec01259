/*
 * Counts frames and bytes per PHY address and operation in one flat list. Groups of five nodes
 * follow the root, so a PHY node's operations are found by adding OpOffset to its position. For
 * one frame AddFrame comes first and leaves that position in m_iPhyPos; AddValue then adds the two
 * data bytes there. Each holds m_lock while it changes the tree.
 */
#include "apps/mixscope/protocol/modules/mdio/cMDIOStat.h"

#include <QMutexLocker>

#include <cstdio>

namespace {

PAStatItem mdioNode(int16_t id, const char *name, int16_t children, int32_t value = 0)
{
    PAStatItem n;
    n.id = id;
    n.parentId = children;
    n.SetName(name);
    n.value1 = value;
    n.value2 = value;
    return n;
}

// The order must follow the Detail enum, whose members index this list. Each call makes a new
// list, so PHY nodes do not share counts.
std::shared_ptr<PAStatList> mdioDetailList()
{
    auto d = std::make_shared<PAStatList>();
    d->append(mdioNode(8, "PHYADDR", 2));
    d->append(mdioNode(8, "Data/Address", 2));
    d->append(mdioNode(10, "Data", 0));
    d->append(mdioNode(9, "Address", 0));
    return d;
}

void mdioTake(PAStatItem &n, int32_t frames, int32_t bytes, int32_t record)
{
    n.value1 += frames;
    n.value2 += bytes;
    n.records.append(record);
}

} // namespace

cMDIOStat::cMDIOStat(PAProtocolSession *session) : cProtocolStat(session) {}

void cMDIOStat::ResetTree()
{
    QMutexLocker lock(&m_lock);
    ClearTree(m_tree);
    m_tree.append(mdioNode(1, "MDIO Bus", 0, -1));
    m_iPhyCount = 0;
    m_iPhyPos = -1;
    m_iRecordNumber = 0;
}

int cMDIOStat::OpOffset(uint32_t st, uint32_t op)
{
    switch (op & 3) {
    case 0:
        return 3;
    case 1:
        return 2;
    case 2:
        // Only OP 2 depends on the clause: offset 4 ("Read Inc.") under ST 0, offset 1 ("Read")
        // under ST 1.
        return st == 0 ? 4 : st == 1 ? 1 : 0;
    default:
        return 1;
    }
}

void cMDIOStat::AddFrame(uint32_t st, uint32_t phy, uint32_t op)
{
    QMutexLocker lock(&m_lock);
    int g = -1;
    // PHY nodes stand at 1, 6, 11 and so on; the step skips their operation nodes.
    for (int pos = 1; pos < m_tree.size(); pos += kNodesPerPhy)
        if (m_tree.at(pos).id == 2 && m_tree.at(pos).key == phy) {
            g = pos;
            break;
        }
    if (g < 0) {
        if (m_tree.isEmpty())
            m_tree.append(mdioNode(1, "MDIO Bus", 0, -1));
        g = m_tree.size();
        char name[64];
        std::snprintf(name, sizeof name, "PHYADDR: %02X", phy);
        PAStatItem p = mdioNode(2, name, 4);
        p.key = phy;
        p.children = mdioDetailList();
        m_tree.append(p);
        m_tree.append(mdioNode(3, "Read", 0));
        m_tree.append(mdioNode(4, "Write", 0));
        m_tree.append(mdioNode(5, "Address", 0));
        m_tree.append(mdioNode(6, "Read Inc.", 0));
        ++m_iPhyCount;
        m_tree[0].parentId = int16_t(m_iPhyCount);
    }
    m_iPhyPos = g;
    // Taken only after the appends above, which may move the list's elements.
    PAStatItem &node = m_tree[g];
    // Sets the detail count to the frames before this one; AddValue adds the current frame, so
    // both counts reach 3 on the third.
    if (node.children && node.children->size() >= kDetailCount)
        (*node.children)[kPhyAddr].value1 = node.value1;
    if (m_iRecordNumber == 0)
        m_iRecordNumber = 1;
    node.value1 += 1;
    node.records.append(m_iRecordNumber);
    const int f = OpOffset(st, op);
    if (f > 0 && g + f < m_tree.size())
        mdioTake(m_tree[g + f], 1, 0, m_iRecordNumber);
}

void cMDIOStat::AddValue(uint32_t st, uint32_t op)
{
    QMutexLocker lock(&m_lock);
    const int g = m_iPhyPos;
    // After a reset the position is -1, so a value without a preceding AddFrame is dropped.
    if (g < 1 || g >= m_tree.size())
        return;
    const int32_t record = m_iRecordNumber;
    PAStatItem &node = m_tree[g];
    node.value2 += 2;
    const bool detail = node.children && node.children->size() >= kDetailCount;
    if (detail)
        mdioTake((*node.children)[kPhyAddr], 1, 2, record);
    const int f = OpOffset(st, op);
    if (f <= 0 || g + f >= m_tree.size())
        return;
    m_tree[g + f].value2 += 2;
    if (!detail)
        return;
    PAStatList &d = *node.children;
    mdioTake(d[kDataAddress], 1, 2, record);
    mdioTake(d[(op & 3) == 0 ? kAddress : kData], 1, 2, record);
}
