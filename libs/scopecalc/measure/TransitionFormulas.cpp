// Rise and fall times between the low and high reference levels (fractional samples) and the
// slew rate between them, in single-cycle and all-edges mode, plain and interpolated.
#include "libs/scopecalc/scopecalc.h"

#include <cmath>

namespace {

enum class Transition { kRise, kFall, kSlew };

// Every type other than 15 and 16 counts as slew rate; dispatch sends 28.
Transition TransitionOf(int type) { return type == 15 ? Transition::kRise : type == 16 ? Transition::kFall : Transition::kSlew; }

} // namespace

// Turns a reference level into a sample code. In mode 0 the level is a fraction between base and
// top: 0.9 with base 100 and top 200 is 190. Otherwise it is volts, first divided by the probe
// factor if asked: 10 V at factor 10 is 1 V, which with offset 0, scale 0.01 and centre 128 is
// code 228. m_dsData must be set.
double JxMeasurement::levelCode(double level, int mode, double top, double base, int c, bool withProbe) const
{
    const DSDATA &d = *m_dsData;
    if (mode == 0)
        return (top - base) * level + base;
    const double volts = withProbe ? level / d.probe[c] : level;
    return (volts - d.offset[c]) / d.scale[c] + d.centre[c];
}

// Inverse of the volt branch of levelCode, without the probe factor.
double JxMeasurement::codeVolts(double code, int c) const
{
    const DSDATA &d = *m_dsData;
    return (code - d.centre[c]) * d.scale[c] + d.offset[c];
}

bool JxMeasurement::CalTransition(_OneMeasureData *m, const int32_t *s, const QList<MeasureEdgeData> &e, bool ex)
{
    MeasureResultData &r = *m->result;
    const _OneMeasureSettings &st = *m->settings;
    const MeasureLevelData &l = *m->levelData1;
    const int c = st.source1;
    r.valid = 0;
    // Must precede the levelCode calls, which use m_dsData unchecked; channelOn fails when there
    // is no record.
    if (!s || st.rangeStart < 0 || l.invalid || !channelOn(c, s))
        return flushEmpty();
    const Transition kind = TransitionOf(st.type);
    const bool falling = kind == Transition::kFall;
    const double HIGH = levelCode(st.levels1[0], st.levelModes1[0], l.top, l.base, c, true);
    const double LOW = levelCode(st.levels1[1], st.levelModes1[1], l.top, l.base, c, true);
    // The crossing searches stay inside the range and the channel's samples (the last index).
    const int64_t upper = std::min(st.rangeEnd, sampleLimit(c)) - 1;
    const auto cross = [&](int64_t from, double level) {
        return FindPrecisePt(s, from, st.rangeStart, upper, level, falling);
    };
    // Offset and centre cancel in a difference, so only the scale matters. At 1e9 samples per
    // second, 50 samples in time unit 3 are 50; 2 V in volt unit 1 are 2000, giving 40. An unknown
    // time unit leaves dt in samples.
    const auto slew = [&](double dt) {
        static const double volts[] = {1, 1e3, 1e6};
        static const double times[] = {1, 1e3, 1e6, 1e9};
        const double dV = (HIGH - LOW) * m_dsData->scale[c] *
                          (st.slewVoltUnit >= 0 && st.slewVoltUnit <= 2 ? volts[st.slewVoltUnit] : 1.0);
        if (st.slewTimeUnit >= 0 && st.slewTimeUnit <= 3)
            dt = dt * times[st.slewTimeUnit] / double(GetRealSampleTime());
        return dV / dt;
    };
    // One edge's value and its point's two x; false when a crossing is missing or the time is 0.
    const auto measure = [&](int64_t begin, int64_t end, bool everyEdge, double &value, double &x1, double &x2) {
        // Which index each crossing is searched from differs by formula, mode and variant.
        const bool lowFromBegin = everyEdge ? kind == Transition::kSlew && !ex : (kind == Transition::kFall) == ex;
        // In single-cycle mode a plain rise or slew looks for LOW from the begin and HIGH from the
        // end, a plain fall the other way round, and the interpolated variant swaps both. Over all
        // edges only the plain slew searches LOW from the begin.
        const double tLow = cross(lowFromBegin ? begin : end, LOW);
        const double tHigh = cross(lowFromBegin ? end : begin, HIGH);
        if (tLow < 0 || tHigh < 0)
            return false; // no crossing: no value
        // Crossings are fractional: LOW at 10.25 and HIGH at 14.75 give 4.5 samples.
        const double dt = tHigh - tLow;
        const bool signedValue = ex && !everyEdge;
        if (kind == Transition::kSlew) {
            // Only the slew rate divides by the time, so only here does a zero time mean no value.
            if (dt == 0)
                return false;
            value = signedValue ? slew(dt) : std::fabs(slew(std::fabs(dt)));
        } else {
            value = !signedValue ? std::fabs(dt) : kind == Transition::kRise ? dt : -dt;
        }
        const bool highFirst = falling || (kind == Transition::kRise && everyEdge);
        x1 = highFirst ? tHigh : tLow;
        x2 = highFirst ? tLow : tHigh;
        return true;
    };
    const auto point = [&](double x1, double x2, bool flush) {
        AddWfmRefPoint(c, c, x1, x2, codeVolts(HIGH, c), codeVolts(LOW, c), 0, true, 0, flush);
    };
    const MeasureCycleData &cy = *m->cycle;
    if (st.allEdges != 1) {
        // Cycle slopes use 1 for rising and 2 for falling, the reverse of the edge list below.
        const int wanted = falling ? 2 : 1;
        QList<int64_t> middles;
        QList<int> numbers;
        for (int k = 0; k < std::min(cy.edgeCount, 3); ++k)
            if (cy.slope[k] == wanted && cy.edge[k][1] >= 0) {
                middles.append(cy.edge[k][1]);
                numbers.append(k);
            }
        if (middles.isEmpty())
            return flushEmpty();
        // The search returns a place in middles; numbers leads back to the cycle edge. For a rise
        // in R F R, numbers is 0, 2, so place 1 means edge 2.
        const int k = numbers[FindClosePtIdx(middles, st.position)];
        double value = 0, x1 = 0, x2 = 0;
        if (!measure(cy.edge[k][0], cy.edge[k][2], false, value, x1, x2))
            return flushEmpty();
        r.current = value;
        r.valid = 1;
        r.refCount += 1;
        point(x1, x2, true);
        return true;
    }
    if (e.isEmpty())
        return flushEmpty();
    // Slope 2 is rising here. A first edge in the wrong direction is skipped, and the loop then
    // takes every second one.
    const int first = (falling ? e[0].slope == 2 : e[0].slope == 1) ? 1 : 0;
    if (first >= e.size())
        return flushEmpty();
    double mean = 0;
    int counted = 0;
    for (int k = first; k < e.size(); k += 2) {
        double value = 0, x1 = 0, x2 = 0;
        // An edge without both crossings is left out of the mean and the count; the step to the
        // next one stays the same.
        if (!measure(e[k].begin, e[k].end, true, value, x1, x2))
            continue;
        ++counted;
        mean = ((counted - 1) * mean + value) / counted;
        r.passMax = std::max(r.passMax, value);
        r.passMin = std::min(r.passMin, value);
        point(x1, x2, false);
    }
    // Not one edge gave a value, so there is no mean to report.
    if (counted == 0)
        return flushEmpty();
    r.current = mean;
    r.valid = 1;
    r.refCount += counted;
    BuildWfmRefPoint();
    return true;
}
