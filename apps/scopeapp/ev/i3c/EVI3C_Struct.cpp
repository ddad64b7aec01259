/*
 * Holds the I3C settings in three byte blocks of its own and exchanges them with the blocks of
 * EV_SETTINGS. StoreToSettings and LoadFromSettings both go through copyOwned with the sides
 * swapped, so one list of fields decides what is saved and what is restored. SetDefaults fills the
 * limits from the specification tables.
 */
#include "apps/scopeapp/ev/i3c/EVI3C_Struct.h"

#include "apps/scopeapp/ev/EVBusRegistry.h"
#include "common/tables/ev/EvParamSpec.h"

using namespace i3cev;

namespace {

// Takes only the chosen bits and keeps the others: F8h with 05h under mask 07h becomes FDh.
void copyBits(uint8_t &to, uint8_t from, uint8_t bits)
{
    to = uint8_t((to & ~bits) | (from & bits));
}

// Limits, bus and trigger fields the I3C bus owns, from one byte image to another.
void copyOwned(uint8_t *toLimits, const uint8_t *fromLimits, uint8_t *toBus, const uint8_t *fromBus,
               uint8_t *toTrigger, const uint8_t *fromTrigger)
{
    std::memcpy(toLimits + kFreqLimits, fromLimits + kFreqLimits, kFreqEnabled + 1);
    // One copy spans the limit pairs through the eight-byte enabled mask, so that mask has to
    // remain the last field of the timing area.
    std::memcpy(toLimits + kTimeLimits, fromLimits + kTimeLimits, kTimeEnabled + 8 - kTimeLimits);
    std::memcpy(toLimits + kVoltLimits, fromLimits + kVoltLimits, kVoltEnabled + 1 - kVoltLimits);
    copyBits(toLimits[kBusFlags], fromLimits[kBusFlags], 0x07);
    std::memcpy(toBus + kWorkingVoltage, fromBus + kWorkingVoltage, 16);
    copyBits(toBus[kBusBlockFlag], fromBus[kBusBlockFlag], 0x01);
    toBus[kSpeedMode] = fromBus[kSpeedMode];
    toBus[kFrameFilter] = fromBus[kFrameFilter];
    std::memcpy(toBus + kDecoderTag, fromBus + kDecoderTag, 4 + 128);
    std::memcpy(toTrigger, fromTrigger, 3);
    copyBits(toTrigger[kTriggerFlags], fromTrigger[kTriggerFlags], 0x03);
}

// Writes one group of limits, with each row taking 16 bytes, minimum first. Only the timing group
// uses eight-byte masks; the others have at most three rows and fit in a byte.
void putLimits(uint8_t *l, int pairs, int noMinAt, int noMaxAt, int enabledAt, int width, const EVBlockLimits &b)
{
    for (int n = 0; n < b.minimum.size(); ++n) {
        put<int64_t>(l, pairs + 16 * n, b.minimum[n]);
        put<int64_t>(l, pairs + 16 * n + 8, b.maximum[n]);
    }
    if (width == 8) {
        put<uint64_t>(l, noMinAt, b.noMinMask);
        put<uint64_t>(l, noMaxAt, b.noMaxMask);
        put<uint64_t>(l, enabledAt, b.enableMask);
    } else {
        l[noMinAt] = uint8_t(b.noMinMask);
        l[noMaxAt] = uint8_t(b.noMaxMask);
        l[enabledAt] = uint8_t(b.enableMask);
    }
}

} // namespace

EVI3C_Struct::EVI3C_Struct()
    : pLimits(new uint8_t[kLimitSize]()), pBus(new uint8_t[kBusSize]()), pTrigger(new uint8_t[kTriggerSize]())
{
    setPages(true, true, true, true);
    put<int64_t>(pBus.get(), kWorkingVoltage, 1800000);
    pTrigger[kTriggerFlags] = 0x01;
}

EVI3C_Struct::~EVI3C_Struct() = default;

// Resets lines, limits and general values, but leaves the trigger block and the device entries as
// they are. The threshold of 900000 is half the default voltage of 1800000.
void EVI3C_Struct::SetDefaults()
{
    for (int i = 0; i < 2; ++i)
        EVSetLine(lines[i], int16_t(i), 1, 900000);
    uint8_t *l = pLimits.get();
    putLimits(l, kFreqLimits, kFreqMinUnlimited, kFreqMaxUnlimited, kFreqEnabled, 1,
              EVLimitsOfBlock(EVSpec_I3C_Freq(), 0));
    putLimits(l, kTimeLimits, kTimeMinUnlimited, kTimeMaxUnlimited, kTimeEnabled, 8,
              EVLimitsOfBlock(EVSpec_I3C_Time(), 0));
    putLimits(l, kVoltLimits, kVoltMinUnlimited, kVoltMaxUnlimited, kVoltEnabled, 1,
              EVLimitsOfBlock(EVSpec_I3C_Volt(), 0));
    l[kBusFlags] &= uint8_t(~0x07);
    uint8_t *b = pBus.get();
    b[kSpeedMode] = 0;
    put<int64_t>(b, kWorkingVoltage, 1800000);
    put<int64_t>(b, kBusClock, 12500000);
    b[kFrameFilter] = 0;
    fGeneralChanged = 0;
    fSettingsDefault = 1;
}

void EVI3C_Struct::StoreToSettings(EV_SETTINGS &settings)
{
    for (int i = 0; i < 2; ++i)
        settings.lines[i] = lines[i];
    // Only the fields listed in copyOwned are overwritten; the rest of the settings blocks keeps
    // its contents.
    copyOwned(settings.limitBlock, pLimits.get(), settings.busBlockA, pBus.get(), settings.busBlockB, pTrigger.get());
    settings.fDefault = 1;
}

void EVI3C_Struct::LoadFromSettings(const EV_SETTINGS &settings)
{
    for (int i = 0; i < 2; ++i)
        lines[i] = settings.lines[i];
    copyOwned(pLimits.get(), settings.limitBlock, pBus.get(), settings.busBlockA, pTrigger.get(), settings.busBlockB);
    fSettingsDefault = settings.fDefault;
}
