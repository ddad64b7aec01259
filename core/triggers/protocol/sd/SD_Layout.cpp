/*
 * Supplies the two record layouts, the family descriptor built from each, and the conversions from
 * times to the counts the record stores. Layouts and descriptors are function-local statics, built
 * on first call and shared afterwards, so callers may keep references to them. Both count
 * functions scale their value by its unit and leave truncation and saturation to one helper.
 */
#include "core/triggers/protocol/sd/SD_Layout.h"

#include "common/triggers/RoundSampleRate.h"

#include <algorithm>
#include <cmath>

namespace jx::triggers::sd {

namespace {

uint32_t SdSaturatedCount(double ps, double periodPs, double clampPs)
{
    // The negated tests also catch NaN. The upper limit is compared as a double because converting
    // an out-of-range double to uint32_t is undefined.
    if (!(ps > 0.0) || !(periodPs > 0.0))
        return 0;
    const double count = std::trunc(std::min(ps, clampPs) / periodPs);
    return count >= double(kSdCountMax) ? kSdCountMax : uint32_t(count);
}

} // namespace

const SdRecordLayout &AnalyserSdLayout()
{
    static const SdRecordLayout layout{0, 107, 596, 532, 1e13, false, true};
    return layout;
}

const SdRecordLayout &ScopeSdLayout()
{
    static const SdRecordLayout layout{-2, 103, 592, 528, 1e10, true, false};
    return layout;
}

const kit::FamilyDescriptor &SdFamily(const SdRecordLayout &layout)
{
    auto make = [](const SdRecordLayout &l) {
        kit::FamilyDescriptor family;
        family.blockSize = l.blockSize;
        for (int i = 0; i < kSdHeaderSlots; ++i) {
            family.signalChannelOffsets.push_back(kSdChannelOffset + 4 * i);
            family.listedSignals.push_back(i);
        }
        family.copies = {{489, l.paramCopyLength}, {l.conditionOffset, kSdConditionSize * 8}};
        family.alwaysRemap = true;
        return family;
    };
    static const kit::FamilyDescriptor analyser = make(AnalyserSdLayout());
    static const kit::FamilyDescriptor scope = make(ScopeSdLayout());
    // Layouts are told apart by address, so a copy of the scope layout would get the analyser
    // descriptor.
    return &layout == &ScopeSdLayout() ? scope : analyser;
}

double SdPeriodPs(uint64_t sampleRate)
{
    const int64_t rate = sampleRate > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(sampleRate);
    return 1e12 / double(RoundSampleRate(rate));
}

uint32_t SdTimeoutCount(double value, int unit, double periodPs, double clampPs)
{
    double ps = value;
    // Unit 0 already takes one factor, ns to ps; 2.5 with unit 1 becomes 2,500,000 ps, or 500
    // counts at a 5000 ps period.
    for (int i = 0; i <= std::clamp(unit, 0, 3); ++i)
        ps *= 1000.0;
    return SdSaturatedCount(ps, periodPs, clampPs);
}

uint32_t SdLongIdleCount(double value, int unit, double periodPs, double clampPs)
{
    double ns = value;
    for (int i = 1; i < std::clamp(unit, 1, 4); ++i)
        ns *= 1000.0;
    return SdSaturatedCount(ns, periodPs, clampPs);
}

uint8_t SdOdlyByte(int32_t ps, double periodPs, uint8_t previous)
{
    const int64_t p = std::max<int64_t>(1, int64_t(periodPs));
    const int64_t e = std::max<int64_t>(1, p / 8);
    const int64_t d = ps;
    int64_t q = d / p;
    // Division truncates toward zero, so negatives step down: -100 ps at an 800 ps period gives q
    // = -1, remainder 700, eighths 7, byte 0x77.
    if (d % p != 0 && d < 0)
        --q;
    const int64_t r = d - q * p;
    const int64_t eighths = r / e;
    return uint8_t((previous & 0x88) | (eighths & 7) << 4 | (q & 7));
}

} // namespace jx::triggers::sd
