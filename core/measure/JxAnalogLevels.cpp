// Levels, periods, pulses, duty and edge counts of one analog channel.
#include "core/measure/JxAnalogMeasCodes.h"

#include "core/measure/MeasExtremes.h"
#include "core/format/TimeFormat.h"
#include "core/format/UnitFormat.h"

#include <algorithm>
#include <cmath>

using namespace jxmeas;

namespace {

const QString kNone = QStringLiteral("---");

// Marks are unsigned, so a sample time before zero is pinned to 0; a plain cast would wrap it to a
// huge time.
uint64_t Mark(int64_t t) { return t < 0 ? 0 : uint64_t(t); }

QString Percent3(double fraction) { return QString::number(fraction * 100, 'f', 3) + QLatin1Char('%'); }

} // namespace

namespace {

// Walks the crossings of the middle band: a falling crossing where codes drop to the lower band
// edge from above, a rising one where they reach the upper edge from below. The callback sees
// each crossing with the last falling and rising crossing before it (-1 when none).
template <typename F>
void WalkBandCrossings(int64_t i0, int64_t i1, double m, double upper, double lower, const int16_t *codes, F &&at)
{
    // The starting side comes from the middle alone, so a first sample inside the band still gets
    // a side. After that a code must reach the far edge of the band to switch sides. With m 2000
    // and band edges 1900 and 2100, codes 2150, 1950, 2050, 1890 give one falling crossing, at
    // 1890; the wobble around 2000 is ignored.
    bool above = ClampCode(codes[i0]) > m;
    int64_t lastFall = -1, lastRise = -1;
    for (int64_t i = i0; i < i1; ++i) {
        const int c = ClampCode(codes[i]);
        if (above && c <= lower) {
            // The callback runs before lastFall is updated, so it receives the previous falling
            // crossing and can measure a full period from it. Updating first would make that
            // period zero.
            at(i, true, lastFall, lastRise);
            lastFall = i;
            above = false;
        } else if (!above && c >= upper) {
            at(i, false, lastFall, lastRise);
            lastRise = i;
            above = true;
        }
    }
}

} // namespace

// A period is the distance between two crossings of the same direction, and falling and rising
// pairs both feed the statistics. Falls at 100 and 300 with rises at 200 and 400 give two periods
// of 200 samples, recorded at their closing crossings 300 and 400. Frequency and period requests
// share this pass and differ just in how the result is written.
bool JxAnalogMeas::MeasureFrequency(LA_RUNTIME_MEAS_VAR &r) const
{
    Range g;
    double m = 0, tt = 0, tb = 0;
    if (!OpenRange(r, g) || !GetMidLevel(r, true, m, tt, tb, true))
        return false;
    MeasExtremes<int64_t, int64_t> periods(0, g.i1 - g.i0);
    WalkBandCrossings(g.i0, g.i1, m, std::max(tt, tb), std::min(tt, tb), g.a->samples.data(),
                      [&](int64_t i, bool falling, int64_t lastFall, int64_t lastRise) {
                          const int64_t last = falling ? lastFall : lastRise;
                          if (last >= 0)
                              periods.Add(i - last, i);
                      });
    // Both values feed the average period, which is a divisor for the frequency, so zero in either
    // ends the measurement.
    if (!periods.count || !periods.sum)
        return false;
    const int64_t longest = periods.largest, shortest = periods.smallest;
    const int64_t posLong = periods.atLargest, posShort = periods.atSmallest;
    const double T = double(g.T), P = periods.sum * T / double(periods.count);
    if (r.type == kMeasAFrequency) {
        // P is in picoseconds, so 1e12 / P is in hertz: 1000 samples of 1000 ps give P = 1e6 and 1
        // MHz.
        r.value = 1e12 / P;
        r.textAvg = FormatFrequency(r.value, 3);
        // The shortest period is the highest frequency, so the extremes swap places here. The
        // marks swap with them: markB belongs to the value shown as maximum in both branches.
        r.textMax = FormatFrequency(1e12 / (double(shortest) * T), 3);
        r.textMin = FormatFrequency(1e12 / (double(longest) * T), 3);
        r.markB = Mark(SampleTime(posShort, *g.a));
        r.markA = Mark(SampleTime(posLong, *g.a));
    } else {
        r.value = P;
        r.textAvg = FormatTimeValue(P, 3, false);
        r.textMax = FormatTimeValue(double(longest) * T, 3, false);
        r.textMin = FormatTimeValue(double(shortest) * T, 3, false);
        r.markB = Mark(SampleTime(posLong, *g.a));
        r.markA = Mark(SampleTime(posShort, *g.a));
    }
    r.valid = 1;
    return true;
}

// A pulse lies between two crossings of opposite direction. A falling crossing closes a stretch of
// high codes, which is low voltage, and a rising one closes a stretch of low codes, which is high
// voltage. The first crossing has no opposite one before it and is skipped, so a pulse cut off by
// the start of the range is not counted; one still open at the end is never closed and drops out
// too.
bool JxAnalogMeas::MeasurePulsePeriod(LA_RUNTIME_MEAS_VAR &r) const
{
    Range g;
    double m = 0, tt = 0, tb = 0;
    if (!OpenRange(r, g) || !GetMidLevel(r, true, m, tt, tb, true))
        return false;
    // Below-band pulses (high voltage) and above-band pulses, by their start sample.
    MeasExtremes<int64_t, int64_t> high(0, g.i1 - g.i0), low(0, g.i1 - g.i0);
    WalkBandCrossings(g.i0, g.i1, m, std::max(tt, tb), std::min(tt, tb), g.a->samples.data(),
                      [&](int64_t i, bool falling, int64_t lastFall, int64_t lastRise) {
                          const int64_t begin = falling ? lastRise : lastFall;
                          if (begin >= 0)
                              (falling ? low : high).Add(i - begin, begin);
                      });
    // Both polarities are collected in the one pass; any type other than kMeasAHighPeriod reads
    // the low pulses.
    const MeasExtremes<int64_t, int64_t> &k = r.type == kMeasAHighPeriod ? high : low;
    if (!k.count)
        return false;
    const double T = double(g.T);
    r.value = k.Mean() * T;
    r.textAvg = FormatTimeValue(r.value, 3, false);
    r.textMax = FormatTimeValue(double(k.largest) * T, 3, false);
    r.textMin = FormatTimeValue(double(k.smallest) * T, 3, false);
    r.markB = Mark(SampleTime(k.atLargest, *g.a));
    r.markA = Mark(SampleTime(k.atSmallest, *g.a));
    r.valid = 1;
    return true;
}

// Splits each full period into its part below and its part above the band. Crossings alternate, so
// once two of the same direction are known, the opposite one lies between them. A fall at 100, a
// rise at 130 and a fall at 200 give W = 100, below = 30 and above = 70: high duty 0.3 and low
// duty 0.7, because low codes are high voltage.
bool JxAnalogMeas::MeasureDuty(LA_RUNTIME_MEAS_VAR &r) const
{
    Range g;
    double m = 0, tt = 0, tb = 0;
    if (!OpenRange(r, g) || !GetMidLevel(r, true, m, tt, tb, true))
        return false;
    MeasExtremes<double, int64_t> high(0, 1), low(0, 1);
    int64_t count = 0;
    WalkBandCrossings(g.i0, g.i1, m, std::max(tt, tb), std::min(tt, tb), g.a->samples.data(),
                      [&](int64_t i, bool falling, int64_t lastFall, int64_t lastRise) {
                          const int64_t from = falling ? lastFall : lastRise;
                          if (from < 0)
                              return;
                          // A falling crossing closes a period that began below the band, a rising
                          // one a period that began above it, so the order of the two parts
                          // depends on the direction.
                          const int64_t below = falling ? lastRise - lastFall : i - lastFall;
                          const int64_t above = falling ? i - lastRise : lastFall - lastRise;
                          if (!below || !above)
                              return;
                          ++count;
                          const int64_t W = i - from;
                          // i - W is the crossing that opened the period, so the marks point at
                          // its start, whereas MeasureFrequency marks the closing crossing.
                          high.Add(double(below) / double(W), i - W);
                          low.Add(double(above) / double(W), i - W);
                      });
    if (!count)
        return false;
    const MeasExtremes<double, int64_t> &k = r.type == kMeasAHighDuty ? high : low;
    // The value stays a fraction; just the texts are turned into percent.
    r.value = k.Mean();
    r.textAvg = Percent3(r.value);
    r.textMax = Percent3(k.largest);
    r.textMin = Percent3(k.smallest);
    r.markB = Mark(SampleTime(k.atLargest, *g.a));
    r.markA = Mark(SampleTime(k.atSmallest, *g.a));
    r.valid = 1;
    return true;
}

bool JxAnalogMeas::MeasureLevel(LA_RUNTIME_MEAS_VAR &r) const
{
    Range g;
    if (!OpenRange(r, g) || g.i1 <= g.i0) // a range without samples has no levels
        return false;
    const ANALOG_WAVE_STATS s = GetWaveStats(r);
    if (!s.valid)
        return false;
    double x = 0;
    bool difference = false;
    // Only the two extremes belong to a definite sample. The other levels keep -1 here and get
    // both marks as 0.
    int64_t position = -1;
    switch (r.type) {
    // Codes run opposite to voltage, so the highest voltage is the smallest code.
    case kMeasAVMax: x = s.minCode; position = s.minIndex; break;
    case kMeasAVMin: x = s.maxCode; position = s.maxIndex; break;
    case kMeasAVHigh: x = s.top; break;
    case kMeasAVLow: x = s.base; break;
    // A difference of two codes must be flagged, because the conversion of a single level would
    // add the zero offset that cancels out between two levels.
    case kMeasAVPeakToPeak: x = s.minCode - s.maxCode; difference = true; break;
    case kMeasAVAmplitude: x = s.top - s.base; difference = true; break;
    case kMeasAVMean: x = s.mean; break;
    case kMeasAVMid: x = s.mid; break;
    default: return false;
    }
    // The value is kept in codes here, while MeasureCheckLevel stores microvolts.
    r.value = x;
    r.markA = r.markB = position >= 0 ? Mark(SampleTime(position, *g.a)) : 0;
    r.textAvg = FormatLevel(x, r, difference, false);
    r.textMax = r.textMin = kNone;
    r.valid = 1;
    return true;
}

// Root mean square against zero volts, not against the mean, so a constant offset of the signal is
// part of the result. Scale and probe factor are divisors below and are refused when zero.
bool JxAnalogMeas::MeasureRms(LA_RUNTIME_MEAS_VAR &r) const
{
    Range g;
    if (!OpenRange(r, g) || g.i1 <= g.i0 || g.a->scale == 0 || g.a->probeFactor == 0)
        return false;
    // The zero-volt code of the record's own conversion.
    const AnalogChannelData &a = *g.a;
    // This is what MilliVoltsToCode gives for 0 mV. With zeroLevel 2048, offset 0.5, reserved 0
    // and scale -0.01 it is 2048 + 50 = 2098.
    const double z0 = a.zeroLevel - (a.offset + a.reserved / a.probeFactor) / a.scale;
    double sum = 0;
    for (int64_t i = g.i0; i < g.i1; ++i) {
        const double d = g.Code(i) - z0;
        sum += d * d;
    }
    const double rms = std::sqrt(sum / double(g.i1 - g.i0));
    // The absolute scale keeps the result positive when codes run against voltage. The value is in
    // volts and is multiplied up to microvolts for the formatter.
    r.value = rms * std::fabs(a.scale) * a.probeFactor;
    r.textAvg = FormatVoltage(r.value * 1000000, 1000);
    r.textMax = r.textMin = kNone;
    r.valid = 1;
    return true;
}

// Takes the same statistics as MeasureLevel, then looks for the samples that show the level, so
// the marks can point at them. Differences look for both of their levels.
bool JxAnalogMeas::MeasureCheckLevel(LA_RUNTIME_MEAS_VAR &r) const
{
    Range g;
    if (!OpenRange(r, g) || g.i1 <= g.i0)
        return false;
    const ANALOG_WAVE_STATS s = GetWaveStats(r);
    if (!s.valid)
        return false;
    double levels[2];
    int n = 1;
    double x = 0;
    bool difference = false;
    switch (r.type) {
    case kChkVMax: levels[0] = x = s.minCode; break;
    case kChkVMin: levels[0] = x = s.maxCode; break;
    case kChkVPP: levels[0] = s.minCode; levels[1] = s.maxCode; n = 2; x = s.minCode - s.maxCode; difference = true; break;
    case kChkVHigh: levels[0] = x = s.top; break;
    case kChkVLow: levels[0] = x = s.base; break;
    case kChkVAmplitude: levels[0] = s.top; levels[1] = s.base; n = 2; x = s.top - s.base; difference = true; break;
    case kChkVMean: levels[0] = x = s.mean; break;
    default: return false;
    }
    int64_t found[2];
    int nFound = 0;
    for (int k = 0; k < n; ++k) {
        int64_t at = -1;
        if (r.type == kChkVMean) {
            // The mean is seldom a code that occurs, so the search takes the first neighbouring
            // pair that encloses it. For a mean of 2000.4 the pair 1990, 2010 matches at its first
            // sample.
            for (int64_t i = g.i0; i + 1 < g.i1 && at < 0; ++i) {
                const int a = g.Code(i), b = g.Code(i + 1);
                if (std::min(a, b) <= s.mean && s.mean <= std::max(a, b))
                    at = i;
            }
        } else {
            // These levels are whole codes from the extremes or the histogram, so the cast loses
            // nothing and an exact match is the right test.
            const int level = int(levels[k]);
            for (int64_t i = g.i0; i < g.i1 && at < 0; ++i)
                if (g.Code(i) == level)
                    at = i;
        }
        // A level that is not found adds no entry, so the marks are filled from markA on.
        if (at >= 0)
            found[nFound++] = at;
    }
    r.value = CodeToMicroVolts(x, r, difference, false);
    r.textAvg = FormatLevel(x, r, difference, false);
    r.textMax = r.textMin = r.textAvg;
    r.markA = nFound > 0 ? Mark(SampleTime(found[0], *g.a)) : 0;
    r.markB = nFound > 1 ? Mark(SampleTime(found[1], *g.a)) : 0;
    r.valid = 1;
    return true;
}

// Measures one pulse, chosen by edgeA as the number of matching pulses to pass over first. The
// range is walked as segments of low and high codes that meet at the upper threshold level.
bool JxAnalogMeas::MeasurePulseTime(LA_RUNTIME_MEAS_VAR &r) const
{
    Range g;
    double c = 0, low = 0;
    if (!OpenRange(r, g) || !GetLowHighLevels(r, true, c, low, true))
        return false;
    const ANALOG_WAVE_STATS s = GetWaveStats(r);
    // The margin is 5% of the swing and is positive because base is the larger code. With base
    // 3000 and top 1000 it is 100, so a 90% level of 1200 is left at 1300 on the way up and at
    // 1100 on the way down. Noise between those two does not end a pulse.
    const double h = (s.base - s.top) * 0.05;
    int n = r.edgeA;
    bool lowCodes = g.i0 < g.i1 && g.Code(g.i0) <= c;
    // The first segment begins at the range start, so a pulse already running there counts as the
    // first one and is measured from there.
    int64_t segStart = g.i0, result = 0;
    const bool wantLowCodes = r.type == kChkHighTime;
    for (int64_t i = g.i0; i < g.i1; ++i) {
        const int x = g.Code(i);
        const bool crossing = lowCodes ? x >= c + h : x <= c - h;
        if (!crossing)
            continue;
        if (lowCodes == wantLowCodes) {
            if (n < 1) {
                result = i - segStart;
                // Leaving before segStart moves on keeps it at the start of the chosen pulse,
                // which the marks below rely on.
                break;
            }
            --n;
        }
        segStart = i;
        lowCodes = !lowCodes;
    }
    // The level text is written before the result is tested, so the threshold is filled in even
    // when no pulse is found.
    r.textLevelA = FormatLevel(c, r, false, false);
    r.textLevelB = kNone;
    if (!result)
        return false;
    r.value = double(result) * double(g.T);
    r.textAvg = FormatTimeValue(r.value, 3, false);
    r.textMax = r.textMin = r.textAvg;
    r.markA = Mark(SampleTime(segStart, *g.a));
    r.markB = Mark(SampleTime(segStart + result, *g.a));
    r.valid = 1;
    return true;
}

// The combined count runs this method on two copies, one per direction, so the recursion is one
// level deep. Either copy returns false on a count of zero, so the sum needs at least one edge of
// each direction.
bool JxAnalogMeas::CountEdges(LA_RUNTIME_MEAS_VAR &r) const
{
    if (r.type == kMeasAEdgeCount) {
        LA_RUNTIME_MEAS_VAR rising = r, falling = r;
        rising.type = kMeasARisingEdgeCount;
        falling.type = kMeasAFallingEdgeCount;
        if (!CountEdges(rising) || !CountEdges(falling))
            return false;
        r.value = rising.value + falling.value;
        r.textAvg = QString::number(int64_t(r.value));
        r.textMax = r.textMin = kNone;
        r.markA = r.markB = 0;
        r.valid = 1;
        return true;
    }
    Range g;
    double hi = 0, unused = 0, lo = 0;
    // The high level comes from side A's settings and the low one from side B's, while the samples
    // searched are side A's.
    if (!OpenRange(r, g) || !GetLowHighLevels(r, true, hi, unused, true) || !GetLowHighLevels(r, false, unused, lo, true))
        return false;
    const int mid = int((hi + lo) / 2);
    int64_t count = 0;
    for (int64_t i = g.i0;;) {
        const EDGE_CROSSINGS e = r.type == kMeasARisingEdgeCount ? FindRisingEdge(i, g.i1, *g.a, int(hi), int(lo), mid)
                                                                  : FindFallingEdge(i, g.i1, *g.a, int(hi), int(lo), mid);
        if (!e.found)
            break;
        ++count;
        // The search looks just at samples after its start index, so midIndex lies beyond i and
        // the loop moves forward each time. Starting from the middle instead of the end of the
        // edge keeps a following edge from being passed over.
        i = e.midIndex;
    }
    if (!count)
        return false;
    r.value = double(count);
    r.textAvg = QString::number(count);
    r.textMax = r.textMin = kNone;
    r.markA = r.markB = 0;
    r.valid = 1;
    return true;
}
