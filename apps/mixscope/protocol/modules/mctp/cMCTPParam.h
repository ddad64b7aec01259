#pragma once
// The MCTP module's parameter set, shared by both transports: the 680-byte parameter block (the
// common header, the binding mode, channels, the trigger bytes and packet condition, the static
// address table, the rate index, the hardware options, the start-up mode, the two address
// bitmaps, the per-address device kinds and the SPDM start-up sizes), the firmware block built
// for the clause trigger type 49 and the 780-byte hardware block of two decoder blocks.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace MCTPParamBlock {
constexpr int kSize = 680;
constexpr uint32_t kIdSmbus = 0x04100578;   // "MCTP over SMBus/I2C"
constexpr uint32_t kIdI3c = 0x041005AA;     // "MCTP over I3C"
constexpr int kExtPort = 8;            // byte
constexpr int kExtPortChMask = 30;     // u16
constexpr int kRemapFlags = 56;        // byte: bit 0 handed to the block builder
constexpr int kBinding = 408;          // i32 MctpBindingMode
constexpr int kMarker = 412;           // i32, always 5
constexpr int kScl = 416;              // i32
constexpr int kSda = 420;              // i32
constexpr int kPacketOn = 424;         // byte
constexpr int kTe0 = 425;              // bytes TE0 .. TE5 at 425 .. 430
constexpr int kCrcErr = 431;
constexpr int kParityErr = 432;
constexpr int kPreambleErr = 433;
constexpr int kReadNack = 434;
constexpr int kPacketSet = 435;        // byte: a packet condition was accepted
constexpr int kPacket = 436;           // 18 bytes: the I3C single-condition record
constexpr int kPacketSize = 18;
constexpr int kStaticAddr = 456;       // 32 bytes, also saved as MCTP_StatAddr.bin
constexpr int kStaticAddrSize = 32;
constexpr int kRateIndex = 488;        // i32 into kMctpSampleRates
constexpr int kOptionA = 492;          // byte
constexpr int kOptionB = 496;          // byte
constexpr int kOptionC = 497;          // byte
constexpr int kStartupMode = 500;      // i32
constexpr int kStaticMap = 504;        // 16 bytes: static I2C address bitmap
constexpr int kMctpMap = 520;          // 16 bytes: MCTP endpoint bitmap
constexpr int kAddrKind = 536;         // 128 bytes: 0 none, 1 as I3C, 2 as I2C
constexpr int kSpdmS = 664;            // i32
constexpr int kSpdmH = 668;
constexpr int kSpdmA = 672;
constexpr int kSpdmE = 676;
constexpr int kFwBufferSize = 556;
constexpr int kFwTrigType = 49;
constexpr int kHwBlockSize = 390;
constexpr int kHwConfigSize = 780;
constexpr int kMaxHwAddresses = 6;
constexpr uint32_t kNoTriggerMode = 0x12349876;
} // namespace MCTPParamBlock

extern const int64_t kMctpSampleRates[3];

// 1 over I3C, 2 over SMBus/I2C, 3 for the 0x..1005DC family (framed like SMBus/I2C).
int32_t MctpBindingFromId(uint32_t id);
// Bit (a mod 8) of byte (a / 8) of a 16-byte bitmap.
inline bool MctpMapBit(const uint8_t *map, int a) { return a >= 0 && a < 128 && (map[a >> 3] >> (a & 7) & 1) != 0; }

class cMCTPParam : public cProtocolParam
{
public:
    cMCTPParam();
    ~cMCTPParam() override;

    void SetDefaults();
    // Null: the defaults (true); else the core's copy of a stored block. Either way the
    // firmware-block builder is renewed on success.
    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    // Both decoder blocks (780 bytes) and the tag "I3C"; 2, or 0 for a short buffer.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    // Builds the firmware block into the 556-byte area for the capture's mode word; its length,
    // negated when no packet trigger is configured.
    int BuildFwConfig(uint32_t modeWord);
    const uint8_t *FwBuffer() const { return m_fw; }
    const uint8_t *FwParams() const { return m_params; }
    const uint8_t *FwCondition() const { return m_condition; }
    bool FwIncludeTrigger() const { return m_bIncludeTrigger; }

    bool ExtPort() const { return Block()[MCTPParamBlock::kExtPort] != 0; }
    int32_t Binding() const;

private:
    uint8_t m_block[MCTPParamBlock::kSize] = {};
    uint8_t m_fw[MCTPParamBlock::kFwBufferSize] = {};
    uint8_t m_params[26] = {};
    uint8_t m_condition[144] = {};
    bool m_bIncludeTrigger = false;
};
