/*
 * Keeps a tree of character counts with one top node per line. A reset lays down both top nodes
 * with a Data child at position 0; each counted character then raises its line's top node and the
 * child keyed by its masked value, which is appended at first sight. Reset and counting hold
 * m_lock, while the lookup takes no lock itself.
 */
#include "apps/mixscope/protocol/modules/uart/cUARTStat.h"

#include "apps/mixscope/protocol/bases/PaStatNodeCopy.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <QMutexLocker>

#include <cstdio>
#include <iterator>

using jx::pa::UartStatNodes;

static_assert(std::size(UartStatNodes) == 5, "UART Tx, UART Rx, Data, Error and the end row");

namespace {

constexpr int kDataRow = 2;

void count(PAStatItem &n, int32_t record)
{
    // A negative value1 stands for no count, so the first character yields 1, not 0.
    n.value1 = n.value1 < 0 ? 1 : n.value1 + 1;
    // Comparing with the last entry is enough while record numbers do not go back: records 0, 0, 2
    // leave {0, 2}.
    if (n.records.isEmpty() || n.records.last() != record)
        n.records.append(record);
}

} // namespace

cUARTStat::cUARTStat(PAProtocolSession *session) : cProtocolStat(session) { ResetTree(); }

cUARTStat::~cUARTStat() { ClearTree(m_tree); }

void cUARTStat::ResetTree()
{
    QMutexLocker lock(&m_lock);
    ClearTree(m_tree);
    for (int line = 0; line < 2; ++line) {
        PAStatItem top = jx::pa::PaStatItemFromNode(UartStatNodes[line]);
        top.children = std::make_shared<PAStatList>();
        PAStatItem data = jx::pa::PaStatItemFromNode(UartStatNodes[kDataRow]);
        data.value1 = 0;
        top.children->append(data);
        m_tree.append(top);
        m_iChildren[line] = 1;
    }
}

int cUARTStat::FindValueNode(uint32_t value, int line) const
{
    const int l = line & 1;
    const int k = m_iChildren[l];
    if (k <= 1 || m_tree.size() < 2 || !m_tree[l].children)
        return k;
    const PAStatList &list = *m_tree[l].children;
    const uint32_t v = value & m_uMask;
    for (int i = 1; i < k && i < list.size(); ++i)
        if (list.at(i).key == v)
            return i;
    // The counter is one past the last child, so a miss gives a position that CountCharacter takes
    // as the cue to append.
    return k;
}

void cUARTStat::CountCharacter(uint32_t value, int line)
{
    QMutexLocker lock(&m_lock);
    const int l = line & 1;
    if (m_tree.size() < 2 || !m_tree[l].children)
        return;
    PAStatItem &top = m_tree[l];
    PAStatList &list = *top.children;
    int p = FindValueNode(value, l);
    if (p >= list.size()) {
        PAStatItem n;
        n.id = top.id;
        n.parentId = top.parentId;
        n.key = value & m_uMask;
        char name[64];
        const char *format = m_uMask <= 0xFF ? " Data: %02X" : m_uMask <= 0xFFF ? " Data: %03X" : " Data: %04X";
        std::snprintf(name, sizeof name, format, n.key);
        n.SetName(name);
        n.value1 = 0;
        n.value2 = -1;
        list.append(n);
        p = list.size() - 1;
        m_iChildren[l] = list.size();
    }
    count(top, m_iRecordNumber);
    count(list[p], m_iRecordNumber);
}
