// The MIPI RFFE bus's EV settings data: the SCLK and SDATA lines, the limit block with the
// frequency range and the test point, the working voltage and read operation, and the command
// trigger, laid out as they lie in EV_SETTINGS (limitBlock, busBlockA, busBlockB), and the
// "MIPI RFFE" section of the EV JSON file.
#pragma once

#include "apps/scopeapp/ev/EvLimitGroups.h"
#include "apps/scopeapp/ev/VirtualEVStruct.h"

#include <cstddef>
#include <cstdint>
#include <memory>

#pragma pack(push, 1)
// The MIPI RFFE layout of the 4,096-byte limit block. Gaps named ucUnused* belong to nobody.
struct EV_RFFE_LIMITS
{
    int64_t i64FreqLimit[2];     // Hz, f_SCLK
    uint8_t freqMinUnlimited;
    uint8_t freqMaxUnlimited;
    uint8_t freqEnabled;
    uint8_t ucUnused19[5];
    int64_t i64TimeLimit[32][2]; // ps; positions 0-17 full speed, 18-31 HSDR
    uint64_t timeMinUnlimited;
    uint64_t timeMaxUnlimited;
    uint64_t timeEnabled;
    int64_t i64VoltLimit[2][2];  // µV: V_Low, V_High
    uint8_t voltMinUnlimited;
    uint8_t voltMaxUnlimited;
    uint8_t voltEnabled;
    uint8_t frequencyRange;      // 0 Standard, 1 Standard 1/2, 2 Extended, 3 Extended 1/2
    uint8_t ucFlags;             // bit 0 test point BOM, bit 1 custom limits; bits 2..7 are nobody's
    uint8_t ucUnused597[4096 - 597];
};
// The MIPI RFFE layout of the 1,024-byte decode block.
struct EV_RFFE_DECODE
{
    int64_t workingVoltage;      // VDD, µV
    uint8_t ucFlags;             // bit 0 sRead (clear: Read); bits 1..7 are nobody's
    uint8_t ucUnused9[1024 - 9];
};
// The MIPI RFFE layout of the 2,048-byte trigger block: patterns as value and mask bytes,
// right-aligned, mask bit 1 = compared.
struct EV_RFFE_TRIGGER
{
    uint8_t commandCode;
    uint8_t commandMask;
    uint8_t slaveAddressValue;
    uint8_t slaveAddressMask;
    uint8_t registerUpperValue;
    uint8_t registerUpperMask;
    uint8_t registerLowerValue;
    uint8_t registerLowerMask;
    uint8_t dataValue[8];
    uint8_t dataMask[8];
    uint8_t fixedOffset;         // 0 unless the offset is fixed
    uint8_t flags;               // bit 0 fixed offset, bits 1-3 last data index; bits 4..7 are nobody's
    uint8_t ucUnused26[2048 - 26];
};
#pragma pack(pop)
static_assert(sizeof(EV_RFFE_LIMITS) == 4096 && offsetof(EV_RFFE_LIMITS, i64TimeLimit) == 24 &&
              offsetof(EV_RFFE_LIMITS, timeMinUnlimited) == 536 && offsetof(EV_RFFE_LIMITS, i64VoltLimit) == 560 &&
              offsetof(EV_RFFE_LIMITS, voltMinUnlimited) == 592 && offsetof(EV_RFFE_LIMITS, ucFlags) == 596);
static_assert(sizeof(EV_RFFE_DECODE) == 1024 && offsetof(EV_RFFE_DECODE, ucFlags) == 8);
static_assert(sizeof(EV_RFFE_TRIGGER) == 2048 && offsetof(EV_RFFE_TRIGGER, dataValue) == 8 &&
              offsetof(EV_RFFE_TRIGGER, dataMask) == 16 && offsetof(EV_RFFE_TRIGGER, flags) == 25);

namespace rffeev {
constexpr uint8_t kTestPointBom = 0x01;
constexpr uint8_t kCustomLimits = 0x02;
constexpr uint8_t kSyncRead = 0x01;
constexpr uint8_t kFixedOffset = 0x01;

// One row of the command-type table: the command frame's code bits, the name and the bits the
// code holds, and which pattern fields the type carries.
struct CommandType
{
    uint8_t code;
    const char *name;
    uint8_t mask;
    bool slaveAddress, registerLower, registerUpper;
    int dataBytes;
};
constexpr int kCommandTypes = 15;
const CommandType *CommandTypes();
// The index of the row with this code and mask; -1 when none has both.
int CommandTypeOf(uint8_t code, uint8_t mask);
// Whether timing position p (0-31) is tested for a test point, read operation and frequency range.
bool TimeRowApplies(int position, bool bom, bool syncRead, int frequencyRange);

// The limit block's three groups, for the JSON section and the Validation page.
template <class L>
auto FreqRows(L &l)
{
    return EVLimitRow(l.i64FreqLimit, l.freqMinUnlimited, l.freqMaxUnlimited, l.freqEnabled);
}
template <class L>
auto TimeRows(L &l)
{
    return EVLimitRows(l.i64TimeLimit, l.timeMinUnlimited, l.timeMaxUnlimited, l.timeEnabled);
}
template <class L>
auto VoltRows(L &l)
{
    return EVLimitRows(l.i64VoltLimit, l.voltMinUnlimited, l.voltMaxUnlimited, l.voltEnabled);
}

} // namespace rffeev

// Lines: SCLK, SDATA.
class EVRFFE_Struct : public EVRecordsStruct<EV_RFFE_LIMITS, EV_RFFE_DECODE, EV_RFFE_TRIGGER, 2>
{
public:
    EVRFFE_Struct();
    ~EVRFFE_Struct() override;

    void SetDefaults() override;
    void StoreToSettings(EV_SETTINGS &settings) override;
    void LoadFromSettings(const EV_SETTINGS &settings) override;
    bool readJson(const rapidjson::Value &root) override;
    bool writeJson(rapidjson::Document &document) override;
};

// Registers "MIPI RFFE" with the EV bus registry.
void RegisterEVRFFE();
