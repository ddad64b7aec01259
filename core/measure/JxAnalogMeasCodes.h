#pragma once
// Small reads of an analog record shared by the engine's files: the samples it holds, codes
// clamped into the 12-bit range, and the record's conversion to microvolts.

#include "core/data/AnalogChannelData.h"

#include <algorithm>
#include <cstdint>

namespace jxmeas {

// Samples the record really holds: the stated count, bounded by the stored samples.
inline int64_t SampleCount(const AnalogChannelData &rec)
{
    return std::max<int64_t>(0, std::min<int64_t>(rec.sampleCount, int64_t(rec.samples.size())));
}
inline bool HasSamples(const AnalogChannelData &rec) { return SampleCount(rec) > 0; }

// Codes outside 0-4095 count as the nearest end of the range.
inline int ClampCode(int16_t c) { return c < 0 ? 0 : c > 4095 ? 4095 : c; }

// ((x - zero) x gain + offset) x probe + added offset, in microvolts: the exact inverse of the
// millivolts-to-code conversion of thresholds.
inline double CodeMicroVolts(double code, const AnalogChannelData &rec)
{
    return (((code - rec.zeroLevel) * rec.scale + rec.offset) * rec.probeFactor + rec.reserved) * 1000000.0;
}
inline double DifferenceToMicroVolts(double d, const AnalogChannelData &rec)
{
    return d * rec.scale * 1000000.0 * rec.probeFactor;
}

} // namespace jxmeas

#include "core/measure/JxAnalogMeas.h"

// A request's channels and its range as sample indices of channel A (used for B as well: both
// are sampled on the same grid).
struct JxAnalogMeas::Range
{
    const AnalogChannelData *a = nullptr;
    const AnalogChannelData *b = nullptr;
    int64_t i0 = 0, i1 = 0;
    int64_t T = 0; // channel A's sample interval, ps
    int Code(int64_t i) const { return jxmeas::ClampCode(a->samples[size_t(i)]); }
    int CodeB(int64_t i) const { return jxmeas::ClampCode(b->samples[size_t(i)]); }
};

// The two levels of a transition time: the codes g > h it runs between and the re-arm levels
// beyond them (l above g, m below h).
struct JxAnalogMeas::TransitionLevels
{
    double g = 0, h = 0, l = 0, m = 0;
};
