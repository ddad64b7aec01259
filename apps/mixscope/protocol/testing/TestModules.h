#pragma once
// Test protocol modules over the core's bases, registered under real ids: a single-table module
// (464-byte parameter block, like I2C's), a two-table one, and a PCAP-capable one. Each counts
// what was called, so tests see the session's forwarding.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"
#include "apps/mixscope/protocol/bases/cProtocolStat.h"
#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/params/cProtocolParam.h"
#include "apps/mixscope/protocol/session/PAProtocolTable.h"

#include <cstdint>

class TestParam : public cProtocolParam
{
public:
    static constexpr int kSize = 464;
    TestParam() : cProtocolParam(m_block, kSize) { ResetHeader(m_block, kSize, true); }
    bool GetSummary(char *buffer, int size) override;
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;
    uint8_t m_block[kSize] = {};
};

class TestFilter : public cProtocolFilter
{
public:
    static constexpr int kSize = 16;
    TestFilter(PAProtocolSession *s, int table) : cProtocolFilter(s, m_block), m_table(table) { ResetBlock(kSize); }
    void PrepareFilter(int) override { ++prepared; }
    // Passes records of the type in byte 8 of the block while the filter is on.
    bool RecordPasses(const PAReportRecord *record, int table) override;
    uint8_t m_block[kSize] = {};
    int m_table;
    int prepared = 0;
};

class TestStat : public cProtocolStat
{
public:
    using cProtocolStat::cProtocolStat;
    void ResetTree() override;
    void ResetCounters() override {}
};

// Data records: bits 7-0 a byte, bit 8 a flag, bits 27-16 a 12-bit field; each becomes a record
// of its time, trigger mark and the three fields.
class TestFwData : public cPAFWData
{
public:
    explicit TestFwData(PAProtocolSession *s);
    bool ParseWord() override;
    void EmitRecord() override;
    uint32_t byteField = 0, flagField = 0, wideField = 0;
};

struct TestModuleCounters
{
    int created = 0, preCreated = 0, decoded = 0, resets = 0;
    uint32_t lastId = 0;
};
extern TestModuleCounters g_testCounters;

// Registers the single-table row under id (optional slots as the table lists them for that id).
bool RegisterTestModule(uint32_t id);
// Registers the two-table row under id.
bool RegisterTwoTableModule(uint32_t id);
// Registers every built-in id with a fitting row (two tables for the MCTP and LTPI ids).
void RegisterAllTestModules();
void UnregisterAllTestModules();
