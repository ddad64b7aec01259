/*
 * Keeps the I2C settings as raw byte blocks, fills them with defaults and carries them to and from
 * an EV_SETTINGS record. Limits, bus parameters and trigger condition each have a block, whose
 * fields are reached by the offsets in the i2cev namespace. Copies move only the ranges that
 * belong to a field, so the other bytes of the destination stay as they are. On loading, a limit
 * area without the tag is first converted to the present layout, and storing writes the tag so
 * that this is not repeated.
 */
#include "apps/scopeapp/ev/i2c/EVI2C_Struct.h"

#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "common/tables/ev/EvParamSpec.h"

using namespace i2cev;

namespace {

// Four characters without a closing zero, so it has to be compared and copied by length, not as a
// string.
const char kTag[4] = {'I', '2', 'C', 'V'};

// The limit block's bytes that carry a field; the gaps between them belong to nobody.
struct Range
{
    // The end is one past the last byte.
    int begin, end;
};
// The last mask of each area sets the end: + 1 for a byte, + 2 for 16 bits, + 8 for 64 bits. A
// field outside these ranges would be lost on store and load. The tag is left out and handled by
// the callers.
const Range kNamedLimitRanges[] = {{kCustomLimits, kCustomLimits + 1}, {kFreq, kFreqEnabled + 1},
                                   {kTime, kTimeEnabled + 2},           {kVolt, kVoltEnabled + 1},
                                   {kTargetTime, kTargetTimeEnabled + 1}, {kVolt2, kVolt2Enabled + 8}};

void copyRanges(uint8_t *to, const uint8_t *from)
{
    for (const Range &r : kNamedLimitRanges)
        std::memcpy(to + r.begin, from + r.begin, size_t(r.end - r.begin));
}

void copyTrigger(uint8_t *to, const uint8_t *from)
{
    std::memcpy(to, from, kFlags);
    // Takes bits 0..2 from the source and keeps bits 3..7 of the destination: 0xA8 receiving 0x06
    // becomes 0xAE.
    to[kFlags] = uint8_t((to[kFlags] & ~0x07) | (from[kFlags] & 0x07));
    to[kDataByteNack] = from[kDataByteNack];
    to[kDataByteAckCare] = from[kDataByteAckCare];
}

} // namespace

EVI2C_Struct::EVI2C_Struct()
    : limits(new uint8_t[kLimitSize]()), busParams(new uint8_t[kBusSize]()), triggerParams(new uint8_t[kTriggerSize]())
{
    uint8_t *b = busParams.get();
    put<uint64_t>(b, kSampleRate, 0);
    put<uint64_t>(b, kWorkingVoltage, 3300000);
    put<uint64_t>(b, kBusSpeed, 300000);
    b[kAddressMode] = 0;
    b[kSpeedMode] = 1;
    b[kTargetAddress] = 8;
    b[kHsStartValue] = 8;
    b[kHsStartMask] = 248;
    triggerParams[kAddressBytes] = 8;
    triggerParams[kFlags] = 0x06;
    setPages(true, true, true, true);
}

EVI2C_Struct::~EVI2C_Struct() = default;

void EVI2C_Struct::SetDefaults()
{
    fGeneralChanged = 0;
    for (int i = 0; i < 2; ++i)
        EVSetLine(lines[i], int16_t(i), 1, 1600000);

    uint8_t *l = limits.get();
    std::memcpy(l + kLimitTag, kTag, 4);
    const EVBlockLimits freq = EVLimitsOfBlock(EVSpec_I2C_Freq(), 0);
    const EVBlockLimits time = EVLimitsOfBlock(EVSpec_I2C_Time(), 0);
    const EVBlockLimits volt = EVLimitsOfBlock(EVSpec_I2C_Volt(), 0);
    putPair(l, kFreq, 0, freq.minimum.value(0), freq.maximum.value(0));
    l[kFreqNoMin] = uint8_t(freq.noMinMask & 1);
    l[kFreqNoMax] = uint8_t(freq.noMaxMask & 1);
    l[kFreqEnabled] = uint8_t(freq.enableMask & 1);
    // Rows 0..15 of the time table fill the main area and rows 16..21 the six target-time slots,
    // so row 18 lands in slot 2. The bound of 22 keeps a longer table from running into the masks
    // behind them.
    for (int row = 0; row < time.minimum.size() && row < 22; ++row) {
        if (row < 16)
            putPair(l, kTime, row, time.minimum[row], time.maximum[row]);
        else
            putPair(l, kTargetTime, row - 16, time.minimum[row], time.maximum[row]);
    }
    put<uint16_t>(l, kTimeNoMin, uint16_t(time.noMinMask));
    put<uint16_t>(l, kTimeNoMax, uint16_t(time.noMaxMask));
    put<uint16_t>(l, kTimeEnabled, uint16_t(time.enableMask));
    // Moves bits 16..21 down to 0..5, matching the slots above; 0x3F covers the six of them.
    l[kTargetTimeNoMin] = uint8_t((time.noMinMask >> 16) & 0x3F);
    l[kTargetTimeNoMax] = uint8_t((time.noMaxMask >> 16) & 0x3F);
    l[kTargetTimeEnabled] = uint8_t((time.enableMask >> 16) & 0x3F);
    for (int row = 0; row < volt.minimum.size() && row < 16; ++row) {
        if (row < 8)
            putPair(l, kVolt, row, volt.minimum[row], volt.maximum[row]);
        else
            putPair(l, kVolt2, row - 8, volt.minimum[row], volt.maximum[row]);
    }
    l[kVoltNoMin] = uint8_t(volt.noMinMask);
    l[kVoltNoMax] = uint8_t(volt.noMaxMask);
    l[kVoltEnabled] = uint8_t(volt.enableMask);
    // Rows 8..15 have their bits moved down to 0..7, but these three masks are 64-bit fields.
    put<uint64_t>(l, kVolt2NoMin, (volt.noMinMask >> 8) & 0xFF);
    put<uint64_t>(l, kVolt2NoMax, (volt.noMaxMask >> 8) & 0xFF);
    put<uint64_t>(l, kVolt2Enabled, (volt.enableMask >> 8) & 0xFF);
    l[kCustomLimits] = 0;

    triggerDefaults(triggerParams.get());

    uint8_t *b = busParams.get();
    put<uint64_t>(b, kSampleRate, 50000000);
    b[kAddressMode] = 0;
    b[kSpeedMode] = 0;
    put<uint64_t>(b, kWorkingVoltage, 3300000);
    // Has to agree with speed mode 0 and the sample rate above, the same trio the JSON import sets
    // for "Standard Mode".
    put<uint64_t>(b, kBusSpeed, 100000);
    b[kCbValue] = 0;
    b[kAnalysisTarget] = 0;
    b[kTargetAddress] = 8;
    b[kFrameFilter] = 0;
    b[kHsStartSelect] = 0;
    // 8 is 00001000 and the mask 248 is 11111000, so the pattern is 00001XXX, the I2C high-speed
    // master code with its low three bits left open.
    b[kHsStartValue] = 8;
    b[kHsStartMask] = 248;
    // The trigger page looks at this flag on loading and then shows its own defaults instead of
    // the trigger block.
    fSettingsDefault = 1;
}

void EVI2C_Struct::StoreToSettings(EV_SETTINGS &settings)
{
    for (int i = 0; i < 2; ++i)
        settings.lines[i] = lines[i];
    std::memcpy(settings.limitBlock + kLimitTag, kTag, 4);
    copyRanges(settings.limitBlock, limits.get());
    std::memcpy(settings.busBlockA, busParams.get(), kBusBytesUsed);
    copyTrigger(settings.busBlockB, triggerParams.get());
    settings.fDefault = 1;
}

void EVI2C_Struct::LoadFromSettings(const EV_SETTINGS &settings)
{
    // The record is the caller's and stays as it is; an untagged limit area is read through an
    // upgraded copy.
    uint8_t area[kLimitSize];
    std::memcpy(area, settings.limitBlock, kLimitSize);
    upgradeLimitBlock(area);
    for (int i = 0; i < 2; ++i)
        lines[i] = settings.lines[i];
    copyRanges(limits.get(), area);
    std::memcpy(busParams.get(), settings.busBlockA, kBusBytesUsed);
    copyTrigger(triggerParams.get(), settings.busBlockB);
    fSettingsDefault = settings.fDefault;
}

// Converts the earlier layout, whose first voltage area had 12 pairs instead of 16. Everything
// behind that area therefore moves up by 4 * 16 = 64 bytes, for example target time from 592 to
// 656. The caller must provide room for kLimitSize bytes, as the whole area is rewritten.
bool EVI2C_Struct::upgradeLimitBlock(uint8_t *area)
{
    if (!area || std::memcmp(area, kTag, 4) == 0)
        return false;
    // Old and new fields overlap in the same memory, so the old bytes are set aside before the
    // area is cleared.
    uint8_t old[784];
    std::memcpy(old, area, sizeof old);
    uint8_t *n = area;
    std::memset(n, 0, kLimitSize);
    std::memcpy(n + kLimitTag, kTag, 4);
    n[kCustomLimits] = old[0];
    std::memcpy(n + kFreq, old + 8, 16);
    // The three masks lie next to each other in both layouts, so one copy moves them together.
    std::memcpy(n + kFreqNoMin, old + 24, 3);
    std::memcpy(n + kTime, old + 32, 22 * 16);
    std::memcpy(n + kTimeNoMin, old + 384, 6);
    std::memcpy(n + kVolt, old + 392, 12 * 16);
    std::memcpy(n + kVoltNoMin, old + 584, 3);
    std::memcpy(n + kTargetTime, old + 592, 6 * 16);
    std::memcpy(n + kTargetTimeNoMin, old + 688, 3);
    std::memcpy(n + kVolt2, old + 696, 4 * 16);
    // Slots 4..7 of the second voltage area did not exist: unlimited on both sides.
    put<uint64_t>(n, kVolt2NoMin, get<uint64_t>(old, 760) | 0xF0);
    put<uint64_t>(n, kVolt2NoMax, get<uint64_t>(old, 768) | 0xF0);
    put<uint64_t>(n, kVolt2Enabled, get<uint64_t>(old, 776));
    return true;
}

int64_t EVI2C_Struct::limitMin(int area, int slot) const
{
    // The order is the area number callers pass. Neither number is checked here, so both must be
    // in range.
    static const int kAreas[] = {kFreq, kTime, kVolt, kTargetTime, kVolt2};
    return get<int64_t>(limits.get(), kAreas[area] + 16 * slot);
}

int64_t EVI2C_Struct::limitMax(int area, int slot) const
{
    static const int kAreas[] = {kFreq, kTime, kVolt, kTargetTime, kVolt2};
    // The maximum follows its minimum by 8 bytes: time slot 5 is at 32 + 80 + 8 = 120.
    return get<int64_t>(limits.get(), kAreas[area] + 16 * slot + 8);
}
