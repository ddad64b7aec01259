/*
 * Turns a measurement request, a channel with a time window and thresholds, into sample ranges,
 * signal levels and edge positions in raw codes, and turns codes and indices back into voltages
 * and times. A measurement opens its range first, then asks for threshold levels, which in the
 * relative modes come from a histogram of the same window, and hands those levels to an edge
 * search. Codes run opposite to voltage, so top is normally a smaller code than base and the swing
 * between them is negative. The methods are const and cache nothing, so each request for
 * statistics scans the window again. The shared state is the borrowed input and the time origin,
 * which both directions of the time conversion must apply alike.
 */
#include "core/measure/JxAnalogMeas.h"

#include "core/measure/JxAnalogMeasCodes.h"
#include "core/measure/LaMeasThread.h"
#include "core/format/TimeFormat.h"
#include "core/format/UnitFormat.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace jxmeas;

namespace {

// A sample's place against the two thresholds; Band is strictly between them.
enum class Side { High, Low, Band };

// Where the signal is in the search; the numbers are the search's own state codes.
enum State { Low = 0, Falling = 1, High = 2, Rising = 3, Start = 4 };

// One bin per code. The histogram is indexed by the clamped code without a further check, so
// ClampCode must stay within 0 to kBins - 1.
constexpr int kBins = 4096;

// A window time as the signed time of the sample search: an end of all ones (the whole record)
// and any time past the signed range read as the latest time there is.
int64_t WindowTime(uint64_t t)
{
    // A plain cast would read all ones as -1, which is before the start of the window instead of
    // after its end.
    return t > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(t);
}

} // namespace

// The input is borrowed from the owner, which must outlive this object. Without an owner, Channel
// finds nothing and range opening fails.
JxAnalogMeas::JxAnalogMeas(const LaMeasThread *owner) : m_pInput(owner ? &owner->AnalogInput() : nullptr) {}

// Channel ids are offset by kMeasAnalogChannelBase: base + 2 is records[2]. Ids below the base or
// past the count give null, which callers must test.
const AnalogChannelData *JxAnalogMeas::Channel(int32_t ch) const
{
    if (!m_pInput || !m_pInput->records || ch < kMeasAnalogChannelBase)
        return nullptr;
    const int64_t n = int64_t(ch) - kMeasAnalogChannelBase;
    return n < m_pInput->count ? &m_pInput->records[n] : nullptr;
}

// The inverse of SampleTime, rounded down and kept within the record. With a base time of 1000 and
// a period of 100, time 1250 gives 2.5 and so index 2.
int64_t JxAnalogMeas::TimeToSampleIndex(int64_t t, const AnalogChannelData &rec) const
{
    const int64_t count = SampleCount(rec);
    if (count <= 0 || rec.samplePeriodPs <= 0)
        return 0;
    const double base = double((m_pInput ? m_pInput->timeOffset : 0) + rec.sourceValue + m_i64TimeOrigin);
    // The subtraction is done in double because t may be INT64_MAX, where subtracting a negative
    // base would overflow an integer.
    const double x = (double(t) - base) / double(rec.samplePeriodPs);
    if (!(x > 0))
        return 0;
    // Tested before the cast, since converting a double beyond the 64-bit range is undefined.
    if (x >= double(count))
        return count - 1;
    return std::min<int64_t>(int64_t(x), count - 1);
}

int64_t JxAnalogMeas::SampleTime(int64_t i, const AnalogChannelData &rec) const
{
    return i * rec.samplePeriodPs + (m_pInput ? m_pInput->timeOffset : 0) + rec.sourceValue + m_i64TimeOrigin;
}

// A single level and a difference of levels need separate conversions: the zero offset applies to
// the first and cancels out in the second. A missing channel gives 0, which cannot be told from a
// real zero; FormatLevel therefore checks the channel itself and writes N/A.
double JxAnalogMeas::CodeToMicroVolts(double code, const LA_RUNTIME_MEAS_VAR &r, bool isDifference, bool useB) const
{
    const AnalogChannelData *rec = Channel(useB ? r.chB : r.chA);
    if (!rec)
        return 0;
    return isDifference ? DifferenceToMicroVolts(code, *rec) : CodeMicroVolts(code, *rec);
}

QString JxAnalogMeas::FormatLevel(double code, const LA_RUNTIME_MEAS_VAR &r, bool isDifference, bool useB) const
{
    if (!Channel(useB ? r.chB : r.chA))
        return QStringLiteral("N/A");
    return FormatVoltage(CodeToMicroVolts(code, r, isDifference, useB), 1000);
}

bool JxAnalogMeas::MilliVoltsToCode(double mv, const AnalogChannelData &rec, double &code)
{
    if (rec.probeFactor == 0 || rec.scale == 0)
        return false;
    // With reserved 0, probeFactor 1, offset 0, scale -0.01 and zeroLevel 2048, 500 mV becomes 0.5
    // / -0.01 + 2048 = 1998. The result is neither rounded nor limited to the code range.
    code = ((mv / 1000 - rec.reserved) / rec.probeFactor - rec.offset) / rec.scale + rec.zeroLevel;
    return true;
}

// Scans the window once for extremes, sum and histogram, then takes top and base as the dominant
// codes on either side of the mean. Channel, start and end are filled in even when the result is
// not valid.
ANALOG_WAVE_STATS JxAnalogMeas::GetWaveStats(const LA_RUNTIME_MEAS_VAR &r) const
{
    ANALOG_WAVE_STATS s;
    s.channel = r.chA;
    s.start = r.start;
    s.end = r.end;
    const AnalogChannelData *rec = Channel(r.chA);
    if (!rec || r.end <= r.start || !HasSamples(*rec))
        return s;
    const int64_t i0 = TimeToSampleIndex(WindowTime(r.start), *rec), i1 = TimeToSampleIndex(WindowTime(r.end), *rec);
    std::vector<int64_t> hist(kBins, 0);
    // Both start values lie at the far end of the range so that samples replace them. A window
    // that maps to no samples keeps them and is still marked valid, which is why level
    // measurements test for an empty range themselves.
    s.minCode = kBins;
    s.maxCode = 0;
    double sum = 0;
    const int16_t *codes = rec->samples.data();
    for (int64_t i = i0; i < i1; ++i) {
        const int c = ClampCode(codes[i]);
        // The strict comparisons keep the first sample when an extreme occurs more than once.
        if (c > s.maxCode) {
            s.maxCode = c;
            s.maxIndex = i;
        }
        if (c < s.minCode) {
            s.minCode = c;
            s.minIndex = i;
        }
        ++hist[size_t(c)];
        sum += c;
    }
    s.mean = i1 > i0 ? sum / double(i1 - i0) : 0;
    // The whole part of the mean divides the histogram: bins below it are searched for top, bins
    // above it for base.
    const int n = int(s.mean);

    // Count differences to the counted neighbours (bin 4095 takes no part).
    std::vector<int64_t> next(kBins, -1), prev(kBins, -1);
    int64_t below = -1; // count of the nearest counted bin below
    for (int j = 0; j < kBins - 1; ++j) {
        if (!hist[size_t(j)])
            continue;
        // Positive when this bin holds more than the nearest counted bin below, which marks a peak
        // for the downward walk.
        if (below >= 0)
            prev[size_t(j)] = hist[size_t(j)] - below;
        below = hist[size_t(j)];
    }
    int64_t above = -1;
    for (int j = kBins - 2; j >= 0; --j) {
        if (!hist[size_t(j)])
            continue;
        // Negative when the next counted bin above holds less, a peak for the upward walk. Counts
        // 3, 7, 4 in neighbouring bins give 4 for the first and -3 for the second, so the walk
        // turns at the second.
        if (above >= 0)
            next[size_t(j)] = above - hist[size_t(j)];
        above = hist[size_t(j)];
    }

    // The dominant bin of one side, walked from the outside toward the mean; a thin best bin
    // among many counted ones gives way to the first local peak.
    auto mode = [&](int from, int to, int step, bool useNext) {
        int best = 0, firstTurn = -1, run = 0, counted = 0;
        int64_t bestCount = 0;
        bool stopped = false;
        for (int j = from; j != to; j += step) {
            const int64_t c = hist[size_t(j)];
            if (c)
                ++counted;
            else if (!counted)
                continue;
            // Once stopped, the best bin is fixed, but the walk goes on because counted must cover
            // the whole side.
            if (!stopped) {
                if (c > bestCount) {
                    best = j;
                    bestCount = c;
                    run = 0;
                } else if (bestCount > 10 && ++run > 5) {
                    // With more than 10 samples in the best bin, the sixth bin in a row that does
                    // not beat it ends the search. This keeps a larger cluster nearer the mean
                    // from replacing the outer level.
                    stopped = true;
                }
            }
            if (firstTurn < 0 && (useNext ? next[size_t(j)] < 0 : prev[size_t(j)] > 0))
                firstTurn = j;
        }
        // A side without samples falls back to the mean's bin. A constant signal thus gets the
        // same top and base, and a swing of 0.
        if (!counted)
            return n;
        if (bestCount < 10 && counted > 5 && firstTurn >= 0)
            return firstTurn;
        return best;
    };
    s.top = n > 0 ? mode(0, n, 1, true) : n;
    s.base = n < kBins - 1 ? mode(kBins - 1, n, -1, false) : n;
    // Halfway between the extremes, not between top and base, so a single spike moves it.
    s.mid = (s.minCode + s.maxCode) * 0.5;
    s.valid = 1;
    return s;
}

namespace {

// The request seen from side B: B's channel and levels in A's places.
LA_RUNTIME_MEAS_VAR SideCopy(const LA_RUNTIME_MEAS_VAR &r, bool sideA)
{
    // The level methods read just the A fields, so side B is served by moving its channel and
    // thresholds there. The time window stays the same for both sides.
    LA_RUNTIME_MEAS_VAR c = r;
    if (!sideA) {
        c.chA = r.chB;
        c.thresModeA = r.thresModeB;
        c.thresA1 = r.thresB1;
        c.thresA2 = r.thresB2;
    }
    return c;
}

} // namespace

// The statistics of a side's copy and its swing; false when they are not valid or, when asked,
// the swing is below 10 codes.
bool JxAnalogMeas::SideSwing(const LA_RUNTIME_MEAS_VAR &c, bool needSwing, ANALOG_WAVE_STATS &s, double &swing) const
{
    s = GetWaveStats(c);
    if (!s.valid)
        return false;
    swing = s.top - s.base;
    // The swing is normally negative, such as 1000 - 3000 = -2000, so its size is what is tested.
    return !(needSwing && std::fabs(swing) < 10);
}

// Threshold modes: 0 takes 10% and 90% of the swing, 1 takes the request's fractions, and other
// values read the thresholds as millivolts. With base 3000 and top 1000, mode 0 gives low = 2800
// and high = 1200; low and high refer to voltage, so low is the larger code. The check for a
// minimum swing does not apply to millivolts.
bool JxAnalogMeas::GetLowHighLevels(const LA_RUNTIME_MEAS_VAR &r, bool sideA, double &high, double &low,
                                    bool needSwing) const
{
    high = low = 0;
    const LA_RUNTIME_MEAS_VAR c = SideCopy(r, sideA);
    const int m = c.thresModeA;
    if (m != 0 && m != 1) {
        const AnalogChannelData *rec = Channel(c.chA);
        // Converted into temporaries so that a failure on the second level leaves both outputs at
        // zero.
        double lo = 0, hi = 0;
        if (!rec || !MilliVoltsToCode(c.thresA1, *rec, lo) || !MilliVoltsToCode(c.thresA2, *rec, hi))
            return false;
        low = lo;
        high = hi;
        return true;
    }
    ANALOG_WAVE_STATS s;
    double swing = 0;
    if (!SideSwing(c, needSwing, s, swing))
        return false;
    if (m == 1) {
        low = s.base + swing * c.thresA1;
        high = s.base + swing * c.thresA2;
    } else {
        low = s.base + 0.1 * swing;
        high = s.base + 0.9 * swing;
    }
    return true;
}

// Gives the middle level with a band of 5% of the swing on either side. With base 3000 and top
// 1000, a fraction of 0.5 gives mid 2000, towardTop 1900 and towardBase 2100. Callers that need
// the band in code order sort the two edges themselves.
bool JxAnalogMeas::GetMidLevel(const LA_RUNTIME_MEAS_VAR &r, bool sideA, double &mid, double &towardTop,
                               double &towardBase, bool needSwing) const
{
    mid = towardTop = towardBase = 0;
    const LA_RUNTIME_MEAS_VAR c = SideCopy(r, sideA);
    const int m = c.thresModeA;
    if (m != 0 && m != 1) {
        const AnalogChannelData *rec = Channel(c.chA);
        double code = 0;
        // The statistics are asked for just to confirm a valid window. A millivolt level has no
        // band: all three outputs are equal.
        if (!rec || !MilliVoltsToCode(c.thresA1, *rec, code) || !GetWaveStats(c).valid)
            return false;
        mid = towardTop = towardBase = code;
        return true;
    }
    ANALOG_WAVE_STATS s;
    double swing = 0;
    if (!SideSwing(c, needSwing, s, swing))
        return false;
    if (m == 1) {
        const double f = c.thresA1;
        // The band does not go past base or top: a fraction of 0.02 would put its edge beyond
        // base, so base itself is used.
        towardBase = f - 0.05 < 0 ? s.base : s.base + (f - 0.05) * swing;
        mid = s.base + f * swing;
        towardTop = f + 0.05 > 1 ? s.top : s.base + (f + 0.05) * swing;
    } else {
        towardBase = s.base + 0.45 * swing;
        mid = s.base + 0.5 * swing;
        towardTop = s.base + 0.55 * swing;
    }
    return true;
}

namespace {

// One level of an edge search: where it was crossed and whether the crossing stands.
struct Crossing
{
    // First and without a default, since FindCodeEdge gives just this member in braces.
    int level;
    int64_t index = 0;
    bool crossed = false;

    // Falling codes cross a level of a rising voltage edge; rising codes undo it (or the reverse).
    void Step(int p, int c, int64_t i, bool fallingCodes)
    {
        const bool through = fallingCodes ? (p >= level && level >= c) : (p <= level && level <= c);
        // Undoing needs a real step back; two equal samples on the level count as through. The
        // index is the later sample of the pair, and a repeated crossing moves it forward.
        const bool back = fallingCodes ? (p <= level && level <= c && p < c) : (p >= level && level >= c && p > c);
        if (through) {
            index = i;
            crossed = true;
        } else if (back) {
            index = 0;
            crossed = false;
        }
    }
};

// Falling codes are a rising voltage edge: reported once they pass the upper level and the middle;
// its far (lower) level may come later and is looked for until the range ends. Rising codes are
// reported when they pass the middle and the upper level, their far one.
EDGE_CROSSINGS FindCodeEdge(int64_t from, int64_t to, const AnalogChannelData &rec, int level1, int level2,
                            int levelMid, bool fallingCodes)
{
    EDGE_CROSSINGS e;
    const int16_t *codes = rec.samples.data();
    to = std::min(to, SampleCount(rec));
    Crossing up{std::max(level1, level2)}, mid{levelMid}, low{std::min(level1, level2)};
    // Starts one past from because each step compares a sample with the one before it.
    for (int64_t i = std::max<int64_t>(from, 0) + 1; i < to; ++i) {
        const int p = ClampCode(codes[i - 1]), c = ClampCode(codes[i]);
        // Reached just for falling codes whose lower level is still open. If the range ends first,
        // the edge is still reported, with lowerIndex 0.
        if (e.found) {
            if (p >= low.level && low.level >= c) {
                e.lowerIndex = i;
                return e;
            }
            continue;
        }
        up.Step(p, c, i, fallingCodes);
        mid.Step(p, c, i, fallingCodes);
        low.Step(p, c, i, fallingCodes);
        if (up.crossed && mid.crossed) {
            e.found = true;
            e.upperIndex = up.index;
            e.midIndex = mid.index;
            // Zero stands for a level not crossed. A jump from 2900 to 1100 over levels 2800, 2000
            // and 1200 crosses all three at once and gives them the same index.
            e.lowerIndex = low.crossed ? low.index : 0;
            if (low.crossed || !fallingCodes)
                return e;
        }
    }
    return e;
}

} // namespace

EDGE_CROSSINGS JxAnalogMeas::FindRisingEdge(int64_t from, int64_t to, const AnalogChannelData &rec, int level1,
                                            int level2, int levelMid) const
{
    return FindCodeEdge(from, to, rec, level1, level2, levelMid, true);
}

EDGE_CROSSINGS JxAnalogMeas::FindFallingEdge(int64_t from, int64_t to, const AnalogChannelData &rec, int level1,
                                             int level2, int levelMid) const
{
    return FindCodeEdge(from, to, rec, level1, level2, levelMid, false);
}

// Gives a fractional sample index on the straight line between two samples. Codes 2100 at 10 and
// 1900 at 11 with level 2050 give 10 + (-50 / -200) = 10.25. The level should lie between the two
// codes, as the result is not limited to i0 and i1.
double JxAnalogMeas::InterpolateCrossing(double level, int64_t i0, int64_t i1, const AnalogChannelData &rec) const
{
    if (i0 <= 0 || i1 >= SampleCount(rec))
        return double(i0);
    const double b = ClampCode(rec.samples[size_t(i0)]), a = ClampCode(rec.samples[size_t(i1)]);
    if (b == level)
        return double(i0);
    if (a == level)
        return double(i1);
    // Equal codes away from the level would divide by zero below.
    if (a == b)
        return double(i0);
    return double(i0) + double(i1 - i0) * (level - b) / (a - b);
}

QString FormatSlewRate(double mvPerUs)
{
    QString unit = QStringLiteral("mV/us");
    if (mvPerUs >= 1000) {
        mvPerUs /= 1000;
        unit = QStringLiteral("V/us");
    }
    // Digits are cut off, not rounded: 1234.5678 is scaled to 1.2345678 and printed as 1.234V/us.
    // A whole number is printed without decimals.
    const double whole = std::trunc(mvPerUs);
    const double fraction = mvPerUs - whole;
    char text[64];
    if (fraction != 0)
        std::snprintf(text, sizeof text, "%d.%03d%s", int(whole), int(std::fabs(fraction) * 1000), qPrintable(unit));
    else
        std::snprintf(text, sizeof text, "%d%s", int(whole), qPrintable(unit));
    return QString::fromLatin1(text);
}

// Steps a state machine over the samples until an edge of the wanted direction is complete. With
// thresholds 100 and 900, samples 50, 400, 950 give edgeStart 1 and edgeEnd 2. The position is
// left on the completing sample, where a further call would begin again in Start. The edge outputs
// count just when true is returned, since an unfinished edge may have set edgeStart.
bool JxAnalogMeas::SearchEdge(int64_t &position, int64_t end, const LaMeasChannel &channel, double lowThreshold,
                              double highThreshold, double upperRearm, double lowerRearm, int64_t &edgeStart,
                              int64_t &edgeEnd, bool falling) const
{
    if (!channel.pSamples)
        return false;
    edgeStart = -1;
    edgeEnd = -1;
    State state = Start;
    for (; position < end; ++position) {
        const int64_t p = position;
        const double value = double(channel.pSamples[p]);
        // High first: with the low threshold at or above the high one the band is empty.
        const Side side = value >= highThreshold ? Side::High : value <= lowThreshold ? Side::Low : Side::Band;
        switch (state) {
        // Waits for a sample outside the band, so an edge already under way at the first position
        // is not reported.
        case Start:
            if (side == Side::High)
                state = High;
            else if (side == Side::Low)
                state = Low;
            break;
        case Low:
            if (side == Side::High) {
                if (!falling) {
                    // A jump across the band has no sample inside it, so the edge begins at the
                    // sample before. That one exists, because reaching Low took an earlier sample.
                    edgeStart = p - 1;
                    edgeEnd = p;
                    return true;
                }
                edgeStart = -1;
                edgeEnd = -1;
                state = High;
            } else if (side == Side::Band) {
                edgeStart = p;
                state = Rising;
            }
            break;
        case Rising:
            if (side == Side::High) {
                if (!falling) {
                    edgeEnd = p;
                    return true;
                }
                // Edges of the unwanted direction are followed but not reported, so the state is
                // right when the wanted one begins.
                edgeStart = -1;
                state = High;
            } else if (side == Side::Low && value <= lowerRearm) {
                // Falling back to the low side cancels the edge just when the value also reaches
                // lowerRearm. Above that, the state stays Rising and keeps its first start;
                // upperRearm does the same for a falling edge.
                edgeStart = -1;
                state = Low;
            }
            break;
        case High:
            if (side == Side::Band) {
                edgeStart = p;
                state = Falling;
            } else if (side == Side::Low) {
                if (falling) {
                    edgeStart = p - 1;
                    edgeEnd = p;
                    return true;
                }
                edgeStart = -1;
                edgeEnd = -1;
                state = Low;
            }
            break;
        case Falling:
            if (side == Side::Low) {
                if (falling) {
                    edgeEnd = p;
                    return true;
                }
                edgeStart = -1;
                state = Low;
            } else if (side == Side::High && value >= upperRearm) {
                edgeStart = -1;
                state = High;
            }
            break;
        }
    }
    return false;
}

bool JxAnalogMeas::OpenRange(const LA_RUNTIME_MEAS_VAR &r, Range &range, bool needB) const
{
    range.a = Channel(r.chA);
    if (!range.a || r.end <= r.start || !HasSamples(*range.a))
        return false;
    if (needB) {
        range.b = Channel(r.chB);
        if (!range.b || !HasSamples(*range.b))
            return false;
    }
    // The range is half open and may be empty although this returns true, for instance when the
    // window is shorter than one sample period. Callers that divide by its length must test it.
    range.i0 = TimeToSampleIndex(WindowTime(r.start), *range.a);
    range.i1 = TimeToSampleIndex(WindowTime(r.end), *range.a);
    if (needB) {
        // B is read at A's indices; keep them inside B's samples.
        const int64_t nb = SampleCount(*range.b);
        range.i0 = std::min(range.i0, nb - 1);
        range.i1 = std::min(range.i1, nb - 1);
    }
    range.T = range.a->samplePeriodPs;
    return true;
}

// The lengths in x are in samples and may be fractional; T turns them into time. markB points at
// the largest and markA at the smallest, both pinned to 0 when their time is negative.
void JxAnalogMeas::WriteTimes(LA_RUNTIME_MEAS_VAR &r, const MeasExtremes<double, int64_t> &x, double T,
                              const AnalogChannelData &rec) const
{
    r.value = x.Mean() * T;
    r.textAvg = FormatTimeValue(r.value, 3, false);
    r.textMax = FormatTimeValue(x.largest * T, 3, false);
    r.textMin = FormatTimeValue(x.smallest * T, 3, false);
    const int64_t large = SampleTime(x.atLargest, rec), small = SampleTime(x.atSmallest, rec);
    r.markB = large < 0 ? 0 : uint64_t(large);
    r.markA = small < 0 ? 0 : uint64_t(small);
    r.valid = 1;
}
