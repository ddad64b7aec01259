/*
 * Converts pulse-width times into sample counts and writes them into a level record in one of two
 * forms. EncodeWidthTrigger resolves the compared time and mode through WidthTimingFor, then hands
 * over to one encoder. Both encoders finish their refusals before touching the record, then save
 * the pattern, clear the record and fill it again, in that order.
 */
#include "common/triggers/WidthEncoders.h"

#include <algorithm>
#include <cstring>

namespace jx::triggers {

namespace {

// A non-negative double truncated toward zero into 64 bits, saturating where the conversion
// itself would be undefined.
uint64_t TruncU64(double v)
{
    // Written as a negated comparison so that NaN also gives 0.
    if (!(v >= 0.0))
        return 0;
    if (v >= 18446744073709551616.0)
        return UINT64_MAX;
    return uint64_t(v);
}

// The sample period in whole picoseconds; 0 for a rate the encoders refuse.
uint64_t PeriodPs(int64_t sampleRate)
{
    // Above 10^12 Hz the period would truncate to 0 ps, and Samples would divide by it.
    if (sampleRate <= 0 || sampleRate > 1000000000000)
        return 0;
    return TruncU64(1e12 / double(sampleRate));
}

double Samples(int64_t timeNs, uint64_t periodPs)
{
    // The unsigned cast turns -1 ns into about 1.8e19 ns, which the callers' limits then refuse. 5
    // ns at a period of 500 ps gives 10.
    return double(uint64_t(timeNs)) * 1000.0 / double(periodPs);
}

void TakeRecordPattern(const LaTrigRecord &record, bool keep, ChannelMask128 &value, ChannelMask128 &mask)
{
    if (keep) {
        value = record.levelValue[0];
        mask = record.levelCare[0];
    }
}

} // namespace

WidthTiming WidthTimingFor(int32_t condition, int64_t t1Ns, int64_t t2Ns)
{
    switch (condition) {
    case 0: return {t1Ns, 2};
    case 1: return {t1Ns, 3};
    case 2: return {t1Ns, 1};
    case 3: return {t1Ns, 0};
    case 4: return {t2Ns, 2};
    case 5: return {t2Ns, 3};
    default: return {t2Ns, 0};
    }
}

bool WidthEncodeCounter(LaTrigRecord &record, const ChannelMask128 &value, const ChannelMask128 &mask,
                        int64_t t1Ns, int64_t t2Ns, int64_t sampleRate, int32_t mode, bool keep)
{
    const uint64_t p = PeriodPs(sampleRate);
    if (p == 0)
        return false;
    const uint64_t n1 = TruncU64(Samples(t1Ns, p));
    const uint64_t n2 = TruncU64(Samples(t2Ns, p));
    if (n1 > kTimingCountMask || n2 > kTimingCountMask)
        return false;

    ChannelMask128 v = value, m = mask;
    // With keep the pattern lives in the record itself, so it must be copied out before the clear
    // below.
    TakeRecordPattern(record, keep, v, m);
    std::memset(&record, 0, sizeof record);
    record.timingWord1 = n1 | (uint64_t(mode) & 7) << kTimingModeShift;
    record.timingWord2 = n2;
    record.levelIdMask[0] = 1;
    std::memset(record.reservedOnes, 0xFF, sizeof record.reservedOnes);
    record.startLevels = 1;
    record.levelValue[0] = v;
    record.levelCare[0] = m;
    return true;
}

bool WidthEncodeSequence(LaTrigRecord &record, const ChannelMask128 &value, const ChannelMask128 &mask,
                         int64_t t1Ns, int64_t t2Ns, int64_t sampleRate, int32_t condition, bool keep)
{
    const uint64_t p = PeriodPs(sampleRate);
    if (p == 0)
        return false;
    // Counts beyond the 16 levels are refused below; capping them first keeps the level
    // arithmetic small and exact.
    const int64_t n1 = int64_t(std::min<uint64_t>(TruncU64(Samples(t1Ns, p) + 0.5), 1000));
    const int64_t n2 = int64_t(std::min<uint64_t>(TruncU64(Samples(t2Ns, p) + 0.5), 1000));

    int64_t a = 0, b = 0;
    bool closing = false;
    switch (condition) {
    case 0: a = n1; closing = true; break;
    case 2: a = n1; break;
    // Only levels 0, 1 and the closing one carry the pattern here; the n1 - 1 levels between
    // accept anything. For n1 = 10 that is 1 + 9 + 1 + 1 = 12 levels.
    case 3: a = 1; b = n1 - 1; closing = true; break;
    case 4: a = n1; b = n2 - n1; closing = true; break;
    default: break;
    }
    // The last 1 is level 0. Condition 4 with counts 8 and 10 needs 8 + 2 + 1 + 1 = 12 levels.
    const int64_t levels = a + b + (closing ? 1 : 0) + 1;
    if (levels < 1 || levels > kTrigLevelCount)
        return false;
    const int last = int(levels - 1);

    ChannelMask128 v = value, m = mask;
    TakeRecordPattern(record, keep, v, m);
    std::memset(&record, 0, sizeof record);
    record.timingWord1 = kTimingModeNone << kTimingModeShift;
    std::memset(record.reservedOnes, 0xFF, sizeof record.reservedOnes);
    record.startLevels = 1;
    for (int i = 0; i <= last; ++i) {
        record.levelIdMask[i] = uint16_t(1u << i);
        const bool closes = i == last && closing;
        // Levels after a and before the closing one keep the zero care mask from the clear, so
        // they match any input.
        if (i <= a || closes) {
            record.levelValue[i] = v;
            record.levelCare[i] = m;
        }
        if (i == 0 || closes)
            record.boundaryLevels |= uint16_t(1u << i);
    }
    record.finalLevels = uint16_t(1u << last);
    return true;
}

bool EncodeWidthTrigger(LaTrigRecord &record, const ChannelMask128 &value, const ChannelMask128 &mask,
                        int64_t t1Ns, int64_t t2Ns, int64_t sampleRate, int32_t condition, bool keep)
{
    const WidthTiming timing = WidthTimingFor(condition, t1Ns, t2Ns);
    // A negative rate also passes this unsigned test, but both encoders refuse it. Conditions 1
    // and 5 have no case in the sequence encoder's switch, so they must go to the counter form.
    if (uint64_t(sampleRate) > 300000000 && condition != 1 && condition != 5 && uint64_t(t1Ns) <= 5 &&
        uint64_t(timing.secondNs) <= 5)
        return WidthEncodeSequence(record, value, mask, t1Ns, timing.secondNs, sampleRate, condition, keep);
    return WidthEncodeCounter(record, value, mask, t1Ns, timing.secondNs, sampleRate, timing.mode, keep);
}

} // namespace jx::triggers
