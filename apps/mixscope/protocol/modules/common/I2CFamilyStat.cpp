/*
 * Counts the frames, bytes and record numbers of bus traffic per address, in a flat list where
 * each address holds three neighbouring positions: its own node, then read, then write. An address
 * byte selects the current position and direction, and the data bytes after it are counted there.
 * The frame-length count relies on that same position and on the accumulated length, so it has to
 * run before the next address byte, which sets the length back to zero.
 */
#include "apps/mixscope/protocol/modules/common/I2CFamilyStat.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kAsciiRoom = 65536;

PAStatItem node(int16_t id, const char *name, int16_t children, int32_t value = 0)
{
    PAStatItem n;
    n.id = id;
    n.parentId = children;
    n.SetName(name);
    n.value1 = value;
    n.value2 = value;
    return n;
}

std::shared_ptr<PAStatList> detailList()
{
    // The order of these nodes must match the Detail positions: counting indexes the list by
    // position and never looks at the ids.
    auto d = std::make_shared<PAStatList>();
    d->append(node(5, "Acknowledgement", 2));
    d->append(node(5, "ACK", 2));
    d->append(node(6, "Address", 0));
    d->append(node(7, "Data", 0));
    d->append(node(8, "NACK", 2));
    d->append(node(9, "Address", 0));
    d->append(node(10, "Data", 0));
    d->append(node(11, "Length", 5));
    d->append(node(12, "<= 16", 0));
    d->append(node(13, "<= 64", 0));
    d->append(node(14, "<= 256", 0));
    d->append(node(15, "<= 1024", 0));
    d->append(node(16, "> 1024", 0));
    return d;
}

void take(PAStatItem &n, int32_t frames, int32_t bytes, int32_t record)
{
    n.value1 += frames;
    n.value2 += bytes;
    n.records.append(record);
}

} // namespace

cI2CFamilyStat::cI2CFamilyStat(PAProtocolSession *session, const char *rootName, Naming naming)
    : cProtocolStat(session), m_pRootName(rootName), m_naming(naming), m_ascii(kAsciiRoom + 1, 0)
{
}

void cI2CFamilyStat::ResetTree()
{
    QMutexLocker lock(&m_lock);
    ClearTree(m_tree);
    m_tree.append(node(1, m_pRootName, 0, -1));
    m_iAddressCount = 0;
    m_iAddressPos = 0;
    m_iRecordNumber = 0;
    m_iFrameLength = 0;
    m_ascii[0] = 0;
}

int cI2CFamilyStat::FindAddress(uint32_t key) const
{
    // With the root at 0, address nodes sit at 1, 4, 7 and so on; anything inserted between them
    // would break this step.
    for (int pos = 1; pos < m_tree.size(); pos += 3)
        if (m_tree.at(pos).id == 2 && m_tree.at(pos).key == key)
            return pos;
    return -1;
}

// Takes no lock itself; both callers already hold it. It starts a frame at the given address node,
// so the length and text of the previous one are dropped here.
void cI2CFamilyStat::CountAt(int pos, bool nack, bool zeroBecomesOne)
{
    m_iFrameLength = 0;
    m_ascii[0] = 0;
    if (zeroBecomesOne && m_iRecordNumber == 0)
        m_iRecordNumber = 1;
    const int32_t record = m_iRecordNumber;
    m_iAddressPos = pos;
    PAStatItem &address = m_tree[pos];
    take(address, 1, 0, record);
    // An R/W bit of 1 means read, the node right after the address; 0 means write, the one after
    // that.
    take(m_tree[pos + (m_u8Rw ? 1 : 2)], 1, 0, record);
    if (!address.children || address.children->size() < kDetailCount)
        return;
    PAStatList &d = *address.children;
    take(d[nack ? kNack : kAck], 0, 1, record);
    take(d[nack ? kNackAddress : kAckAddress], 0, 1, record);
    PAStatItem &ack = d[kAcknowledgement];
    ack.value1 = address.value1;
    // The address byte counts here but not in the address node's own bytes: an acknowledged
    // address with three acknowledged data bytes gives 4 here and 3 there.
    ack.value2 = d[kAck].value2 + d[kNack].value2;
    ack.records.append(record);
}

void cI2CFamilyStat::CountAddress(uint32_t value, bool nack, int width)
{
    QMutexLocker lock(&m_lock);
    m_u8Rw = uint8_t(value & 1);
    // With I2C naming and width 8, 0xA0 and 0xA1 get separate nodes; otherwise both become 0x50
    // and share one. A 10-bit address arrives doubled, so 0x246 gives 0x123.
    const uint32_t address = m_naming == kI2CNaming && width == 8 ? value : value >> 1;
    int pos = FindAddress(address);
    if (pos < 0) {
        if (m_tree.isEmpty())
            m_tree.append(node(1, m_pRootName, 0, -1));
        char name[64];
        if (m_naming == kI2CNaming)
            std::snprintf(name, sizeof name, width == 10 ? "Address: %03X" : "Address: %02X", address);
        else
            std::snprintf(name, sizeof name, width == 10 ? "%d bit Address: %03X" : "%d bit Address: %02X",
                          width == 10 ? 10 : 7, address);
        PAStatItem a = node(2, name, 2);
        a.key = address;
        a.children = detailList();
        pos = m_tree.size();
        m_tree.append(a);
        m_tree.append(node(3, "Read", 0));
        m_tree.append(node(4, "Write", 0));
        ++m_iAddressCount;
        // The root's child count follows the number of addresses, not of list entries.
        m_tree[0].parentId = int16_t(m_iAddressCount);
    }
    CountAt(pos, nack, true);
}

void cI2CFamilyStat::CountRepeatedAddress(uint32_t twiceAddress, uint32_t byte, bool nack)
{
    QMutexLocker lock(&m_lock);
    // An unknown address leaves the current position and direction as they were, so following data
    // bytes still count under the previous address.
    const int pos = FindAddress(twiceAddress >> 1);
    if (pos < 0 || pos + 2 >= m_tree.size())
        return;
    m_u8Rw = uint8_t(byte & 1);
    CountAt(pos, nack, false);
}

void cI2CFamilyStat::CountDataByte(uint32_t, bool nack)
{
    QMutexLocker lock(&m_lock);
    if (m_tree.size() < 2 || m_iAddressPos < 1 || m_iAddressPos + 2 >= m_tree.size())
        return;
    PAStatItem &address = m_tree[m_iAddressPos];
    // Data bytes add no record number; the data nodes get theirs once per frame, in the
    // frame-length count.
    address.value2 += 1;
    m_tree[m_iAddressPos + (m_u8Rw ? 1 : 2)].value2 += 1;
    if (!address.children || address.children->size() < kDetailCount)
        return;
    PAStatList &d = *address.children;
    d[nack ? kNack : kAck].value2 += 1;
    d[nack ? kNackData : kAckData].value2 += 1;
    d[kAcknowledgement].value1 = address.value1;
    d[kAcknowledgement].value2 = d[kAck].value2 + d[kNack].value2;
}

void cI2CFamilyStat::AppendAsciiChar(uint8_t byte)
{
    if (m_iFrameLength < kAsciiRoom) {
        m_ascii[size_t(m_iFrameLength)] = byte >= 0x20 && byte <= 0x7E ? char(byte) : '.';
        m_ascii[size_t(m_iFrameLength) + 1] = 0;
    }
    // The length goes on counting after the text is full, so long frames still reach the right
    // bucket.
    ++m_iFrameLength;
}

void CountFrameLength(cI2CFamilyStat *stat)
{
    if (!stat)
        return;
    QMutexLocker lock(&stat->Lock());
    PAStatList &tree = *stat->Tree();
    const int pos = stat->m_iAddressPos;
    if (pos >= tree.size() || tree.size() <= 1 || stat->m_iFrameLength == 0 || pos < 0)
        return;
    PAStatItem &address = tree[pos];
    if (!address.children || address.children->size() < cI2CFamilyStat::kDetailCount)
        return;
    PAStatList &d = *address.children;
    const int32_t record = stat->m_iRecordNumber;
    const int32_t length = stat->m_iFrameLength;
    if (!d[cI2CFamilyStat::kAck].records.isEmpty())
        d[cI2CFamilyStat::kAckData].records.append(record);
    if (!d[cI2CFamilyStat::kNack].records.isEmpty())
        d[cI2CFamilyStat::kNackData].records.append(record);
    take(d[cI2CFamilyStat::kLength], 1, length, record);
    // Upper bounds are inclusive: 16 bytes fall in the first bucket, 17 in the second, 1025 in the
    // last.
    const int bucket = length <= 16     ? cI2CFamilyStat::kBucket16
                       : length <= 64   ? cI2CFamilyStat::kBucket64
                       : length <= 256  ? cI2CFamilyStat::kBucket256
                       : length <= 1024 ? cI2CFamilyStat::kBucket1024
                                        : cI2CFamilyStat::kBucketMore;
    take(d[bucket], 1, length, record);
}
