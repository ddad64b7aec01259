#pragma once
// The I2S module's statistics: the top nodes "Right" and "Left", each with a detail list that
// starts with "Data" and then holds one node per distinct sample value of that channel, in the
// order the values were first seen. value1 counts records; value2 is not shown (-1).

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <QHash>

#include <cstdint>

class cI2SStat : public cProtocolStat
{
public:
    explicit cI2SStat(PAProtocolSession *session);

    // Both top nodes with a detail list of "Data" alone; both node counts 1.
    void ResetTree() override;
    void ResetCounters() override {}

    // One sample word of channel (0 Right, 1 Left) and value, counted under the index of its
    // record. wide: the value node is named with four digits, else two.
    void AddSample(uint32_t value, int channel, bool wide, int32_t record);

    // Nodes in the detail list of channel (1 after a reset).
    int32_t NodeCount(int channel) const { return m_iNodes[channel & 1]; }

    int32_t m_iRecordNumber = 0;   // the record count after the last record

private:
    int32_t m_iNodes[2] = {1, 1};
    // Position of each value's node in the detail lists, so that a capture of many distinct values
    // does not search the list for every sample.
    QHash<uint32_t, int> m_position[2];
};
