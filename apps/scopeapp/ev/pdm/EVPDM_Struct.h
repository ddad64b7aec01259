// The PDM bus's EV settings data: the CLK and DATA lines, the limit block, and the working
// voltage, clock, audio output and latch mode, laid out as they lie in EV_SETTINGS (limitBlock,
// busBlockA; PDM keeps nothing in busBlockB), and the "PDM" section of the EV JSON file.
#pragma once

#include "apps/scopeapp/ev/VirtualEVStruct.h"

#include <cstddef>
#include <cstdint>
#include <memory>

#pragma pack(push, 1)
// The PDM layout of the 4,096-byte limit block. Gaps named ucUnused* belong to nobody.
struct EV_PDM_LIMITS
{
    uint8_t customLimits;        // 1: the user's limits apply
    uint8_t ucUnused1[7];
    int64_t freqLimit[2];        // Hz, f_CLK
    uint8_t freqMinUnlimited;
    uint8_t freqMaxUnlimited;
    uint8_t freqEnabled;
    uint8_t ucUnused27[5];
    int64_t timeLimit[8][2];     // ps
    uint16_t timeMinUnlimited;
    uint16_t timeMaxUnlimited;
    uint16_t timeEnabled;
    uint8_t ucUnused166[2];
    int64_t voltLimit[4][2];     // µV: clock low, clock high, data low, data high
    uint8_t voltMinUnlimited;
    uint8_t voltMaxUnlimited;
    uint8_t voltEnabled;
    uint8_t ucUnused235[4096 - 235];
};
// The PDM layout of the 1,024-byte decode block.
struct EV_PDM_DECODE
{
    int64_t sampleRate;          // samples per second
    int64_t workingVoltage;      // µV
    int64_t clockFrequency;      // Hz
    uint8_t decimationIndex;     // 0..12: x16 ... x2048
    uint8_t audioFrequency;      // kHz
    uint8_t byAudioFrequency;    // 1: the audio output is given by audioFrequency
    uint8_t mode;                // 0 latch on rise, 1 latch on fall, 2 stereo
    uint8_t ucUnused28[1024 - 28];
};
#pragma pack(pop)
static_assert(sizeof(EV_PDM_LIMITS) == 4096 && offsetof(EV_PDM_LIMITS, freqLimit) == 8 &&
              offsetof(EV_PDM_LIMITS, timeLimit) == 32 && offsetof(EV_PDM_LIMITS, timeMinUnlimited) == 160 &&
              offsetof(EV_PDM_LIMITS, voltLimit) == 168 && offsetof(EV_PDM_LIMITS, voltEnabled) == 234);
static_assert(sizeof(EV_PDM_DECODE) == 1024 && offsetof(EV_PDM_DECODE, decimationIndex) == 24 &&
              offsetof(EV_PDM_DECODE, mode) == 27);

class EVPDM_Struct : public VirtualEVStruct
{
public:
    EVPDM_Struct();
    ~EVPDM_Struct() override;

    void SetDefaults() override;
    void StoreToSettings(EV_SETTINGS &settings) override;
    void LoadFromSettings(const EV_SETTINGS &settings) override;
    bool readJson(const rapidjson::Value &root) override;
    bool writeJson(rapidjson::Document &document) override;

    EV_SETTINGS_LINE stLines[2]; // CLK, DATA
    // Owned by the object; pages hold the object, never these records.
    std::unique_ptr<EV_PDM_LIMITS> pLimits;
    std::unique_ptr<EV_PDM_DECODE> pDecode;
    // Mirrors the record's block at 8280, in which PDM keeps no field; never stored.
    std::unique_ptr<uint8_t[]> pTrigger;
};

// The PDM clocks the JSON names in kilohertz ("256" ... "24576"), as hertz.
const EVWordMap &PdmClockWords();

// Registers "PDM" with the EV bus registry.
void RegisterEVPDM();
