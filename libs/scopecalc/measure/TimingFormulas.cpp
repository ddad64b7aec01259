// Cycle timing: frequency and period between edges A and C of the found cycle (or over every
// cycle), duty and pulse widths at the middle edges. Raw units: Hz, samples, percent.
#include "libs/scopecalc/scopecalc.h"

namespace {

// Running mean over k values counted so far.
void Fold(double &mean, int k, double value) { mean = ((k - 1) * mean + value) / k; }

} // namespace

// Converts the sample at an index to volts. A fractional index is cut to the sample before it, and
// a missing record, a bad channel or a negative index gives 0. The upper end is not tested, so
// callers must stay within the channel's samples.
double JxMeasurement::voltsAt(const _OneMeasureData &m, const int32_t *s, double index) const
{
    const DSDATA *d = m_dsData.get();
    const int c = m.settings->source1;
    if (!d || !s || c < 0 || c >= DSDATA::kChannels || index < 0)
        return 0;
    // Code 150 with centre 128, scale 0.01 and offset 0.5 becomes 22 * 0.01 + 0.5 = 0.72 V.
    const double code = double(s[int64_t(index)] & 0xFFFF);
    return (code - d->centre[c]) * d->scale[c] + d->offset[c];
}

// Drops points gathered so far before closing the set, so a failed formula still contributes its
// one, empty blob and the rows stay aligned. The constant false lets callers fail in a single
// return.
bool JxMeasurement::flushEmpty()
{
    m_pendingPoints.clear();
    BuildWfmRefPoint();
    return false;
}

bool JxMeasurement::CalFreqPeriod(_OneMeasureData *m, const int32_t *s, QList<MeasureEdgeData> e)
{
    return freqPeriod(m, s, e, false);
}

bool JxMeasurement::CalFreqPeriodEx(_OneMeasureData *m, const int32_t *s, QList<MeasureEdgeData> e)
{
    return freqPeriod(m, s, e, true);
}

// Takes one value from the found cycle, or in all-edges mode the mean over every period in the
// edge list. The plain and interpolated forms differ only in that the plain one also demands valid
// levels.
bool JxMeasurement::freqPeriod(_OneMeasureData *m, const int32_t *s, const QList<MeasureEdgeData> &e, bool ex)
{
    MeasureResultData &r = *m->result;
    const _OneMeasureSettings &st = *m->settings;
    r.valid = 0;
    if (!s || (!ex && m->levelData1->invalid) || !m->cycleFound || !channelOn(st.source1, s))
        return flushEmpty();
    const double rate = double(GetRealSampleTime());
    const bool period = st.type == 1;
    const int c = st.source1;
    if (st.allEdges != 1) {
        // The second index picks the edge's middle crossing; 0 and 2 are its begin and end.
        const int64_t a = m->cycle->edge[0][1], cEnd = m->cycle->edge[2][1];
        if (a == cEnd) {
            // A zero-length cycle has no frequency.
            r.current = 0;
            flushEmpty();
            return true;
        }
        // With a rate of 1,000,000 samples per second, a span of 500 samples gives 2000 Hz; as a
        // period it stays 500 samples.
        const double span = double(cEnd - a);
        r.current = period ? span : rate / span;
        r.valid = 1;
        r.refCount += 1;
        AddWfmRefPoint(c, c, double(a), double(cEnd), voltsAt(*m, s, double(a)), voltsAt(*m, s, double(cEnd)), 0,
                       true, 0, true);
        return true;
    }
    if (st.type != 0 && st.type != 1)
        return true;
    // Neighbouring edges alternate in direction, so one period needs three of them.
    const int n = e.size();
    if (n < 3)
        return flushEmpty();
    // Measurement begins on an edge of the chosen direction. If the first edge is the other kind
    // it is skipped, and a period then needs a fourth edge: F R F R with rising chosen uses edges
    // 1 and 3.
    const int start = e[0].slope == st.edge1 ? 0 : 1;
    if (start == 1 && n < 4)
        return flushEmpty();
    double mean = 0;
    int counted = 0;
    for (int i = start; i + 2 < n; i += 2) {
        const int64_t t0 = e[i].middle, t1 = e[i + 2].middle;
        // Two edges on the same sample would mean a division by zero for the frequency; the pair
        // is not counted.
        if (t0 == t1)
            continue;
        const double value = period ? double(t1 - t0) : rate / double(t1 - t0);
        // The counter is raised first because Fold expects the new value to be included: a mean of
        // 100 after one value becomes (100 + 110) / 2 = 105 with the second.
        Fold(mean, ++counted, value);
        if (period) {
            r.passMax = std::max(r.passMax, value);
            r.passMin = std::min(r.passMin, value);
        } else {
            r.maximum = std::max(r.maximum, value);
            r.minimum = std::min(r.minimum, value);
        }
        r.valid = 1;
        AddWfmRefPoint(c, c, double(t0), double(t1), voltsAt(*m, s, double(t0)), voltsAt(*m, s, double(t1)), 0, true,
                       0, false);
    }
    if (counted == 0) {
        r.current = 0;
        r.valid = 0;
        return flushEmpty();
    }
    // For frequency this is the mean of the single frequencies: 2500 and 2000 Hz give 2250, not
    // the 2222 that the mean period would yield.
    r.current = mean;
    r.refCount += counted;
    BuildWfmRefPoint();
    return true;
}

bool JxMeasurement::CalDuty(_OneMeasureData *m, const int32_t *s, QList<MeasureEdgeData> e)
{
    return duty(m, s, e, false);
}

bool JxMeasurement::CalDutyEx(_OneMeasureData *m, const int32_t *s, QList<MeasureEdgeData> e)
{
    return duty(m, s, e, true);
}

// Types 11 and 13 measure the high part and 12 and 14 the low part; 11 and 12 give it as a
// percentage of the period, 13 and 14 in samples.
bool JxMeasurement::duty(_OneMeasureData *m, const int32_t *s, const QList<MeasureEdgeData> &e, bool ex)
{
    MeasureResultData &r = *m->result;
    const _OneMeasureSettings &st = *m->settings;
    const MeasureCycleData &cy = *m->cycle;
    const int type = st.type, c = st.source1;
    r.valid = 0;
    // One edge is enough to pass here, since a pulse width can be had without a complete cycle.
    const bool anyEdge = m->cycleFound || cy.foundA || cy.foundB;
    if (!s || !channelOn(c, s) || (!ex && m->levelData1->invalid) || !anyEdge)
        return ex ? false : flushEmpty();
    auto point = [&](double x1, double x2, bool flush) {
        AddWfmRefPoint(c, c, x1, x2, voltsAt(*m, s, x1), voltsAt(*m, s, x2), 0, true, 0, flush);
    };
    auto noPoint = [&] {
        if (ex) {
            flushEmpty();
        } else {
            AddWfmRefPoint(c, c, 0, 0, 0, 0, 0, false, 0, true);
        }
    };
    if (st.allEdges != 1) {
        const bool aRising = cy.slope[0] == 1;
        // These two cover a pulse seen without a full cycle, where A to B is the wanted part only
        // if A has the right direction. In the cycle data slope 1 is rising.
        const bool hp = cy.foundA && aRising && type == 13;
        const bool lp = cy.foundB && !aRising && type == 14;
        const double A = double(cy.edge[0][1]), B = double(cy.edge[1][1]), C = double(cy.edge[2][1]);
        const double P = C - A;
        const int pol = cy.polarity;
        if (type < 11 || type > 14)
            return true;
        if (pol == 1 || pol == 2) {
            // Polarity decides which half is high. With A 100, B 130, C 200 and polarity 1, type
            // 11 gives 30 / 100 = 30 % and type 12 gives 70 %.
            const bool first = (pol == 1) == (type == 11 || type == 13); // the A..B part
            if ((type == 11 || type == 12) && P == 0)
                return flushEmpty(); // a zero-length period has no duty
            const double part = first ? B - A : C - B;
            r.current = type <= 12 ? part / P * 100.0 : part;
            first ? point(A, B, true) : point(B, C, true);
        } else if (type == 11 || type == 12) {
            // Without a full cycle there is no period to divide by. The zero counts as a valid
            // result only for type 11 on a plain record.
            r.current = 0;
            noPoint();
            r.refCount += 1;
            r.valid = type == 11 && !ex;
            return true;
        } else if (hp || lp) {
            r.current = B - A;
            point(B, A, true);
        } else {
            noPoint();
            return false;
        }
        r.valid = 1;
        r.refCount += 1;
        return true;
    }
    const int n = e.size();
    if (n < 2)
        return ex ? flushEmpty() : false;
    double mean = 0;
    int counted = 0;
    // Adds one value to the mean. Extremes are kept for plain records only: widths go to the pass
    // fields, percentages directly to maximum and minimum.
    auto take = [&](double value, bool perPass) {
        Fold(mean, ++counted, value);
        if (ex)
            return;
        if (perPass) {
            r.passMax = std::max(r.passMax, value);
            r.passMin = std::min(r.passMin, value);
        } else {
            r.maximum = std::max(r.maximum, value);
            r.minimum = std::min(r.minimum, value);
        }
    };
    // Two edges bound a single pulse, which counts only if its first edge opens the wanted kind. A
    // duty needs three edges, so types 11 and 12 find nothing here.
    if (n == 2) {
        const double e0 = e[0].middle, e1 = e[1].middle;
        if ((type == 13 && e[0].slope == 2) || (type == 14 && e[0].slope == 1)) {
            take(e1 - e0, true);
            point(e0, e1, !ex);
        }
    } else {
        // Steps a period at a time: for R F R F R, type 13 takes edges 0 to 1 and 2 to 3, and type
        // 14 takes 1 to 2 and 3 to 4.
        for (int i = 0; i + 2 < n; i += 2) {
            const double e0 = e[i].middle, e1 = e[i + 1].middle, e2 = e[i + 2].middle;
            const double P = e2 - e0;
            // In the edge list slope 2 is rising, the opposite of the coding in the cycle data.
            const bool rising = e[i].slope == 2;
            const bool firstPart = rising == (type == 11 || type == 13);
            const double part = firstPart ? e1 - e0 : e2 - e1;
            if (type <= 12 && P == 0)
                continue;
            take(type <= 12 ? part / P * 100.0 : part, type >= 13);
            // True on the loop's final turn: with five edges at i = 2, with four at i = 0. The
            // plain form closes its points there, the interpolated one after the loop.
            const bool last = i + 2 >= n - 2;
            firstPart ? point(e0, e1, last && !ex) : point(e1, e2, last && !ex);
        }
    }
    if (counted == 0)
        return ex ? flushEmpty() : false;
    if (ex)
        BuildWfmRefPoint();
    r.current = mean;
    r.valid = 1;
    r.refCount += counted;
    return true;
}
