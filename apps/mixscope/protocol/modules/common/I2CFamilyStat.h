#pragma once
// The statistics tree of the I2C bus family. A flat list: the root ("I2C Bus"), then per address
// in first-seen order the address node and its "Read" and "Write" nodes. Each address node owns a
// detail list of 13 nodes (acknowledgement, ACK and NACK with their address and data counts, the
// length buckets). A node's child count (the rows of the flat list that belong to it) is kept in
// its parentId; value1 counts frames, value2 bytes; -1 is "not shown".
//
// The parser calls the counting operations as the bytes of a frame arrive; the record number is
// the index the frame's record will get, and every node counted for a frame takes it.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>
#include <vector>

class cI2CFamilyStat : public cProtocolStat
{
public:
    // How address nodes are keyed and named.
    enum Naming : uint8_t {
        kI2CNaming,   // "Address: %02X" / "Address: %03X"; 8-bit width keys the whole byte
        kHidNaming,   // "%d bit Address: %02X" / "...%03X" with 7 or 10; keyed by value >> 1
    };
    // Positions in an address node's detail list.
    enum Detail : int {
        kAcknowledgement = 0, kAck = 1, kAckAddress = 2, kAckData = 3, kNack = 4, kNackAddress = 5, kNackData = 6,
        kLength = 7, kBucket16 = 8, kBucket64 = 9, kBucket256 = 10, kBucket1024 = 11, kBucketMore = 12,
        kDetailCount = 13
    };

    cI2CFamilyStat(PAProtocolSession *session, const char *rootName, Naming naming);

    // The tree back to its root; counts, positions and the frame length 0.
    void ResetTree() override;
    void ResetCounters() override { m_iRecordNumber = 0; }

    // The address byte of a frame (or twice a 10-bit address, width 10).
    void CountAddress(uint32_t value, bool nack, int width);
    // The address byte that follows a repeated START after a 10-bit address (twice that address
    // given): counted under the existing node only.
    void CountRepeatedAddress(uint32_t twiceAddress, uint32_t byte, bool nack);
    void CountDataByte(uint32_t byte, bool nack);
    // One character of the frame's ASCII text (I2C); its length is the frame length.
    void AppendAsciiChar(uint8_t byte);

    // Counters the parser and the frame-length count share.
    int32_t m_iAddressCount = 0;     // addresses seen (the root's child count)
    int32_t m_iAddressPos = 0;       // list position of the current frame's address node
    int32_t m_iRecordNumber = 0;     // the record number counted into the nodes
    int32_t m_iFrameLength = 0;      // ASCII length (I2C) or data-byte count (HID over I2C)
    uint8_t m_u8Rw = 0;              // R/W bit of the current frame's address

    // The frame's ASCII text (kept terminated).
    const char *AsciiText() const { return m_ascii.data(); }

private:
    // List position of the address node of key, or -1.
    int FindAddress(uint32_t key) const;
    void CountAt(int pos, bool nack, bool zeroBecomesOne);

    const char *m_pRootName;
    Naming m_naming;
    std::vector<char> m_ascii;
};

// At the end of a frame: the ACK/NACK data nodes take the record number when their parent has
// records, and the "Length" node and the bucket of the frame length count the frame.
void CountFrameLength(cI2CFamilyStat *stat);
