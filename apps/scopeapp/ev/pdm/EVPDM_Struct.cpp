#include "apps/scopeapp/ev/pdm/EVPDM_Struct.h"

#include "common/tables/ev/EvParamSpec.h"

#include <cstring>

namespace {

// The byte ranges the bus owns, [first, last], per block.
constexpr int kLimitRanges[][2] = {{0, 0}, {8, 26}, {32, 165}, {168, 234}};
constexpr int kDecodeRanges[][2] = {{0, 27}};

template <typename T> uint8_t *bytes(T *p) { return reinterpret_cast<uint8_t *>(p); }

template <size_t N> void copyRanges(uint8_t *to, const uint8_t *from, const int (&ranges)[N][2])
{
    for (const auto &r : ranges)
        std::memcpy(to + r[0], from + r[0], size_t(r[1] - r[0] + 1));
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

EVPDM_Struct::EVPDM_Struct()
    : pLimits(new EV_PDM_LIMITS()), pDecode(new EV_PDM_DECODE()), pTrigger(new uint8_t[2048]())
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
    EV_PDM_DECODE &d = *pDecode;
    d.workingVoltage = 3300000;
    d.clockFrequency = 300000;
    d.decimationIndex = 5;
    d.audioFrequency = 48;
    d.mode = 2;
    setPages(true, true, false, true);
}

EVPDM_Struct::~EVPDM_Struct() = default;

void EVPDM_Struct::SetDefaults()
{
    fGeneralChanged = 0;
    for (int i = 0; i < 2; ++i) {
        stLines[i].sSource = int16_t(i);
        stLines[i].ucProbeKind = 0;
        stLines[i].ucProbeAtten = 10;
        stLines[i].ucReserved = 1;
        stLines[i].i64Threshold = 1600000;
        stLines[i].ucHysteresis = 50;
    }
    // The first timing set (latch on rise), whatever mode the object holds.
    EV_PDM_LIMITS &l = *pLimits;
    const EVBlockLimits freq = EVLimitsOfBlock(EVSpec_PDM_Freq(), 0);
    const EVBlockLimits time = EVLimitsOfBlock(EVSpec_PDM_Time(), 0);
    const EVBlockLimits volt = EVLimitsOfBlock(EVSpec_PDM_Volt(), 0);
    l.freqLimit[0] = freq.minimum.value(0);
    l.freqLimit[1] = freq.maximum.value(0);
    l.freqMinUnlimited = uint8_t(freq.noMinMask & 1);
    l.freqMaxUnlimited = uint8_t(freq.noMaxMask & 1);
    l.freqEnabled = uint8_t(freq.enableMask & 1);
    for (int r = 0; r < 8; ++r) {
        l.timeLimit[r][0] = time.minimum.value(r);
        l.timeLimit[r][1] = time.maximum.value(r);
    }
    l.timeMinUnlimited = uint16_t(time.noMinMask & 0xFF);
    l.timeMaxUnlimited = uint16_t(time.noMaxMask & 0xFF);
    l.timeEnabled = uint16_t(time.enableMask & 0xFF);
    for (int r = 0; r < 4; ++r) {
        l.voltLimit[r][0] = volt.minimum.value(r);
        l.voltLimit[r][1] = volt.maximum.value(r);
    }
    l.voltMinUnlimited = uint8_t(volt.noMinMask & 0xF);
    l.voltMaxUnlimited = uint8_t(volt.noMaxMask & 0xF);
    l.voltEnabled = uint8_t(volt.enableMask & 0xF);
    l.customLimits = 0;
    EV_PDM_DECODE &d = *pDecode;
    d.sampleRate = 50000000;
    d.audioFrequency = 48;
    d.decimationIndex = 4;
    d.byAudioFrequency = 0;
    d.mode = 2;
    d.workingVoltage = 1800000;
    d.clockFrequency = 3072000;
    fSettingsDefault = 1;
}

void EVPDM_Struct::StoreToSettings(EV_SETTINGS &settings)
{
    for (int i = 0; i < 2; ++i)
        copyLine(settings.lines[i], stLines[i]);
    copyRanges(settings.limitBlock, bytes(pLimits.get()), kLimitRanges);
    copyRanges(settings.busBlockA, bytes(pDecode.get()), kDecodeRanges);
    settings.fDefault = 1;
}

void EVPDM_Struct::LoadFromSettings(const EV_SETTINGS &settings)
{
    for (int i = 0; i < 2; ++i)
        copyLine(stLines[i], settings.lines[i]);
    copyRanges(bytes(pLimits.get()), settings.limitBlock, kLimitRanges);
    copyRanges(bytes(pDecode.get()), settings.busBlockA, kDecodeRanges);
    fSettingsDefault = settings.fDefault;
}
