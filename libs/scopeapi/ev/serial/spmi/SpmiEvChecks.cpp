// The MIPI SPMI test's evaluation of one acquisition: one pass over the samples of the decoded
// stretch, each line turned into hysteresis-qualified edges with their interpolated crossing
// times at every level, and every limit record measured at the edges where it applies while the
// current decoded record is one it applies to and its transaction passes the address filter.
#include "libs/scopeapi/ev/serial/spmi/SpmiEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/ev/serial/SerialEvWalk.h"
#include "libs/scopeapi/ev/serial/spmi/SpmiEvBlocks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Channels at or above this bound have no state: checks naming them are dropped and the scan skips
// their lines.
constexpr int kStateChannels = 64;
// Levels past this count are not tracked, and a check that needs one is dropped because its level
// index comes back as -1.
constexpr int kMostLevels = 128;

// One direction of one level of one channel: where its qualified edges crossed the level.
struct SpmiEdgeTimes
{
    // In millivolts, copied when an edge qualifies; a new segment leaves it as it is.
    int32_t level = 0;
    // Interpolated crossing time in picoseconds from sample 0; 0 stands for no edge yet in this
    // segment.
    double latest = 0.0;
    // The same time cut to whole picoseconds, which the two-line checks compare and subtract.
    int64_t integer = 0;
    double previous = 0.0;
};

// What one channel carries from sample to sample. Only the plateau lists and the phase start are
// cleared at a new segment; the hysteresis and the high and low flags run on, so a line keeps its
// state across the boundary.
struct SpmiChannelState
{
    double voltage = 0.0;
    // The voltage at the last qualified edge, or a seed before the first one. At or above V70 only
    // a fall can follow, at or below V30 only a rise.
    double hysteresis = 0.0;
    bool first = true;
    bool rose = false, fell = false;
    // Both stay false until the first qualified edge, so the samples ahead of it enter no plateau.
    bool high = false, low = false;
    // Samples in millivolts with the fraction dropped, taken only from V70 up or from V30 down.
    std::vector<int32_t> highPlateau, lowPlateau;
    // Where the phase under way began in its plateau list.
    size_t phaseStart = 0;
};

// A line's wave with its conversion to millivolts.
struct SpmiLineWave
{
    int channel = 0;
    std::unique_ptr<WaveBase> wave;
    // Millivolts are code * gain - offset; with no scale record both stay 0 and each sample reads
    // 0 mV.
    double gain = 0.0;
    double offset = 0.0;
};

} // namespace

// Returns false before any result is appended when the record lists are empty or unequal in
// length, no Start was decoded, the sample rate is not positive or the first line has no wave. The
// work file is written and the decoders rotated only after a completed scan.
bool SPMI_EV::EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param)
{
    using namespace spmi_ev;
    ApplyAddressFilter();
    // The three lists are read with one shared index, so they must have the same length.
    const int n = m_lstRecordPos.size();
    if (n == 0 || m_lstRecordCodes.size() != n || m_lstRecordClass.size() != n)
        return false;
    const QList<int64_t> &pos = m_lstRecordPos;
    auto type = [this](int k) { return RecordTypeOf(m_lstRecordCodes[k]); };
    int first = -1;
    for (int k = 0; k < n && first < 0; ++k)
        if (type(k) == kStart)
            first = k;
    if (first < 0)
        return false;
    // Idle records at the tail are left out, so the scan ends near the start of the first of them.
    int last = first;
    for (int k = first; k < n; ++k)
        if (type(k) != kIdle)
            last = k;

    // A Start record begins twice its distance to the next record (at least 32 samples) before
    // its decoded position, but never before the record ahead of it.
    std::vector<int64_t> adjusted(pos.begin(), pos.end());
    for (int k = 0; k < n; ++k) {
        if (type(k) != kStart)
            continue;
        // With a Start at 1000 and the next record at 1040 the gap is 40 and the Start moves to
        // 920; a record ahead of it at 950 would hold it at 950.
        const int64_t gap = k + 1 < n && pos[k + 1] - pos[k] > 16 ? pos[k + 1] - pos[k] : 16;
        adjusted[size_t(k)] = std::max(k > 0 ? pos[k - 1] : int64_t(0), pos[k] - 2 * gap);
    }

    if (!wave || !param || param->i64SampleRate <= 0)
        return false;
    std::vector<SpmiLineWave> lines;
    const int lineCount = std::min<int>(int(m_settings->iLineCount), EV_SETTINGS::kLines);
    for (int k = 0; k < lineCount; ++k) {
        const int ch = m_settings->lines[k].sSource;
        if (ch < 0 || ch >= param->iChannelCount)
            continue;
        // A channel is one set of edges however many lines name it: walking it twice per
        // sample would take its edges twice.
        if (std::any_of(lines.begin(), lines.end(), [ch](const SpmiLineWave &l) { return l.channel == ch; }))
            continue;
        SpmiLineWave line;
        line.channel = ch;
        // The line owns the wave it is given. A null wave is tolerated for later lines, which the
        // scan skips, but not for the first, whose length bounds the scan.
        line.wave.reset(wave->CreateWave(ch));
        if (ch < wave->scaleRecords.size()) {
            const WaveScaleRecord &cal = wave->scaleRecords[ch];
            line.gain = 1000.0 * cal.probeFactor * cal.voltsPerCode;
            // Together with the gain this gives 1000 * probeFactor * (voltsPerCode * (code -
            // zeroCode) + offset). With factor 10, 0.001 V per code, zero code 128 and no offset,
            // code 308 becomes 1800 mV.
            line.offset = 1000.0 * (cal.voltsPerCode * cal.zeroCode - cal.offset) * cal.probeFactor;
        }
        lines.push_back(std::move(line));
    }
    if (lines.empty() || !lines.front().wave)
        return false;

    // Picoseconds per sample, cut to a whole number: 1 GSa/s gives 1000, 3 GSa/s gives 333. Record
    // positions and sample times are both scaled by it, so they stay comparable.
    const int64_t P = int64_t(1e12 / double(param->i64SampleRate));
    const int64_t S = lines.front().wave->GetLength();
    // The decoder's positions are bounded by the samples there are before they become the
    // scan's 32-bit bounds.
    const int32_t firstSample = int32_t(std::clamp<int64_t>(adjusted[size_t(first)] - 16, 0, S));
    // The end is the next record's position or, when the last record has no successor, its
    // position plus the distance from the record before it, at least 16 samples.
    const int64_t E = last + 1 < n ? pos[last + 1]
                                   : (last == 0 ? pos[last] + 16 : pos[last] + std::max<int64_t>(pos[last] - pos[last - 1], 16));
    // The scan runs 16 samples further but not past the wave: with S 1000 and E 995 the clamp
    // gives 984 and the end is 1000. The lower bound of -16 keeps the clamp's range valid when the
    // wave has fewer than 16 samples.
    const int32_t endSample = int32_t(std::clamp<int64_t>(E, -16, S - 16) + 16);
    // The record in force at the first sample; it may be the one ahead of the first Start.
    int j = 0;
    while (j + 1 < n && adjusted[size_t(j) + 1] <= firstSample)
        ++j;
    int64_t T = int64_t(firstSample) * P;

    // The levels; a value's index is its last occurrence.
    const int levelCount = std::min<int>(m_lstLevels.size(), kMostLevels);
    auto levelIndex = [this, levelCount](int32_t mv) {
        int found = -1;
        for (int t = 0; t < levelCount; ++t)
            if (m_lstLevels[t] == mv)
                found = t;
        return found;
    };
    // A limit record resolved once before the scan, so that the sample loop only indexes. It
    // points into m_lstLimits, which must not change while the scan runs.
    struct Check
    {
        const EV_LIMIT_RECORD *limit;
        EdgeSpec start, end;
        int tA, tB;
        uint32_t mask;
        size_t slot;
    };
    std::vector<Check> checks;
    for (const EV_LIMIT_RECORD &limit : m_lstLimits) {
        Check c{&limit, StartEdgeOf(limit.busBytes), EndEdgeOf(limit.busBytes), 0, 0,
                ApplicabilityOf(limit.busBytes), 0};
        c.tA = levelIndex(c.start.level);
        c.tB = levelIndex(c.end.level);
        // A cleared result set measures nothing until the settings are given again.
        if (c.tA < 0 || c.tB < 0 || !validSlot(limit.group, limit.param) || !m_bEnabled[size_t(slot(limit.group, limit.param))])
            continue;
        if (c.start.channel < 0 || c.start.channel >= kStateChannels || c.end.channel < 0 || c.end.channel >= kStateChannels)
            continue;
        // The edge is used as an index into a two-element array, so other values must be dropped
        // here.
        if (c.start.edge != 0 && c.start.edge != 1)
            continue;
        if (c.end.edge != 0 && c.end.edge != 1)
            continue;
        c.slot = size_t(slot(limit.group, limit.param));
        checks.push_back(c);
    }

    // The working state, allocated once: per channel, and per channel and level (and direction).
    std::vector<SpmiChannelState> channel(kStateChannels);
    // (The voltage of a level's previous sample is the current one before it is replaced.)
    const size_t cells = size_t(kStateChannels) * kMostLevels;
    std::vector<double> currentV(cells, 0.0), crossing(cells, 0.0);
    std::vector<std::array<SpmiEdgeTimes, 2>> edges(cells);
    auto at = [](int ch, int t) { return size_t(ch) * kMostLevels + size_t(t); };

    const double V30 = m_iV30, V50 = m_iV50, V70 = m_iV70;
    int packet = -1;
    // Starting as changed makes the first sample treat its record like one just entered.
    bool inPacket = false, changed = true;
    double segmentStart = -1.0;
    // Counts the end edges of the group 0 check since the segment began; a period needs two.
    int64_t k = 0;
    double lastPeriod = 0.0;
    uint32_t currentType = type(j);
    int32_t currentClass = m_lstRecordClass[j];

    // Forgets the edges and plateaus of the segment before, so that no check pairs edges across
    // the boundary. It leaves the previous voltages and the crossings alone, because a line may be
    // in mid-transition here.
    auto newSegment = [&] {
        k = 0;
        lastPeriod = 0.0;
        segmentStart = double(adjusted[size_t(j)]) * double(P);
        for (int line = 0; line < lineCount; ++line) {
            const int ch = m_settings->lines[line].sSource;
            if (ch < 0 || ch >= kStateChannels)
                continue;
            for (int t = 0; t < kMostLevels; ++t)
                for (SpmiEdgeTimes &e : edges[at(ch, t)]) {
                    e.latest = 0.0;
                    e.integer = 0;
                    e.previous = 0.0;
                }
            channel[size_t(ch)].highPlateau.clear();
            channel[size_t(ch)].lowPlateau.clear();
            channel[size_t(ch)].phaseStart = 0;
        }
    };

    // Appends one result to the check's slot. Times are in picoseconds, the two points in
    // fractional samples, and the levels go from millivolts to microvolts.
    auto record = [&](const Check &c, double value, double start, double firstPoint, double secondPoint,
                      double pmin, double pmean, double pmax) {
        EV_MEAS_RECORD r;
        r.start = start;
        r.value = value;
        r.acquisition = m_iAcquisitionIdx;
        r.packet = packet;
        r.firstChannel = c.start.channel;
        r.secondChannel = c.end.channel;
        r.firstPoint = firstPoint;
        r.secondPoint = secondPoint;
        r.firstLevel = double(edges[at(c.start.channel, c.tA)][size_t(c.start.edge)].level) * 1000.0;
        r.secondLevel = double(edges[at(c.end.channel, c.tB)][size_t(c.end.edge)].level) * 1000.0;
        r.packetMin = pmin;
        r.packetMean = pmean;
        r.packetMax = pmax;
        const EV_LIMIT_RECORD &l = *c.limit;
        bool pass;
        // Voltages are judged by the plateau's extremes, not its mean: a mean inside the limits
        // still fails if one sample exceeds the maximum.
        if (l.group == 2)
            pass = !(l.maxEnabled && pmax > double(l.maxLimit)) && !(l.minEnabled && pmin < double(l.minLimit));
        else
            pass = PassesLimit(l, value);
        r.pass = pass ? 1 : 0;
        m_aResults[c.slot].append(r);
    };

    for (int32_t s = firstSample; s < endSample; ++s) {
        // This must come before the sample is processed, or the reset would wipe an edge that
        // qualifies on this very sample.
        if (changed) {
            changed = false;
            if (currentType == kStart) {
                // The first Start is transaction 0. Starts that fail the filter are counted too,
                // as GetDetailModel does when it matches results to rows.
                ++packet;
                inPacket = true;
            }
            if (currentType == kStart || currentType == kSsc || currentType == kIdle)
                newSegment();
        }
        // The edge flags hold for one sample only; the checks below act on them.
        for (SpmiChannelState &c : channel)
            c.rose = c.fell = false;

        // All lines are taken before any check runs, so a check across two lines sees both at the
        // same sample.
        for (const SpmiLineWave &line : lines) {
            const int ch = line.channel;
            if (ch >= kStateChannels || !line.wave)
                continue;
            SpmiChannelState &c = channel[size_t(ch)];
            const double V = double(line.wave->GetSample(s)) * line.gain - line.offset;
            c.voltage = V;
            if (c.first) {
                // The first sample picks the side by V50. With thresholds 540, 900 and 1260 mV, a
                // start at 1000 counts as high and a later 500 is a fall.
                c.hysteresis = V >= V50 ? V70 : V30;
                for (int t = 0; t < levelCount; ++t)
                    currentV[at(ch, t)] = V;
                c.first = false;
            }
            // An edge needs the full swing between V70 and V30, so noise around one threshold
            // makes none and rises and falls alternate.
            if (c.hysteresis >= V70 && V <= V30) {
                c.hysteresis = V;
                c.fell = true;
                c.high = false;
                c.low = true;
            } else if (c.hysteresis <= V30 && V >= V70) {
                c.hysteresis = V;
                c.rose = true;
                c.high = true;
                c.low = false;
            }
            for (int t = 0; t < levelCount; ++t) {
                const double Lt = m_lstLevels[t];
                const double before = currentV[at(ch, t)];
                currentV[at(ch, t)] = V;
                // A level counts as crossed when the sample reaches it, and not again on leaving
                // it. From 400 to 800 mV with T 5000 and P 1000, level 540 gives 5000 - 260 * 1000
                // / 400 = 4350. The strict comparison with the earlier sample keeps the divisor
                // from being 0.
                if ((before > Lt && Lt >= V) || (before < Lt && Lt <= V))
                    crossing[at(ch, t)] = double(T) + (Lt - V) * double(P) / (V - before);
            }
            if (c.rose || c.fell) {
                // The index matches EdgeSpec: 1 rising, 0 falling.
                const size_t dir = c.rose ? 1 : 0;
                for (int t = 0; t < levelCount; ++t) {
                    SpmiEdgeTimes &e = edges[at(ch, t)][dir];
                    e.level = m_lstLevels[t];
                    e.previous = e.latest;
                    // The last crossing before the edge qualified, so a level recrossed by noise
                    // on the way counts once, at its final crossing.
                    e.latest = crossing[at(ch, t)];
                    e.integer = int64_t(e.latest);
                }
            }
            if (c.rose || c.fell) {
                // The phase this edge ends is measured over its plateau, without the samples its
                // edges put between the plateau and the threshold; the one it begins starts here.
                serial_ev::PlateauOfPhase(c.rose ? c.lowPlateau : c.highPlateau, c.phaseStart, c.rose);
                // Set only after the ended phase has been handled, which still needs the old
                // start.
                c.phaseStart = (c.rose ? c.highPlateau : c.lowPlateau).size();
            }
            // The qualifying sample already belongs to the new phase, since the flags were
            // switched above.
            if (c.high && V >= V70)
                c.highPlateau.push_back(int32_t(V));
            else if (c.low && V <= V30)
                c.lowPlateau.push_back(int32_t(V));
        }

        const bool measuring = inPacket && j < m_lstRecordInFilter.size() && m_lstRecordInFilter[j];
        for (const Check &c : checks) {
            // The record's class must lie within the check's mask: with mask 6, classes 2 and 4
            // pass, while 1 (idle) and 32 (error) are skipped.
            if (!measuring || (c.mask & uint32_t(currentClass)) != uint32_t(currentClass))
                continue;
            const SpmiChannelState &endCh = channel[size_t(c.end.channel)];
            // A check is measured when its end edge qualifies; its start edge is looked up from
            // the stored times.
            const bool endEdge = (endCh.rose && c.end.edge == 1) || (endCh.fell && c.end.edge == 0);
            if (!endEdge)
                continue;
            const SpmiEdgeTimes &a = edges[at(c.start.channel, c.tA)][size_t(c.start.edge)];
            const SpmiEdgeTimes &b = edges[at(c.end.channel, c.tB)][size_t(c.end.edge)];
            const int group = c.limit->group;
            if (group == 0) {
                ++k;
                const double prev = b.previous, latest = b.latest;
                if (k < 2 || prev < segmentStart || latest <= prev)
                    continue;
                const double d = latest - prev;
                // A period over four times longer or shorter than the one before is taken as a
                // gap. After 40000 ps, one of 200000 is dropped and this edge becomes the first of
                // a new count, so the next period is accepted without comparison.
                if (lastPeriod > 0 && (d > 4 * lastPeriod || lastPeriod > 4 * d)) {
                    k = 1;
                    lastPeriod = 0.0;
                    continue;
                }
                lastPeriod = d;
                // The period in whole picoseconds, halves away from zero.
                const int64_t periodPs = std::llround(d);
                if (periodPs <= 0)
                    continue;
                // 40000 ps gives 25000000 Hz.
                const double hz = 1e12 / double(periodPs);
                record(c, hz, prev / double(P), prev / double(P), latest / double(P), 0, 0, 0);
            } else if (group == 1) {
                const int param = c.limit->param;
                double value, start;
                if (c.start.channel == c.end.channel) {
                    // The high and low times need their start edge inside this segment and ahead
                    // of the end. For a transition time both crossings belong to the same edge,
                    // whose times at all levels were stored together.
                    if ((param == 0 || param == 1) && !(segmentStart <= a.latest && a.latest < b.latest))
                        continue;
                    value = b.latest - a.latest;
                    start = a.latest;
                } else {
                    if (param == 5) {
                        // Setup time: the data edge must lie between the previous and the present
                        // end edge of the clock, so a clock edge without a data change gives no
                        // value.
                        if (!(b.previous > 0 && double(a.integer) > b.previous && b.integer > a.integer))
                            continue;
                    } else {
                        const SpmiEdgeTimes &opposite = edges[at(c.end.channel, c.tB)][size_t(1 - c.end.edge)];
                        // The start edge must be later than the end line's last opposite edge. A
                        // clock edge at 10000 and a data edge at 13000 give 3000 ps, but if the
                        // data had also switched at 12000 the pair is skipped.
                        if (!(a.integer > opposite.integer))
                            continue;
                    }
                    value = double(b.integer - a.integer);
                    start = double(a.integer);
                }
                record(c, value, start, a.latest / double(P), b.latest / double(P), 0, 0, 0);
            } else if (group == 2) {
                // Without a start edge in this segment the plateau does not cover a whole phase.
                if (c.start.channel != c.end.channel || a.integer <= 0)
                    continue;
                SpmiChannelState &ch = channel[size_t(c.end.channel)];
                // A rise ends the low phase and a fall the high one, so the list is that of the
                // phase just finished.
                std::vector<int32_t> &plateau = ch.rose ? ch.lowPlateau : ch.highPlateau;
                // A plateau without samples measured nothing: no record, rather than a value of 0
                // that would pass any sensible limits.
                if (plateau.empty())
                    continue;
                double sum = 0.0, lo = plateau.front(), hi = plateau.front();
                for (int32_t v : plateau) {
                    sum += v;
                    lo = std::min<double>(lo, v);
                    hi = std::max<double>(hi, v);
                }
                const double mean = sum / double(plateau.size());
                // Millivolts become microvolts: samples 1790, 1800 and 1810 are stored as mean
                // 1800000 with extremes 1790000 and 1810000.
                record(c, mean * 1000.0, a.latest, a.latest / double(P), b.latest / double(P), lo * 1000.0,
                       mean * 1000.0, hi * 1000.0);
                // Emptied so that the next phase is not averaged with this one; a second voltage
                // check ending on the same edge would find no samples.
                plateau.clear();
            }
        }

        T += P;
        // The new record takes effect from the next sample. At most one record is entered per
        // sample, so even records at the same position are each current for a sample and no Start
        // goes uncounted.
        if (j + 1 < n && T >= adjusted[size_t(j) + 1] * P) {
            ++j;
            currentType = type(j);
            currentClass = m_lstRecordClass[j];
            changed = true;
        }
    }

    WriteAcquisitionWorkFile();
    RotateDecoders();
    return true;
}
