#pragma once
// The RPMC fields of eSPI flash-channel packets, for up to four serial flash devices with a
// Replay Protected Monotonic Counter: the eSPI parser tells the collector the kind of every
// flash-channel command and completion (OnFlashCommand), hands it the packet's data bytes
// (PushByte), and at the end of the packet, when HasData, asks for the fields (Format) as two
// parallel lists, names and values, then clears the packet (Clear).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The command flags of the eSPI flash-command table that drive the collector.
namespace RpmcFlag {
constexpr uint8_t kFlashRead = 0x80;      // a flash read answered later by a completion
constexpr uint8_t kCompletionData = 0x40; // a successful completion with data
constexpr uint8_t kOp1 = 0x04;            // RPMC OP1 command
constexpr uint8_t kOp2 = 0x08;            // RPMC OP2 command (read of status and counter data)
constexpr int kDeviceShift = 4;           // bits 4-5: device index 0 to 3
} // namespace RpmcFlag

class RpmcCollector
{
public:
    static constexpr int kDevices = 4;
    static constexpr int kGrowth = 128; // the buffer's first room and its growth step
    // More than any eSPI packet carries (the largest field table needs 64): bytes beyond are dropped.
    static constexpr int kMaxBytes = 8192;

    RpmcCollector();

    void OnFlashCommand(uint32_t flags);
    void PushByte(uint8_t byte);
    bool HasData() const { return m_hasData != 0; }
    // Appends the collected packet's fields; false when there is nothing to show. A packet that
    // ends inside a field shows only the bytes received of it.
    bool Format(QStringList &names, QStringList &values);
    // The texts of an OP2 extended status byte for the command type of the last OP1 packet.
    QStringList StatusTexts(uint8_t status) const;
    // The eSPI module's end of a packet: has data, length and collecting back to 0.
    void Clear();

    int Length() const { return m_length; }
    int Capacity() const { return m_capacity; }
    bool Collecting() const { return m_collecting != 0; }
    int CommandType() const { return m_commandType; }
    int Device() const { return m_device; }
    int PendingReads() const { return m_pendingReads; }

private:
    uint8_t m_hasData = 0;         // set by PushByte; cleared after each packet
    std::vector<uint8_t> m_buffer; // the collected bytes
    int32_t m_capacity = 0;        // room in the buffer
    int32_t m_length = 0;          // collected bytes of this packet
    uint8_t m_collecting = 0;      // bytes are only collected while set
    uint8_t m_op1Packet = 0;       // the packet is an OP1 command, else OP2 read data in a completion
    uint8_t m_readDataPending[kDevices] = {}; // per device: the last OP1 was Request Monotonic Counter
    uint8_t m_op2Active[kDevices] = {};       // per device: the last RPMC command was an OP2
    int32_t m_commandType = 0;     // CmdType byte of the last OP1 packet
    int32_t m_device = 0;          // device 0 to 3 of the last RPMC command
    int32_t m_pendingReads = 0;    // flash reads whose completions are still outstanding
};
