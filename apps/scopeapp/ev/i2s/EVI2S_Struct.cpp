/*
 * Keeps the I2S settings in three packed records and copies them to and from the shared
 * EV_SETTINGS blocks. Whole bytes go through range tables and the flag bytes through a bit merge,
 * so bytes and bits the bus does not own survive in both directions. Store and load use the same
 * tables, which must follow the record offsets.
 */
#include "apps/scopeapp/ev/i2s/EVI2S_Struct.h"

#include "apps/scopeapp/ev/EvLimitGroups.h"
#include "common/tables/ev/EvParamSpec.h"

#include <cstring>

using namespace i2sev;

namespace {

// The byte ranges the bus owns whole, [first, last], per block; partly owned bytes are merged by
// their bits.
constexpr int kLimitRanges[][2] = {{0, 18}, {24, 227}, {232, 266}};
// Offset of ucFlags, left out of the ranges because the bus owns bit 0 alone.
constexpr int kLimitFlagsByte = 267;
constexpr uint8_t kLimitFlagBits = kCustomLimits;
// Bytes 0 to 16 are the voltage, rate and mode, and 18 the data bits; 17 holds the flags.
constexpr int kDecodeRanges[][2] = {{0, 16}, {18, 18}};
constexpr int kDecodeFlagsByte = 17;
constexpr uint8_t kDecodeFlagBits = kFrameMode | kLsbFirst;
constexpr int kTriggerRanges[][2] = {{0, 0}, {4, 21}};

// With bits 0x03, merging 0x02 into 0xF1 gives 0xF2: the upper six bits stay.
void mergeBits(uint8_t &to, uint8_t from, uint8_t bits)
{
    to = uint8_t((to & ~bits) | (from & bits));
}

} // namespace

EVI2S_Struct::EVI2S_Struct()
{
    pDecode->workingVoltage = 3300000;
    pDecode->dataRate = 2500000;
    pDecode->dataBitsMinus1 = 15;
    pTrigger->ucMethod = methodByte(0, 2, 0);
    setPages(true, true, true, true);
}

EVI2S_Struct::~EVI2S_Struct() = default;

// Resets the lines, limits and working voltage; data rate, mode, data bits and trigger keep their
// values.
void EVI2S_Struct::SetDefaults()
{
    for (int i = 0; i < 3; ++i)
        EVSetLine(stLines[i], int16_t(i), 1, 1600000);
    EV_I2S_LIMITS &l = *pLimits;
    EVSetSpecLimits(l, EVSpec_I2S_Freq(), EVSpec_I2S_Time(), EVSpec_I2S_Volt());
    l.ucFlags = uint8_t(l.ucFlags & ~kCustomLimits);
    pDecode->workingVoltage = 3300000;
    fGeneralChanged = 0;
    fSettingsDefault = 1;
}

void EVI2S_Struct::StoreToSettings(EV_SETTINGS &settings)
{
    for (int i = 0; i < 3; ++i)
        EVCopyLineFields(settings.lines[i], stLines[i]);
    EVCopyRanges(settings.limitBlock, EVBytes(pLimits.get()), kLimitRanges);
    mergeBits(settings.limitBlock[kLimitFlagsByte], pLimits->ucFlags, kLimitFlagBits);
    EVCopyRanges(settings.busBlockA, EVBytes(pDecode.get()), kDecodeRanges);
    mergeBits(settings.busBlockA[kDecodeFlagsByte], pDecode->ucFlags, kDecodeFlagBits);
    EVCopyRanges(settings.busBlockB, EVBytes(pTrigger.get()), kTriggerRanges);
    fSettingsDefault = 1;
}

void EVI2S_Struct::LoadFromSettings(const EV_SETTINGS &settings)
{
    for (int i = 0; i < 3; ++i)
        EVCopyLineFields(stLines[i], settings.lines[i]);
    EVCopyRanges(EVBytes(pLimits.get()), settings.limitBlock, kLimitRanges);
    mergeBits(pLimits->ucFlags, settings.limitBlock[kLimitFlagsByte], kLimitFlagBits);
    EVCopyRanges(EVBytes(pDecode.get()), settings.busBlockA, kDecodeRanges);
    mergeBits(pDecode->ucFlags, settings.busBlockA[kDecodeFlagsByte], kDecodeFlagBits);
    EVCopyRanges(EVBytes(pTrigger.get()), settings.busBlockB, kTriggerRanges);
    fSettingsDefault = settings.fDefault;
}
