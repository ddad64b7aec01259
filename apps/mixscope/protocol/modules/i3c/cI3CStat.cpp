/*
 * Builds a two-level statistics tree and counts errors in it. ResetTree makes one root with the
 * error nodes in table order, and CountError finds a node by its position there, so the order of
 * the table must match the error codes. Both hold m_lock while they touch the tree.
 */
#include "apps/mixscope/protocol/modules/i3c/cI3CStat.h"

#include <QMutexLocker>

#include <memory>

namespace {

struct I3CStatNode
{
    uint16_t id;
    const char *name;
    int16_t children;
};

// Ended by id 0xFFFF.
const I3CStatNode kI3CStatNodes[] = {
    {9, "Error Type", 10}, {11, "DDR CRC ERR", 0}, {12, "DDR PREAMBLE ERR", 0}, {13, "DDR PARITY ERR", 0},
    {14, "TE0", 0},        {15, "TE1", 0},         {16, "TE2", 0},              {17, "TE3", 0},
    {18, "TE4", 0},        {19, "TE5", 0},         {20, "DDR Read Cmd NACK", 0}, {0xFFFF, "", 0}};

PAStatItem i3cStatNode(int16_t id, const char *name, int16_t children, int32_t value)
{
    PAStatItem n;
    n.id = id;
    n.parentId = children;
    n.SetName(name);
    n.value1 = value;
    n.value2 = -1;
    return n;
}

} // namespace

cI3CStat::cI3CStat(PAProtocolSession *session) : cProtocolStat(session) { ResetTree(); }

void cI3CStat::ResetTree()
{
    QMutexLocker lock(&m_lock);
    ClearTree(m_tree);
    PAStatItem root = i3cStatNode(1, "I3C Bus", 0, -1);
    root.children = std::make_shared<PAStatList>();
    for (const I3CStatNode *n = kI3CStatNodes; n->id != 0xFFFF; ++n)
        root.children->append(i3cStatNode(int16_t(n->id), n->name, n->children, 0));
    m_tree.append(root);
    m_i64Own1 = m_i64Own2 = 0;
    m_u8OwnFlag = 0;
}

// Node position is code - 1: code 2 is "DDR CRC ERR" at 1, code 8 is "TE3" at 7 and code 11 the
// last node at 10. Codes outside 2 to 11 raise the total alone. Two errors in one record append
// its number twice.
void cI3CStat::CountError(int code)
{
    QMutexLocker lock(&m_lock);
    if (m_tree.isEmpty() || !m_tree[0].children || m_tree[0].children->isEmpty())
        return;
    PAStatList &nodes = *m_tree[0].children;
    const auto count = [&](int pos) {
        if (pos < 0 || pos >= nodes.size())
            return;
        ++nodes[pos].value1;
        nodes[pos].records.append(m_iRecordNumber);
    };
    count(0);
    if (code >= 2 && code <= 11)
        count(code - 1);
}
