#include "apps/scopeapp/ev/spmi/EVSPMI_Struct.h"

#include "common/tables/ev/EvParamSpec.h"

#include <cstring>

using namespace spmiev;

namespace spmiev {

const CommandType *CommandTypes()
{
    static const CommandType types[kCommandTypes] = {
        {0x00, "Any Command", 0x00},
        {0x00, "Extended Register Write", 0xF0},
        {0x10, "Reset", 0xFF},
        {0x11, "Sleep", 0xFF},
        {0x12, "Shutdown", 0xFF},
        {0x13, "Wakeup", 0xFF},
        {0x14, "Authentication", 0xFF},
        {0x15, "Master Read", 0xFF},
        {0x16, "Master Write", 0xFF},
        {0x1A, "Transfer Bus Ownership", 0xFF},
        {0x1B, "Device Descriptor Block Master Read", 0xFF},
        {0x1C, "Device Descriptor Block Slave Read", 0xFF},
        {0x20, "Extended Register Read", 0xF0},
        {0x30, "Extended Register Write Long", 0xF8},
        {0x38, "Extended Register Read Long", 0xF8},
        {0x40, "Register Write", 0xE0},
        {0x60, "Register Read", 0xE0},
        {0x80, "Register 0 Write", 0x80},
    };
    return types;
}

int CommandTypeOf(uint8_t code, uint8_t mask)
{
    for (int i = 0; i < kCommandTypes; ++i)
        if (CommandTypes()[i].code == code && CommandTypes()[i].mask == mask)
            return i;
    return -1;
}

} // namespace spmiev

namespace {

// The byte ranges the bus owns whole, [first, last]; byte 187 of the limit block is merged by its
// bits.
constexpr int kLimitRanges[][2] = {{0, 18}, {24, 147}, {152, 186}};
constexpr int kLimitFlagsByte = 187;
constexpr uint8_t kLimitFlagBits = kCustomLimits | kLowSpeedDevice;
constexpr int kTriggerRanges[][2] = {{0, 39}};

template <typename T> uint8_t *bytes(T *p) { return reinterpret_cast<uint8_t *>(p); }

template <size_t N> void copyRanges(uint8_t *to, const uint8_t *from, const int (&ranges)[N][2])
{
    for (const auto &r : ranges)
        std::memcpy(to + r[0], from + r[0], size_t(r[1] - r[0] + 1));
}

void copyLine(EV_SETTINGS_LINE &to, const EV_SETTINGS_LINE &from)
{
    to.sSource = from.sSource;
    to.ucProbeKind = from.ucProbeKind;
    to.ucProbeAtten = from.ucProbeAtten;
    to.ucReserved = from.ucReserved;
    to.i64Threshold = from.i64Threshold;
    to.ucHysteresis = from.ucHysteresis;
}

void decodeDefaults(EV_SPMI_DECODE &d)
{
    d.workingVoltage = 1800000;
    d.version = 1;
    d.addressFilterEnabled = 0;
    d.addressFilterValue = 0;
    d.decodeTag = kDecodeTag;
    d.addressFilterType = 0;
    d.testSignalMask = 3;
}

} // namespace

EVSPMI_Struct::EVSPMI_Struct()
    : pLimits(new EV_SPMI_LIMITS()), pDecode(new EV_SPMI_DECODE()), pTrigger(new EV_SPMI_TRIGGER())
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
    decodeDefaults(*pDecode);
    setPages(true, false, true, true);
}

EVSPMI_Struct::~EVSPMI_Struct() = default;

void EVSPMI_Struct::SetDefaults()
{
    for (int i = 0; i < 2; ++i) {
        stLines[i].sSource = int16_t(i);
        stLines[i].ucProbeKind = 0;
        stLines[i].ucProbeAtten = 10;
        stLines[i].ucReserved = 1;
        stLines[i].i64Threshold = 900000;
        stLines[i].ucHysteresis = 50;
    }
    decodeDefaults(*pDecode);
    // The High Speed set, whatever device type the object holds.
    EV_SPMI_LIMITS &l = *pLimits;
    const EVBlockLimits freq = EVLimitsOfBlock(EVSpec_SPMI_Freq(), 0);
    const EVBlockLimits time = EVLimitsOfBlock(EVSpec_SPMI_Time(), 0);
    const EVBlockLimits volt = EVLimitsOfBlock(EVSpec_SPMI_Volt(), 0);
    l.freqLimit[0] = freq.minimum.value(0);
    l.freqLimit[1] = freq.maximum.value(0);
    l.freqMinUnlimited = uint8_t(freq.noMinMask & 1);
    l.freqMaxUnlimited = uint8_t(freq.noMaxMask & 1);
    l.freqEnabled = uint8_t(freq.enableMask & 1);
    for (int r = 0; r < 7; ++r) {
        l.timeLimit[r][0] = time.minimum.value(r);
        l.timeLimit[r][1] = time.maximum.value(r);
    }
    l.timeMinUnlimited = uint32_t(time.noMinMask & 0x7F);
    l.timeMaxUnlimited = uint32_t(time.noMaxMask & 0x7F);
    l.timeEnabled = uint32_t(time.enableMask & 0x7F);
    for (int r = 0; r < 2; ++r) {
        l.voltLimit[r][0] = volt.minimum.value(r);
        l.voltLimit[r][1] = volt.maximum.value(r);
    }
    l.voltMinUnlimited = uint8_t(volt.noMinMask & 3);
    l.voltMaxUnlimited = uint8_t(volt.noMaxMask & 3);
    l.voltEnabled = uint8_t(volt.enableMask & 3);
    l.ucFlags = uint8_t(l.ucFlags & ~kCustomLimits);
    fGeneralChanged = 0;
    fSettingsDefault = 1;
}

void EVSPMI_Struct::StoreToSettings(EV_SETTINGS &settings)
{
    for (int i = 0; i < 2; ++i)
        copyLine(settings.lines[i], stLines[i]);
    copyRanges(settings.limitBlock, bytes(pLimits.get()), kLimitRanges);
    uint8_t &flags = settings.limitBlock[kLimitFlagsByte];
    flags = uint8_t((flags & ~kLimitFlagBits) | (pLimits->ucFlags & kLimitFlagBits));
    EV_SPMI_DECODE image;
    std::memcpy(&image, settings.busBlockA, sizeof image);
    const EV_SPMI_DECODE &d = *pDecode;
    image.workingVoltage = d.workingVoltage;
    image.version = d.version;
    image.addressFilterEnabled = d.addressFilterEnabled;
    image.addressFilterValue = d.addressFilterValue;
    image.decodeTag = kDecodeTag;
    image.addressFilterType = d.addressFilterType;
    image.testSignalMask = d.testSignalMask;
    std::memcpy(settings.busBlockA, &image, sizeof image);
    copyRanges(settings.busBlockB, bytes(pTrigger.get()), kTriggerRanges);
    fSettingsDefault = 1;
}

void EVSPMI_Struct::LoadFromSettings(const EV_SETTINGS &settings)
{
    for (int i = 0; i < 2; ++i)
        copyLine(stLines[i], settings.lines[i]);
    copyRanges(bytes(pLimits.get()), settings.limitBlock, kLimitRanges);
    pLimits->ucFlags =
        uint8_t((pLimits->ucFlags & ~kLimitFlagBits) | (settings.limitBlock[kLimitFlagsByte] & kLimitFlagBits));
    EV_SPMI_DECODE image;
    std::memcpy(&image, settings.busBlockA, sizeof image);
    EV_SPMI_DECODE &d = *pDecode;
    d.workingVoltage = image.workingVoltage;
    d.version = image.version;
    if (image.decodeTag == kDecodeTag) {
        // A record of this layout; its filter type and signal mask repaired to what they can be.
        d.addressFilterEnabled = image.addressFilterEnabled;
        d.addressFilterValue = image.addressFilterValue;
        d.addressFilterType = image.addressFilterType >= 2 ? 0 : image.addressFilterType;
        d.testSignalMask = (image.testSignalMask & 3) ? uint8_t(image.testSignalMask & 3) : 3;
    } else {
        d.addressFilterEnabled = 0;
        d.addressFilterValue = 0;
        d.addressFilterType = 0;
        d.testSignalMask = 3;
    }
    d.decodeTag = kDecodeTag;
    copyRanges(bytes(pTrigger.get()), settings.busBlockB, kTriggerRanges);
    fSettingsDefault = settings.fDefault;
}
