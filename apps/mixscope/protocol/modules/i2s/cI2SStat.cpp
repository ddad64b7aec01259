/*
 * Keeps a tree of sample statistics with one branch per channel. A reset empties the tree and
 * rebuilds both branches; adding a sample then finds or creates the node of its value through a
 * hash from value to list position. Both run under the same lock, since list and hash must change
 * together.
 */
#include "apps/mixscope/protocol/modules/i2s/cI2SStat.h"

#include <QMutexLocker>

#include <cstdio>

namespace {

PAStatItem i2sStatNode(int16_t id, const char *name, uint32_t key = 0)
{
    PAStatItem n;
    n.id = id;
    n.parentId = 0;
    n.SetName(name);
    n.key = key;
    n.value1 = 0;
    n.value2 = -1;
    return n;
}

} // namespace

cI2SStat::cI2SStat(PAProtocolSession *session) : cProtocolStat(session) { ResetTree(); }

void cI2SStat::ResetTree()
{
    QMutexLocker lock(&m_lock);
    ClearTree(m_tree);
    const char *const names[2] = {"Right", "Left"};
    for (int c = 0; c < 2; ++c) {
        PAStatItem top = i2sStatNode(int16_t(c + 1), names[c]);
        top.children = std::make_shared<PAStatList>();
        top.children->append(i2sStatNode(3, "Data"));
        m_tree.append(top);
        m_iNodes[c] = 1;
        m_position[c].clear();
    }
}

void cI2SStat::AddSample(uint32_t value, int channel, bool wide, int32_t record)
{
    QMutexLocker lock(&m_lock);
    const int c = channel ? 1 : 0;
    if (m_tree.size() < 2 || !m_tree[c].children)
        return;
    PAStatItem &top = m_tree[c];
    PAStatList &detail = *top.children;
    // The "Data" node heads the list and is never a value node, so value 0 gets a node of its own.
    int found = m_position[c].value(value, -1);
    // A remembered position counts only if it lies past the head node, inside the list and on a
    // node with this key.
    if (found < 1 || found >= detail.size() || detail.at(found).key != value) {
        char name[64];
        std::snprintf(name, sizeof name, wide ? "Data: %04X" : "Data: %02X", value);
        detail.append(i2sStatNode(int16_t(4 + c), name, value));
        found = detail.size() - 1;
        m_position[c].insert(value, found);
        ++m_iNodes[c];
        // The top node counts distinct values: 0x1234 added twice raises it by one, the value node
        // by two.
        ++top.value1;
        top.records.append(record);
    }
    PAStatItem &n = detail[found];
    ++n.value1;
    n.records.append(record);
}
