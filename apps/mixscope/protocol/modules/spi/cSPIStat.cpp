/*
 * Counts decoded values into a tree of two lanes, each with one node per distinct value.
 * CountValue looks a value up through the hash of positions, then raises its node or appends a new
 * one, and updates the lane's own totals. Tree, hashes and counts have to change together, so
 * ResetTree and CountValue do it under the same lock.
 */
#include "apps/mixscope/protocol/modules/spi/cSPIStat.h"

#include "apps/mixscope/protocol/bases/PaStatNodeCopy.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <QMutexLocker>

#include <cstdio>
#include <iterator>

using jx::pa::SpiStatNodes;

static_assert(std::size(SpiStatNodes) == 4, "Data, SDI, SDO and the end row");

namespace {
// Rows of SpiStatNodes; kLaneRow plus the lane gives 1 for SDI and 2 for SDO.
constexpr int kValueRow = 0, kLaneRow = 1;
}

cSPIStat::cSPIStat(PAProtocolSession *session) : cProtocolStat(session) { ResetTree(); }

cSPIStat::~cSPIStat() { ClearTree(m_tree); }

void cSPIStat::ResetTree()
{
    QMutexLocker lock(&m_lock);
    ClearTree(m_tree);
    for (int lane = 0; lane < 2; ++lane) {
        PAStatItem top = jx::pa::PaStatItemFromNode(SpiStatNodes[kLaneRow + lane]);
        top.children = std::make_shared<PAStatList>();
        m_tree.append(top);
        m_iValues[lane] = 0;
        m_position[lane].clear();
    }
}

// Takes no lock itself, as CountValue calls it with the lock held. The key check turns a stale
// position into "not found".
int cSPIStat::FindValueNode(uint32_t value, int lane) const
{
    const int l = lane & 1;
    if (m_tree.size() < 2 || !m_tree[l].children)
        return 0;
    const PAStatList &list = *m_tree[l].children;
    const int at = m_position[l].value(value, -1);
    return at >= 0 && at < list.size() && list.at(at).key == value ? at : list.size();
}

void cSPIStat::CountValue(uint32_t value, int position, int lane)
{
    QMutexLocker lock(&m_lock);
    const int l = lane & 1;
    if (m_tree.size() < 2 || !m_tree[l].children)
        return;
    PAStatItem &top = m_tree[l];
    PAStatList &list = *top.children;
    const int32_t record = m_iRecordNumber;
    const int at = FindValueNode(value, l);
    if (at < list.size()) {
        PAStatItem &n = list[at];
        ++n.value1;
        // Every occurrence is listed, so a record holding the value twice appears twice.
        if (n.records.size() < kMaxRecords)
            n.records.append(record);
    } else {
        PAStatItem n = jx::pa::PaStatItemFromNode(SpiStatNodes[kValueRow]);
        char name[64];
        std::snprintf(name, sizeof name, "Data: %02X", value);
        n.SetName(name);
        n.key = value;
        n.value1 = 1;
        n.value2 = -1;
        n.records.append(record);
        // The size before the append is the new node's index, so this must come first.
        m_position[l].insert(value, list.size());
        list.append(n);
        ++m_iValues[l];
    }
    // The first word of a frame counts the frame.
    if (position == 0)
        ++top.value1;
    if (top.value2 < kMaxWords)
        ++top.value2;
    if ((top.records.isEmpty() || top.records.last() != record) && top.records.size() <= kMaxRecords - 1)
        top.records.append(record);
}
