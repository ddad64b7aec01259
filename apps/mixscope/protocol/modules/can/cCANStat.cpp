/*
 * Counts what the frame reader reports into a flat list of nodes, where a group head is followed
 * directly by its members and its parentId holds their number. value1 counts occurrences and
 * value2 data bytes. Keys tie it together: 0 to 5 are the frame kinds, 6 to 8 the groups, 9 to 15
 * the error states. Groups are added when first needed, and CountFrame must come before
 * CountDataByte, which adds bytes only to existing nodes.
 */
#include "apps/mixscope/protocol/modules/can/cCANStat.h"

#include "apps/mixscope/protocol/modules/can/cPACAN_FWData.h"

#include <cstdio>

namespace {

constexpr uint32_t kDataGroup = 6, kRemoteGroup = 7, kErrorGroup = 8;

PAStatItem node(uint32_t key, int subEntries, const char *name, int32_t a, int32_t b)
{
    PAStatItem n;
    PAStatItem::Clear(n);
    n.key = key;
    n.parentId = int16_t(subEntries);
    n.SetName(name);
    n.value1 = a;
    n.value2 = b;
    return n;
}

} // namespace

cCANStat::cCANStat(PAProtocolSession *session) : cProtocolStat(session) { ResetTree(); }

cCANStat::~cCANStat() { ClearTree(m_tree); }

void cCANStat::ResetTree()
{
    ClearTree(m_tree);
    // The index is emptied with the tree, as its positions mean nothing in new sub-lists.
    m_idIndex.clear();
    PAStatItem root;
    PAStatItem::Clear(root);
    root.id = 1;
    root.SetName("CAN Bus");
    m_tree.append(root);
}

int cCANStat::find(uint32_t key) const
{
    // Begins after the root, which is given no key, because 0 is a real key here: base-format data
    // frames.
    for (int i = 1; i < m_tree.size(); ++i)
        if (m_tree[i].key == key)
            return i;
    return -1;
}

void cCANStat::count(PAStatItem &n)
{
    ++n.value1;
    n.records.append(m_iRecord);
}

void cCANStat::appendHead(uint32_t key, int members, const char *name, int32_t b)
{
    m_tree.append(node(key, members, name, 0, b));
    if (!m_tree.isEmpty())
        m_tree[0].parentId = int16_t(m_tree.size());
}

void cCANStat::appendMember(uint32_t key, const char *name, int32_t b) { m_tree.append(node(key, 0, name, 0, b)); }

void cCANStat::countId(PAStatItem &member, uint32_t identifier, bool dataFrame)
{
    if (!member.children)
        member.children = std::make_shared<PAStatList>();
    PAStatList &ids = *member.children;
    int at = idPosition(member.key, identifier);
    if (at < 0 || at >= ids.size() || ids[at].key != identifier) {
        char name[32];
        std::snprintf(name, sizeof name, "ID(%X)", unsigned(identifier));
        ids.append(node(identifier, 0, name, 0, dataFrame ? 0 : -1));
        at = ids.size() - 1;
        // The member key in the upper half keeps the formats apart: 0x123 is stored as 0x123 for
        // base data frames and as 0x100000123 for extended ones.
        m_idIndex[uint64_t(member.key) << 32 | identifier] = at;
    }
    count(ids[at]);
}

int cCANStat::idPosition(uint32_t memberKey, uint32_t identifier) const
{
    const auto it = m_idIndex.find(uint64_t(memberKey) << 32 | identifier);
    return it == m_idIndex.end() ? -1 : it->second;
}

int cCANStat::groupOf(int index) const
{
    // Works because members have a parentId of 0 and stand right behind their head; the root at 0
    // is never returned.
    for (int i = index - 1; i >= 1; --i)
        if (m_tree[i].parentId != 0)
            return i;
    return -1;
}

void cCANStat::countInGroup(int index)
{
    const int head = groupOf(index);
    if (head >= 0)
        count(m_tree[head]);
}

void cCANStat::CountFrame(int kind, uint32_t identifier)
{
    if (kind < 0 || kind > 5)
        return;
    if (m_tree.isEmpty())
        ResetTree();
    const bool dataFrame = kind == 0 || kind == 1;
    const int found = find(uint32_t(kind));
    if (found < 0) {
        int head = -1;
        if (kind <= 3) {
            const bool data = dataFrame;
            appendHead(data ? kDataGroup : kRemoteGroup, 2, data ? "Data Frames" : "Remote Frames", 0);
            head = m_tree.size() - 1;
            appendMember(data ? 0 : 2, "Base Format", 0);
            appendMember(data ? 1 : 3, "Extend Format", 0);
        } else {
            appendHead(uint32_t(kind), 0, kind == 4 ? "Overload Frames" : "Error Frames", 0);
            head = m_tree.size() - 1;
        }
        count(m_tree[head]);
        if (kind <= 3) {
            // Both formats were appended behind the head, base first, so the low bit of kind picks
            // one: 3, an extended remote frame, gives head + 2.
            PAStatItem &member = m_tree[head + 1 + (kind & 1)];
            count(member);
            countId(member, identifier, dataFrame);
        }
        return;
    }
    count(m_tree[found]);
    if (kind >= 4)
        return;
    countId(m_tree[found], identifier, dataFrame);
    countInGroup(found);
}

void cCANStat::CountDataByte(uint32_t identifier, int kind)
{
    if (m_tree.size() <= 1)
        return;
    const int found = find(uint32_t(kind));
    if (found < 0)
        return;
    PAStatItem &member = m_tree[found];
    ++member.value2;
    const int head = groupOf(found);
    if (head >= 0)
        ++m_tree[head].value2;
    const int at = idPosition(member.key, identifier);
    if (member.children && at >= 0 && at < member.children->size())
        ++(*member.children)[at].value2;
}

void cCANStat::CountErrorState(int code)
{
    if (m_tree.isEmpty())
        ResetTree();
    const int found = find(kErrorGroup);
    if (found >= 0) {
        if (code < 1 || code > 7)
            return;
        count(m_tree[found]);
        // Members stand in code order behind the head, so the code is the distance: state 5 is
        // found + 5, key 13.
        if (found + code < m_tree.size())
            count(m_tree[found + code]);
        return;
    }
    // The call that creates the group counts nothing, so the reader calls with 0 at the start of a
    // decode.
    appendHead(kErrorGroup, 7, "Error State", -1);
    for (int c = 1; c <= 7; ++c)
        appendMember(uint32_t(8 + c), cPACAN_FWData::ErrorText(c), -1);
}
