#pragma once
// The record filter of one MCTP table (0 the packets, 1 the messages): up to eight conditions of
// a packet type and an I3C command (packets) or a message type (messages), and whether matching
// records are shown or hidden.

#include "apps/mixscope/protocol/bases/cProtocolFilter.h"

#include <cstdint>

namespace MCTPFilterBlock {
constexpr int kSize = 112;
constexpr int kShow = 40;       // byte
constexpr int kCount = 44;      // i32
constexpr int kTypes = 48;      // 8 x i32
constexpr int kCommands = 80;   // 8 x i32
constexpr int kMaxConditions = 8;
} // namespace MCTPFilterBlock

class cMCTPFilter : public cProtocolFilter
{
public:
    cMCTPFilter(PAProtocolSession *session, int port);
    // Null resets the block; else the stored block when its size word is 112.
    bool LoadFilter(const uint8_t *stored) override;
    void PrepareFilter(int) override {}
    bool RecordPasses(const PAReportRecord *record, int table) override;

    int Port() const { return m_iPort; }
    uint8_t *Block() { return m_block; }
    const uint8_t *Block() const { return m_block; }

private:
    uint8_t m_block[MCTPFilterBlock::kSize] = {};
    int m_iPort;
};
