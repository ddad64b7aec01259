#pragma once
// The USB PD module's parameter set: its 688-byte parameter block (the common header, the CC1
// and CC2 channels, the "Show 5b value" and VDM options and the SVIDs of the last capture), the
// 590-byte firmware block of the instrument's BMC receiver and the 390-byte hardware block.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace USB_PDParamBlock {
constexpr int kSize = 688;
constexpr uint32_t kProtocolId = 2430;
constexpr int kLocked = 8;           // byte: threshold widget locked
constexpr int kThreshold = 10;       // u16 mV
constexpr int kLayoutMark = 14;      // byte: 32 = the list with "Extended Msg Hdr"
constexpr int kSampleRate = 16;      // u64 Hz
constexpr int kBitRate = 24;         // i32 bit/s
constexpr int kHeaderFlag = 28;      // byte
constexpr int kHeaderField = 30;     // u16
constexpr int kChannelMask = 32;     // u32
constexpr int kSecondMask = 40;      // u64
constexpr int kFwConstant = 408;     // u32
constexpr int kCc1 = 412;            // u32
constexpr int kCc2 = 416;            // u32
constexpr int kShow5b = 420;         // byte
constexpr int kVdm = 421;            // byte
constexpr int kSvids = 424;          // 64 x u32
constexpr int kSvidCount = 680;      // u32
constexpr int kMaxSvids = 64;
constexpr uint8_t kLayoutMarkValue = 32;
constexpr int kFwSize = 590;
constexpr int kWorkSize = 582;
constexpr int kHwSize = 390;
constexpr uint64_t kDefaultRate = 10000000;
constexpr int32_t kDefaultBitRate = 600000;
} // namespace USB_PDParamBlock

class cUSB_PDParam : public cProtocolParam
{
public:
    cUSB_PDParam();

    // Null: the defaults (true); otherwise the core's copy.
    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    // The 390-byte block (195 bytes into a buffer of 195 to 389); 0 and nothing copied for a
    // missing buffer or one shorter than 195 bytes. The tag is "USB PD".
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    void SetDefaults();
    // Builds the firmware block (8 zero bytes, then the work area); its length, 590.
    int BuildFwConfig(uint8_t *out);
    const uint8_t *Work() const { return m_work; }

private:
    uint8_t m_block[USB_PDParamBlock::kSize] = {};
    uint8_t m_work[USB_PDParamBlock::kWorkSize] = {};
};
