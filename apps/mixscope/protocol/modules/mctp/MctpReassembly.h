#pragma once
// The MCTP messages in progress of one parser, by message key (destination EID, source EID, tag
// owner and tag): SOM starts or replaces a message, later packets append their body and check
// their sequence, EOM closes it. Bodies and the number of messages in progress are bounded, so
// that a bus that never sends EOM cannot grow memory without end: a message that passes its
// bound is closed as a truncated message.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

struct MctpMessageContext
{
    int32_t type = -1;         // low 7 bits of the SOM packet's first body byte; -1 without SOM
    QByteArray body;           // after the message-type byte, no PEC bytes
    uint64_t time = 0;         // record time of the first packet
    int32_t code = -1;         // command sort code, -1 none
    QString name;              // command name
    int32_t sequence = -1;     // sequence of the last packet taken in
    uint8_t sequenceError = 0;
    uint8_t pecError = 0;
    uint8_t noSom = 0;
    uint8_t ic = 0;
    uint8_t truncated = 0;     // closed at a bound, not at EOM
    uint64_t order = 0;        // when the message started, for closing the oldest first
    uint8_t receivedPec = 0;   // of the packet that closed the message
    uint8_t computedPec = 0;
};

// One packet whose MCTP header was decoded. t: the n packet bytes from the address byte on;
// b: the offset of the first body byte (the message-type byte of a SOM packet).
struct MctpPacketView
{
    const uint8_t *t = nullptr;
    int n = 0;
    int b = 0;
    uint32_t key = 0;
    bool som = false, eom = false;
    int sequence = 0;
    bool pecGood = true;
    uint8_t computedPec = 0;
    uint64_t time = 0;
};

// Key of a message: bits 23..16 destination EID, 15..8 source EID, 3 tag owner, 2..0 tag.
inline uint32_t MctpMessageKey(uint8_t dest, uint8_t source, uint8_t flags)
{
    return uint32_t(dest) << 16 | uint32_t(source) << 8 | (flags & 0x0Fu);
}

class MctpReassembly
{
public:
    static constexpr int kMaxBody = 1 << 20;
    static constexpr size_t kMaxInProgress = 1024;

    // Takes one packet; the messages it closes go to `closed` in the order their records are
    // made (a message closed to make room or at its bound, then the one the EOM ends). Returns
    // the message type the packet belongs to, -1 when unknown.
    int32_t Take(const MctpPacketView &p, std::vector<MctpMessageContext> &closed);
    void Clear();
    size_t InProgress() const { return m_table.size(); }
    int64_t BodyBytes() const;

private:
    MctpMessageContext &fresh(uint32_t key, std::vector<MctpMessageContext> &closed);
    std::unordered_map<uint32_t, MctpMessageContext> m_table;
    uint64_t m_order = 0;
};
