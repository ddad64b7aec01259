#include "apps/scopeapp/ev/i2s/EVI2S_Struct.h"

#include "common/tables/ev/EvParamSpec.h"

#include <cstring>

using namespace i2sev;

namespace {

// The byte ranges the bus owns whole, [first, last], per block; partly owned bytes are merged by
// their bits.
constexpr int kLimitRanges[][2] = {{0, 18}, {24, 227}, {232, 266}};
constexpr int kLimitFlagsByte = 267;
constexpr uint8_t kLimitFlagBits = kCustomLimits;
constexpr int kDecodeRanges[][2] = {{0, 16}, {18, 18}};
constexpr int kDecodeFlagsByte = 17;
constexpr uint8_t kDecodeFlagBits = kFrameMode | kLsbFirst;
constexpr int kTriggerRanges[][2] = {{0, 0}, {4, 21}};

template <typename T> uint8_t *bytes(T *p) { return reinterpret_cast<uint8_t *>(p); }
template <typename T> const uint8_t *bytes(const T *p) { return reinterpret_cast<const uint8_t *>(p); }

template <size_t N> void copyRanges(uint8_t *to, const uint8_t *from, const int (&ranges)[N][2])
{
    for (const auto &r : ranges)
        std::memcpy(to + r[0], from + r[0], size_t(r[1] - r[0] + 1));
}

void mergeBits(uint8_t &to, uint8_t from, uint8_t bits)
{
    to = uint8_t((to & ~bits) | (from & bits));
}

// A line's fields, not the bytes between them.
void copyLine(EV_SETTINGS_LINE &to, const EV_SETTINGS_LINE &from)
{
    to.sSource = from.sSource;
    to.ucProbeKind = from.ucProbeKind;
    to.ucProbeAtten = from.ucProbeAtten;
    to.ucReserved = from.ucReserved;
    to.i64Threshold = from.i64Threshold;
    to.ucHysteresis = from.ucHysteresis;
}

} // namespace

EVI2S_Struct::EVI2S_Struct()
    : pLimits(new EV_I2S_LIMITS()), pDecode(new EV_I2S_DECODE()), pTrigger(new EV_I2S_TRIGGER())
{
    // Every byte starts at 0, the ones no operation writes included.
    for (EV_SETTINGS_LINE &line : stLines) {
        line.sSource = -1;
        line.ucProbeKind = 0;
        line.ucProbeAtten = 10;
        line.ucReserved = 0;
        line.i64Threshold = 1600000;
        line.ucHysteresis = 50;
    }
    pDecode->workingVoltage = 3300000;
    pDecode->dataRate = 2500000;
    pDecode->dataBitsMinus1 = 15;
    pTrigger->ucMethod = methodByte(0, 2, 0);
    setPages(true, true, true, true);
}

EVI2S_Struct::~EVI2S_Struct() = default;

void EVI2S_Struct::SetDefaults()
{
    for (int i = 0; i < 3; ++i) {
        stLines[i].sSource = int16_t(i);
        stLines[i].ucProbeKind = 0;
        stLines[i].ucProbeAtten = 10;
        stLines[i].ucReserved = 1;
        stLines[i].i64Threshold = 1600000;
        stLines[i].ucHysteresis = 50;
    }
    EV_I2S_LIMITS &l = *pLimits;
    const EVBlockLimits freq = EVLimitsOfBlock(EVSpec_I2S_Freq(), 0);
    const EVBlockLimits time = EVLimitsOfBlock(EVSpec_I2S_Time(), 0);
    const EVBlockLimits volt = EVLimitsOfBlock(EVSpec_I2S_Volt(), 0);
    l.freqLimit[0] = freq.minimum.value(0);
    l.freqLimit[1] = freq.maximum.value(0);
    l.freqMinUnlimited = uint8_t(freq.noMinMask & 1);
    l.freqMaxUnlimited = uint8_t(freq.noMaxMask & 1);
    l.freqEnabled = uint8_t(freq.enableMask & 1);
    for (int r = 0; r < 12; ++r) {
        l.timeLimit[r][0] = time.minimum.value(r);
        l.timeLimit[r][1] = time.maximum.value(r);
    }
    l.timeMinUnlimited = uint32_t(time.noMinMask & 0xFFF);
    l.timeMaxUnlimited = uint32_t(time.noMaxMask & 0xFFF);
    l.timeEnabled = uint32_t(time.enableMask & 0xFFF);
    for (int r = 0; r < 2; ++r) {
        l.voltLimit[r][0] = volt.minimum.value(r);
        l.voltLimit[r][1] = volt.maximum.value(r);
    }
    l.voltMinUnlimited = uint8_t(volt.noMinMask & 3);
    l.voltMaxUnlimited = uint8_t(volt.noMaxMask & 3);
    l.voltEnabled = uint8_t(volt.enableMask & 3);
    l.ucFlags = uint8_t(l.ucFlags & ~kCustomLimits);
    pDecode->workingVoltage = 3300000;
    fGeneralChanged = 0;
    fSettingsDefault = 1;
}

void EVI2S_Struct::StoreToSettings(EV_SETTINGS &settings)
{
    for (int i = 0; i < 3; ++i)
        copyLine(settings.lines[i], stLines[i]);
    copyRanges(settings.limitBlock, bytes(pLimits.get()), kLimitRanges);
    mergeBits(settings.limitBlock[kLimitFlagsByte], pLimits->ucFlags, kLimitFlagBits);
    copyRanges(settings.busBlockA, bytes(pDecode.get()), kDecodeRanges);
    mergeBits(settings.busBlockA[kDecodeFlagsByte], pDecode->ucFlags, kDecodeFlagBits);
    copyRanges(settings.busBlockB, bytes(pTrigger.get()), kTriggerRanges);
    fSettingsDefault = 1;
}

void EVI2S_Struct::LoadFromSettings(const EV_SETTINGS &settings)
{
    for (int i = 0; i < 3; ++i)
        copyLine(stLines[i], settings.lines[i]);
    copyRanges(bytes(pLimits.get()), settings.limitBlock, kLimitRanges);
    mergeBits(pLimits->ucFlags, settings.limitBlock[kLimitFlagsByte], kLimitFlagBits);
    copyRanges(bytes(pDecode.get()), settings.busBlockA, kDecodeRanges);
    mergeBits(pDecode->ucFlags, settings.busBlockA[kDecodeFlagsByte], kDecodeFlagBits);
    copyRanges(bytes(pTrigger.get()), settings.busBlockB, kTriggerRanges);
    fSettingsDefault = settings.fDefault;
}
