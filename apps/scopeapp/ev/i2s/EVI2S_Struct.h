// The I2S bus's EV settings data: the SCK, WS and SD lines, the limit block, the working voltage,
// data rate and frame format, and the audio trigger, laid out as they lie in EV_SETTINGS
// (limitBlock, busBlockA, busBlockB), and the "I2S" section of the EV JSON file.
#pragma once

#include "apps/scopeapp/ev/VirtualEVStruct.h"

#include <cstddef>
#include <cstdint>
#include <memory>

#pragma pack(push, 1)
// The I2S layout of the 4,096-byte limit block. Gaps named ucUnused* belong to nobody.
struct EV_I2S_LIMITS
{
    int64_t freqLimit[2];        // Hz, f_SCK
    uint8_t freqMinUnlimited;
    uint8_t freqMaxUnlimited;
    uint8_t freqEnabled;
    uint8_t ucUnused19[5];
    int64_t timeLimit[12][2];    // ps
    uint32_t timeMinUnlimited;
    uint32_t timeMaxUnlimited;
    uint32_t timeEnabled;
    uint8_t ucUnused228[4];
    int64_t voltLimit[2][2];     // µV: V_Low, V_High
    uint8_t voltMinUnlimited;
    uint8_t voltMaxUnlimited;
    uint8_t voltEnabled;
    uint8_t ucFlags;             // bit 0 custom limits; bits 1..7 are nobody's
    uint8_t ucUnused268[4096 - 268];
};
// The I2S layout of the 1,024-byte decode block.
struct EV_I2S_DECODE
{
    int64_t workingVoltage;      // µV
    int64_t dataRate;            // bit/s, the SCK frequency
    uint8_t mode;                // 0 I2S, 1 left justified, 2 PCM, 3 TDM
    uint8_t ucFlags;             // bit 0 frame mode (PCM, TDM), bit 1 LSB first; bits 2..7 are nobody's
    uint8_t dataBitsMinus1;
    uint8_t ucUnused19[1024 - 19];
};
// The I2S layout of the 2,048-byte trigger block.
struct EV_I2S_TRIGGER
{
    uint8_t ucMethod;            // bits 0-2 method, 3-4 channel, 5-7 compare
    uint8_t ucUnused1[3];
    uint32_t value;              // the value or the lower bound; don't-care bits 0
    uint32_t valueMask;          // bit set = compared
    uint32_t upperValue;
    uint32_t upperMask;
    uint16_t durationMinus1;     // frames - 1
    uint8_t ucUnused22[2048 - 22];
};
#pragma pack(pop)
static_assert(sizeof(EV_I2S_LIMITS) == 4096 && offsetof(EV_I2S_LIMITS, timeLimit) == 24 &&
              offsetof(EV_I2S_LIMITS, timeMinUnlimited) == 216 && offsetof(EV_I2S_LIMITS, voltLimit) == 232 &&
              offsetof(EV_I2S_LIMITS, voltMinUnlimited) == 264 && offsetof(EV_I2S_LIMITS, ucFlags) == 267);
static_assert(sizeof(EV_I2S_DECODE) == 1024 && offsetof(EV_I2S_DECODE, mode) == 16 &&
              offsetof(EV_I2S_DECODE, dataBitsMinus1) == 18);
static_assert(sizeof(EV_I2S_TRIGGER) == 2048 && offsetof(EV_I2S_TRIGGER, value) == 4 &&
              offsetof(EV_I2S_TRIGGER, upperMask) == 16 && offsetof(EV_I2S_TRIGGER, durationMinus1) == 20);

namespace i2sev {
constexpr uint8_t kCustomLimits = 0x01;
constexpr uint8_t kFrameMode = 0x01;
constexpr uint8_t kLsbFirst = 0x02;
inline int method(uint8_t b) { return b & 7; }
inline int channel(uint8_t b) { return (b >> 3) & 3; }
inline int compare(uint8_t b) { return (b >> 5) & 7; }
inline uint8_t methodByte(int method, int channel, int compare)
{
    return uint8_t((method & 7) | (channel & 3) << 3 | (compare & 7) << 5);
}
// The width of a data word's pattern: the data bits, held to the 32 bits of the pattern words.
inline int patternWidth(int dataBitsMinus1)
{
    const int bits = dataBitsMinus1 + 1;
    return bits < 1 ? 1 : bits > 32 ? 32 : bits;
}
} // namespace i2sev

// Lines: SCK, WS, SD.
class EVI2S_Struct : public EVRecordsStruct<EV_I2S_LIMITS, EV_I2S_DECODE, EV_I2S_TRIGGER, 3>
{
public:
    EVI2S_Struct();
    ~EVI2S_Struct() override;

    void SetDefaults() override;
    void StoreToSettings(EV_SETTINGS &settings) override;
    void LoadFromSettings(const EV_SETTINGS &settings) override;
    bool readJson(const rapidjson::Value &root) override;
    bool writeJson(rapidjson::Document &document) override;
};

// Registers "I2S" with the EV bus registry.
void RegisterEVI2S();
