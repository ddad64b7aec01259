/*
 * Counts frames in a two-level tree: Count finds the top node by kind and its child by value, adds
 * the child at its first use, and notes the current record position in both. The top nodes come
 * from a fixed table and are rebuilt after a reset, so an empty tree still shows the six classes.
 */
#include "apps/mixscope/protocol/modules/dali/cDALIStat.h"

#include <cstdio>

namespace {

struct KindRow
{
    const char *name;
    int16_t id;
    const char *childFormat;
    int16_t childId;
};

// The row order must follow the Kind enum, as Count uses the kind as index into both this table
// and the tree.
const KindRow kKinds[6] = {
    {"Short address", 1, "CMD %d", 3}, {"Group address", 4, "CMD %d", 4},  {"Broadcast", 7, "CMD %d", 5},
    {"Special command", 9, "CMD %d", 6}, {"Response", 11, "0x%02Xh", 7}, {"Error", 12, "Error = 0x%04Xh", 8},
};

PAStatItem node(int16_t id, uint32_t key, const char *name)
{
    PAStatItem n;
    PAStatItem::Clear(n);
    n.id = id;
    n.parentId = 0;
    n.key = key;
    n.SetName(name);
    n.value1 = 0;
    n.value2 = 0;
    return n;
}

} // namespace

cDALIStat::cDALIStat(PAProtocolSession *session) : cProtocolStat(session) { buildTree(); }

cDALIStat::~cDALIStat() { ClearTree(m_tree); }

void cDALIStat::buildTree()
{
    for (const KindRow &k : kKinds)
        m_tree.append(node(k.id, 0, k.name));
}

void cDALIStat::ResetTree()
{
    ClearTree(m_tree);
    buildTree();
}

void cDALIStat::Count(uint32_t value, int kind)
{
    if (kind < 0 || kind >= 6)
        return;
    if (m_tree.size() < 6) {
        ClearTree(m_tree);
        buildTree();
    }
    PAStatItem &top = m_tree[kind];
    if (!top.children)
        top.children = std::make_shared<PAStatList>();
    PAStatItem *child = nullptr;
    for (PAStatItem &c : *top.children)
        if (c.key == value) {
            child = &c;
            break;
        }
    if (!child) {
        char name[64];
        std::snprintf(name, sizeof name, kKinds[kind].childFormat, int(value));
        top.children->append(node(kKinds[kind].childId, value, name));
        // Taken after the append, which may move the list's items.
        child = &top.children->last();
    }
    ++top.value1;
    top.records.append(m_iRecord);
    ++child->value1;
    child->records.append(m_iRecord);
}
