#pragma once
// The USB 1.1 module's statistics: the root "USB1.1" (id 1, its second field the number of PID
// nodes) and beside it one node per distinct PID byte in order of first appearance (packets,
// bytes after the PID, records), each with the children "Frame", "FrameNumber", "Address",
// "Endpoint", "CRC5", "Data" and "CRC16" that the packet kinds fill.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>

class cUSB11Stat : public cProtocolStat
{
public:
    explicit cUSB11Stat(PAProtocolSession *session);
    ~cUSB11Stat() override;

    // The root alone; the counts 0.
    void ResetTree() override;
    // The end of a capture: only the record count starts again.
    void ResetCounters() override { m_iRecordCount = 0; }

    // The first byte of a packet: its PID node (made when new) counts the packet.
    void CountPid(uint8_t pid);
    // A byte after the PID.
    void CountByte();
    // The packet's record is written: the children of its PID node by the packet kind.
    void CountPacket(uint8_t pid);

    int32_t PidNodeCount() const { return m_iPidNodes; }

    int32_t m_iRecordCount = 0;   // the records in the store, refreshed by the reader

private:
    PAStatItem newPidNode(uint8_t pid) const;

    int32_t m_iPidNodes = 0;
    int m_iCurrent = -1;          // position of the current packet's PID node in the top level
    int32_t m_iPacketBytes = 0;   // bytes of the current packet after its PID
};
