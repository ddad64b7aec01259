/*
 * Counts register accesses in a flat list, with the root at 0 and then three entries for each
 * address. The reader calls CountAddress when an address is complete, CountDataByte for each byte
 * and CountLength at the end of the access. m_iGroup, m_bFirstByte and m_iBytes carry the current
 * access from one call to the next; without a current group the last two calls count nothing.
 */
#include "apps/mixscope/protocol/modules/bissc/cBissCStat.h"

#include "apps/mixscope/protocol/bases/PaStatNodeCopy.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <cstdio>

namespace {

constexpr int kReadAt = 1, kWriteAt = 2;               // after the head
constexpr int kDataAt = 0, kLengthAt = 1, kSizesAt = 2; // in the head's sub-list

// parentId holds a number of sub-entries here: 2 for an address head, and for the root the number
// of address groups.
PAStatItem node(int16_t id, int16_t subEntries, uint32_t key, const char *name)
{
    PAStatItem n;
    PAStatItem::Clear(n);
    n.id = id;
    n.parentId = subEntries;
    n.key = key;
    n.SetName(name);
    n.value1 = 0;
    n.value2 = 0;
    return n;
}

PAStatItem root() { return node(1, 0, 0, "BiSS-C Bus"); }

void add(PAStatItem &n, int32_t a, int32_t b, int32_t record)
{
    n.value1 += a;
    n.value2 += b;
    n.records.append(record);
}

} // namespace

std::shared_ptr<PAStatList> cBissCStat::MakeSizeList()
{
    auto list = std::make_shared<PAStatList>();
    for (const jx::pa::PaStatNode &n : jx::pa::BissCLengthNodes) {
        if (n.id == 0xFFFF)
            break;
        // The first table row is used twice, the first time renamed, so each row of the table sits
        // one place further on in the list.
        if (list->isEmpty()) {
            PAStatItem data = jx::pa::PaStatItemFromNode(n);
            data.SetName("Data");
            list->append(data);
        }
        list->append(jx::pa::PaStatItemFromNode(n));
    }
    return list;
}

cBissCStat::cBissCStat(PAProtocolSession *session) : cProtocolStat(session) { ResetTree(); }

cBissCStat::~cBissCStat() { ClearTree(m_tree); }

void cBissCStat::ResetTree()
{
    ClearTree(m_tree);
    m_tree.append(root());
    m_iGroup = -1;
    m_u16Groups = 0;
    m_bFirstByte = false;
    m_iBytes = 0;
    m_iRecord = 0;
}

void cBissCStat::CountAddress(uint32_t address)
{
    int found = -1;
    // Heads stand at 1, 4, 7 and so on. Stepping by 3 also keeps address 0 from matching the key 0
    // of a Read or Write entry.
    for (int i = 1; i < m_tree.size(); i += 3)
        if (m_tree[i].key == address) {
            found = i;
            break;
        }
    if (found < 0) {
        if (m_tree.isEmpty())
            m_tree.append(root());
        char name[32];
        std::snprintf(name, sizeof name, "Address: %02X", unsigned(address));
        PAStatItem head = node(2, 2, address, name);
        head.children = MakeSizeList();
        found = m_tree.size();
        m_tree.append(head);
        m_tree.append(node(3, 0, 0, "Read"));
        m_tree.append(node(4, 0, 0, "Write"));
        ++m_u16Groups;
        m_tree[0].parentId = int16_t(m_u16Groups);
    }
    m_iGroup = found;
    m_iBytes = 0;
    // Taken only after the appends, which may move the list's entries in memory.
    PAStatItem &head = m_tree[found];
    ++head.value1;
    if (m_iRecord == 0)
        m_iRecord = 1;
    head.records.append(m_iRecord);
    m_bFirstByte = true;
}

void cBissCStat::CountDataByte(uint32_t entry)
{
    if (m_iGroup < 1 || m_iGroup + kWriteAt >= m_tree.size())
        return;
    PAStatItem &head = m_tree[m_iGroup];
    PAStatItem &read = m_tree[m_iGroup + kReadAt];
    PAStatItem &write = m_tree[m_iGroup + kWriteAt];
    PAStatItem &member = (entry & 0x8000) ? write : read;
    PAStatList *sizes = head.children.get();
    // The first byte counts the access for its direction, so an access without data raises the
    // head's count but neither Read nor Write.
    if (m_bFirstByte) {
        add(member, 1, 0, m_iRecord);
        if (sizes && !sizes->isEmpty()) {
            PAStatItem &data = (*sizes)[kDataAt];
            data.value1 = read.value1 + write.value1;
            data.records.append(m_iRecord);
        }
        m_bFirstByte = false;
    }
    if (sizes && !sizes->isEmpty()) {
        // Each byte raises one direction and the sum is formed anew: 3 bytes read and 2 written
        // give 5 in the head and in its data entry.
        ++member.value2;
        head.value2 = read.value2 + write.value2;
        (*sizes)[kDataAt].value2 = head.value2;
        ++m_iBytes;
    }
}

void cBissCStat::CountLength()
{
    if (m_iGroup < 1 || m_iGroup >= m_tree.size() || m_iBytes == 0)
        return;
    PAStatList *sizes = m_tree[m_iGroup].children.get();
    // The indexes used below reach 6, so all seven entries must be there.
    if (!sizes || sizes->size() < kSizesAt + 5)
        return;
    add((*sizes)[kLengthAt], 1, m_iBytes, m_iRecord);
    // 20 bytes give size 1, which is the entry at index 3 of the sub-list.
    const int size = m_iBytes <= 16 ? 0 : m_iBytes <= 64 ? 1 : m_iBytes <= 256 ? 2 : m_iBytes <= 1024 ? 3 : 4;
    add((*sizes)[kSizesAt + size], 1, m_iBytes, m_iRecord);
    // Counted once: a later call before the next access adds nothing.
    m_iBytes = 0;
}
