/*
 * Counts finished SPMI sequences in a tree. CountFrame books a sequence with an arbitration result
 * under that result's item, which is added when first met, and then books every sequence under the
 * root, so the root holds the totals. Both levels have their own list of command and error
 * children. The record number is read from m_iRecord, which CountFrame does not advance; the
 * caller must do so between records.
 */
#include "apps/mixscope/protocol/modules/spmi/cSPMIStat.h"

#include "apps/mixscope/protocol/bases/PaStatNodeCopy.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <cstdio>

namespace {

constexpr uint32_t kParityKey = 0x80010, kNackKey = 0x80060;

PAStatItem spmiRoot()
{
    PAStatItem root;
    root.id = 1;
    root.parentId = 0;
    root.SetName("MIPI SPMI");
    root.key = 0;
    root.value1 = 0;
    root.value2 = 0;
    root.children = SPMINewStatChildren();
    return root;
}

PAStatItem arbitrationItem(uint32_t status)
{
    // The name stays that of the table node unless a better one is found: a priority value of 4
    // becomes MPL2, but 6 has two bits set and keeps the node's name.
    PAStatItem item = jx::pa::PaStatItemFromNode(jx::pa::SpmiOwnerNode[0]);
    const uint32_t v = status & 0xF;
    char name[16] = {};
    if (status & (1u << 17))
        std::snprintf(name, sizeof name, "SA(%X)", unsigned(v));
    else if (v == 1 || v == 2 || v == 4 || v == 8)
        std::snprintf(name, sizeof name, "MPL%d", v == 1 ? 0 : v == 2 ? 1 : v == 4 ? 2 : 3);
    if (name[0])
        item.SetName(name);
    item.key = status & 0x3000F;
    item.children = SPMINewStatChildren();
    return item;
}

PAStatItem *findFrom(PAStatList &list, uint32_t key)
{
    // The search leaves out item 0, which in the tree is the root and not an arbitration result.
    for (int i = 1; i < list.size(); ++i)
        if (list[i].key == key)
            return &list[i];
    return nullptr;
}

void countChildren(PAStatList *children, uint32_t status, uint16_t bytes, int32_t record)
{
    if (!children)
        return;
    if (PAStatItem *c = findFrom(*children, status & 0x4FF00)) {
        ++c->value1;
        c->value2 += bytes;
        c->records.append(record);
    }
    // The combined code 0x80070 is 0x80010 | 0x80060, so it is split into these two keys. A key of
    // 0 means no error and is skipped.
    const uint32_t error = status & 0x800F0;
    // A command parity error together with a no-acknowledge counts under both errors.
    const uint32_t keys[2] = {error == 0x80070 ? kParityKey : error, error == 0x80070 ? kNackKey : 0};
    for (uint32_t key : keys)
        if (key)
            if (PAStatItem *e = findFrom(*children, key)) {
                ++e->value1;
                e->records.append(record);
            }
}

} // namespace

std::shared_ptr<PAStatList> SPMINewStatChildren()
{
    auto list = std::make_shared<PAStatList>();
    for (const jx::pa::PaStatNode &node : jx::pa::SpmiOwnerNodes)
        list->append(jx::pa::PaStatItemFromNode(node));
    return list;
}

cSPMIStat::cSPMIStat(PAProtocolSession *session) : cProtocolStat(session) { m_tree.append(spmiRoot()); }

cSPMIStat::~cSPMIStat() { ClearTree(m_tree); }

void cSPMIStat::ResetTree()
{
    ClearTree(m_tree);
    m_tree.append(spmiRoot());
    m_iRecord = 0;
}

void cSPMIStat::CountFrame(uint32_t status, uint16_t bytes)
{
    if (m_tree.isEmpty())
        m_tree.append(spmiRoot());
    if (status & (3u << 16)) {
        PAStatItem *a = findFrom(m_tree, status & 0x3000F);
        if (!a) {
            m_tree.append(arbitrationItem(status));
            // The root's parentId serves as the number of arbitration items behind it.
            ++m_tree[0].parentId;
            a = &m_tree.last();
        }
        ++a->value1;
        a->value2 += bytes;
        a->records.append(m_iRecord);
        countChildren(a->children.get(), status, bytes, m_iRecord);
    }
    // This reference is taken after the append above, which can move the list's storage.
    PAStatItem &root = m_tree[0];
    ++root.value1;
    root.value2 += bytes;
    countChildren(root.children.get(), status, bytes, m_iRecord);
}
