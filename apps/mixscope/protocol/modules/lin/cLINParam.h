#pragma once
// The LIN module's parameter set: its 440-byte parameter block (the common header, then the
// channel, bit rate, version, checksum kind and idle level), the firmware configuration block
// of the instrument's LIN engine and the hardware configuration block.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace LINParamBlock {
constexpr int kSize = 440;
constexpr uint32_t kProtocolId = 2320;
constexpr int kExtPort = 8;          // byte, always 0
constexpr int kVersionMarker = 14;   // byte: 1 in every block this module writes
constexpr int kMarker = 408;         // i32, always 5
constexpr int kBitRate = 412;        // i32 bit/s
constexpr int kVersion = 416;        // i32: 0 "LIN 2.2/2.1", 1 "LIN 2.0", 2 "LIN 1.3"
constexpr int kChecksum = 420;       // i32: 0 classic ("Normal"), 1 enhanced
constexpr int kIdleLevel = 424;      // i32: 0 idle high, 1 idle low
constexpr int kChannel = 436;        // i32
constexpr int kDefaultBitRate = 9600;
constexpr int32_t kLin13 = 2;
constexpr int kFwBlockSize = 544;    // 8 zero bytes, then the 536-byte area
constexpr int kFwAreaSize = 536;
constexpr int kHwConfigSize = 390;
} // namespace LINParamBlock

// The page's bit-rate presets in order, ended by an empty entry of value 0.
struct LINBaudRate
{
    const char *text;
    int32_t value;
};
extern const LINBaudRate LINBaudRates[10];

class cLINParam : public cProtocolParam
{
public:
    cLINParam();

    // Null: the defaults. A stored block: the core's copy; a block from before the version
    // marker has its version field converted, and a block without a bit rate gets 9600 bit/s.
    bool LoadParam(const uint8_t *stored) override;
    // The extended-port byte.
    bool GetSummary(char *buffer, int size) override;
    // The 390-byte block and the tag "LIN"; 0 (only the tag written) for a short buffer, else 1.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    void SetDefaults();
    // A new 544-byte firmware block (the caller frees it with delete[]).
    uint8_t *NewFwBlock();

    int32_t Channel() const;
    int32_t LinBitRate() const;
    int32_t Version() const;
    bool Enhanced() const;

private:
    uint8_t m_block[LINParamBlock::kSize] = {};
    uint8_t m_fw[LINParamBlock::kFwAreaSize] = {};
};
