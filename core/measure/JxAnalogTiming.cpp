// Two-channel timing of analog channels: delay statistics, phase delay, the timing check's single
// edge-to-edge delays and the level of A at an edge of B.
#include "core/measure/JxAnalogMeasCodes.h"

#include "core/format/TimeFormat.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

using namespace jxmeas;

namespace {

// Clamps a time before zero to 0, because the mark fields are unsigned and a plain cast would turn
// -1 into a huge time.
uint64_t Mark(int64_t t) { return t < 0 ? 0 : uint64_t(t); }

// Edge directions of the two-channel types: whether A's and B's edges are rising voltage edges.
void EdgeDirections(int32_t type, bool &aRise, bool &bRise)
{
    // Stays 0 for a type outside the groups below, which then reads as rise to rise.
    int n = 0;
    if (type >= kMeasARiseToRise && type <= kMeasAFallToRise) {
        // This group is ordered rise/rise, fall/fall, rise/fall, fall/rise, unlike the check
        // groups below, so it needs its own tables. Both index by distance from the first id and
        // rely on the four ids being consecutive.
        static const bool a[] = {true, false, true, false}, b[] = {true, false, false, true};
        aRise = a[type - kMeasARiseToRise];
        bRise = b[type - kMeasARiseToRise];
        return;
    }
    if (type >= kChkRiseToRise && type <= kChkFallToFall)
        n = type - kChkRiseToRise;
    else if (type >= kChkRiseToNextRise && type <= kChkFallToLastFall)
        n = (type - kChkRiseToNextRise) % 4;
    // Within a check group the order is rise/rise, rise/fall, fall/rise, fall/fall: n = 2 gives a
    // falling A edge and a rising B edge.
    aRise = n < 2;
    bRise = n % 2 == 0;
}

} // namespace

// The pairing of 1301-1304 (phase false) and of 1305 (phase true, period in ps): every A edge
// with the first B edge at or after it and not after the next A edge.
bool JxAnalogMeas::MeasurePairing(LA_RUNTIME_MEAS_VAR &r, bool phase, double period) const
{
    Range g;
    if (!OpenRange(r, g, true))
        return false;
    bool aRise = true, bRise = true;
    double midA = 0, upA = 0, loA = 0, midB = 0, upB = 0, loB = 0;
    if (phase) {
        if (!GetLowHighLevels(r, true, upA, loA, true) || !GetLowHighLevels(r, false, upB, loB, true))
            return false;
        midA = (upA + loA) / 2;
        midB = (upB + loB) / 2;
    } else {
        EdgeDirections(r.type, aRise, bRise);
        double tt = 0, tb = 0;
        if (!GetMidLevel(r, true, midA, tt, tb, true))
            return false;
        // Codes run against the voltage, so the level toward the top may be the smaller code;
        // sorting makes up the larger code and lo the smaller one for either edge direction.
        upA = std::max(tt, tb);
        loA = std::min(tt, tb);
        if (!GetMidLevel(r, false, midB, tt, tb, true))
            return false;
        upB = std::max(tt, tb);
        loB = std::min(tt, tb);
    }
    // Phase: levels and middle as whole codes, the next search from the edge itself, no skips.
    const int levelMidA = phase ? int(midA) : int((int(loA) + int(upA)) / 2);
    // This whole-code middle only steers the edge search; the crossing time is interpolated at the
    // unrounded mid. Levels 1000.6 and 1499.9 give (1000 + 1499) / 2 = 1249 here.
    const int levelMidB = phase ? int(midB) : int((int(loB) + int(upB)) / 2);
    const int64_t step = phase ? 0 : 1;
    // Crossings still waiting to be paired, as fractional sample positions in time order.
    std::deque<double> qa, qb;
    int64_t pA = g.i0, pB = g.i0, skipA = phase ? 0 : r.edgeA, skipB = phase ? 0 : r.edgeB;
    MeasExtremes<double, int64_t> delays(0, double(g.i1 - g.i0));
    // Tops a queue up to want crossings, searching only as far as needed. The position p and the
    // skip count belong to the channel and carry over between calls.
    auto refill = [&](std::deque<double> &q, size_t want, int64_t &p, int64_t &skip, const AnalogChannelData &rec,
                      bool rise, double up, double lo, int levelMid, double mid) {
        while (q.size() < want && p < g.i1) {
            const EDGE_CROSSINGS e = rise ? FindRisingEdge(p, g.i1, rec, int(lo), int(up), levelMid)
                                          : FindFallingEdge(p, g.i1, rec, int(lo), int(up), levelMid);
            if (!e.found) {
                // Parks the position at the range end, so later refills of this channel do not
                // search again.
                p = g.i1;
                break;
            }
            const int64_t k = e.midIndex;
            // The middle is crossed between sample k - 1 and sample k, hence the fractional
            // position between the two.
            q.push_back(InterpolateCrossing(mid, k - 1, k, rec));
            // Skipping happens before any crossing is kept, so the front popped here is the one
            // just pushed.
            if (skip > 0) {
                q.pop_front();
                --skip;
            }
            // The p + 1 guarantees progress even when the edge found lies at or before the search
            // position; without it the loop could find the same edge forever.
            p = std::max(k + step, p + 1);
        }
    };
    for (;;) {
        // A needs two crossings in hand, since the pairing has to know where the next A edge lies;
        // B needs one.
        refill(qa, 2, pA, skipA, *g.a, aRise, upA, loA, levelMidA, midA);
        refill(qb, 1, pB, skipB, *g.b, bRise, upB, loB, levelMidB, midB);
        if (qa.empty() || qb.empty())
            break;
        // With no further A edge, a1 is placed beyond the range, so the last A edge can still take
        // a B edge.
        const double a0 = qa[0], a1 = qa.size() > 1 ? qa[1] : double(g.i1 + 1), b0 = qb[0];
        // With A at 10, 50, 90 and B at 5, 14, 95 in a range ending at 100: B 5 precedes A 10 and
        // is dropped, 10 pairs with 14 (delay 4), 50 is dropped because 90 comes before 95, and 90
        // pairs with 95 (delay 5).
        if (b0 < a0) {
            qb.pop_front();
        } else if (a1 < b0) {
            qa.pop_front();
        } else {
            delays.Add(b0 - a0, int64_t(a0 + 0.5));
            qa.pop_front();
            qb.pop_front();
        }
    }
    if (!delays.count)
        return false;
    const double T = double(g.T);
    // Has to run before the phase block, which keeps its marks and valid flag and replaces only
    // the value and the texts.
    WriteTimes(r, delays, T, *g.a);
    if (phase) {
        // Shares of the period in place of times.
        r.value = delays.Mean() * T / period;
        r.textAvg = QString::number(r.value * 100, 'g', 6) + QLatin1Char('%');
        r.textMax = QString::number(delays.largest * T / period * 100, 'f', 2) + QLatin1Char('%');
        r.textMin = QString::number(delays.smallest * T / period * 100, 'f', 2) + QLatin1Char('%');
    }
    return true;
}

// Measures A's period on a copy, so the caller's record keeps its type and results if that step
// fails. The period becomes the divisor of the shares and therefore has to be positive.
bool JxAnalogMeas::MeasurePhaseDelay(LA_RUNTIME_MEAS_VAR &r) const
{
    LA_RUNTIME_MEAS_VAR copy = r;
    copy.type = kMeasAPeriod;
    if (!MeasureFrequency(copy) || copy.value <= 0)
        return false;
    return MeasurePairing(r, true, copy.value);
}

// Statistics types go to the pairing, check types to a single delay. When a check type finds
// nothing and the first B edge was asked for, its mirrored type gets a second try.
bool JxAnalogMeas::MeasureEdgeDelay(LA_RUNTIME_MEAS_VAR &r) const
{
    if (r.type >= kMeasARiseToRise && r.type <= kMeasAFallToRise)
        return MeasurePairing(r, false, 0);
    // Reads r.type through the reference at each call, so the second call below follows the
    // mirrored type.
    auto measure = [this, &r]() {
        if ((r.type >= kChkRiseToRise && r.type <= kChkFallToFall) ||
            (r.type >= kChkRiseToNextRise && r.type <= kChkFallToNextFall))
            return MeasureEdgeDelayNext(r);
        if (r.type >= kChkRiseToPrevRise && r.type <= kChkFallToPrevFall)
            return MeasureEdgeDelayPrev(r);
        if (r.type >= kChkRiseToLastRise && r.type <= kChkFallToLastFall)
            return MeasureEdgeDelayFarthest(r);
        return false;
    };
    if (measure())
        return true;
    const int32_t mirror = MirroredEdgeType(r.type);
    if (r.edgeB != 0 || !mirror)
        return false;
    const int32_t asked = r.type;
    r.type = mirror;
    const bool ok = measure();
    // Restored whatever the outcome, so the record goes back with the type it was requested with.
    r.type = asked;
    return ok;
}

bool JxAnalogMeas::MeasureEdgeDelayNext(LA_RUNTIME_MEAS_VAR &r) const { return MeasureSingleDelay(r, 0); }
bool JxAnalogMeas::MeasureEdgeDelayPrev(LA_RUNTIME_MEAS_VAR &r) const { return MeasureSingleDelay(r, 1); }
bool JxAnalogMeas::MeasureEdgeDelayFarthest(LA_RUNTIME_MEAS_VAR &r) const { return MeasureSingleDelay(r, 2); }

// which: 0 independent or next B edge, 1 previous B edge, 2 farthest B edge.
bool JxAnalogMeas::MeasureSingleDelay(LA_RUNTIME_MEAS_VAR &r, int which) const
{
    Range g;
    if (!OpenRange(r, g, true))
        return false;
    double tA = 0, tB = 0, unused = 0;
    if (!GetLowHighLevels(r, true, tA, unused, true) || !GetLowHighLevels(r, false, tB, unused, true))
        return false;
    // GetWaveStats has no side argument, so B is presented as channel A of a copy.
    LA_RUNTIME_MEAS_VAR copyB = r;
    copyB.chA = r.chB;
    const ANALOG_WAVE_STATS sA = GetWaveStats(r), sB = GetWaveStats(copyB);
    auto levels = [which](const ANALOG_WAVE_STATS &s, int &l1, int &l2) {
        if (which == 1) {
            l1 = s.top;
            l2 = s.base;
        } else {
            // Outside the previous-edge search the edge has to run between 90% and 10% of the
            // amplitude: top 1000 and base 3000 give the codes 1200 and 2800.
            l1 = int(s.base - 0.9 * (s.base - s.top));
            l2 = int(s.base - 0.1 * (s.base - s.top));
        }
    };
    int a1 = 0, a2 = 0, b1 = 0, b2 = 0;
    levels(sA, a1, a2);
    levels(sB, b1, b2);
    bool aRise = true, bRise = true;
    EdgeDirections(r.type, aRise, bRise);
    auto search = [&](const AnalogChannelData &rec, bool rise, int64_t from, int l1, int l2, int mid) {
        return rise ? FindRisingEdge(from, g.i1, rec, l1, l2, mid) : FindFallingEdge(from, g.i1, rec, l1, l2, mid);
    };

    // u is A's interpolated crossing and aMid the sample just past it. They stay 0 and -1 when the
    // edge is not found, which the tests below rely on.
    double u = 0;
    int64_t aMid = -1;
    for (int64_t k = g.i0, skip = r.edgeA;;) {
        const EDGE_CROSSINGS e = search(*g.a, aRise, k, a1, a2, int(tA));
        if (!e.found)
            break;
        if (skip < 1) {
            u = InterpolateCrossing(tA, e.midIndex - 1, e.midIndex, *g.a);
            aMid = e.midIndex;
            break;
        }
        --skip;
        k = e.midIndex + 1;
    }

    double w = 0;
    if (which == 0) {
        const bool next = r.type >= kChkRiseToNextRise;
        // A next edge is looked for from the sample after A's edge, and not at all without one. An
        // independent edge is looked for from the range start, so its delay may be negative.
        int64_t k = next ? (aMid >= 0 ? aMid + 1 : g.i1) : g.i0;
        for (int64_t skip = r.edgeB; k < g.i1;) {
            const EDGE_CROSSINGS e = search(*g.b, bRise, k, b1, b2, int(tB));
            if (!e.found)
                break;
            if (skip < 1) {
                w = InterpolateCrossing(tB, e.midIndex - 1, e.midIndex, *g.b);
                break;
            }
            --skip;
            k = e.midIndex + 1;
        }
    } else {
        std::vector<double> list;
        // Collects B's edges in time order up to A's crossing, so the nearest earlier one ends up
        // last.
        if (which == 1 && u != 0) {
            for (int64_t k = g.i0; k < g.i1;) {
                const EDGE_CROSSINGS e = search(*g.b, bRise, k, b1, b2, int(tB));
                if (!e.found || double(e.midIndex) > u)
                    break;
                list.push_back(InterpolateCrossing(tB, e.midIndex - 1, e.midIndex, *g.b));
                k = e.midIndex + 1;
            }
        } else if (which == 2 && aMid >= 0) {
            for (int64_t k = aMid + 1; k < g.i1;) {
                const EDGE_CROSSINGS e = search(*g.b, bRise, k, b1, b2, int(tB));
                if (!e.found)
                    break;
                // Farthest edges are kept as whole samples; the fraction of the crossing is
                // dropped.
                list.push_back(std::trunc(InterpolateCrossing(tB, e.midIndex - 1, e.midIndex, *g.b)));
                k = e.midIndex + 1;
            }
        }
        // The ordinal counts back from the end of the list: with 30, 55, 80 and edgeB 1, keep is 2
        // and w becomes 55. An ordinal beyond the list leaves 0, meaning not found.
        const int64_t keep = int64_t(list.size()) - std::max<int64_t>(r.edgeB, 0);
        w = keep > 0 ? list[size_t(keep - 1)] : 0;
    }

    // Written ahead of the failure test, so the level texts are filled even when no delay is
    // found.
    r.textLevelA = FormatLevel(tA, r, false, false);
    r.textLevelB = FormatLevel(tB, r, false, true);
    // Zero stands for a missing edge, and a delay of exactly zero counts as no result too.
    if (u == 0 || w == 0 || w - u == 0)
        return false;
    // Crossings at 20.5 and 32 with 1000 ps a sample give 11500 ps; the marks below round to the
    // nearest sample.
    r.value = (w - u) * double(g.T);
    r.textAvg = FormatTimeValue(r.value, 3, false);
    r.textMax = r.textMin = r.textAvg;
    r.markA = Mark(SampleTime(int64_t(u + 0.5), *g.a));
    r.markB = Mark(SampleTime(int64_t(w + 0.5), *g.b));
    r.levelsValid = 1;
    r.levelA = CodeToMicroVolts(tA, r, false, false);
    r.levelB = CodeToMicroVolts(tB, r, false, true);
    r.valid = 1;
    return true;
}

// Finds the requested edge of B, then compares A's code at that sample with A's level. The result
// is 1 when A's voltage is at or above the level, otherwise 0.
bool JxAnalogMeas::MeasureLevelAtEdge(LA_RUNTIME_MEAS_VAR &r) const
{
    Range g;
    if (!OpenRange(r, g, true))
        return false;
    if (r.type != kChkAtRising && r.type != kChkAtFalling)
        return false;
    double vA = 0, vB = 0, unused = 0;
    // Only B is asked for a swing, since it has to supply an edge; A may be flat.
    if (!GetLowHighLevels(r, true, vA, unused, false) || !GetLowHighLevels(r, false, vB, unused, true))
        return false;
    LA_RUNTIME_MEAS_VAR copyB = r;
    copyB.chA = r.chB;
    const ANALOG_WAVE_STATS s = GetWaveStats(copyB);
    const double mB = (s.top + s.base) / 2.0;
    const bool rising = r.type == kChkAtRising;
    // h is the level the edge starts from, never on the far side of vB. With top 1000 and base
    // 3000, a rising edge to 1500 starts from the middle, 2000, and one to 2500 from the base,
    // 3000.
    double h = 0;
    if (rising)
        h = vB > mB ? (vB <= s.base ? s.base : vB) : mB;
    else
        h = vB < mB ? (vB >= s.top ? s.top : vB) : mB;
    int64_t at = -1;
    for (int64_t k = g.i0, skip = r.edgeB; k < g.i1;) {
        const int mid = int((h + vB) / 2);
        const EDGE_CROSSINGS e = rising ? FindRisingEdge(k, g.i1, *g.b, int(vB), int(h), mid)
                                        : FindFallingEdge(k, g.i1, *g.b, int(vB), int(h), mid);
        if (!e.found)
            break;
        const int64_t far = rising ? e.lowerIndex : e.upperIndex;
        if (skip > 0) {
            --skip;
            // Goes on past the later of the two, so the search advances even when far is 0.
            k = std::max(far, k) + 1;
            continue;
        }
        at = far;
        break;
    }
    r.textLevelA = FormatLevel(vA, r, false, false);
    r.textLevelB = FormatLevel(vB, r, false, true);
    if (at < 0)
        return false;
    const int x = g.Code(at);
    // Smaller codes are higher voltages: with vA 2000, a code of 1800 gives 1 and 2200 gives 0.
    r.value = vA >= x ? 1 : 0;
    r.textAvg = QString::number(int(r.value));
    r.textMax = r.textMin = r.textAvg;
    r.markA = r.markB = Mark(SampleTime(at, *g.b));
    r.valid = 1;
    return true;
}
