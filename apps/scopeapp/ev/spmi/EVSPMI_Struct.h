// The MIPI SPMI bus's EV settings data: the SCLK and SDATA lines, the limit block with the device
// type, the working voltage, version and report address filter, and the command trigger, laid
// out as they lie in EV_SETTINGS (limitBlock, busBlockA, busBlockB), and the "MIPI SPMI" section
// of the EV JSON file.
#pragma once

#include "apps/scopeapp/ev/VirtualEVStruct.h"

#include <cstddef>
#include <cstdint>
#include <memory>

#pragma pack(push, 1)
// The MIPI SPMI layout of the 4,096-byte limit block. Gaps named ucUnused* belong to nobody.
struct EV_SPMI_LIMITS
{
    int64_t freqLimit[2];        // Hz, f_SCLK
    uint8_t freqMinUnlimited;
    uint8_t freqMaxUnlimited;
    uint8_t freqEnabled;
    uint8_t ucUnused19[5];
    int64_t timeLimit[7][2];     // ps
    uint32_t timeMinUnlimited;
    uint32_t timeMaxUnlimited;
    uint32_t timeEnabled;
    uint8_t ucUnused148[4];
    int64_t voltLimit[2][2];     // µV: V_L, V_H
    uint8_t voltMinUnlimited;
    uint8_t voltMaxUnlimited;
    uint8_t voltEnabled;
    uint8_t ucFlags;             // bit 0 custom limits, bit 1 low speed device; bits 2..7 are nobody's
    uint8_t ucUnused188[4096 - 188];
};
// The MIPI SPMI layout of the 1,024-byte decode block.
struct EV_SPMI_DECODE
{
    int64_t workingVoltage;      // µV
    uint8_t version;             // 0 "1.0", 1 "2.0"
    uint8_t addressFilterEnabled;
    uint16_t addressFilterValue; // slave address 0-15 or register address
    uint32_t decodeTag;          // "1FAS": the filter fields are valid
    uint8_t addressFilterType;   // 0 slave address, 1 register address
    uint8_t testSignalMask;      // bit 0 SCLK, bit 1 SDATA
    uint8_t ucUnused18[1024 - 18];
};
// The MIPI SPMI layout of the 2,048-byte trigger block: patterns as value and mask, mask bit 1 =
// compared.
struct EV_SPMI_TRIGGER
{
    uint8_t commandCode;
    uint8_t commandMask;
    uint8_t slaveAddressValue;
    uint8_t slaveAddressMask;
    uint16_t registerAddressValue;
    uint16_t registerAddressMask;
    uint8_t dataValue[16];
    uint8_t dataMask[16];
    uint8_t ucUnused40[2048 - 40];
};
#pragma pack(pop)
static_assert(sizeof(EV_SPMI_LIMITS) == 4096 && offsetof(EV_SPMI_LIMITS, timeLimit) == 24 &&
              offsetof(EV_SPMI_LIMITS, timeMinUnlimited) == 136 && offsetof(EV_SPMI_LIMITS, voltLimit) == 152 &&
              offsetof(EV_SPMI_LIMITS, voltMinUnlimited) == 184 && offsetof(EV_SPMI_LIMITS, ucFlags) == 187);
static_assert(sizeof(EV_SPMI_DECODE) == 1024 && offsetof(EV_SPMI_DECODE, addressFilterValue) == 10 &&
              offsetof(EV_SPMI_DECODE, decodeTag) == 12 && offsetof(EV_SPMI_DECODE, testSignalMask) == 17);
static_assert(sizeof(EV_SPMI_TRIGGER) == 2048 && offsetof(EV_SPMI_TRIGGER, registerAddressValue) == 4 &&
              offsetof(EV_SPMI_TRIGGER, dataValue) == 8 && offsetof(EV_SPMI_TRIGGER, dataMask) == 24);

namespace spmiev {
constexpr uint8_t kCustomLimits = 0x01;
constexpr uint8_t kLowSpeedDevice = 0x02;
constexpr uint32_t kDecodeTag = 0x53414631;

struct CommandType
{
    uint8_t code;
    const char *name;
    uint8_t mask;
};
constexpr int kCommandTypes = 18;
const CommandType *CommandTypes();
// The index of the row with this code and mask; -1 when none has both.
int CommandTypeOf(uint8_t code, uint8_t mask);
} // namespace spmiev

// Lines: SCLK, SDATA.
class EVSPMI_Struct : public EVRecordsStruct<EV_SPMI_LIMITS, EV_SPMI_DECODE, EV_SPMI_TRIGGER, 2>
{
public:
    EVSPMI_Struct();
    ~EVSPMI_Struct() override;

    void SetDefaults() override;
    void StoreToSettings(EV_SETTINGS &settings) override;
    void LoadFromSettings(const EV_SETTINGS &settings) override;
    bool readJson(const rapidjson::Value &root) override;
    bool writeJson(rapidjson::Document &document) override;
};

// Registers "MIPI SPMI" with the EV bus registry.
void RegisterEVSPMI();
