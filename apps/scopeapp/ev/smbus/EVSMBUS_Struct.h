// The SMBus bus's EV settings data: the SCL and SDA lines, the limit block whose limits follow the
// SMBus version and speed mode unless the user's own are in force, and the working
// voltage, speed, addressing and protocol options, laid out as they lie in EV_SETTINGS
// (limitBlock, busBlockA; SMBus keeps nothing in busBlockB), and the "SMBUS" section of the EV
// JSON file.
#pragma once

#include "apps/scopeapp/ev/VirtualEVStruct.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

#pragma pack(push, 1)
// The SMBus layout of the 4,096-byte limit block. Gaps named ucUnused* belong to nobody.
struct EV_SMBUS_LIMITS
{
    uint8_t customLimits;        // 1: the user's limits apply; 0: they follow version and speed
    uint8_t ucUnused1[7];
    int64_t freqMin;             // Hz, f_SCL
    int64_t freqMax;
    uint8_t freqMinUnlimited;
    uint8_t freqMaxUnlimited;
    uint8_t freqEnabled;
    uint8_t ucUnused27[5];
    int64_t timeLimit[16][2];    // ps
    uint16_t timeMinUnlimited;
    uint16_t timeMaxUnlimited;
    uint16_t timeEnabled;        // rows 12-15 are never tested
    uint8_t ucUnused294[2];
    int64_t voltLimit[4][2];     // µV: V_Low, V_High, V_Max, V_Min
    uint8_t voltMinUnlimited;
    uint8_t voltMaxUnlimited;
    uint8_t voltEnabled;         // rows 2 and 3 are never tested
    uint8_t ucUnused363[4096 - 363];
};
// The SMBus layout of the 1,024-byte decode block.
struct EV_SMBUS_DECODE
{
    uint64_t sampleRate;         // samples per second, set with the speed mode
    uint64_t workingVoltage;     // µV, VDD
    uint64_t clockFrequency;     // Hz, SCL
    uint8_t addressMode;         // 0 7-bit, 1 8-bit (R/W bit included)
    uint8_t speedMode;           // 0 Standard, 1 Fast, 2 Fast Plus, 3 High Speed (read as 2), 4 Customized
    uint8_t busCapacitance;      // 0 100 pF, 1 400 pF
    uint8_t protocolFlags;       // bit 0 nobody's; 1 PEC, 2 MCTP, 3 SBS, 4 SPD; bits 5-7 the SPD memory type
    uint8_t specVersion;         // 0 SMBus 2.0, 1 3.0, 2 3.1 / 3.2, 3 3.3 / 3.3.1
    uint8_t specMarker;          // 'S': specVersion is valid
    uint8_t ucUnused30[1024 - 30];
};
#pragma pack(pop)
static_assert(sizeof(EV_SMBUS_LIMITS) == 4096 && offsetof(EV_SMBUS_LIMITS, freqMin) == 8 &&
              offsetof(EV_SMBUS_LIMITS, freqEnabled) == 26 && offsetof(EV_SMBUS_LIMITS, timeLimit) == 32 &&
              offsetof(EV_SMBUS_LIMITS, timeMinUnlimited) == 288 && offsetof(EV_SMBUS_LIMITS, timeEnabled) == 292 &&
              offsetof(EV_SMBUS_LIMITS, voltLimit) == 296 && offsetof(EV_SMBUS_LIMITS, voltEnabled) == 362);
static_assert(sizeof(EV_SMBUS_DECODE) == 1024 && offsetof(EV_SMBUS_DECODE, addressMode) == 24 &&
              offsetof(EV_SMBUS_DECODE, protocolFlags) == 27 && offsetof(EV_SMBUS_DECODE, specMarker) == 29);

namespace smbusev {
constexpr uint8_t kSpecMarker = 83;
constexpr uint16_t kTimeTested = 0x0FFF;
constexpr uint8_t kVoltTested = 0xF3;
constexpr uint8_t kPEC = 0x02;
constexpr uint8_t kMCTP = 0x04;
constexpr uint8_t kSBS = 0x08;
constexpr uint8_t kSPD = 0x10;
constexpr uint8_t kOptionBits = 0xFE; // bit 0 belongs to nobody and is never copied
constexpr int kSpdShift = 5;

// Speed modes.
constexpr int kStandard = 0;
constexpr int kFast = 1;
constexpr int kFastPlus = 2;
constexpr int kHighSpeed = 3; // written by no page; read as Fast Mode Plus
constexpr int kCustomized = 4;
// The sample rate and clock of a speed mode (the Customized clock is the user's).
uint64_t SampleRateOf(int speedMode);
uint64_t ClockOf(int speedMode);
// The version a decode block stands for: its own when the marker says it is valid, else 3.
int VersionOf(const EV_SMBUS_DECODE &decode);
// A voltage in volts with three significant digits, trailing zeros dropped, and " V".
QString VoltText(double volts);
} // namespace smbusev

class EVSMBUS_Struct : public VirtualEVStruct
{
public:
    EVSMBUS_Struct();
    ~EVSMBUS_Struct() override;

    void SetDefaults() override;
    void StoreToSettings(EV_SETTINGS &settings) override;
    // Reads the record, its decode block repaired on the way (the record itself is not written).
    void LoadFromSettings(const EV_SETTINGS &settings) override;
    // The same, and the repairs written back into the record's decode block.
    void LoadAndRepairSettings(EV_SETTINGS &settings) override;
    bool readJson(const rapidjson::Value &root) override;
    bool writeJson(rapidjson::Document &document) override;

    // The SMBus standard's limits: the speed mode's standard rows with the version's
    // overrides and V_High up to the working voltage, the standard's rows ticked.
    void SpecificationLimits();

    EV_SETTINGS_LINE stLines[2]; // SCL, SDA
    // Owned by the object; pages hold the object, never these records.
    std::unique_ptr<EV_SMBUS_LIMITS> pLimits;
    std::unique_ptr<EV_SMBUS_DECODE> pDecode;
    // Mirrors the record's block at 8280, of which SMBus reads byte 0 only; never stored.
    std::unique_ptr<uint8_t[]> pTrigger;

private:
    void load(const EV_SETTINGS &settings, EV_SMBUS_DECODE &repaired);
};

// Registers "SMBUS" with the EV bus registry.
void RegisterEVSMBUS();
