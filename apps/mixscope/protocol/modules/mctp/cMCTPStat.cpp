/*
 * Counts packets, messages and PEC errors in a tree under one "MCTP Bus" root. Each Count call
 * describes its item as a path of key and label pairs, and countPath walks that path from the
 * root, adding missing nodes and raising the counts at every level it passes. ResetTree must have
 * created the root before anything is counted. The tree is changed under m_lock, so resetting and
 * counting do not overlap.
 */
#include "apps/mixscope/protocol/modules/mctp/cMCTPStat.h"

#include "apps/mixscope/protocol/modules/mctp/decoders/MctpMessageTypes.h"

#include <QMutexLocker>

#include <limits>
#include <memory>

namespace {

// Record lists stop growing here so that a capture of many millions of packets keeps bounded
// statistics; the counts go on.
constexpr int kMaxRecordsPerNode = 9999999;

QString hex2(unsigned v) { return QString::number(v & 0xFF, 16).toUpper().rightJustified(2, QLatin1Char('0')); }

// Kind 8 has no case because CountPacket turns it into 5 first.
QString firstLevelName(int kind)
{
    switch (kind) {
    case 0: case 1: case 3: case 4: return QStringLiteral("Other (transient)");
    case 2: return QStringLiteral("I2C (Static)");
    case 5: return QStringLiteral("I3C (Broadcast)");
    case 6: return QStringLiteral("I3C (Direct)");
    case 7: return QStringLiteral("I3C (Private)");
    case 9: return QStringLiteral("I3C (HDR)");
    case 10: return QStringLiteral("I3C (HDR-DDR)");
    case 11: return QStringLiteral("I3C (HDR-TSP)");
    case 12: return QStringLiteral("I3C (HDR-TSL)");
    case 13: return QStringLiteral("I3C (HDR-BT)");
    case 14: return QStringLiteral("I3C (HDR-ML)");
    case 15: return QStringLiteral("Hot-Join");
    case 18: return QStringLiteral("IBI");
    default: return QStringLiteral("Other");
    }
}

} // namespace

cMCTPStat::cMCTPStat(PAProtocolSession *session) : cProtocolStat(session) { ResetTree(); }

cMCTPStat::~cMCTPStat() { ClearTree(m_tree); }

void cMCTPStat::ResetTree()
{
    // Clearing and adding the new root happen under one lock, so a concurrent count never meets
    // the empty tree.
    QMutexLocker lock(&m_lock);
    ClearTree(m_tree);
    PAStatItem root;
    PAStatItem::Clear(root);
    root.id = 1;
    root.parentId = 0;
    root.SetName("MCTP Bus");
    m_tree.append(root);
}

void cMCTPStat::countPath(const Step *path, int depth, int bytes, int32_t record)
{
    QMutexLocker lock(&m_lock);
    if (m_tree.isEmpty())
        return;
    // The walk starts below the root, whose own counts are not raised.
    PAStatItem *parent = &m_tree[0];
    for (int d = 0; d < depth; ++d) {
        if (!parent->children)
            parent->children = std::make_shared<PAStatList>();
        PAStatList &list = *parent->children;
        int at = -1;
        for (int i = 0; i < list.size(); ++i)
            if (list.at(i).key == path[d].first) {
                at = i;
                break;
            }
        if (at < 0) {
            PAStatItem n;
            // The id is the level, not a unique number: the root is 1, its children are 2, and so
            // on.
            n.id = int16_t(d + 2);
            n.parentId = 0;
            n.SetName(path[d].second.toUtf8().left(63).constData());
            n.key = path[d].first;
            n.value1 = 0;
            n.value2 = 0;
            list.append(n);
            at = list.size() - 1;
        }
        // Taken after the append, which may move the list's items. The parent pointer stays valid
        // because it points into the list one level up.
        PAStatItem &node = list[at];
        if (node.value1 < std::numeric_limits<int32_t>::max())
            ++node.value1;
        // Written as a subtraction so that the test itself cannot overflow. An amount that would
        // pass the limit is dropped whole, and zero or negative amounts add nothing.
        if (bytes > 0 && node.value2 <= std::numeric_limits<int32_t>::max() - bytes)
            node.value2 += bytes;
        if (node.records.size() < kMaxRecordsPerNode)
            node.records.append(record);
        parent = &node;
    }
}

void cMCTPStat::CountPacket(int kind, int address, bool read, int values, int32_t record, bool mctp, int type,
                            const QString &typeText)
{
    // Four levels are the longest path. An SPDM read over I3C from address 0x1D gives the keys
    // 0x20002, 0x30005, 1 and 0x1001D; the high parts keep transports, types and addresses apart
    // from the plain kinds and the read flag.
    Step path[4];
    int depth = 0;
    QString first;
    if (mctp && kind != 15 && kind != 18) {
        first = kind == 2 ? QStringLiteral("MCTP (I2C)") : QStringLiteral("MCTP (I3C)");
        path[depth++] = {kind == 2 ? 0x20001u : 0x20002u, first};
    } else {
        // Both broadcast kinds are counted under one node.
        const int k = kind == 8 ? 5 : kind;
        first = firstLevelName(k);
        path[depth++] = {uint32_t(k), first};
    }
    const bool addressOk = address >= 0 && address <= 127;
    if (kind == 15) {
        // Nothing below the first level.
    } else if (kind == 18) {
        if (addressOk)
            path[depth++] = {0x10000u | uint32_t(address), QStringLiteral("Source 0x") + hex2(unsigned(address))};
    } else {
        // The type level is left out when its text equals the transport's, which would only nest a
        // node under its own name.
        if (mctp && type >= 0 && !typeText.isEmpty() && typeText != first)
            path[depth++] = {0x30000u | uint32_t(type), typeText};
        path[depth++] = {read ? 1u : 0u, read ? QStringLiteral("Read") : QStringLiteral("Write")};
        if (addressOk)
            path[depth++] = {0x10000u | uint32_t(address), QStringLiteral("Address 0x") + hex2(unsigned(address))};
    }
    countPath(path, depth, values, record);
}

void cMCTPStat::CountMessage(int type, int bodyLength, int32_t code, const QString &name, int32_t record)
{
    Step path[2];
    int depth = 0;
    // Type -1 becomes key 0xFFFFFFFF, which no 7-bit message type can equal.
    path[depth++] = {uint32_t(type), type < 0 ? QStringLiteral("Unknown (no SOM)")
                                              : QString::fromLatin1(MctpMessageTypeName(unsigned(type))) +
                                                    QStringLiteral(" (%1h)").arg(hex2(unsigned(type)))};
    if (code >= 0 && !name.isEmpty())
        path[depth++] = {uint32_t(code), name + QStringLiteral(" (%1h)").arg(hex2(unsigned(code)))};
    countPath(path, depth, bodyLength, record);
}

void cMCTPStat::CountPecError(int type, int32_t record)
{
    // -1000 becomes 0xFFFFFC18, so this node stays clear of the message types that share the first
    // level, including the unknown one.
    const Step path[2] = {{uint32_t(-1000), QStringLiteral("PEC Errors")},
                          {uint32_t(type), QString::fromLatin1(MctpMessageTypeName(unsigned(type))) +
                                               QStringLiteral(" (%1h)").arg(hex2(unsigned(type)))}};
    // The byte count of -1 leaves the byte totals alone; only the occurrence and its record are
    // added.
    countPath(path, 2, -1, record);
}
