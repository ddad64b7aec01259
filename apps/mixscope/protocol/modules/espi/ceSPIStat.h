#pragma once
// The eSPI module's statistics: the root "eSPI" counts the transactions; each counted node id
// (command, response, reset and error nodes) keeps its count and the record numbers.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <QMap>

#include <cstdint>

class ceSPIStat : public cProtocolStat
{
public:
    explicit ceSPIStat(PAProtocolSession *session);
    ~ceSPIStat() override;

    void ResetTree() override;
    void ResetCounters() override { m_iRecord = 0; }

    // Counts node id (-1 nothing, 0 the root only) for the record m_iRecord.
    void Count(int id);
    // How often node id was counted since the tree was reset.
    int CountOf(int id) const { return m_counts.value(id, 0); }

    int32_t m_iRecord = 0;   // the number the next record gets (kept by the reader)

private:
    QMap<int, int> m_counts;
};
