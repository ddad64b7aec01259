// Overshoot and preshoot around the edges (percent of the amplitude), RMS over the range, and
// RMS and mean over the found cycle. The interpolated variants compute the same.
#include "libs/scopecalc/scopecalc.h"

#include <cmath>

namespace {

enum class Shoot { kPositive, kNegative, kRisePre, kFallPre };

Shoot ShootOf(int type)
{
    return type == 17 ? Shoot::kPositive : type == 18 ? Shoot::kNegative : type == 22 ? Shoot::kRisePre : Shoot::kFallPre;
}

struct ScanResult
{
    bool ok = false;
    double value = 0;
    int64_t extreme = -1;
};

// One peak or dip scan from sample `from`, over codes T (top), B (base), M (middle). A dip is
// scanned as the peak of the negated codes, so that one walk serves both: the settled level L is
// T for peaks and -B for dips.
ScanResult Scan(Shoot kind, const int32_t *s, int64_t from, int64_t rangeStart, int64_t rangeEnd, int T, int B, int M)
{
    ScanResult out;
    const double A = T - B;
    const bool peak = kind == Shoot::kPositive || kind == Shoot::kFallPre;
    const bool forward = kind == Shoot::kPositive || kind == Shoot::kNegative;
    const int sign = peak ? 1 : -1;
    const int L = peak ? T : -B, mid = sign * M;
    if (forward ? (from < 0 || from >= rangeEnd) : from < rangeStart)
        return out;
    // The previous sample starts beyond every code, on the side the scan comes from.
    int p = forward ? (peak ? 65535 : 0) : (peak ? 65536 : 0);
    p *= sign;
    int extreme = peak ? 0 : -(forward ? 65535 : 65536);
    int64_t at = -1;
    bool armed = !forward; // the preshoot scans are always armed
    for (int64_t i = from; forward ? i < rangeEnd : i >= rangeStart; i += forward ? 1 : -1) {
        const int x = sign * (s[i] & 0xFFFF);
        if (forward && (x == mid || (p < mid && mid < x))) {
            armed = true;
        } else if (armed) {
            // Overshoot: the extreme counts once the signal passes back through the level;
            // preshoot: the extreme must lie two codes beyond it.
            const bool beyond = forward ? extreme >= x : extreme > L + 1;
            if (p >= L && x <= L && beyond) {
                if (peak && extreme == 0)
                    return out;
                out = {true, (extreme - L) / A * 100.0, at};
                return out;
            }
            if (forward && p > mid && mid > x && extreme > mid + 5)
                return out;
        }
        p = x;
        if (x > extreme) {
            extreme = x;
            at = i;
        }
    }
    return out;
}

} // namespace

bool JxMeasurement::CalShoot(_OneMeasureData *m, const int32_t *s, const QList<MeasureEdgeData> &e)
{
    MeasureResultData &r = *m->result;
    const _OneMeasureSettings &st = *m->settings;
    const MeasureLevelData &l = *m->levelData1;
    const MeasureCycleData &cy = *m->cycle;
    const int c = st.source1;
    r.valid = 0;
    const int T = l.top, B = l.base, M = l.middle;
    if (!s || l.invalid || cy.edgeCount < 1 || !channelOn(c, s) || T - B < 5)
        return flushEmpty();
    const Shoot kind = ShootOf(st.type);
    // The scans stay inside the range and the channel's samples.
    const int64_t end = std::min(st.rangeEnd, sampleLimit(c));
    const int64_t start = std::max<int64_t>(st.rangeStart, 0);
    const auto point = [&](int64_t from, int64_t to, bool flush) {
        AddWfmRefPoint(c, c, double(from), double(to), voltsAt(*m, s, double(from)), voltsAt(*m, s, double(to)), 0,
                       true, 0, flush);
    };
    if (st.allEdges != 1) {
        const int wanted = kind == Shoot::kPositive || kind == Shoot::kRisePre ? 1 : 2;
        QList<int64_t> candidates;
        for (int k = 0; k < std::min(cy.edgeCount, 3); ++k)
            if (cy.slope[k] == wanted && cy.edge[k][1] >= 0)
                candidates.append(cy.edge[k][1]);
        if (candidates.isEmpty())
            return flushEmpty();
        const int64_t from = candidates[FindClosePtIdx(candidates, st.position)];
        if (from >= sampleLimit(c))
            return flushEmpty();
        const ScanResult got = Scan(kind, s, from, start, end, T, B, M);
        if (!got.ok)
            return flushEmpty();
        r.current = got.value;
        r.valid = 1;
        r.refCount += 1;
        point(from, got.extreme, true);
        return true;
    }
    if (e.isEmpty())
        return flushEmpty();
    int first = 0;
    if (kind != Shoot::kFallPre && e[0].slope == 1)
        first = 1;
    else if (kind == Shoot::kFallPre && e[0].slope == 2)
        first = 1;
    if (first == 1 && e.size() < 2)
        return flushEmpty();
    double mean = 0;
    int counted = 0;
    for (int k = first; k < e.size(); k += 2) {
        const int64_t from = e[k].middle;
        if (from >= sampleLimit(c))
            continue;
        const ScanResult got = Scan(kind, s, from, start, end, T, B, M);
        if (!got.ok)
            continue;
        ++counted;
        mean = ((counted - 1) * mean + got.value) / counted;
        r.maximum = std::max(r.maximum, got.value);
        r.minimum = std::min(r.minimum, got.value);
        r.valid = 1;
        point(from, got.extreme, false);
    }
    if (counted == 0)
        return flushEmpty();
    r.current = mean;
    r.refCount += counted;
    BuildWfmRefPoint();
    return true;
}

bool JxMeasurement::CalRMS(_OneMeasureData *m, const int32_t *s)
{
    MeasureResultData &r = *m->result;
    const _OneMeasureSettings &st = *m->settings;
    const int c = st.source1;
    r.valid = 0;
    if (!s || !channelOn(c, s))
        return flushEmpty();
    const DSDATA &d = *m_dsData;
    const MeasureCycleData &cy = *m->cycle;
    int64_t from = st.rangeStart, to = std::min(st.rangeEnd, sampleLimit(c));
    const bool cycle = st.type == 19 || st.type == 20;
    if (cycle) {
        // Over the found cycle, from the begin of edge A to the end of edge C; a whole cycle only.
        from = cy.edge[0][0];
        to = cy.edge[2][2];
        if (!m->cycleFound || cy.polarity < 1 || from < 0 || to <= from || to > sampleLimit(c)) {
            return flushEmpty();
        }
    }
    if (from < 0 || to <= from)
        return flushEmpty(); // an empty range has no RMS
    const double z = d.centre[c] - d.offset[c] / d.scale[c];
    double sum = 0, squares = 0;
    for (int64_t i = from; i < to; ++i) {
        const double v = double(s[i] & 0xFFFF);
        sum += v;
        squares += (v - z) * (v - z);
    }
    const double n = double(to - from);
    if (st.type == 20)
        r.current = sum / n; // a code: the statistics step puts it into volts
    else
        r.current = std::sqrt(m_rmsScale * squares / n) * d.scale[c] * d.probe[c];
    r.valid = 1;
    r.refCount += 1;
    if (cycle)
        AddWfmRefPoint(c, c, double(from), double(to - 1), voltsAt(*m, s, double(from)), voltsAt(*m, s, double(to - 1)),
                       0, true, 0, true);
    else
        flushEmpty();
    return true;
}
