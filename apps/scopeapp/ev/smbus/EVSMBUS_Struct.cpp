/*
 * Moves the SMBus settings between the object and the EV_SETTINGS record and works out the limits
 * that belong to a version and speed mode. Loading copies the lines and the owned bytes of the
 * limit block, repairs a copy of the decode block, and takes that copy into the object. Only then
 * can SpecificationLimits run, since it reads the repaired version, speed and voltage; it is
 * skipped when the user's limits are in force or the speed is customised. Storing writes back the
 * owned byte ranges alone, so the record's other bytes survive.
 */
#include "apps/scopeapp/ev/smbus/EVSMBUS_Struct.h"

#include "common/tables/ev/EvLimitText.h"
#include "common/tables/ev/EvParamSpec.h"

#include <cmath>
#include <cstring>

using namespace smbusev;

namespace smbusev {

// An unknown mode gets the Standard Mode rate. Callers set the rate together with the mode, since
// nothing here recomputes it later.
uint64_t SampleRateOf(int speedMode)
{
    switch (speedMode) {
    case kFast: return 100000000;
    case kFastPlus: return 250000000;
    case kHighSpeed: return 1000000000;
    case kCustomized: return 250000000;
    default: return 50000000;
    }
}

// Customized has no case and yields 100000, so a caller choosing that mode must set the user's
// clock afterwards.
uint64_t ClockOf(int speedMode)
{
    switch (speedMode) {
    case kFast: return 400000;
    case kFastPlus: return 1000000;
    case kHighSpeed: return 3400000;
    default: return 100000;
    }
}

// Without the marker the version byte means nothing: a block with version 0 and no marker stands
// for 3, not for SMBus 2.0.
int VersionOf(const EV_SMBUS_DECODE &decode)
{
    return decode.specMarker == kSpecMarker && decode.specVersion <= 3 ? decode.specVersion : 3;
}

QString VoltText(double volts)
{
    if (!std::isfinite(volts))
        volts = 0;
    // Three significant digits, written out in full: a limit text takes no exponent.
    const double rounded = QString::number(volts, 'g', 3).toDouble();
    // The fixed decimals guarantee a point, which stops the loop below from eating the zeros of a
    // whole number: 10 goes from "10.000000" through "10." to "10".
    QString text = QString::number(rounded, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative voltage rounds to "-0.000000" and would otherwise keep its sign.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text + QStringLiteral(" V");
}

} // namespace smbusev

namespace {

// The byte ranges the bus owns whole, [first, last]; byte 27 of the decode block is merged by
// its bits.
constexpr int kLimitRanges[][2] = {{0, 0}, {8, 26}, {32, 293}, {296, 362}};
// Bytes 0 to 26 run from the sample rate to the bus capacitance, 28 and 29 are the version and its
// marker. Byte 27 is left out because its bit 0 is not the bus's to overwrite.
constexpr int kDecodeRanges[][2] = {{0, 26}, {28, 29}};
constexpr int kFlagsByte = 27;
constexpr size_t kDecodeBytes = 30;

// Takes bit 0 from the first argument and bits 1 to 7 from the second: 0x01 and 0x42 give 0x43.
uint8_t mergeOptions(uint8_t keepBit0Of, uint8_t options)
{
    return uint8_t((keepBit0Of & ~kOptionBits) | (options & kOptionBits));
}

// A line as the record carries it: the attenuation is the probe's, a probe without a word is x10.
void copyLine(EV_SETTINGS_LINE &to, const EV_SETTINGS_LINE &from)
{
    to.sSource = from.sSource;
    to.ucProbeKind = from.ucProbeKind > 1 ? 0 : from.ucProbeKind;
    // Derived from the kind just stored and not copied, so the two cannot disagree: 10 for kind 0,
    // 0 for kind 1.
    to.ucProbeAtten = to.ucProbeKind == 0 ? 10 : 0;
    to.ucReserved = from.ucReserved;
    to.i64Threshold = from.i64Threshold;
    to.ucHysteresis = from.ucHysteresis;
}

template <typename M> void putBit(M &mask, int bit, bool on)
{
    mask = M(on ? mask | (1u << bit) : mask & ~(1u << bit));
}

// The rows of one speed mode's block into the limits: values, and per row its enable and
// no-limit bits; the frequency no-limit bytes whole or bit 0 only.
void blockLimits(EV_SMBUS_LIMITS &l, int block, bool wholeFrequencyBytes, const QString *vHighMax)
{
    const EVSpecTable freqTable = EVSpec_SMBUS_Freq();
    const EVBlockLimits freq = EVLimitsOfBlock(freqTable, block);
    const EVBlockLimits time = EVLimitsOfBlock(EVSpec_SMBUS_Time(), block);
    EVBlockLimits volt = EVLimitsOfBlock(EVSpec_SMBUS_Volt(), block);
    // V_High is row 1, hence index 1 and mask bit 2. With a text given, its value replaces the
    // table's maximum; with null, as from SetDefaults, the table's stays.
    if (vHighMax) {
        bool none = false;
        volt.maximum[1] = ParseEVLimit(*vHighMax, kEVKindVoltage, &none);
        volt.noMaxMask = none ? volt.noMaxMask | 2u : volt.noMaxMask & ~uint64_t(2);
    }
    l.freqMin = freq.minimum.value(0);
    l.freqMax = freq.maximum.value(0);
    // Whole bytes also clear the unused bits 1 to 7. Otherwise those bits keep what the record
    // held, so 0xFF with a limit present becomes 0xFE.
    if (wholeFrequencyBytes) {
        l.freqMinUnlimited = uint8_t(freq.noMinMask & 1);
        l.freqMaxUnlimited = uint8_t(freq.noMaxMask & 1);
    } else {
        putBit(l.freqMinUnlimited, 0, freq.noMinMask & 1);
        putBit(l.freqMaxUnlimited, 0, freq.noMaxMask & 1);
    }
    l.freqEnabled = uint8_t(freq.enableMask & 1);
    for (int r = 0; r < 16; ++r) {
        l.timeLimit[r][0] = time.minimum.value(r);
        l.timeLimit[r][1] = time.maximum.value(r);
        putBit(l.timeMinUnlimited, r, (time.noMinMask >> r) & 1);
        putBit(l.timeMaxUnlimited, r, (time.noMaxMask >> r) & 1);
        putBit(l.timeEnabled, r, (time.enableMask >> r) & 1);
    }
    for (int r = 0; r < 4; ++r) {
        l.voltLimit[r][0] = volt.minimum.value(r);
        l.voltLimit[r][1] = volt.maximum.value(r);
        putBit(l.voltMinUnlimited, r, (volt.noMinMask >> r) & 1);
        putBit(l.voltMaxUnlimited, r, (volt.noMaxMask >> r) & 1);
        putBit(l.voltEnabled, r, (volt.enableMask >> r) & 1);
    }
    // Applied last, so a tick in the table cannot enable an untested row.
    l.timeEnabled &= kTimeTested;
    l.voltEnabled &= kVoltTested;
}

// These are not the SetDefaults values: a new object has Fast Mode at 300000 Hz and a sample rate
// of 0, where SetDefaults gives Standard Mode with its own rate and clock.
void constructedDecode(EV_SMBUS_DECODE &d)
{
    d.sampleRate = 0;
    d.workingVoltage = 3300000;
    d.clockFrequency = 300000;
    d.addressMode = 0;
    d.speedMode = kFast;
    d.busCapacitance = 0;
    d.protocolFlags = 0;
    d.specVersion = 3;
    d.specMarker = kSpecMarker;
}

} // namespace

EVSMBUS_Struct::EVSMBUS_Struct()
    : pLimits(new EV_SMBUS_LIMITS()), pDecode(new EV_SMBUS_DECODE()), pTrigger(new uint8_t[2048]())
{
    // Source -1 here, where SetDefaults assigns sources 0 and 1 to SCL and SDA.
    for (EV_SETTINGS_LINE &line : stLines)
        EVSetLine(line, -1, 0, 1600000);
    constructedDecode(*pDecode);
    setPages(true, true, false, true);
}

EVSMBUS_Struct::~EVSMBUS_Struct() = default;

void EVSMBUS_Struct::SetDefaults()
{
    fGeneralChanged = 0;
    for (int i = 0; i < 2; ++i)
        EVSetLine(stLines[i], int16_t(i), 1, 1600000);
    // The Standard Mode rows as they stand, without the version's overrides.
    blockLimits(*pLimits, kStandard, true, nullptr);
    // With 0 here, a later load of the stored record replaces these rows through
    // SpecificationLimits.
    pLimits->customLimits = 0;
    EV_SMBUS_DECODE &d = *pDecode;
    d.sampleRate = SampleRateOf(kStandard);
    d.addressMode = 0;
    d.workingVoltage = 3300000;
    d.clockFrequency = ClockOf(kStandard);
    d.speedMode = kStandard;
    d.busCapacitance = 0;
    d.specVersion = 3;
    d.specMarker = kSpecMarker;
    // Clears the options and the memory type but keeps bit 0.
    d.protocolFlags = uint8_t(d.protocolFlags & ~kOptionBits);
    fSettingsDefault = 1;
}

void EVSMBUS_Struct::SpecificationLimits()
{
    const EV_SMBUS_DECODE &d = *pDecode;
    // Modes above Fast Mode Plus have no block of their own here and use the Standard Mode rows.
    const int speed = d.speedMode <= kFastPlus ? d.speedMode : kStandard;
    const bool v20 = VersionOf(d) == 0;
    // VDD passes through text with three significant digits, so 3333000 µV sets the V_High maximum
    // from "3.33 V".
    const QString vdd = VoltText(double(d.workingVoltage) / 1e6);
    EV_SMBUS_LIMITS &l = *pLimits;
    blockLimits(l, speed, false, &vdd);
    // From here on the table's values are overridden, so this must follow blockLimits, which would
    // write over them.
    l.freqEnabled = 1;
    l.timeEnabled = kTimeTested;
    l.voltEnabled = 0x03;
    // Hold time and V_High minimum depend on the version: 300000 ps and 2.1 V under SMBus 2.0, 0
    // and 1.35 V later.
    l.timeLimit[2][0] = v20 ? 300000 : 0;
    l.voltLimit[0][1] = 800000;
    l.voltLimit[1][0] = v20 ? 2100000 : 1350000;
}

void EVSMBUS_Struct::StoreToSettings(EV_SETTINGS &settings)
{
    for (int i = 0; i < 2; ++i)
        copyLine(settings.lines[i], stLines[i]);
    // The masks are applied to a copy, so storing does not change the object.
    EV_SMBUS_LIMITS limits = *pLimits;
    limits.timeEnabled &= kTimeTested;
    limits.voltEnabled &= kVoltTested;
    EVCopyRanges(settings.limitBlock, EVBytes(&limits), kLimitRanges);
    EV_SMBUS_DECODE decode = *pDecode;
    decode.specMarker = kSpecMarker;
    EVCopyRanges(settings.busBlockA, EVBytes(&decode), kDecodeRanges);
    // Bit 0 comes from the record being written, not from the object.
    settings.busBlockA[kFlagsByte] = mergeOptions(settings.busBlockA[kFlagsByte], decode.protocolFlags);
    settings.fDefault = 1;
}

void EVSMBUS_Struct::load(const EV_SETTINGS &settings, EV_SMBUS_DECODE &r)
{
    for (int i = 0; i < 2; ++i)
        copyLine(stLines[i], settings.lines[i]);
    EV_SMBUS_LIMITS &l = *pLimits;
    EVCopyRanges(EVBytes(&l), settings.limitBlock, kLimitRanges);
    l.timeEnabled &= kTimeTested;
    l.voltEnabled &= kVoltTested;

    // The record's decode block as this layout can take it.
    std::memcpy(&r, settings.busBlockA, sizeof r);
    // Settled first, because the speed check further down depends on a valid version.
    if (r.specMarker != kSpecMarker || r.specVersion > 3)
        r.specVersion = 3;
    r.specMarker = kSpecMarker;
    if (r.addressMode > 1)
        r.addressMode = 0;
    if (r.busCapacitance > 1)
        r.busCapacitance = 0;
    // Memory types 5 to 7 become 0 while the five low bits stay: 0xB2 becomes 0x12.
    if ((r.protocolFlags >> kSpdShift) > 4)
        r.protocolFlags = uint8_t(r.protocolFlags & ((1u << kSpdShift) - 1));
    // The stored limits belonged to a mode that is no longer in force, so the user's flag is
    // dropped with it.
    if (r.speedMode == kHighSpeed || r.speedMode > kCustomized) {
        r.speedMode = r.speedMode == kHighSpeed ? kFastPlus : kStandard;
        r.sampleRate = SampleRateOf(r.speedMode);
        r.clockFrequency = ClockOf(r.speedMode);
        l.customLimits = 0;
    }
    // Follows the High Speed repair on purpose: version 0 with mode 3 first becomes Fast Mode
    // Plus, then Standard Mode at 100000 Hz.
    if (r.specVersion == 0 && r.speedMode != kStandard && r.speedMode != kCustomized) {
        r.speedMode = kStandard;
        r.sampleRate = SampleRateOf(kStandard);
        r.clockFrequency = ClockOf(kStandard);
        l.customLimits = 0;
    }

    EV_SMBUS_DECODE &d = *pDecode;
    // The object keeps its own bit 0; the record's bit stays in r, which LoadAndRepairSettings
    // writes back.
    const uint8_t bit0 = d.protocolFlags;
    EVCopyRanges(EVBytes(&d), EVBytes(&r), kDecodeRanges);
    d.protocolFlags = mergeOptions(bit0, r.protocolFlags);
    d.specMarker = kSpecMarker;
    // Unless the user's own limits are in force, those of the version and speed apply.
    if (l.customLimits == 0 && d.speedMode <= kFastPlus)
        SpecificationLimits();
    pTrigger[0] = settings.busBlockB[0];
    fSettingsDefault = settings.fDefault;
}

void EVSMBUS_Struct::LoadFromSettings(const EV_SETTINGS &settings)
{
    EV_SMBUS_DECODE repaired;
    load(settings, repaired);
}

void EVSMBUS_Struct::LoadAndRepairSettings(EV_SETTINGS &settings)
{
    EV_SMBUS_DECODE repaired;
    load(settings, repaired);
    // Writes the 30 bytes the layout uses and leaves the rest of the decode block and the limit
    // block as they were.
    std::memcpy(settings.busBlockA, &repaired, kDecodeBytes);
}
