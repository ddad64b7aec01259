// Delay and phase between an edge of the first source and an edge of the second.
#include "libs/scopecalc/scopecalc.h"

#include <cmath>

namespace {

// Measures how far an edge on the second source lies from an edge on the first, as a delay in
// samples or as a phase in degrees of the first source's cycle. Both formulas take their first
// edge from the cycle record, so the cycle search has to run before them. delay then looks for the
// second edge by direction and pass count, while phase leaves that to CalDelayTime, which looks
// for a given slope. The valid flag is cleared on entry and set only once a value is stored, and
// each outcome of delay and phase flushes one set of reference points, empty on failure.
enum Side { kBelow, kInside, kAbove };

} // namespace

void JxMeasurement::secondThresholds(const _OneMeasureData &m, int &high2, int &low2) const
{
    const _OneMeasureSettings &st = *m.settings;
    const MeasureLevelData &l2 = *m.levelData2;
    // Absolute levels on the second source go without the probe factor.
    high2 = int32_t(levelCode(st.levels2[0], st.levelModes2[0], l2.top, l2.base, st.source2, false));
    low2 = int32_t(levelCode(st.levels2[1], st.levelModes2[1], l2.top, l2.base, st.source2, false));
}

bool JxMeasurement::CalChDelay(_OneMeasureData *m) { return delay(m, false); }

bool JxMeasurement::CalChDelayEx(_OneMeasureData *m) { return delay(m, true); }

// With ex off, the second edge is picked by index from a collected list; with ex on, FindEdge
// searches for it directly.
bool JxMeasurement::delay(_OneMeasureData *m, bool ex)
{
    MeasureResultData &r = *m->result;
    const _OneMeasureSettings &st = *m->settings;
    const MeasureCycleData &cy = *m->cycle;
    r.valid = 0;
    const DSDATA *d = m_dsData.get();
    const int c1 = st.source1, c2 = st.source2;
    const int32_t *s1 = d && sourceKnown(c1) ? d->samples[c1] : nullptr;
    const int32_t *s2 = d && sourceKnown(c2) ? d->samples[c2] : nullptr;
    // One usable edge is enough here, so a missing full cycle is accepted as long as slope[0] is
    // set.
    if ((!ex && m->levelData1->invalid) || (!m->cycleFound && !cy.slope[0]) || !channelOn(c1, s1) || !channelOn(c2, s2))
        return flushEmpty();
    QList<int64_t> candidates;
    for (int k = 0; k < std::min(cy.edgeCount, 3); ++k) {
        // The edge setting and the slope code number the two directions the opposite way round:
        // setting 1 takes slope 2, setting 2 takes slope 1, and 0 takes both.
        const bool take = st.edge1 == 0 || (st.edge1 == 1 && cy.slope[k] == 2) || (st.edge1 == 2 && cy.slope[k] == 1);
        if (take && cy.edge[k][1] >= 0)
            candidates.append(cy.edge[k][1]);
    }
    if (candidates.isEmpty() || (ex && st.direction != 0 && st.direction != 1))
        return flushEmpty();
    const int64_t t1 = candidates[FindClosePtIdx(candidates, st.position)];
    int high2 = 0, low2 = 0;
    secondThresholds(*m, high2, low2);
    const int64_t limit = std::min(st.rangeEnd, sampleLimit(c2));
    double delta = 0;
    int64_t t2 = -1;
    if (!ex) {
        QList<MeasureEdgeData> edges;
        int k = 0;
        const int n = CollectAllEdge(&edges, low2, high2, s2, st.edge2, st.rangeStart, limit, t1, &k);
        if (n < 1 || edges.isEmpty())
            return flushEmpty();
        int j = -1;
        if (st.direction == 0) {
            // k splits the list at t1. With k = 3 and a pass count of 1, direction 0 takes index 4
            // and direction 1 takes index 3 - 1 - 1 = 1. The bounds checks also turn away a
            // negative pass count, which would cross to the other side of t1.
            j = k + st.edgePassCount;
            if (j < k || j >= edges.size())
                return flushEmpty();
        } else if (st.direction == 1) {
            j = k - st.edgePassCount - 1;
            if (j < 0 || j > k - 1)
                return flushEmpty();
        } else {
            return flushEmpty();
        }
        t2 = edges[j].middle;
        // Measured along the search direction, so an edge on the searched side gives a positive
        // delay either way.
        delta = double(st.direction == 0 ? t2 - t1 : t1 - t2);
        if (delta == 1 || delta == -1)
            delta /= 2; // one sample apart: the crossing lies between them
    } else {
        // The search gives the edge's begin, middle and end; the delay is taken at its begin.
        int64_t edge[3] = {-1, -1, -1};
        // The last argument is where the search stops: the range start when going backward, the
        // upper limit when going forward.
        if (!FindEdge(low2, high2, s2, edge, st.edge2, st.edgePassCount, st.direction, t1,
                      st.direction == 1 ? st.rangeStart : limit))
            return flushEmpty();
        t2 = edge[0];
        delta = double(st.direction == 0 ? t2 - t1 : t1 - t2);
    }
    r.current = delta;
    r.refCount += 1;
    r.valid = 1;
    AddWfmRefPoint(c1, c2, double(t1), double(t2), voltsAt(*m, s1, double(t1)), codeVolts(s2[t2] & 0xFFFF, c2), 0,
                   true, 0, true);
    return true;
}

// Here s only decides whether the first source is usable; the samples searched are those of the
// second source. Failure flushes no points, which is left to the caller.
bool JxMeasurement::CalDelayTime(_OneMeasureData *m, const int32_t *s, int64_t from, int slope, int64_t *out)
{
    const _OneMeasureSettings &st = *m->settings;
    *out = -1;
    const DSDATA *d = m_dsData.get();
    const int c2 = st.source2;
    const int32_t *s2 = d && sourceKnown(c2) ? d->samples[c2] : nullptr;
    if (!s || !channelOn(st.source1, s) || m->levelData1->invalid || !s2) {
        m->result->valid = 0;
        return false;
    }
    if (slope != 1 && slope != 2)
        return false;
    int high2 = 0, low2 = 0;
    secondThresholds(*m, high2, low2);
    const int64_t limit = std::min(st.rangeEnd, sampleLimit(c2));
    const auto side = [&](int64_t i) {
        const int v = s2[i] & 0xFFFF;
        // Both thresholds belong to the outer sides: with low 100 and high 150, code 100 is below,
        // 150 is above and 101 to 149 are inside.
        return v >= high2 ? kAbove : v <= low2 ? kBelow : kInside;
    };
    // Walking backward, a rising edge is met as a passage from above to below.
    const auto scan = [&](int64_t begin, int64_t end, int step, Side fromSide, Side toSide) {
        // A passage counts only after a sample on its starting side has been seen, so a scan that
        // begins inside the band or past it cannot report a partial edge.
        Side last = kInside; // no side met yet
        int64_t enter = -1;  // first in-band sample of the current passage
        // The end is exclusive going forward but inclusive going backward, so that sample 0 is
        // still examined.
        for (int64_t i = begin; step > 0 ? i < end : i >= end; i += step) {
            const Side now = side(i);
            if (now == kInside) {
                if (enter < 0)
                    enter = i;
                continue;
            }
            // With low 100 and high 150, codes 90, 110, 130, 160 at samples 10 to 13 give (11 +
            // 12) / 2 = 11 in both directions. A direct jump from 90 at 10 to 160 at 11 gives 10,
            // again in both.
            if (now == toSide && last == fromSide) {
                // The middle of the in-band samples, or the sample before a jump over the band.
                *out = enter >= 0 ? (enter + (i - step)) / 2 : (step > 0 ? i - 1 : i);
                return true;
            }
            // Leaving the band on either side restarts the passage, so a dip into the band that
            // turns back does not shift the middle of a later edge.
            last = now;
            enter = -1;
        }
        return false;
    };
    const Side below = kBelow, above = kAbove;
    const int64_t start = std::max<int64_t>(from, 0);
    // Forward wins: the backward scan runs only when no matching edge lies between start and
    // limit, even if one behind is closer.
    if (start < limit && scan(start, limit, 1, slope == 1 ? below : above, slope == 1 ? above : below))
        return true;
    // Starting at limit - 1 at most keeps the first read inside the samples; with a limit of 0 the
    // loop does not run. This scan goes down to sample 0 rather than to the range start.
    if (scan(std::min(start, limit - 1), 0, -1, slope == 1 ? above : below, slope == 1 ? below : above))
        return true;
    *out = -1;
    return false;
}

bool JxMeasurement::CalPhase(_OneMeasureData *m, const int32_t *s) { return phase(m, s, false); }

bool JxMeasurement::CalPhaseEx(_OneMeasureData *m, const int32_t *s) { return phase(m, s, true); }

bool JxMeasurement::phase(_OneMeasureData *m, const int32_t *s, bool ex)
{
    MeasureResultData &r = *m->result;
    const _OneMeasureSettings &st = *m->settings;
    const MeasureCycleData &cy = *m->cycle;
    r.valid = 0;
    const DSDATA *d = m_dsData.get();
    const int32_t *s2 = d && sourceKnown(st.source2) ? d->samples[st.source2] : nullptr;
    // The extended variant passes this gate with invalid levels, but CalDelayTime still refuses it
    // when the first source's levels are invalid.
    if (!s || (!ex && (m->levelData1->invalid || m->levelData2->invalid)) || st.source2 == -1 ||
        !channelOn(st.source2, s2) || !m->cycleFound)
        return flushEmpty();
    // Edges 0 and 2 bound one full period, which is why a found cycle is required above.
    const int64_t A = cy.edge[0][1], C = cy.edge[2][1];
    if (C == A)
        return flushEmpty(); // a zero-length period has no phase
    // The search starts one sample after A, yet the distance is later taken from A itself.
    int64_t t1 = A + 1, t2 = -1;
    int slope = cy.slope[0];
    if (ex) {
        // The extended variant measures from the cycle edge picked for the middle of the range,
        // and looks for that edge's own slope on the second source.
        const int64_t reference = (st.rangeStart + st.rangeEnd) / 2;
        QList<int64_t> middles;
        for (int k = 0; k < std::min(cy.edgeCount, 3); ++k)
            middles.append(cy.edge[k][1]);
        if (middles.isEmpty())
            return flushEmpty();
        const int k = FindClosePtIdx(middles, reference);
        t1 = middles[k];
        slope = cy.slope[k];
    }
    if (!CalDelayTime(m, s, t1, slope, &t2))
        return flushEmpty();
    double delta;
    if (ex) {
        delta = double(t2 - t1);
    } else {
        t1 = A;
        delta = double(t2 - A);
        if (delta == 1 || delta == -1)
            delta /= 2;
    }
    // With A = 100 and C = 300, a second edge at 150 gives 50 * 360 / 200 = 90 degrees. One found
    // behind, at 50, gives -90; the result is not wrapped into a fixed range.
    r.current = delta * 360.0 / double(C - A);
    r.refCount += 1;
    r.valid = 1;
    AddWfmRefPoint(st.source1, st.source2, double(t1), double(t2), voltsAt(*m, s, double(t1)),
                   codeVolts(s2[t2] & 0xFFFF, st.source2), 0, true, 0, true);
    return true;
}
