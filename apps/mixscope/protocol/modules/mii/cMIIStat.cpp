/*
 * Counts error flags, addresses and directions in a flat list that stands for a tree: root, error
 * nodes, destination group and its addresses, source group and its addresses. An address node has
 * its own child list for the directions, and CountDirection finds it by its position in the main
 * list. New destinations go in before the source group, so m_iSourcePos moves with them until
 * ResetTree rebuilds the list and restores the starting positions.
 */
#include "apps/mixscope/protocol/modules/mii/cMIIStat.h"

#include "apps/mixscope/protocol/bases/PaStatNodeCopy.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <memory>

namespace {

// parentId serves as a node count here: countAddress later overwrites the 11 with the tree size
// minus one.
PAStatItem miiRootNode()
{
    PAStatItem root;
    root.id = 1;
    root.parentId = 11;
    root.SetName("MII");
    root.key = 0;
    root.value1 = -1;
    root.value2 = -1;
    return root;
}

} // namespace

cMIIStat::cMIIStat(PAProtocolSession *session) : cProtocolStat(session) { ResetTree(); }

cMIIStat::~cMIIStat() { ClearTree(m_tree); }

void cMIIStat::BuildTree()
{
    static const PAStatItem root = miiRootNode();
    m_tree.append(root);
    for (const jx::pa::PaStatNode &n : jx::pa::MiiErrorNodes)
        m_tree.append(jx::pa::PaStatItemFromNode(n));
    m_tree.append(jx::pa::PaStatItemFromNode(jx::pa::MiiDestinationAddressNodes[0]));
    m_tree.append(jx::pa::PaStatItemFromNode(jx::pa::MiiSourceAddressNodes[0]));
}

void cMIIStat::ResetTree()
{
    ClearTree(m_tree);
    BuildTree();
    m_iSourcePos = kSourceGroup;
    m_iDestinationPos = kDestinationGroup;
    m_iRecord = 0;
    m_iSourceCount = m_iDestinationCount = 0;
    m_iLastSource = m_iLastDestination = 0;
}

void cMIIStat::countNode(PAStatItem &node)
{
    ++node.value1;
    node.records.append(m_iRecord);
}

// A frame is listed once under node 1 however many flags it has, while nodes 2 to 8 count per
// flag: 0x42 raises frame error (2) and CRC (8). A flag missing from the table, such as 0x80,
// reaches node 1 alone.
void cMIIStat::CountFrame(uint8_t flags)
{
    if (flags == 0)
        return;
    if (m_tree.isEmpty())
        BuildTree();
    m_tree[1].records.append(m_iRecord);
    // Flag, node position: frame error, error pin, format error, collision, carrier-extension
    // error, false indication, CRC.
    static const struct { uint8_t flag; int pos; } kNodes[] = {
        {0x02, 2}, {0x04, 3}, {0x08, 4}, {0x01, 5}, {0x10, 6}, {0x20, 7}, {0x40, 8}};
    for (const auto &n : kNodes)
        if ((flags & n.flag) && n.pos < m_tree.size())
            countNode(m_tree[n.pos]);
}

int cMIIStat::countAddress(const QString &text, bool destination)
{
    if (m_tree.isEmpty())
        BuildTree();
    // Cut before both search and storage, so texts with the same first kAddressTextMax characters
    // share one node.
    const QByteArray name = text.toLatin1().left(kAddressTextMax);
    const int size = m_tree.size();
    const int from = destination ? m_iDestinationPos + 1 : m_iSourcePos + 1;
    const int to = destination ? std::min(m_iSourcePos, size) : size;
    int found = -1;
    for (int i = std::max(from, 0); i < to; ++i)
        if (name == m_tree[i].szName) {
            found = i;
            break;
        }
    if (found < 0) {
        PAStatItem node;
        node.id = destination ? 2 : 3;
        node.parentId = 0;
        node.SetName(name.constData());
        node.key = 0;
        node.value1 = 0;
        node.value2 = -1;
        node.children = std::make_shared<PAStatList>();
        PAStatItem header;
        header.id = 13;
        header.parentId = 2;
        header.SetName(name.constData());
        header.key = 0;
        header.value1 = -1;
        header.value2 = -1;
        node.children->append(header);
        // Child 0 is the header and the table's nodes follow from 1 up to the end marker;
        // CountDirection depends on this order.
        for (int k = 0; jx::pa::MiiDirectionNodes[k].id != jx::pa::kPaStatEndId; ++k)
            node.children->append(jx::pa::PaStatItemFromNode(jx::pa::MiiDirectionNodes[k]));
        const int groupPos = destination ? m_iDestinationPos : m_iSourcePos;
        if (destination) {
            // The new node takes the source group's place and pushes that group one further.
            // Destination positions stay valid, but a source position obtained earlier is then one
            // too low.
            found = std::min(m_iSourcePos, size);
            m_tree.insert(found, node);
            ++m_iSourcePos;
            ++m_iDestinationCount;
        } else {
            found = m_tree.size();
            m_tree.append(node);
            ++m_iSourceCount;
        }
        if (groupPos >= 0 && groupPos < m_tree.size()) {
            PAStatItem &group = m_tree[groupPos];
            group.parentId = int16_t(destination ? m_iDestinationCount : m_iSourceCount);
            ++group.value1;
        }
    }
    // Record 0 is raised to 1 before it is listed, so address nodes hold no record 0.
    if (m_iRecord == 0)
        m_iRecord = 1;
    countNode(m_tree[found]);
    m_tree[0].parentId = int16_t(m_tree.size() - 1);
    return found;
}

void cMIIStat::CountDestination(const QString &text, int) { m_iLastDestination = countAddress(text, true); }

void cMIIStat::CountSource(const QString &text, int) { m_iLastSource = countAddress(text, false); }

// Child 1 counts both directions, child 2 direction 0 and child 3 any other value. The header
// lists the record too, but its values are held at -1. A position out of range or without a full
// child list is ignored.
void cMIIStat::CountDirection(int direction, int position)
{
    if (m_tree.size() < 2 || position < 0 || position >= m_tree.size() || !m_tree[position].children)
        return;
    PAStatList &c = *m_tree[position].children;
    if (c.size() < 4)
        return;
    countNode(c[1]);
    countNode(c[direction == 0 ? 2 : 3]);
    c[0].value1 = -1;
    c[0].value2 = -1;
    c[0].records.append(m_iRecord);
}
