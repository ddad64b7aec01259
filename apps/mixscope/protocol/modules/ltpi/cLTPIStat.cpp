/*
 * Counts frames and tunnel events in a tree held as a flat list, where a node is followed directly
 * by its subtree. CountFrame and CountTunnelEvent walk down one path, add the nodes that are
 * missing and count the record at each step, so a parent's count covers its children. Despite its
 * name, parentId holds the number of direct children, and SkipSubtree depends on it to step from
 * sibling to sibling.
 */
#include "apps/mixscope/protocol/modules/ltpi/cLTPIStat.h"

#include "apps/mixscope/protocol/modules/ltpi/LTPIFrameText.h"

#include <limits>

cLTPIStat::~cLTPIStat() { ClearTree(m_tree); }

int cLTPIStat::SkipSubtree(int node) const
{
    // Recurses once per direct child: a node at 3 with two leaf children gives 6. The size check
    // ends the walk if a child count reaches past the list.
    int pos = node + 1;
    for (int k = 0; k < m_tree.at(node).parentId && pos < m_tree.size(); ++k)
        pos = SkipSubtree(pos);
    return pos;
}

int cLTPIStat::findChild(int parent, uint32_t key) const
{
    if (parent < 0) {
        for (int pos = 0; pos < m_tree.size(); pos = SkipSubtree(pos))
            if (m_tree.at(pos).key == key)
                return pos;
        return -1;
    }
    int pos = parent + 1;
    for (int k = 0; k < m_tree.at(parent).parentId && pos < m_tree.size(); ++k, pos = SkipSubtree(pos))
        if (m_tree.at(pos).key == key)
            return pos;
    return -1;
}

int cLTPIStat::FindChildByName(int parent, const QString &name) const
{
    // Stored names are cut to 63 bytes, so the wanted text is cut the same way; otherwise a longer
    // event would miss its leaf and get a new one each time.
    const QByteArray wanted = name.toUtf8().left(63);
    int pos = parent + 1;
    for (int k = 0; k < m_tree.at(parent).parentId && pos < m_tree.size(); ++k, pos = SkipSubtree(pos))
        if (wanted == QByteArray(m_tree.at(pos).szName))
            return pos;
    return -1;
}

int cLTPIStat::insertChild(int parent, const PAStatItem &node)
{
    if (parent < 0) {
        m_tree.append(node);
        return m_tree.size() - 1;
    }
    // The end must be found before the child count goes up, or the walk would take in the next
    // sibling's subtree as well. Inserting there shifts only later nodes, so positions of the
    // parent and its ancestors stay valid for the caller.
    const int at = SkipSubtree(parent);
    m_tree.insert(at, node);
    m_tree[parent].parentId = int16_t(m_tree[parent].parentId + 1);
    return at;
}

void cLTPIStat::count(int node, int32_t record)
{
    PAStatItem &n = m_tree[node];
    // The count stops at the int32 maximum instead of wrapping. The record list stops earlier, at
    // kMaxRecords, while the count goes on.
    if (n.value1 < std::numeric_limits<int32_t>::max())
        ++n.value1;
    if (n.records.size() < kMaxRecords)
        n.records.append(record);
}

int cLTPIStat::FindOrAdd(int parent, uint32_t key, const QString &name, int16_t level, int32_t record, bool leaf)
{
    int node = findChild(parent, key);
    if (node < 0) {
        PAStatItem n;
        n.id = level;
        n.parentId = 0;
        n.SetName(name.toUtf8().left(63).constData());
        n.key = key;
        n.value1 = 0;
        n.value2 = leaf ? -1 : 0;
        node = insertChild(parent, n);
    }
    count(node, record);
    return node;
}

void cLTPIStat::CountFrame(int d, int s, int rate, int t, int32_t record)
{
    // An Rx frame of unknown speed at SDR is counted in four nodes: Rx, Unknown (key 99), SDR and
    // its frame type.
    const int top = FindOrAdd(-1, uint32_t(d), d ? QStringLiteral("Rx") : QStringLiteral("Tx"), 1, record, false);
    const int speed = FindOrAdd(top, uint32_t(s < 0 ? kUnknownSpeed : s),
                                s < 0 ? QStringLiteral("Unknown") : QLatin1String(kLTPISpeedTable[s].text), 2, record,
                                false);
    const int r = FindOrAdd(speed, uint32_t(rate), rate == 1 ? QStringLiteral("DDR") : QStringLiteral("SDR"), 2, record,
                            false);
    FindOrAdd(r, uint32_t(t), LTPIFrameTypeName(t), 3, record, true);
}

void cLTPIStat::CountTunnelEvent(int c, const QString &event, int32_t record)
{
    const int top = FindOrAdd(-1, uint32_t(c), LTPIChannelName(c), 1, record, false);
    int leaf = FindChildByName(top, event);
    if (leaf < 0) {
        PAStatItem n;
        n.id = 3;
        n.SetName(event.toUtf8().left(63).constData());
        // Event leaves all have key 0 and differ only by text. FindOrAdd looks up by key and would
        // merge them, hence the separate path here.
        n.key = 0;
        n.value1 = 0;
        n.value2 = -1;
        leaf = insertChild(top, n);
    }
    count(leaf, record);
}
