#pragma once
// The SPI module's statistics: the top nodes "SDI" (id 2) and "SDO" (id 3), each counting the
// frames (value1), the data words (value2) and the records of its lane, with one node per
// distinct value under it (id 1, "Data: %02X", the value as key, value1 its occurrences).

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <QHash>

#include <cstdint>

class cSPIStat : public cProtocolStat
{
public:
    static constexpr int32_t kMaxRecords = 9999999;
    static constexpr int32_t kMaxWords = 0x7FFFFFF;

    explicit cSPIStat(PAProtocolSession *session);
    ~cSPIStat() override;

    // Both lane nodes with empty child lists; both value counts 0.
    void ResetTree() override;
    void ResetCounters() override {}

    // One value of lane (0 SDI, 1 SDO) at position in its frame, counted under m_iRecordNumber.
    void CountValue(uint32_t value, int position, int lane);
    // The value node's position under the lane, or the lane's value count when it has none.
    int FindValueNode(uint32_t value, int lane) const;

    int32_t ValueCount(int lane) const { return m_iValues[lane & 1]; }

    int32_t m_iRecordNumber = 0;   // the record number the next record gets

private:
    int32_t m_iValues[2] = {0, 0};
    // Positions of the value nodes, so that a capture of many values does not search the list.
    QHash<uint32_t, int> m_position[2];
};
