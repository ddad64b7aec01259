/*
 * Keeps a tree of counters over the decoded DUZ3 records. ResetTree rebuilds the tree from
 * constant tables, and UpdateStatistics then counts one record under its line, its packet kind,
 * its error code and, for some kinds, a value or state beneath that. The record kind and error
 * code are turned into tree positions by plain arithmetic, so the node tables and the offsets here
 * must change together. Both methods hold m_lock while they touch m_tree.
 */
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Stat.h"

#include "apps/mixscope/protocol/bases/PaStatNodeCopy.h"
#include "apps/mixscope/protocol/modules/duz3/cDUZ3Param.h"
#include "apps/mixscope/protocol/modules/duz3/cPASVI3_FWData.h"
#include "apps/mixscope/protocol/session/PAProtocolSession.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <cstdio>
#include <iterator>

namespace P = DUZ3ParamBlock;

namespace {

// Builds a new list on every call, so nodes that start from the same rows, such as 4 and 5, do not
// share counters. A count beyond the table length is cut to that length.
template <std::size_t N>
std::shared_ptr<PAStatList> childList(const jx::pa::PaStatNode (&rows)[N], int count)
{
    auto list = std::make_shared<PAStatList>();
    for (int i = 0; i < count && i < int(N); ++i)
        list->append(jx::pa::PaStatItemFromNode(rows[i]));
    return list;
}

} // namespace

cDUZ3Stat::cDUZ3Stat(PAProtocolSession *session) : cProtocolStat(session) { ResetTree(); }

cDUZ3Stat::~cDUZ3Stat() { PAClearStatTree(m_tree); }

void cDUZ3Stat::ResetTree()
{
    QMutexLocker guard(&m_lock);
    PAClearStatTree(m_tree);
    for (int i = 0; i < kTopNodes && i < int(std::size(jx::pa::Duz3StatNodes)); ++i) {
        PAStatItem node = jx::pa::PaStatItemFromNode(jx::pa::Duz3StatNodes[i]);
        node.id = int16_t(i);
        // A list of one row holds only the group node, and countValue appends values behind it as
        // they turn up. Nodes 3 and 18 get their full set of rows now, because their three-bit
        // values are known beforehand.
        switch (i) {
        case 1:
            node.children = childList(jx::pa::Duz3VidNodes, 1);
            break;
        case 2:
        case 16:
            node.children = childList(jx::pa::Duz3AddressNodes, 1);
            break;
        case 3:
            node.children = childList(jx::pa::Duz3PowerStateNodes, 18);
            break;
        case 4:
        case 5:
        case 20:
            node.children = childList(jx::pa::Duz3RegisterOffsetNodes, 1);
            break;
        case 15:
            node.children = childList(jx::pa::Duz3AckTypeNodes, 1);
            break;
        case 18:
            node.children = childList(jx::pa::Duz3TelemetryIndexNodes, 9);
            break;
        default:
            break;
        }
        m_tree.append(node);
    }
}

void cDUZ3Stat::count(PAStatItem &node, int32_t record)
{
    // A negative value1 marks a node that has not been counted yet, so the first hit must set it
    // to 1 instead of adding to it.
    node.value1 = node.value1 < 0 ? 1 : node.value1 + 1;
    node.records.append(record);
}

void cDUZ3Stat::countValue(PAStatItem &node, int group, uint32_t value, const char *name, int32_t record)
{
    if (!node.children || group >= node.children->size())
        return;
    PAStatList &list = *node.children;
    count(list[group], record);
    // Values are matched by key, not by name. The first VID 10A is appended behind the group; the
    // second finds that entry and only raises its count.
    for (int i = group + 1; i < list.size(); ++i)
        if (list[i].key == value) {
            count(list[i], record);
            return;
        }
    PAStatItem item;
    item.id = 1;
    item.parentId = 0;
    item.SetName(name);
    item.key = value;
    item.value1 = 1;
    item.value2 = 0;
    item.records.append(record);
    list.append(item);
    // Raised only on an append, so the group's parentId grows with the number of different values,
    // while its value1 counts all hits.
    ++list[group].parentId;
}

void cDUZ3Stat::UpdateStatistics(const DUZ3Blob &blob, int32_t record)
{
    QMutexLocker guard(&m_lock);
    const int kind = blob.kind;
    // Kinds 0 and 18, the unrecognised packets and the slave count, leave here and are not counted
    // even under the errors.
    if (kind < 1 || kind > 17 || m_tree.size() < kTopNodes)
        return;
    const uint32_t v = uint32_t(blob.value);
    char name[16];
    const bool svd = kind <= 12;
    count(m_tree[svd ? 0 : 14], record);
    const auto childOf = [&](int top) { count(m_tree[top], record); };
    if (kind <= 6)
        childOf(kind);
    else if (kind <= 12) {
        // A global command counts in the shared node 7 and in its own node from 8 to 13: kind 9
        // raises nodes 7 and 10.
        childOf(7);
        childOf(8 + (kind - 7));
    } else if (kind <= 14)
        childOf(kind + 2);
    else {
        // Telemetry kinds 15 to 17 share node 17 and have their own nodes 18 to 20.
        childOf(17);
        childOf(kind + 3);
    }
    // Code 17 lands on node 38, the last of the 39; a larger code would run past the tree.
    if (blob.error >= 1 && blob.error <= 17) {
        count(m_tree[kErrorNode], record);
        count(m_tree[kErrorNode + blob.error], record);
    }
    switch (kind) {
    case 1:
        std::snprintf(name, sizeof name, "%03X", (v >> 8) & 0x1FF);
        countValue(m_tree[1], 0, (v >> 8) & 0x1FF, name, record);
        break;
    case 2:
    case 14:
        std::snprintf(name, sizeof name, "%02X", (v >> 16) & 0x3F);
        countValue(m_tree[kind == 2 ? 2 : 16], 0, (v >> 16) & 0x3F, name, record);
        break;
    case 3: {
        const uint8_t *block = m_pSession ? m_pSession->GetParamData() : nullptr;
        if (blob.address < 1 || blob.address >= P::kVrCount || !block || !m_tree[3].children)
            break;
        const int type = block[P::kVrType + blob.address];
        const int psi = int((v >> 16) & 7);
        PAStatList &list = *m_tree[3].children;
        // The list holds two groups in a row: regulator type 0 has its total at 0 and states at 1
        // to 8, type 1 its total at 9 and states at 10 to 17. State 2 of a type 1 regulator
        // therefore raises entries 9 and 12.
        if (type == 0 && list.size() > 8) {
            count(list[0], record);
            count(list[1 + psi], record);
        } else if (type == 1 && list.size() > 17) {
            count(list[9], record);
            count(list[10 + psi], record);
        }
        break;
    }
    case 4:
    case 5:
    case 17:
        std::snprintf(name, sizeof name, "%02X", (v >> 8) & 0xFF);
        countValue(m_tree[kind == 17 ? 20 : kind], 0, (v >> 8) & 0xFF, name, record);
        break;
    case 13: {
        static const char *const kAck[4] = {"Incomplete ACK", "Complete ACK", "NACK: Invalid Command",
                                            "NACK: Communication Error"};
        const uint32_t response = (v >> 20) & 3;
        countValue(m_tree[15], 0, response, kAck[response], record);
        break;
    }
    case 15:
        if (m_tree[18].children && m_tree[18].children->size() > 8) {
            PAStatList &list = *m_tree[18].children;
            count(list[0], record);
            count(list[1 + int((v >> 18) & 7)], record);
        }
        break;
    default:
        break;
    }
}
