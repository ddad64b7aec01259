#pragma once
// The MIPI SPMI module's statistics: the bus root "MIPI SPMI" with the command and error
// items, and behind it one item per arbitration winner with the same children, each counting
// its command sequences, their data bytes and the record numbers.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>

// A new list of the 27 command and error items.
std::shared_ptr<PAStatList> SPMINewStatChildren();

class cSPMIStat : public cProtocolStat
{
public:
    explicit cSPMIStat(PAProtocolSession *session);
    ~cSPMIStat() override;

    void ResetTree() override;
    void ResetCounters() override { m_iRecord = 0; }

    // One finished command sequence with its frame status and data byte count.
    void CountFrame(uint32_t status, uint16_t bytes);

    int32_t m_iRecord = 0;   // the number the next record gets (kept by the reader)
};
