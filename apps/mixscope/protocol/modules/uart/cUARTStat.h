#pragma once
// The UART module's statistics: the top nodes "UART Tx" (id 1) and "UART Rx" (id 2), each with a
// "Data" child and one child per distinct character value of its line (" Data: %02X", three or
// four digits for wider characters), every node counting its characters and listing the records
// they occur in.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>

class cUARTStat : public cProtocolStat
{
public:
    explicit cUARTStat(PAProtocolSession *session);
    ~cUARTStat() override;

    // Both top nodes with their "Data" child; both child counters 1.
    void ResetTree() override;
    void ResetCounters() override {}

    // One character of line (0 Tx, 1 Rx), counted under m_iRecordNumber.
    void CountCharacter(uint32_t value, int line);
    // The position of the value's child under the line, or the line's child counter when none.
    int FindValueNode(uint32_t value, int line) const;

    int32_t ChildCount(int line) const { return m_iChildren[line & 1]; }

    int32_t m_iRecordNumber = 0;   // the record number the next record gets
    uint32_t m_uMask = 0xFF;       // the capture's data mask

private:
    int32_t m_iChildren[2] = {1, 1};
};
