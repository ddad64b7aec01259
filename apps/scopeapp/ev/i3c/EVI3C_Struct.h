// The MIPI I3C bus's EV settings data: two lines (SCL, SDA), the limit block with the bus flags,
// the bus block with the legacy-device list and the packet trigger, byte for byte as they lie in
// EV_SETTINGS (limitBlock, busBlockA, busBlockB), and the I3C sections of the EV JSON file.
#pragma once

#include "apps/scopeapp/ev/EvByteBlocks.h"

#include <cstdint>
#include <memory>

namespace i3cev {

// I3CLimitBlock (no tag)
constexpr int kFreqLimits = 0; // 3 pairs
constexpr int kFreqMinUnlimited = 48, kFreqMaxUnlimited = 49, kFreqEnabled = 50;
constexpr int kTimeLimits = 56; // 52 pairs
constexpr int kTimeMinUnlimited = 888, kTimeMaxUnlimited = 896, kTimeEnabled = 904; // 64-bit
constexpr int kVoltLimits = 912; // 2 pairs
constexpr int kVoltMinUnlimited = 944, kVoltMaxUnlimited = 945, kVoltEnabled = 946;
constexpr int kBusFlags = 947; // bit 0 Mixed Bus, bit 1 Fast Mode Plus, bit 2 limits customised
constexpr int kFreqRows = 3, kTimeRows = 52, kVoltRows = 2;

// I3CBusBlock
constexpr int kWorkingVoltage = 0, kBusClock = 8, kBusBlockFlag = 16, kSpeedMode = 17, kFrameFilter = 18,
              kDecoderTag = 20, kDecoderSettings = 24;
constexpr int kDeviceWord = kDecoderSettings + 12;
constexpr int kDeviceEntries = kDecoderSettings + 16; // 14 x {uiFlags, uiAddressWord}
constexpr int kMaxDevices = 14;
constexpr int32_t kDecoderTagValue = 4097;

// I3CTriggerBlock
constexpr int kAddressValue = 0, kAddressMask = 1, kCccCode = 2, kTriggerFlags = 3;

using evbytes::get;
using evbytes::put;

} // namespace i3cev

class EVI3C_Struct : public EVByteBlockStruct
{
public:
    EVI3C_Struct();
    ~EVI3C_Struct() override;

    void SetDefaults() override;
    void StoreToSettings(EV_SETTINGS &settings) override;
    void LoadFromSettings(const EV_SETTINGS &settings) override;
    bool readJson(const rapidjson::Value &root) override;
    bool writeJson(rapidjson::Document &document) override;

    EV_SETTINGS_LINE lines[2];
    std::unique_ptr<uint8_t[]> pLimits;  // I3CLimitBlock
    std::unique_ptr<uint8_t[]> pBus;     // I3CBusBlock
    std::unique_ptr<uint8_t[]> pTrigger; // I3CTriggerBlock
};

// Registers "MIPI I3C" with the EV bus registry.
void RegisterEVI3C();
