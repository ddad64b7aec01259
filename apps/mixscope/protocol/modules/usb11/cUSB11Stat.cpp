/*
 * Counts packets, bytes and record positions in a list that starts with the root and gains a node
 * for each new PID byte. A packet needs CountPid first, then CountByte for each further byte, then
 * CountPacket once its record is stored. CountPid selects the current node and clears the byte
 * count that the other two build on. The record count must have grown by one between CountPid and
 * CountPacket, because the first uses it as the coming index and the second subtracts one.
 */
#include "apps/mixscope/protocol/modules/usb11/cUSB11Stat.h"

#include "apps/mixscope/protocol/bases/PaStatNodeCopy.h"
#include "apps/mixscope/tables/protocol/PaTableAccess.h"
#include "apps/mixscope/tables/protocol/PaTables.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstdio>
#include <iterator>

using jx::pa::PaStatItemFromNode;

static_assert(std::size(jx::pa::Usb11PidChildren) == 7, "six children and the end row");

namespace {

// Children in the order the packet kinds address them.
enum { kFrame, kFrameNumber, kAddress, kEndpoint, kCrc5, kData, kCrc16, kChildCount };

PAStatItem rootNode()
{
    PAStatItem root;
    root.id = 1;
    root.parentId = 0;
    root.SetName("USB1.1");
    root.value1 = root.value2 = 0;
    return root;
}

// Without the count only the record position is added; the data and CRC-16 children use this, as
// they count bytes in value2 instead.
void mark(PAStatItem &n, int32_t record, bool count)
{
    if (count)
        ++n.value1;
    n.records.append(record);
}

} // namespace

cUSB11Stat::cUSB11Stat(PAProtocolSession *session) : cProtocolStat(session) { ResetTree(); }

cUSB11Stat::~cUSB11Stat() { ClearTree(m_tree); }

void cUSB11Stat::ResetTree()
{
    QMutexLocker lock(&m_lock);
    ClearTree(m_tree);
    m_tree.append(rootNode());
    m_iPidNodes = 0;
    m_iPacketBytes = 0;
    m_iRecordCount = 0;
    // With no current node, CountByte changes no node and CountPacket returns at once.
    m_iCurrent = -1;
}

PAStatItem cUSB11Stat::newPidNode(uint8_t pid) const
{
    PAStatItem n = PaStatItemFromNode(jx::pa::Usb11PidNode[0]);
    const int type = jx::pa::FindUsb11Pid(pid);
    char name[64];
    // A PID outside the table still gets a node of its own, such as "Invalid PID:00" for a zero
    // byte.
    if (type >= 0)
        std::snprintf(name, sizeof name, "%s", jx::pa::Usb11Pids[type].name);
    else
        std::snprintf(name, sizeof name, "Invalid PID:%02X", unsigned(pid));
    n.SetName(name);
    n.key = pid;
    n.value1 = n.value2 = 0;
    n.children = std::make_shared<PAStatList>();
    // "FrameNumber" twice, the first then named "Frame", and the other templates in order.
    for (int i = 0; i < kChildCount; ++i) {
        // Positions 0 and 1 both take template 0, position 2 takes template 1 and position 6 takes
        // template 5, so the end row is never read.
        PAStatItem c = PaStatItemFromNode(jx::pa::Usb11PidChildren[std::max(0, i - 1)]);
        if (i == kFrame)
            c.SetName("Frame");
        c.value1 = c.value2 = 0;
        n.children->append(c);
    }
    return n;
}

void cUSB11Stat::CountPid(uint8_t pid)
{
    QMutexLocker lock(&m_lock);
    // The search starts at 1 because position 0 is the root, whose key must not be taken for a
    // PID.
    int p = 1;
    while (p < m_tree.size() && m_tree[p].key != pid)
        ++p;
    if (p >= m_tree.size()) {
        if (m_tree.isEmpty())
            m_tree.append(rootNode());
        m_tree.append(newPidNode(pid));
        p = m_tree.size() - 1;
        ++m_iPidNodes;
        // The root has no parent, so this field carries the number of PID nodes.
        m_tree[0].parentId = int16_t(m_iPidNodes);
    }
    // The index the packet's record will get.
    mark(m_tree[p], m_iRecordCount, true);
    m_iCurrent = p;
    m_iPacketBytes = 0;
}

void cUSB11Stat::CountByte()
{
    QMutexLocker lock(&m_lock);
    if (m_iCurrent > 0 && m_iCurrent < m_tree.size())
        ++m_tree[m_iCurrent].value2;
    ++m_iPacketBytes;
}

void cUSB11Stat::CountPacket(uint8_t pid)
{
    QMutexLocker lock(&m_lock);
    if (m_iCurrent <= 0 || m_iCurrent >= m_tree.size())
        return;
    PAStatItem &node = m_tree[m_iCurrent];
    if (!node.children || node.children->size() < kChildCount)
        return;
    PAStatList &c = *node.children;
    // The record is already stored, so it is the last one: with 5 records its index is 4, the same
    // index CountPid noted when there were 4.
    const int32_t r = m_iRecordCount - 1;
    const auto frame = [&](bool bytes) {
        mark(c[kFrame], r, true);
        // Assigned, not added: the node's value2 is already the sum over all packets of this PID.
        if (bytes)
            c[kFrame].value2 = node.value2;
    };
    switch (pid) {
    // SOF.
    case 0xA5:
        frame(true);
        mark(c[kFrameNumber], r, true);
        mark(c[kCrc5], r, true);
        break;
    // IN, OUT and SETUP share the token layout of address, endpoint and CRC-5.
    case 0x69:
    case 0xE1:
    case 0x2D:
        frame(true);
        mark(c[kAddress], r, true);
        mark(c[kEndpoint], r, true);
        mark(c[kCrc5], r, true);
        break;
    // DATA0 and DATA1: of 10 bytes after the PID, 8 go to the data child and 2 to the CRC-16
    // child.
    case 0xC3:
    case 0x4B:
        frame(true);
        // A packet cut before its CRC adds no negative count.
        c[kData].value2 += std::max(0, m_iPacketBytes - 2);
        mark(c[kData], r, false);
        c[kCrc16].value2 += 2;
        mark(c[kCrc16], r, false);
        break;
    // ACK, NAK, STALL and PRE have no bytes after the PID, so the frame child gets no byte total.
    case 0xD2:
    case 0x5A:
    case 0x1E:
    case 0x3C:
        frame(false);
        break;
    default:
        break;
    }
}
