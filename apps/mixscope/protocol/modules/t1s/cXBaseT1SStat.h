#pragma once
// The 10BASE-T1S module's statistics: the error counts, and one entry per destination and per
// source address seen in an error-free frame, each with its frames' record numbers and a
// breakdown by data length in its sub-list.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <QString>

#include <cstdint>

class cXBaseT1SStat : public cProtocolStat
{
public:
    explicit cXBaseT1SStat(PAProtocolSession *session);
    ~cXBaseT1SStat() override;

    void ResetTree() override;
    void ResetCounters() override { m_iRecord = 0; }

    // The frame's error set (bit 0 preamble, 1 not in table, 2 format, 3 FCS); nothing for 0.
    void UpdateErrors(uint8_t errors);
    // The entry of an address text (made when new), counted; its index.
    int UpdateDestination(const QString &text);
    int UpdateSource(const QString &text);
    // The current data length counted in the entry's length breakdown.
    void UpdateLength(int entry);

    int32_t m_iRecord = 0;       // the record number the counts go to (kept by the reader)
    int32_t m_iDataLength = 0;   // body length minus 4 of the frame being closed
    int m_iDestHeader = 6, m_iSrcHeader = 7;
    int m_iDestCount = 0, m_iSrcCount = 0;
    int m_iLastDest = 0, m_iLastSrc = 0;

private:
    void ensureFixed();
    void count(PAStatItem &node);
    PAStatItem newEntry(const PAStatItem &header, const QString &text) const;
    int findBetween(int from, int to, const QString &text) const;
};
