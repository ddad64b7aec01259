#pragma once
// The Modbus module's statistics: a Request group (line 0, Tx) and a Response group (line 1,
// Rx), each with its Addr, Function, CRC Error and Timing Error nodes; the Addr and Function
// nodes list one value node per address or function code seen. Every count keeps the records
// that made it up.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>

class cMODBUSStat : public cProtocolStat
{
public:
    static constexpr int kNodes = 10;

    explicit cMODBUSStat(PAProtocolSession *session);
    ~cMODBUSStat() override;

    void ResetTree() override;
    void ResetCounters() override {}

    void CountAddress(uint32_t value, int line);
    void CountFunction(uint32_t value, int line);
    void CountCheckError(int line);
    void CountTimingError(int line);
    void CountDataByte(uint32_t value, int line);

    int32_t m_iRecord = 0;       // the number the record under construction will get
    int32_t m_iOneWord = 0;      // kept for the statistics view; no Modbus code reads them
    int32_t m_iEightWords[8] = {};

private:
    void count(PAStatItem &node);
    void countValue(int node, uint32_t value, int templateRow, const char *prefix);
};
