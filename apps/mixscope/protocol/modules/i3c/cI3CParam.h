#pragma once
// The I3C module's parameter set: its 504-byte parameter block (the common header, then the
// channels, the error and packet triggers, the static-address field, the rate index, three
// hardware options and the startup mode), the firmware-block holder of the I3C trigger type
// and the buffer the firmware block is built in.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace I3CParamBlock {
constexpr int kSize = 504;
constexpr uint32_t kProtocolId = 2460;
constexpr int kExtPort = 8;           // byte
constexpr int kColumnLayout = 14;     // byte: 2 or more the current column list
constexpr int kExtPortChMask = 30;    // u16
constexpr int kRemapFlags = 56;       // byte: bit 0 the channel-remap flag of the firmware block
constexpr int kMarker = 408;          // i32, always 5
constexpr int kScl = 412;             // i32
constexpr int kSda = 416;             // i32
constexpr int kPacketOn = 420;        // byte
constexpr int kTe0 = 421;             // bytes TE0 .. TE5 at 421 .. 426
constexpr int kCrcErr = 427;          // byte
constexpr int kParityErr = 428;       // byte
constexpr int kPreambleErr = 429;     // byte
constexpr int kReadNack = 430;        // byte
constexpr int kPacketSet = 431;       // byte: a packet was accepted on the page
constexpr int kPacket = 432;          // 18 bytes: one I3C match condition
constexpr int kPacketSize = 18;
constexpr int kStaticAddr = 452;      // 32 bytes, copied to "I3C_StatAddr.bin"
constexpr int kStaticAddrSize = 32;
constexpr int kRateIndex = 484;       // i32 into kI3CSampleRates
constexpr int kOptionA = 488;         // byte
constexpr int kOptionB = 492;         // byte
constexpr int kOptionC = 493;         // byte
constexpr int kStartupMode = 496;     // i32: 0 SDR, 1 I2C, 2 HDR-DDR, 3 HDR-TSP, 4 HDR-TSL
constexpr int kFwBufferSize = 556;
constexpr int kFwTrigType = 32;
constexpr int kHwConfigSize = 390;
constexpr int kMaxHwAddresses = 6;
} // namespace I3CParamBlock

extern const int64_t kI3CSampleRates[3];

// The custom static addresses of "I3C_CustomStaticAddr.bin" in the settings folder: the bytes
// 08h-77h in file order, every other byte skipped; at most limit of them (0 = all). A missing or
// unreadable file gives none.
std::vector<uint8_t> ReadI3CCustomStaticAddresses(int limit);
QString I3CCustomStaticAddrPath();
QString I3CStatAddrPath();

class cI3CParam : public cProtocolParam
{
public:
    cI3CParam();
    ~cI3CParam() override;

    void SetDefaults();
    // Null: the defaults (true); else the core's copy of a stored block.
    bool LoadParam(const uint8_t *stored) override;
    // The extended-port byte.
    bool GetSummary(char *buffer, int size) override;
    // The 390-byte hardware block with the custom static addresses and the tag "I3C".
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    // Builds the 307-byte firmware block into the buffer; its length, negated while the packet
    // trigger is off (the monitor mode's trigger flag); 0 when it fails.
    int BuildFwConfig();
    const uint8_t *FwBuffer() const { return m_fw; }
    // The last parameter and condition records handed to the block builder, and the count.
    const uint8_t *FwParams() const { return m_params; }
    const uint8_t *FwCondition() const { return m_condition; }
    int FwConditionCount() const { return m_iConditions; }

    bool ExtPort() const { return Block()[I3CParamBlock::kExtPort] != 0; }

private:
    uint8_t m_block[I3CParamBlock::kSize] = {};
    uint8_t m_fw[I3CParamBlock::kFwBufferSize] = {};
    uint8_t m_params[26] = {};
    uint8_t m_condition[18] = {};
    int m_iConditions = 0;
};
