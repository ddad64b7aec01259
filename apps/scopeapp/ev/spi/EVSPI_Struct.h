// The SPI bus's EV settings data: four lines (SCLK, CS, SDI or SDA, SDO), the limit block, the
// bus and decode parameters and the packet trigger, laid out as they lie in EV_SETTINGS
// (limitBlock, busBlockA, busBlockB), and the "4-wire SPI" and "3-wire SPI" sections of the EV
// JSON file.
#pragma once

#include "apps/scopeapp/ev/VirtualEVStruct.h"

#include <cstddef>
#include <cstdint>
#include <memory>

#pragma pack(push, 1)
// The SPI layout of the 4,096-byte limit block. Gaps named ucUnused* belong to nobody.
struct EV_SPI_LIMITS
{
    int64_t i64FreqLimit[8][2];  // Hz, row 0 f_SCLK
    uint8_t iFreqNoMin;
    uint8_t iFreqNoMax;
    uint8_t iFreqEnable;
    uint8_t ucUnused131[5];
    int64_t i64TimeLimit[16][2]; // ps; row 8 (t_DUTY) in tenths of a percent
    uint16_t iTimeNoMin;
    uint16_t iTimeNoMax;
    uint16_t iTimeEnable;
    uint8_t ucUnused398[2];
    int64_t i64VoltLimit[8][2];  // µV, row 0 V_Low, row 1 V_High
    uint8_t iVoltNoMin;
    uint8_t iVoltNoMax;
    uint8_t iVoltEnable;
    uint8_t ucCustomSpec;        // bit 0: the user's limits apply; bits 1..7 are nobody's
    uint8_t ucVersion;           // 2
    uint8_t ucUnused533[4096 - 533];
};
// The SPI layout of the 1,024-byte bus block.
struct EV_SPI_BUS
{
    int64_t i64WorkingVoltage;   // µV
    int64_t i64ClockSpeed;       // Hz
    uint8_t iSpiType;            // 0 4-wire, 1 3-wire, 2 3-wire without CS, 3 2-wire without CS
    uint8_t iEdgeFlags;          // bit 0 CS active low, 1 SDI/SDA falling, 2 SDO falling, 3 LSB first
    uint8_t iWordSize;           // bits
    uint8_t iDataValidClks;      // 0..3
    uint8_t ucUnused20[4];
    int64_t i64FrameGuardTime;   // ps
    uint8_t ucVersion;           // 2
    uint8_t iEdgeThresLow;       // % of the swing, rise and fall edges
    uint8_t iEdgeThresHigh;
    uint8_t iThresLow;           // % of the swing, the other timings
    uint8_t iThresHigh;
    uint8_t ucUnused37[1024 - 37];
};
// The SPI layout of the 2,048-byte trigger block.
struct EV_SPI_TRIGGER
{
    uint8_t iTrigFlags;          // bit 1 SDO, else bit 0 Dual Data, else SDI/SDA; bit 2 fixed offset on
    uint8_t ucUnused1;
    uint16_t iFixedOffset;       // low 12 bits: bytes
    uint8_t ucUnused4;
    uint8_t iOutputDelay;        // ns
    uint8_t ucUnused6[2];
    uint32_t iData[8];           // trigger words, pattern's last bit = bit 0, don't-care bits 0
    uint32_t iMask[8];           // bit set = compared
    uint8_t ucVersion;           // 2
    uint8_t ucUnused73[2048 - 73];
};
#pragma pack(pop)
static_assert(sizeof(EV_SPI_LIMITS) == 4096 && offsetof(EV_SPI_LIMITS, i64TimeLimit) == 136 &&
              offsetof(EV_SPI_LIMITS, iTimeNoMin) == 392 && offsetof(EV_SPI_LIMITS, i64VoltLimit) == 400 &&
              offsetof(EV_SPI_LIMITS, iVoltNoMin) == 528 && offsetof(EV_SPI_LIMITS, ucVersion) == 532);
static_assert(sizeof(EV_SPI_BUS) == 1024 && offsetof(EV_SPI_BUS, iSpiType) == 16 &&
              offsetof(EV_SPI_BUS, i64FrameGuardTime) == 24 && offsetof(EV_SPI_BUS, iThresHigh) == 36);
static_assert(sizeof(EV_SPI_TRIGGER) == 2048 && offsetof(EV_SPI_TRIGGER, iFixedOffset) == 2 &&
              offsetof(EV_SPI_TRIGGER, iOutputDelay) == 5 && offsetof(EV_SPI_TRIGGER, iData) == 8 &&
              offsetof(EV_SPI_TRIGGER, iMask) == 40 && offsetof(EV_SPI_TRIGGER, ucVersion) == 72);

class EVSPI_Struct : public VirtualEVStruct
{
public:
    EVSPI_Struct();
    ~EVSPI_Struct() override;

    void SetDefaults() override;
    void StoreToSettings(EV_SETTINGS &settings) override;
    void LoadFromSettings(const EV_SETTINGS &settings) override;
    // The reader of the SPI type the object holds (0 four-wire, else three-wire): the registry
    // creates the object with the type of the "protocol" word.
    bool readJson(const rapidjson::Value &root) override;
    bool writeJson(rapidjson::Document &document) override;

    bool readJson4Wire(const rapidjson::Value &root);
    bool readJson3Wire(const rapidjson::Value &root);

    EV_SETTINGS_LINE stLines[4];
    // Owned by the object; pages hold the object, never these records.
    std::unique_ptr<EV_SPI_LIMITS> pLimits;
    std::unique_ptr<EV_SPI_BUS> pBus;
    std::unique_ptr<EV_SPI_TRIGGER> pTrigger;

private:
    bool readWires(const rapidjson::Value &root, bool threeWire);
};

// Registers "4-wire SPI" and "3-wire SPI" with the EV bus registry.
void RegisterEVSPI();
