/*
 * Counts AUX transactions into a two-level tree that ResetTree builds from the request node table.
 * The public Count methods turn an address, request kind or reply byte into a top-level index, a
 * child key and a name, and count does the updating for them. m_iRecord must hold the coming
 * record's number before such a call, since that number is what gets filed.
 */
#include "apps/mixscope/protocol/modules/dpaux/cDP_AUXStat.h"

#include "apps/mixscope/protocol/bases/PaStatNodeCopy.h"
#include "apps/mixscope/protocol/modules/dpaux/DPAuxCommandTable.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <cstdio>

using jx::pa::DpAuxRequestNodes;

cDP_AUXStat::cDP_AUXStat(PAProtocolSession *session) : cProtocolStat(session) { ResetTree(); }

cDP_AUXStat::~cDP_AUXStat() { ClearTree(m_tree); }

void cDP_AUXStat::ResetTree()
{
    ClearTree(m_tree);
    for (const jx::pa::PaStatNode &node : DpAuxRequestNodes) {
        if (node.id == jx::pa::kPaStatEndId)
            break;
        m_tree.append(jx::pa::PaStatItemFromNode(node));
    }
}

// Finds the child by key alone, so the name matters only when the key is new. The new child is
// appended before its address is taken, because appending can move the list's items.
void cDP_AUXStat::count(int top, uint32_t key, const char *name)
{
    if (top < 0 || top >= kTopCount || top >= m_tree.size())
        return;
    PAStatItem &t = m_tree[top];
    if (!t.children)
        t.children = std::make_shared<PAStatList>();
    PAStatItem *child = nullptr;
    for (PAStatItem &c : *t.children)
        if (c.key == key) {
            child = &c;
            break;
        }
    if (!child) {
        PAStatItem c = jx::pa::PaStatItemFromNode(DpAuxRequestNodes[top]);
        c.SetName(name);
        c.key = key;
        t.children->append(c);
        child = &t.children->last();
    }
    for (PAStatItem *n : {&t, child}) {
        ++n->value1;
        n->value2 = -1;
        n->records.append(m_iRecord);
    }
}

void cDP_AUXStat::CountNative(uint32_t address, int kind)
{
    char name[16];
    std::snprintf(name, sizeof name, "%05Xh", unsigned(address & 0xFFFFF));
    count(kind, address, name);
}

void cDP_AUXStat::CountI2C(int kind)
{
    if (kind < 0 || kind > 8)
        return;
    count(kind + 2, uint32_t(kind), kind == 8 ? "I2C Unknown" : DPAuxCommandTable[kind].name);
}

void cDP_AUXStat::CountReply(uint32_t value, int side)
{
    if (side == 0) {
        count(kNativeReply, value & 3, DPAuxAuxReplyName(value));
        return;
    }
    // Byte 0x40 has AUX code 0, so it is named by its I2C code 1 and filed under key 0x40.
    const uint32_t aux = (value >> 4) & 3;
    count(kI2CReply, value & 0xFF, aux ? DPAuxAuxReplyName(aux) : DPAuxI2CReplyName(value >> 6));
}
