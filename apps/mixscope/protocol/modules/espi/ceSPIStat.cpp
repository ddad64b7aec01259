#include "apps/mixscope/protocol/modules/espi/ceSPIStat.h"

#include <cstdio>

namespace {
PAStatItem espiRoot()
{
    PAStatItem root;
    root.id = 1;
    root.parentId = 0;
    root.SetName("eSPI");
    root.value1 = 0;
    root.value2 = 0;
    root.children = std::make_shared<PAStatList>();
    return root;
}
} // namespace

ceSPIStat::ceSPIStat(PAProtocolSession *session) : cProtocolStat(session) { m_tree.append(espiRoot()); }

ceSPIStat::~ceSPIStat() { ClearTree(m_tree); }

void ceSPIStat::ResetTree()
{
    ClearTree(m_tree);
    m_tree.append(espiRoot());
    m_counts.clear();
    m_iRecord = 0;
}

void ceSPIStat::Count(int id)
{
    if (id < 0)
        return;
    if (m_tree.isEmpty())
        m_tree.append(espiRoot());
    PAStatItem &root = m_tree[0];
    if (id == 0) {
        ++root.value1;
        root.records.append(m_iRecord);
        return;
    }
    ++m_counts[id];
    PAStatList &children = *root.children;
    for (PAStatItem &c : children)
        if (c.key == uint32_t(id)) {
            ++c.value1;
            c.records.append(m_iRecord);
            return;
        }
    PAStatItem item;
    item.id = int16_t(id);
    item.parentId = 1;
    item.key = uint32_t(id);
    char name[16];
    std::snprintf(name, sizeof name, "%d", id);
    item.SetName(name);
    item.value1 = 1;
    item.value2 = 0;
    item.records.append(m_iRecord);
    children.append(item);
}
