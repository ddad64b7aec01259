#pragma once
// The MIPI RFFE module's statistics: the root "MIPI-RFFE" and one item per record type, in the
// order the types first appear, each counting its records, their data bytes and the record
// numbers (so the window can jump from an item to its records).

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>

class cRFFEStat : public cProtocolStat
{
public:
    explicit cRFFEStat(PAProtocolSession *session);
    ~cRFFEStat() override;

    void ResetTree() override;
    void ResetCounters() override { m_iRecord = 0; }

    // One record of type t (1 to 14; other types are named "Invalid CMD") with its data bytes;
    // the item's position.
    int CountRecord(int type, int dataBytes);

    int32_t m_iRecord = 0;        // the number the next record gets (kept by the reader)
    int32_t m_iCommandItems = 0;
    int32_t m_iCurrent = 0;
};
