// Edge shapes of one analog channel: transition times, overshoot, preshoot and slew rate.
#include "core/measure/JxAnalogMeasCodes.h"

#include "core/format/TimeFormat.h"

#include <algorithm>
#include <cmath>

using namespace jxmeas;

namespace {

const QString kNone = QStringLiteral("---");

// Marks are unsigned, so a time before zero is held at 0; a plain cast would turn -1 into
// 18446744073709551615.
uint64_t Mark(int64_t t) { return t < 0 ? 0 : uint64_t(t); }

// Takes a share, not a percentage: 0.0512 gives "5.12%".
QString Percent2(double fraction) { return QString::number(fraction * 100, 'f', 2) + QLatin1Char('%'); }

// Named after the codes, not the signal: kHigh is a code at or above g, kLow one at or below h. A
// signal rise has falling codes and so runs from kHigh through kFalling.
enum ScanState { kInitial, kLow, kRising, kHigh, kFalling };

} // namespace

// Puts the two threshold levels in order of code and adds the outer edge of each one's band. With
// A at 200 (band 190 to 210) and B at 50 (band 40 to 60), g is 200, h is 50, l is 210 and m is 40.
// The scan uses l and m as re-arm levels, so noise around g or h does not restart a transition.
bool JxAnalogMeas::GetTransitionLevels(const LA_RUNTIME_MEAS_VAR &r, TransitionLevels &lv) const
{
    double mA = 0, tA = 0, bA = 0, mB = 0, tB = 0, bB = 0;
    if (!GetMidLevel(r, true, mA, tA, bA, true) || !GetMidLevel(r, false, mB, tB, bB, true))
        return false;
    const bool aIsG = mA > mB; // equal middles: B's band gives l, A's band gives m
    lv.g = std::max(mA, mB);
    lv.h = std::min(mA, mB);
    lv.l = aIsG ? std::max(tA, bA) : std::max(tB, bB);
    lv.m = aIsG ? std::min(tB, bB) : std::min(tA, bA);
    return true;
}

// One transition from pos on: falling codes from g to h (rise) or rising codes from h to g
// (fall). True with its duration d (fractional samples), start s and end e; pos is left at e.
bool JxAnalogMeas::ScanTransition(const AnalogChannelData &rec, int64_t &pos, int64_t end, const TransitionLevels &lv,
                                  bool rise, double &d, int64_t &s, int64_t &e) const
{
    // No state is assumed at pos: until a sample at g or h is seen nothing can complete, so a
    // transition already under way at the start is not counted.
    ScanState state = kInitial;
    s = -1;
    const int16_t *codes = rec.samples.data();
    for (int64_t i = pos; i < end; ++i) {
        const int x = ClampCode(codes[i]);
        const bool atG = x >= lv.g, atH = x <= lv.h, between = !atG && !atH;
        bool complete = false;
        switch (state) {
        case kInitial:
            state = atG ? kHigh : atH ? kLow : kInitial;
            break;
        case kLow:
            if (rise) {
                if (atG)
                    state = kHigh, s = -1;
                else if (between)
                    state = kRising;
            } else if (between) {
                state = kRising, s = i;
            } else if (atG) {
                // The codes jumped from h to g within one sample step. Taking the sample before as
                // the start lets both crossings be interpolated between the same two samples. It
                // is never before pos, since reaching kLow took an earlier sample.
                s = i - 1, complete = true;
            }
            break;
        case kRising:
            if (atG) {
                if (rise)
                    state = kHigh, s = -1;
                else
                    complete = true;
            } else if (atH && x <= lv.m) {
                // Falling back to h is not enough to drop a started transition; the code must
                // reach m. With h at 50 and m at 40, a dip to 45 keeps it going and a dip to 40
                // starts over.
                state = kLow, s = -1;
            }
            break;
        case kHigh:
            if (rise) {
                if (between)
                    state = kFalling, s = i;
                else if (atH)
                    s = i - 1, complete = true;
            } else if (between) {
                state = kFalling;
            } else if (atH) {
                state = kLow, s = -1;
            }
            break;
        case kFalling:
            if (atH) {
                if (rise)
                    complete = true;
                else
                    state = kLow, s = -1;
            } else if (atG && x >= lv.l) {
                // The mirror of the rule in kRising: only a return as far as l abandons falling
                // codes.
                state = kHigh, s = -1;
            }
            break;
        }
        if (complete) {
            e = i;
            // The next scan begins on this same sample, which lies at the level just reached, so
            // it has a known state at once and needs the opposite swing before it can complete
            // again.
            pos = i;
            d = rise ? InterpolateCrossing(lv.h, e - 1, e, rec) - InterpolateCrossing(lv.g, s, s + 1, rec)
                     : InterpolateCrossing(lv.g, e - 1, e, rec) - InterpolateCrossing(lv.h, s, s + 1, rec);
            return true;
        }
    }
    // Leaves nothing to scan, so a further call also returns false.
    pos = end;
    return false;
}

bool JxAnalogMeas::MeasureAllTransitions(LA_RUNTIME_MEAS_VAR &r, bool rise) const
{
    Range g;
    TransitionLevels lv;
    if (!OpenRange(r, g) || !GetTransitionLevels(r, lv) || g.i0 >= g.i1)
        return false;
    int64_t pos = g.i0, s = 0, e = 0;
    double d = 0;
    MeasExtremes<double, int64_t> times(0, double(g.i1 - g.i0));
    // Every completed transition is recorded with its duration and its start, taken as end minus
    // duration: an end at 120 and a duration of 7.5 give sample 112.
    while (ScanTransition(*g.a, pos, g.i1, lv, rise, d, s, e))
        times.Add(d, int64_t(double(e) - d));
    if (!times.count)
        return false;
    // Durations are in samples up to here; g.T converts them to time.
    WriteTimes(r, times, double(g.T), *g.a);
    return true;
}

bool JxAnalogMeas::MeasureRiseTime(LA_RUNTIME_MEAS_VAR &r) const { return MeasureAllTransitions(r, true); }
bool JxAnalogMeas::MeasureFallTime(LA_RUNTIME_MEAS_VAR &r) const { return MeasureAllTransitions(r, false); }

bool JxAnalogMeas::MeasureOneTransition(LA_RUNTIME_MEAS_VAR &r, bool rise) const
{
    // Both levels belong to the same channel, so this has to come before the levels are looked up.
    r.chB = r.chA;
    Range g;
    TransitionLevels lv;
    if (!OpenRange(r, g) || !GetTransitionLevels(r, lv))
        return false;
    int64_t pos = g.i0, s = 0, e = 0;
    double d = 0;
    bool found = false;
    // edgeA counts from zero: 2 picks the third transition in the range, and 0 or less picks the
    // first.
    for (int n = 0; !found && ScanTransition(*g.a, pos, g.i1, lv, rise, d, s, e); ++n)
        found = n >= r.edgeA;
    // Written before the check on found, so the level texts are filled in even when the range has
    // no such transition.
    r.textLevelA = FormatLevel(lv.g, r, false, false);
    r.textLevelB = FormatLevel(lv.h, r, false, true);
    if (!found)
        return false;
    r.value = d * double(g.T);
    r.textAvg = FormatTimeValue(r.value, 3, false);
    r.textMax = r.textMin = r.textAvg;
    // Mark A is at the end of the transition that lies at g and mark B at the one at h, matching
    // the two levels. For falling signals A is therefore the later one.
    r.markA = Mark(SampleTime(rise ? s : e, *g.a));
    r.markB = Mark(SampleTime(rise ? e : s, *g.a));
    r.levelsValid = 1;
    r.levelA = CodeToMicroVolts(lv.g, r, false, false);
    r.levelB = CodeToMicroVolts(lv.h, r, false, true);
    r.valid = 1;
    return true;
}

bool JxAnalogMeas::MeasureOneRiseTime(LA_RUNTIME_MEAS_VAR &r) const { return MeasureOneTransition(r, true); }
bool JxAnalogMeas::MeasureOneFallTime(LA_RUNTIME_MEAS_VAR &r) const { return MeasureOneTransition(r, false); }

// These four share one routine, which tells them apart by r.type alone; the method called makes no
// difference.
bool JxAnalogMeas::MeasurePosOvershoot(LA_RUNTIME_MEAS_VAR &r) const { return MeasureShoot(r); }
bool JxAnalogMeas::MeasureNegOvershoot(LA_RUNTIME_MEAS_VAR &r) const { return MeasureShoot(r); }
bool JxAnalogMeas::MeasureRisingPreshoot(LA_RUNTIME_MEAS_VAR &r) const { return MeasureShoot(r); }
bool JxAnalogMeas::MeasureFallingPreshoot(LA_RUNTIME_MEAS_VAR &r) const { return MeasureShoot(r); }

// Overshoot (1297 after rising edges, 1298 after falling ones) and preshoot (1299 before rising,
// 1300 before falling edges): the farthest excursion beyond the plateau, as a share of the swing.
bool JxAnalogMeas::MeasureShoot(LA_RUNTIME_MEAS_VAR &r) const
{
    Range g;
    if (!OpenRange(r, g))
        return false;
    const int type = r.type;
    const bool pre = type == kMeasARisingPreshoot || type == kMeasAFallingPreshoot;
    double hi = 0, lo = 0, unused = 0;
    if (!GetLowHighLevels(r, true, hi, lo, true))
        return false;
    // A preshoot takes its low level from the second selection and keeps the high level from the
    // first.
    if (pre && !GetLowHighLevels(r, false, unused, lo, true))
        return false;
    const ANALOG_WAVE_STATS s = GetWaveStats(r);
    if (!s.valid)
        return false;
    const double swing = s.top - s.base;
    const int mid = int((hi + lo) / 2);
    const bool risingEdge = type == kMeasAPosOvershoot || type == kMeasARisingPreshoot;
    // Beyond the reference: smaller codes for 1297 and 1300, larger ones for 1298 and 1299.
    const bool smallerBeyond = type == kMeasAPosOvershoot || type == kMeasAFallingPreshoot;
    const int ref = (type == kMeasAPosOvershoot || type == kMeasAFallingPreshoot) ? s.top : s.base;

    // floor is the earliest sample a preshoot may look back to; it moves up with each edge so that
    // the search does not run into the edge before.
    int64_t count = 0, from = g.i0, floor = g.i0, posMin = 0, posMax = 0;
    double sum = 0;
    int minX = 0, maxX = 0;
    bool any = false;
    for (;;) {
        const EDGE_CROSSINGS e = risingEdge ? FindRisingEdge(from, g.i1, *g.a, int(hi), int(lo), mid)
                                            : FindFallingEdge(from, g.i1, *g.a, int(hi), int(lo), mid);
        if (!e.found)
            break;
        // near is where the edge begins and far where it ends, whichever way the codes run.
        const int64_t nearX = risingEdge ? e.upperIndex : e.lowerIndex;
        const int64_t farX = risingEdge ? e.lowerIndex : e.upperIndex;
        if (risingEdge && farX == 0)
            break; // the edge never reached its far level: nothing left to scan
        // Starting from the reference means a sample exactly on it already counts, with an
        // excursion of zero; at stays -1 if no sample gets that far.
        int extreme = ref;
        int64_t at = -1;
        int64_t j = 0;
        auto beyond = [&](int x) { return smallerBeyond ? x <= extreme : x >= extreme; };
        // Ends the search once the signal comes back across the reference after going at least one
        // code beyond it. With a reference of 50 and smaller codes beyond, 48, 47, 51 stops at 51
        // and keeps 47, so later ringing is not taken for the first excursion.
        auto over = [&](int x) {
            return smallerBeyond ? (x > ref && extreme <= ref - 1) : (x < ref && extreme >= ref + 1);
        };
        if (!pre) {
            for (j = farX; j < g.i1; ++j) {
                const int x = g.Code(j);
                if (risingEdge ? x >= lo : x <= hi)
                    break; // left the plateau
                if (over(x))
                    break;
                if (beyond(x)) {
                    extreme = x;
                    at = j;
                }
            }
        } else {
            // Looks back over half the length of the edge: one from 100 to 120 gives 90, so
            // samples 100 down to 91 are examined, fewer if floor is nearer.
            const int64_t w = std::max(floor, nearX - (farX - nearX) / 2);
            for (j = nearX; j > w; --j) {
                const int x = g.Code(j);
                if (over(x))
                    break;
                if (beyond(x)) {
                    extreme = x;
                    at = j;
                }
                // Left the plateau: past the far level of the edge before it. For a falling edge
                // that is the low level; its own high level would stop at the first sample.
                if (risingEdge ? x < hi : x > lo)
                    break;
            }
        }
        if (at >= 0) {
            ++count;
            sum += extreme;
            // On equal extremes the later edge wins, here and for the minimum below.
            if (!any || extreme >= maxX) {
                maxX = extreme;
                posMax = at;
            }
            if (!any || extreme <= minX) {
                minX = extreme;
                posMin = at;
            }
            any = true;
        }
        if (pre) {
            from = farX;
            floor = farX;
            // Going on from 0 would find the same edge again without end.
            if (farX <= 0)
                break;
        } else {
            if (j >= g.i1)
                break;
            // The overshoot scan has already covered the samples up to j, so the search for the
            // next edge resumes there.
            from = j;
        }
    }
    if (!count)
        return false;
    // Gives a positive share in both directions when top is the smaller code. With top 50 and base
    // 200 the swing is -150: an extreme of 35 beyond the top gives 0.1, and so does 215 beyond the
    // base.
    auto excursion = [&](double x) { return smallerBeyond ? (x - ref) / swing : (ref - x) / swing; };
    // The largest excursion is the smallest code where smaller codes lie beyond.
    const int largestX = smallerBeyond ? minX : maxX, smallestX = smallerBeyond ? maxX : minX;
    const int64_t posLargest = smallerBeyond ? posMin : posMax, posSmallest = smallerBeyond ? posMax : posMin;
    // The share is linear in the code, so the share of the mean extreme equals the mean of the
    // shares.
    r.value = excursion(sum / double(count));
    r.textAvg = Percent2(r.value);
    r.textMax = Percent2(excursion(largestX));
    r.textMin = Percent2(excursion(smallestX));
    r.markB = Mark(SampleTime(posLargest, *g.a));
    r.markA = Mark(SampleTime(posSmallest, *g.a));
    r.valid = 1;
    return true;
}

bool JxAnalogMeas::MeasureSlewRate(LA_RUNTIME_MEAS_VAR &r) const
{
    r.chB = r.chA;
    Range g;
    double hA = 0, lA = 0, hB = 0, lB = 0;
    if (!OpenRange(r, g) || !GetLowHighLevels(r, true, hA, lA, true) || !GetLowHighLevels(r, false, hB, lB, true))
        return false;
    // The outermost of the four band edges, so the slope is taken over the full distance between
    // the two levels.
    const double kmax = std::max({hA, lA, hB, lB}), kmin = std::min({hA, lA, hB, lB});
    // Comparing the sums compares the middles of the two bands. Equal middles count as down.
    const bool down = hB + lB <= hA + lA;
    // Re-arm levels as for the transition times.
    TransitionLevels lv;
    if (!GetTransitionLevels(r, lv) || g.i0 >= g.i1)
        return false;
    const LaMeasChannel channel{g.a->samples.data(), SampleCount(*g.a)};
    int64_t pos = g.i0, s = -1, e = -1;
    bool found = false;
    for (int n = 0; !found && pos < g.i1; ++n) {
        if (!SearchEdge(pos, g.i1, channel, kmin, kmax, lv.l, lv.m, s, e, down))
            break;
        // Zero-based as in MeasureOneTransition, so a negative edgeA also picks the first edge.
        found = n >= r.edgeA;
    }
    if (!found)
        return false;
    // For rising codes this is start minus end and comes out negative; fabs below drops the sign.
    const double d = down ? InterpolateCrossing(kmin, e - 1, e, *g.a) - InterpolateCrossing(kmax, s, s + 1, *g.a)
                          : InterpolateCrossing(kmin, s, s + 1, *g.a) - InterpolateCrossing(kmax, e - 1, e, *g.a);
    const double t = d * double(g.T) / 1000000;
    // Two crossings at the same instant report a rate of 0 rather than dividing by zero.
    const double slew = t == 0 ? 0 : std::fabs((kmin - kmax) * g.a->scale * g.a->probeFactor * 1000 / t);
    r.value = slew;
    r.textAvg = FormatSlewRate(slew);
    r.textMax = r.textMin = r.textAvg;
    r.valid = 1;
    if (down) {
        r.markA = Mark(SampleTime(s, *g.a));
        r.markB = Mark(SampleTime(e, *g.a));
        r.textLevelA = FormatLevel(kmax, r, false, false);
        r.textLevelB = FormatLevel(kmin, r, false, false);
    } else {
        r.markB = Mark(SampleTime(s, *g.a));
        r.markA = Mark(SampleTime(e, *g.a));
        r.textLevelA = FormatLevel(kmin, r, false, false);
        r.textLevelB = FormatLevel(kmax, r, false, false);
    }
    return true;
}
