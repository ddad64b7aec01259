#pragma once
// The DisplayPort AUX module's statistics: eleven top-level items (the native writes and reads,
// the six I2C-over-AUX requests, the native and the I2C replies, the unknown requests), each
// with one child per address, request kind or reply value it met, counting the transactions and
// keeping their record numbers.

#include "apps/mixscope/protocol/bases/cProtocolStat.h"

#include <cstdint>

class cDP_AUXStat : public cProtocolStat
{
public:
    static constexpr int kTopCount = 11;
    static constexpr int kNativeReply = 8, kI2CReply = 9, kUnknown = 10;

    explicit cDP_AUXStat(PAProtocolSession *session);
    ~cDP_AUXStat() override;

    void ResetTree() override;
    void ResetCounters() override {}

    // kind 0 write, 1 read, 10 another command; the child is named after the address.
    void CountNative(uint32_t address, int kind);
    // kind 0-7 a request row of the command table, 8 no row matched ("I2C Unknown").
    void CountI2C(int kind);
    // side 0: the AUX reply code after a native request; side 1: byte 0 of the reply after an
    // I2C-over-AUX request.
    void CountReply(uint32_t value, int side);

    int32_t m_iRecord = 0;   // the number the next record gets (kept by the reader)

private:
    void count(int top, uint32_t key, const char *name);
};
