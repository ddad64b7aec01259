// Levels, edges and cycles of one channel's samples: the amplitude histogram with its top and
// base, the banded edge detector with hysteresis, the edge and cycle searches and the sub-sample
// crossing.
#include "libs/scopecalc/scopecalc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Band states: high, in the band entered from low, low, in the band entered from high, unknown.
enum Band { kHigh = 0, kFromLow = 1, kLow = 2, kFromHigh = 3, kUnknown = 4 };

constexpr int kRising = 2;  // settings coding
constexpr int kFalling = 1;

// The banded detector, fed one sample at a time in scan order. An edge runs from one side all
// the way to the other; entering the band and turning back is none.
struct Bander
{
    // Thresholds in sample codes; a sample equal to one of them already counts as beyond it.
    int low, high;
    int state;
    // Index of the first sample inside the band, with meaning in the states kFromLow and
    // kFromHigh.
    int64_t mark = -1;

    // A start of kUnknown makes the first sample outside the band set the state without an edge.
    // The searches around a known sample pass that sample's own side instead, so an edge that
    // begins right there is seen.
    Bander(int lo, int hi, int start) : low(lo), high(hi), state(start) {}

    // With low 100 and high 150, 150 is high, 100 is low and 120 gives kUnknown, which here means
    // inside the band. High is tested first, so it wins when the thresholds are equal.
    static int Classify(int v, int low, int high) { return v >= high ? kHigh : v <= low ? kLow : kUnknown; }

    // The slope in scan order (kRising, kFalling) of an edge completed at index i, 0 for none;
    // from is the band mark, or -1 for a one-step jump.
    int Feed(int v, int64_t i, int64_t *from)
    {
        const int side = Classify(v, low, high);
        switch (state) {
        // No edge can be reported before one side has been seen: a scan that begins inside the
        // band can't tell where the signal came from.
        case kUnknown:
            if (side != kUnknown)
                state = side;
            return 0;
        case kHigh:
            // The mark stays at the first sample in the band. With low 100 and high 150, the
            // samples 160, 120, 130, 90 at indices 0 to 3 give a falling edge at 3 with from = 1.
            if (side == kUnknown) {
                state = kFromHigh;
                mark = i;
            } else if (side == kLow) {
                // No sample fell inside the band, so there is no mark; -1 lets ForwardEdge and
                // BackwardEdge use the neighbouring sample.
                state = kLow;
                *from = -1;
                return kFalling;
            }
            return 0;
        case kFromHigh:
            if (side == kLow) {
                state = kLow;
                *from = mark;
                return kFalling;
            }
            // Back on the side it came from: no edge, and the next entry into the band sets a new
            // mark.
            if (side == kHigh)
                state = kHigh;
            return 0;
        case kLow:
            if (side == kUnknown) {
                state = kFromLow;
                mark = i;
            } else if (side == kHigh) {
                state = kHigh;
                *from = -1;
                return kRising;
            }
            return 0;
        case kFromLow:
            if (side == kHigh) {
                state = kHigh;
                *from = mark;
                return kRising;
            }
            if (side == kLow)
                state = kLow;
            return 0;
        }
        return 0;
    }
};

// Sample indices in time order, begin before end, whichever way the scan ran.
struct Edge
{
    int64_t begin = -1, middle = -1, end = -1;
    int slope = 0; // settings coding
};

// A forward edge completed at i: (band mark or i - 1, mean, i).
Edge ForwardEdge(int slope, int64_t from, int64_t i)
{
    // Completed at 9 with the mark at 6, the edge is 6, 7, 9; after a jump without a mark it is 8,
    // 8, 9.
    Edge e;
    e.begin = from < 0 ? i - 1 : from;
    e.end = i;
    e.middle = (e.begin + e.end) / 2;
    e.slope = slope;
    return e;
}

// A backward edge completed at i, scanning down: its slope in time is the opposite of the scan's,
// and it spans (i, mean, band mark or i + 1).
Edge BackwardEdge(int scanSlope, int64_t from, int64_t i)
{
    // A jump completed at 5 gives 5, 5, 6. A scan running down in time sees a rise as a fall from
    // high to low, hence the reversed slope.
    Edge e;
    e.begin = i;
    e.end = from < 0 ? i + 1 : from;
    e.middle = (e.begin + e.end) / 2;
    e.slope = scanSlope == kRising ? kFalling : kRising;
    return e;
}

// Filter 0 passes both slopes, 1 falling ones and 2 rising ones; another value passes none.
bool PassesFilter(int slope, int filter)
{
    return (slope == kFalling && (filter == 0 || filter == 1)) || (slope == kRising && (filter == 0 || filter == 2));
}

// Cycle coding (1 rising, 2 falling) to settings coding and back: the two codes exchange.
int SwapSlope(int s) { return s == 1 ? 2 : s == 2 ? 1 : 0; }

// Keeps the low 16 bits, so the code lies in 0 to 65535 and a sample of -1 reads as 65535. It also
// serves as the histogram index, so a job's histogram needs a slot for the codes its samples can
// hold.
int Code(const int32_t *samples, int64_t i) { return samples[i] & 0xFFFF; }

} // namespace

// Feeds all level jobs of the channel in one pass over the samples, then hands each finished
// result to the measurement that asked for it. Null samples skip the pass and mark the levels of
// those measurements as not valid.
bool JxMeasurement::GetDataFromHistogram(int channel, const int32_t *samples, int64_t start, int64_t end, bool)
{
    if (channel < 0 || channel >= DSDATA::kChannels)
        return false;
    QList<MeasureLevelJob *> &jobs = m_levelJobs[channel];
    if (samples && !jobs.isEmpty()) {
        const int bits = m_dsData ? m_dsData->adcBits : 0;
        const int codeCount = bits == 8 ? 256 : bits == 12 ? 4096 : 65536;
        if (start < 0 || end <= start)
            return false;
        for (int64_t i = start; i < end; ++i) {
            const int v = Code(samples, i);
            for (int j = 0; j < jobs.size(); ++j) {
                MeasureLevelJob &job = *jobs[j];
                MeasureLevelData &l = job.levels;
                // A job starts when the scan meets its first index exactly, so a range that begins
                // before start is not counted at all. A range that runs past end isn't closed, and
                // its top and base aren't worked out.
                if (job.rangeStart == i)
                    job.active = true;
                if (job.active) {
                    ++job.histogram[v];
                    l.max = std::max(l.max, v);
                    l.min = std::min(l.min, v);
                    // Holds the running sum until the range closes and the division below turns it
                    // into the mean.
                    l.mean += v;
                    ++l.count;
                }
                // The range end is exclusive: a range of 100 to 200 closes after sample 199.
                // CalVHL must come after the division, as it splits the histogram at the mean.
                if (job.rangeEnd == i + 1) {
                    job.active = false;
                    if (l.count > 0)
                        l.mean /= l.count;
                    l.range = l.max - l.min;
                    // A span under 5 codes is treated as flat: 500 to 503 is invalid, 500 to 505
                    // is not.
                    l.invalid = l.range < 5;
                    CalVHL(channel, j, codeCount);
                }
            }
        }
    }
    for (MeasureLevelJob *job : jobs) {
        if (job->measIndex < 0 || job->measIndex >= m_measList.size())
            continue;
        _OneMeasureData &m = *m_measList[job->measIndex];
        const _OneMeasureSettings &s = *m.settings;
        // The levels are handed over only while the measurement still asks for the range the job
        // was run for.
        const bool sameRange = s.rangeStart == job->rangeStart && s.rangeEnd == job->rangeEnd;
        // The flags are set after the assignment, which overwrites them with those of the job.
        auto copy = [job](MeasureLevelData &to) {
            uint8_t valid[8];
            std::fill(std::begin(valid), std::end(valid), uint8_t(1));
            to = job->levels;
            std::copy(std::begin(valid), std::end(valid), std::begin(to.valid));
        };
        if (!samples) {
            std::fill(std::begin(m.levelData1->valid), std::end(m.levelData1->valid), uint8_t(0));
        } else if (s.source1 == channel && sameRange) {
            m.levelsTaken1 = true;
            MeasureLevelData &l = *m.levelData1;
            copy(l);
            // A nearly flat first source falls back on its extremes: with 500 to 503, top is 503,
            // base 500 and amplitude 3.
            if (l.invalid || l.amplitude < 5) {
                l.top = l.max;
                l.base = l.min;
                l.amplitude = l.range;
            }
        }
        if (samples && s.source2 == channel && sameRange) {
            m.levelsTaken2 = true;
            MeasureLevelData &l = *m.levelData2;
            copy(l);
            // The second source gets no substitute values; its derived levels are marked not
            // valid, while the other flags stay set.
            if (l.invalid)
                for (int k : {MeasureLevelData::kTop, MeasureLevelData::kBase, MeasureLevelData::kMiddle,
                              MeasureLevelData::kMean, MeasureLevelData::kAmplitude})
                    l.valid[k] = 0;
        } else if (!samples) {
            std::fill(std::begin(m.levelData2->valid), std::end(m.levelData2->valid), uint8_t(0));
        }
    }
    return true;
}

bool JxMeasurement::GetDataFromHistogramEx(int channel, const int32_t *samples, int64_t start, int64_t end,
                                           bool unused)
{
    return GetDataFromHistogram(channel, samples, start, end, unused);
}

// Derives top, base, amplitude and middle from a finished job's histogram. The mean splits it in
// two: base is looked for from the minimum up, top from the maximum down. A bad index or an empty
// job changes nothing and still returns true.
bool JxMeasurement::CalVHL(int channel, int jobIndex, int codeCount)
{
    if (channel < 0 || channel >= DSDATA::kChannels || jobIndex < 0 || jobIndex >= m_levelJobs[channel].size())
        return true;
    MeasureLevelJob &job = *m_levelJobs[channel][jobIndex];
    MeasureLevelData &l = job.levels;
    const std::vector<uint32_t> &h = job.histogram;
    if (l.count == 0)
        return true;
    // Sized from the codes that occur: a channel's codes may pass the resolution's count.
    const int n = std::max(codeCount, l.max + 1);
    // Differences between the counts of neighbouring occupied codes, with 255 where none was
    // worked out. Counts of 3, 0, 8, 2, 1 at codes 10 to 14 give forward[10] = 5, backward[12] = 5
    // and forward[12] = -6, so code 12 is a peak seen from either side.
    std::vector<int> forward(size_t(n) + 1, 255), backward(size_t(n) + 1, 255);
    int previous = -1;
    for (int c = l.min; c <= l.max - 2; ++c) {
        if (h[c] == 0)
            continue;
        for (int next = c + 1; next < l.max; ++next)
            if (h[next] != 0) {
                forward[c] = int(h[next]) - int(h[c]);
                break;
            }
        if (previous >= 0)
            backward[c] = int(h[c]) - int(h[previous]);
        previous = c;
    }
    // A twentieth of the range: 1000 samples give 50. A code needs more samples than this to
    // settle a walk.
    const int64_t t = int64_t(double(job.rangeEnd - job.rangeStart) * 0.05);
    const int64_t mean = l.mean;

    // One walk from an end of the histogram towards the mean: the fullest code, settled once
    // five codes after it are no fuller while it holds more than t samples; the first local peak
    // as the fallback for a histogram without such a plateau.
    auto walk = [&](int from, int step, auto inside, auto isPeak) -> int64_t {
        int seen = 0, candidate = -1, counter = 0, fallback = -1;
        uint32_t best = 0;
        bool settled = false;
        for (int c = from; inside(c); c += step) {
            // Empty codes count neither as seen nor towards settling, so gaps in the histogram
            // don't end the search.
            if (h[c] == 0)
                continue;
            ++seen;
            if (!settled) {
                if (h[c] > best) {
                    best = h[c];
                    candidate = c;
                    // A fuller code restarts the count. The walk settles at the sixth occupied
                    // code in a row that is no fuller, and after that a higher peak nearer the
                    // mean is ignored.
                    counter = 0;
                } else if (int64_t(best) > t && ++counter > 5) {
                    settled = true;
                }
            }
            if (fallback < 0 && isPeak(c))
                fallback = c;
        }
        // No occupied code lies on this side, as with a constant signal, where top and base both
        // become the mean.
        if (seen == 0)
            return mean;
        // With t = 50, a fullest code of 20 samples among 40 occupied codes is too thin to be a
        // level, so the first local peak is taken. With 5 occupied codes or fewer, the fullest one
        // stands.
        if (int64_t(h[candidate]) < t && seen > 5 && fallback >= 0)
            return fallback;
        return candidate;
    };
    const int64_t base = walk(
        l.min, 1, [&](int c) { return c < mean; }, [&](int c) { return forward[c] < 0; });
    const int64_t top = walk(
        l.max, -1, [&](int c) { return c > mean; }, [&](int c) { return backward[c] > 0; });
    l.top = int32_t(top);
    l.base = int32_t(base);
    // Base is at most the mean and top at least the mean, so the amplitude can't be negative.
    l.amplitude = l.top - l.base;
    l.middle = (l.top + l.base) / 2;
    return true;
}

// Appends to the list without clearing it and returns its full size, earlier entries included. A
// non-null index receives the list position of the first new edge whose middle is at or past
// position, or 0 when there is none. An empty range leaves it untouched.
int JxMeasurement::CollectAllEdge(QList<MeasureEdgeData> *list, int low, int high, const int32_t *samples,
                                  int edgeFilter, int64_t start, int64_t end, int64_t position, int *index)
{
    if (!list)
        return 0;
    if (!samples)
        return 0;
    if (start >= end)
        return list->size();
    Bander band(low, high, kUnknown);
    bool indexSet = false;
    for (int64_t i = start; i < end; ++i) {
        int64_t from = -1;
        const int slope = band.Feed(Code(samples, i), i, &from);
        if (!slope || !PassesFilter(slope, edgeFilter))
            continue;
        const Edge e = ForwardEdge(slope, from, i);
        MeasureEdgeData d;
        d.end = int32_t(e.end);
        d.begin = int32_t(e.begin);
        d.middle = (d.begin + d.end) / 2;
        d.slope = slope;
        // The size before the append is the position this edge is about to take.
        if (index && !indexSet && d.middle >= position) {
            *index = list->size();
            indexSet = true;
        }
        list->append(d);
    }
    if (index && !indexSet)
        *index = 0;
    return list->size();
}

// Takes both slopes and looks for no position.
int JxMeasurement::CollectAllEdge(QList<MeasureEdgeData> *list, int low, int high, const int32_t *samples,
                                  int64_t start, int64_t end)
{
    return CollectAllEdge(list, low, high, samples, 0, start, end, 0, nullptr);
}

// Finds the edge of one slope nearest to p by scanning both ways, one sample per round, and writes
// its begin, middle and end to out. The edge completed in the earliest round wins, the backward
// one on a tie. When both scans run out, the result is false and out is untouched.
bool JxMeasurement::FindCloseEdge(int low, int high, const int32_t *samples, int64_t *out, int64_t p, int64_t lower,
                                  int64_t upper, int slope)
{
    if (!samples || !out || p < 0 || p < lower || p >= upper || (slope != 1 && slope != 2))
        return false;
    // slope comes in cycle coding, while the detector reports settings coding.
    const int wanted = SwapSlope(slope);
    const int here = Bander::Classify(Code(samples, p), low, high);
    Bander back(low, high, here), fwd(low, high, here);
    int64_t b = p - 1, f = p + 1;
    // Which side each scan met first when p lies in the band, and where.
    int backSide = -1, fwdSide = -1;
    int64_t backLeft = -1, fwdLeft = -1;
    // With p inside the band, both scans start without a side, so neither can report the edge that
    // p itself lies on. It is put together from the first side met in each direction.
    bool spanning = here == kUnknown;
    auto result = [out](int64_t begin, int64_t end) {
        out[0] = begin;
        out[1] = (begin + end) / 2;
        out[2] = end;
        return true;
    };
    for (;;) {
        const bool backOn = b >= lower && b >= 0;
        const bool fwdOn = f < upper;
        if (!backOn && !fwdOn)
            return false;
        int backSlope = 0, fwdSlope = 0;
        int64_t backFrom = -1, fwdFrom = -1;
        if (backOn) {
            backSlope = back.Feed(Code(samples, b), b, &backFrom);
            // Feed has just updated the state, so the first known state means that sample b is
            // outside the band.
            if (backSide < 0 && back.state != kUnknown && here == kUnknown) {
                backSide = Bander::Classify(Code(samples, b), low, high);
                backLeft = b;
            }
        }
        if (fwdOn) {
            fwdSlope = fwd.Feed(Code(samples, f), f, &fwdFrom);
            if (fwdSide < 0 && fwd.state != kUnknown && here == kUnknown) {
                fwdSide = Bander::Classify(Code(samples, f), low, high);
                fwdLeft = f;
            }
        }
        if (spanning && backSide >= 0 && fwdSide >= 0) {
            spanning = false; // decided once both sides are known
            // With low 100 and high 150, the samples 90, 120, 160 at 4 to 6 and p = 5 meet low
            // behind and high ahead: a rising edge of 4, 5, 6. Equal sides mean the signal dipped
            // into the band and turned back, which is no edge.
            const int span = backSide == kLow && fwdSide == kHigh ? kRising
                             : backSide == kHigh && fwdSide == kLow ? kFalling
                                                                    : 0;
            if (span == wanted)
                return result(backLeft, fwdLeft);
        }
        // An edge of the other slope is passed over and the scans go on.
        if (backSlope) {
            const Edge e = BackwardEdge(backSlope, backFrom, b);
            if (e.slope == wanted)
                return result(e.begin, e.end);
        }
        if (fwdSlope) {
            const Edge e = ForwardEdge(fwdSlope, fwdFrom, f);
            if (e.slope == wanted)
                return result(e.begin, e.end);
        }
        // Each scan stops at its own bound while the other carries on.
        if (backOn)
            --b;
        if (fwdOn)
            ++f;
    }
}

bool JxMeasurement::FindCloseEdgeEx(int low, int high, const int32_t *samples, int64_t *out, int64_t position,
                                    int64_t lower, int64_t upper, int slope)
{
    return FindCloseEdge(low, high, samples, out, position, lower, upper, slope);
}

// Looks for the neighbours of a reference edge and returns how many edges are known, the reference
// included: 1, 2 or 3. side is 1 when the neighbours lie before it and 0 when they lie after. Both
// extra edges must be on the same side, so one before and one after give 2.
int JxMeasurement::FindCycle_Edge(int low, int high, int *polarity, const int32_t *samples, int64_t edges[2][3],
                                  int slopes[2], int *kind, int64_t refBegin, int64_t refEnd, int64_t lower,
                                  int64_t upper, int limit, int &side)
{
    if (!samples || refBegin < 0 || refEnd < refBegin)
        return 1;
    // A limit of 3 asks for two more edges; larger values ask for no more than that.
    const int wantedExtra = std::clamp(limit - 1, 0, 2);
    // The scans start at the outer ends of the reference edge, so it isn't found a second time.
    Bander back(low, high, Bander::Classify(Code(samples, refBegin), low, high));
    Bander fwd(low, high, Bander::Classify(Code(samples, refEnd), low, high));
    QList<Edge> backEdges, fwdEdges;
    int64_t b = refBegin - 1, f = refEnd + 1;
    // The reference edge ends on the first sample beyond its far threshold.
    const int refSlope = Bander::Classify(Code(samples, refEnd), low, high) == kHigh ? kRising : kFalling;
    // Expects the edges in time order and turns their slopes into cycle coding.
    auto take = [&](const Edge &first, const Edge &second, int fromSide) {
        edges[0][0] = first.begin;
        edges[0][1] = first.middle;
        edges[0][2] = first.end;
        edges[1][0] = second.begin;
        edges[1][1] = second.middle;
        edges[1][2] = second.end;
        slopes[0] = SwapSlope(first.slope);
        slopes[1] = SwapSlope(second.slope);
        side = fromSide;
    };
    for (;;) {
        const bool backOn = b >= lower && b >= 0;
        const bool fwdOn = f < upper;
        if (!backOn && !fwdOn)
            break;
        if (backOn) {
            int64_t from = -1;
            if (const int s = back.Feed(Code(samples, b), b, &from))
                backEdges.append(BackwardEdge(s, from, b));
            --b;
        }
        // Entry 0 is the edge nearest to the reference and entry 1 the older one, so they are
        // handed over reversed. This test stands before the forward scan, so the earlier pair wins
        // when both would complete in one round.
        if (backEdges.size() >= 2 && wantedExtra == 2) {
            take(backEdges[1], backEdges[0], 1);
            if (kind)
                *kind = SwapSlope(backEdges[1].slope);
            return 3;
        }
        if (fwdOn) {
            int64_t from = -1;
            if (const int s = fwd.Feed(Code(samples, f), f, &from))
                fwdEdges.append(ForwardEdge(s, from, f));
            ++f;
        }
        if (fwdEdges.size() >= 2 && wantedExtra == 2) {
            take(fwdEdges[0], fwdEdges[1], 0);
            // The reference comes first in time here, so its slope is the kind of the cycle.
            if (kind)
                *kind = SwapSlope(refSlope);
            return 3;
        }
    }
    // Both scans ended first: one edge beside the reference, the earlier side preferred.
    const Edge *one = !backEdges.isEmpty() ? &backEdges[0] : !fwdEdges.isEmpty() ? &fwdEdges[0] : nullptr;
    if (!one || wantedExtra < 1)
        return 1;
    side = !backEdges.isEmpty() ? 1 : 0;
    // With a single edge both slots receive the same one; the caller reads the first.
    take(*one, *one, side);
    if (polarity) {
        // The pair is (one, reference) or (reference, one); a high pulse rises first.
        const bool firstRises = side == 1 ? one->slope == kRising : refSlope == kRising;
        *polarity = firstRises ? 0 : 2;
    }
    return 2;
}

// Stores the cycle around the measurement's position as up to three edges in time order, and
// returns true when all three are there. lowFirst chooses which pulse foundA stands for: the high
// one when false, the low one when true.
bool JxMeasurement::cycleSearch(_OneMeasureData *measure, const int32_t *samples, int low, int high, int edge,
                                bool lowFirst)
{
    if (!samples || !measure)
        return false;
    MeasureCycleData &cy = *measure->cycle;
    // Relies on the levels of the first source having been taken before; a flat signal has no
    // edges to look for.
    if (measure->levelData1->invalid) {
        cy.foundA = cy.foundB = 0;
        cy.edgeCount = 0;
        return false;
    }
    _OneMeasureSettings &s = *measure->settings;
    // Without a set position the search starts from the middle of the range, 200 for 100 to 300,
    // and the value is written back to the settings.
    if (!s.usePosition)
        s.position = (s.rangeStart + s.rangeEnd) / 2;
    if (s.rangeStart < 0 || s.rangeEnd < s.rangeStart)
        return false;
    // edge is in settings coding; both searches and the cycle record work with cycle coding.
    const int slope = SwapSlope(edge);
    int64_t ref[3];
    int n = 0;
    int64_t others[2][3] = {{-1, -1, -1}, {-1, -1, -1}};
    int otherSlopes[2] = {0, 0};
    int kind = 0, polarity = 0, side = 0;
    // Without a reference edge n stays 0 and the switch ends in its default case.
    if (FindCloseEdge(low, high, samples, ref, s.position, s.rangeStart, s.rangeEnd, slope))
        n = FindCycle_Edge(low, high, &polarity, samples, others, otherSlopes, &kind, ref[0], ref[2], s.rangeStart,
                           s.rangeEnd, 3, side);
    cy.edgeCount = n;
    auto put = [&cy](int k, const int64_t *e, int edgeSlope) {
        std::copy(e, e + 3, cy.edge[k]);
        cy.slope[k] = edgeSlope;
    };
    switch (n) {
    case 1:
        put(0, ref, slope);
        cy.foundA = cy.foundB = 0;
        return false;
    case 2: {
        const bool refFirst = side == 0;
        put(refFirst ? 0 : 1, ref, slope);
        put(refFirst ? 1 : 0, others[0], otherSlopes[0]);
        cy.polarity = 0;
        // Rising is 1 and falling 2 here. A rise at 40 followed by a fall at 90 is a high pulse,
        // which sets foundA, or foundB when lowFirst is true.
        const bool highPulse = cy.slope[0] == 1 && cy.slope[1] == 2;
        const bool lowPulse = cy.slope[0] == 2 && cy.slope[1] == 1;
        cy.foundA = (lowFirst ? lowPulse : highPulse) ? 1 : 0;
        cy.foundB = (lowFirst ? highPulse : lowPulse) ? 1 : 0;
        return false;
    }
    case 3:
        if (side == 1) {
            put(0, others[0], otherSlopes[0]);
            put(1, others[1], otherSlopes[1]);
            put(2, ref, slope);
        } else {
            put(0, ref, slope);
            put(1, others[0], otherSlopes[0]);
            put(2, others[1], otherSlopes[1]);
        }
        cy.foundA = cy.foundB = 1;
        // The slope of the first edge: 1 for a cycle that starts with a rise, 2 for one that
        // starts with a fall.
        cy.polarity = cy.slope[0];
        measure->cycleFound = true;
        return true;
    default:
        cy.foundA = cy.foundB = 0;
        return false;
    }
}

// foundA reports the high pulse and foundB the low one.
bool JxMeasurement::GetCycleDiv_Edge(_OneMeasureData *measure, const int32_t *samples, int low, int high, int edge)
{
    return cycleSearch(measure, samples, low, high, edge, false);
}

// The same search with the two pulses exchanged: foundA reports the low one.
bool JxMeasurement::GetCycleDivEx_Edge(_OneMeasureData *measure, const int32_t *samples, int low, int high,
                                       int edge)
{
    return cycleSearch(measure, samples, low, high, edge, true);
}

// Finds one edge from start, forwards up to end for direction 0, or back to sample 0 for direction
// 1, where end isn't used. Another direction finds nothing. out changes only on success.
bool JxMeasurement::FindEdge(int low, int high, const int32_t *samples, int64_t *out, int edgeFilter, int passOver,
                             int direction, int64_t start, int64_t end)
{
    if (!samples || !out)
        return false;
    int seen = 0;
    auto found = [&](const Edge &e) {
        // The filter comes first, so passOver counts matching edges alone: 0 takes the first match
        // and 2 the third.
        if (!PassesFilter(e.slope, edgeFilter) || seen++ < passOver)
            return false;
        out[0] = e.begin;
        out[1] = e.middle;
        out[2] = e.end;
        return true;
    };
    if (direction == 0) {
        if (start < 0 || start >= end)
            return false;
        Bander band(low, high, kUnknown);
        for (int64_t i = start; i < end; ++i) {
            int64_t from = -1;
            if (const int s = band.Feed(Code(samples, i), i, &from))
                if (found(ForwardEdge(s, from, i)))
                    return true;
        }
        return false;
    }
    if (direction == 1) {
        if (start < 0)
            return false;
        Bander band(low, high, kUnknown);
        for (int64_t i = start; i >= 0; --i) {
            int64_t from = -1;
            if (const int s = band.Feed(Code(samples, i), i, &from))
                if (found(BackwardEdge(s, from, i)))
                    return true;
        }
    }
    return false;
}

// Returns the fractional index where the signal crosses y near sample i, or -1 when the walk
// leaves the range. Both bounds are inclusive.
double JxMeasurement::FindPrecisePt(const int32_t *samples, int64_t i, int64_t lower, int64_t upper, double y,
                                    bool falling)
{
    if (!samples || i < lower || i > upper)
        return -1.0;
    auto at = [samples](int64_t k) { return double(Code(samples, k)); };
    // A sample exactly on the level is the answer, here and during the walks, and needs no
    // interpolation.
    if (at(i) == y)
        return double(i);
    // Walk to the first sample on the far side of the level; x0 is the sample before the crossing.
    int64_t x0;
    const bool above = at(i) > y;
    // On a rising edge a sample above the level has the crossing behind it and one below has it
    // ahead; on a falling edge it is the other way round.
    const bool down = falling ? !above : above;
    if (down) {
        int64_t k = i;
        for (;;) {
            if (--k < lower)
                return -1.0;
            if (at(k) == y)
                return double(k);
            if (above ? at(k) < y : at(k) > y)
                break;
        }
        x0 = k;
    } else {
        int64_t k = i;
        for (;;) {
            if (++k > upper)
                return -1.0;
            if (at(k) == y)
                return double(k);
            if (above ? at(k) < y : at(k) > y)
                break;
        }
        // The forward walk stops one past the crossing, whereas the backward walk stops right
        // before it.
        x0 = k - 1;
    }
    // Straight line between the two samples: codes 100 and 140 at 7 and 8 with y = 110 give 7 + 10
    // / 40 = 7.25. They lie strictly on opposite sides of y, so the divisor can't be 0.
    const double s0 = at(x0), s1 = at(x0 + 1);
    return double(x0) + (double(x0 + 1) - double(x0)) * (y - s0) / (s1 - s0);
}

double JxMeasurement::FindPrecisePtEx(const int32_t *samples, int64_t index, int64_t lower, int64_t upper,
                                      double level, bool falling)
{
    return FindPrecisePt(samples, index, lower, upper, level, falling);
}

// On a tie the earlier entry stays: 15 in the list 10, 20 gives 0. An empty list gives 0 too, so
// the caller has to check for that before using the index.
int JxMeasurement::FindClosePtIdx(QList<int64_t> list, int64_t value)
{
    int best = 0;
    for (int k = 1; k < list.size(); ++k)
        if (std::llabs(list[k] - value) < std::llabs(list[best] - value))
            best = k;
    return best;
}

// Interpolated data has its rate scaled by rateMultiplier; other data gives the rate as it is.
// Without data the result is 0, which a caller must not divide by.
int64_t JxMeasurement::GetRealSampleTime()
{
    if (!m_dsData)
        return 0;
    return m_dsData->flags & DSDATA::kInterpolated ? m_dsData->sampleRate * m_dsData->rateMultiplier
                                                   : m_dsData->sampleRate;
}
