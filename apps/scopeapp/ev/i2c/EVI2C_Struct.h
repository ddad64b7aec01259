// The I2C bus's EV settings data: two lines (SCL, SDA), the 4,096-byte limit block, the
// 1,024-byte bus parameters and the 2,048-byte trigger condition, byte for byte as they lie in
// EV_SETTINGS (limitBlock, busBlockA, busBlockB), and the I2C sections of the EV JSON file.
#pragma once

#include "apps/scopeapp/ev/EvByteBlocks.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace i2cev {

// I2CLimitBlock
constexpr int kLimitTag = 0;          // "I2CV"
constexpr int kCustomLimits = 4;
constexpr int kFreq = 8;              // 1 pair
constexpr int kFreqNoMin = 24, kFreqNoMax = 25, kFreqEnabled = 26;
constexpr int kTime = 32;             // 22 pairs, slots 0..15 used
constexpr int kTimeNoMin = 384, kTimeNoMax = 386, kTimeEnabled = 388; // 16-bit
constexpr int kVolt = 392;            // 16 pairs, slots 0..7 used
constexpr int kVoltNoMin = 648, kVoltNoMax = 649, kVoltEnabled = 650;
constexpr int kTargetTime = 656;      // 6 pairs
constexpr int kTargetTimeNoMin = 752, kTargetTimeNoMax = 753, kTargetTimeEnabled = 754;
constexpr int kVolt2 = 760;           // 8 pairs
constexpr int kVolt2NoMin = 888, kVolt2NoMax = 896, kVolt2Enabled = 904; // 64-bit
constexpr int kLimitBytesUsed = 912;

// I2CBusParams
constexpr int kSampleRate = 0, kWorkingVoltage = 8, kBusSpeed = 16, kAddressMode = 24, kSpeedMode = 25,
              kCbValue = 26, kAnalysisTarget = 27, kTargetAddress = 28, kFrameFilter = 29, kHsStartSelect = 30,
              kHsStartValue = 31, kHsStartMask = 32, kBusBytesUsed = 33;

// I2CTriggerParams
constexpr int kAddressBytes = 0, kAddressValue = 1, kAddressMask = 4, kDataValue = 7, kDataMask = 11,
              kOffsetByte = 17, kAddrAckValue = 18, kAddrAckCare = 19, kDataAckValue = 20, kDataAckCare = 21,
              kFlags = 22, kDataByteNack = 23, kDataByteAckCare = 24;

using evbytes::get;
using evbytes::put;

inline void putPair(uint8_t *block, int area, int slot, int64_t minimum, int64_t maximum)
{
    put<int64_t>(block, area + 16 * slot, minimum);
    put<int64_t>(block, area + 16 * slot + 8, maximum);
}

// The trigger condition with nothing compared: one address byte, offset mode off, data and
// address compared for equality; bits 3..7 of the flags byte are not the block's.
inline void triggerDefaults(uint8_t *t)
{
    t[kAddressBytes] = 1;
    std::memset(t + 1, 0, 21);
    t[kFlags] = uint8_t((t[kFlags] & ~0x07) | 0x06);
    t[kDataByteNack] = 0;
    t[kDataByteAckCare] = 0;
}

} // namespace i2cev

class EVI2C_Struct : public EVByteBlockStruct
{
public:
    EVI2C_Struct();
    ~EVI2C_Struct() override;

    void SetDefaults() override;
    void StoreToSettings(EV_SETTINGS &settings) override;
    void LoadFromSettings(const EV_SETTINGS &settings) override;
    bool readJson(const rapidjson::Value &root) override;
    bool writeJson(rapidjson::Document &document) override;

    // An untagged (earlier, 784-byte) limit area converted in place; false when the area is null
    // or already tagged "I2CV".
    static bool upgradeLimitBlock(uint8_t *area);

    // Limit pairs by area and slot (0 freq, 1 time, 2 volt, 3 targetTime, 4 volt2).
    int64_t limitMin(int area, int slot) const;
    int64_t limitMax(int area, int slot) const;

    EV_SETTINGS_LINE lines[2];
    std::unique_ptr<uint8_t[]> limits;        // I2CLimitBlock
    std::unique_ptr<uint8_t[]> busParams;     // I2CBusParams
    std::unique_ptr<uint8_t[]> triggerParams; // I2CTriggerParams
    uint8_t targetChanged = 0;

private:
    bool readTrigger(const rapidjson::Value &trigger);
};

// Registers "I2C" with the EV bus registry.
void RegisterEVI2C();
