// The PDM test's evaluation of one acquisition: one pass over the two lines' samples, each line
// edge-detected between the 30 % and 70 % levels and its crossings of every level interpolated,
// while the decoded records become current one after another; every limit record is measured at
// the edge of its reference B, inside a decoded audio sample.
#include "libs/scopeapi/ev/serial/pdm/PdmEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "libs/scopeapi/ev/serial/SerialEvWalk.h"
#include "libs/scopeapi/ev/serial/pdm/PdmEvConfig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using serial_ev::kWalkChannels;
using serial_ev::kWalkLevels;

namespace {


// A limit record prepared for the sample loop: its bytes are decoded and its levels looked up
// once, not at each sample.
struct PdmCheck
{
    // Points into m_lstLimits, so that list must not change while the checks are in use.
    const EV_LIMIT_RECORD *limit;
    pdm_ev::CheckBytes bytes;
    // Positions of levelA and levelB among the walked levels; a check with a negative one is not
    // kept.
    int kA, kB;
    size_t slot;
};

} // namespace

// Prepares the enabled checks, then for each sample steps the lines, runs the checks and finally
// moves on to the next decoded record. It relies on the levels and limits from SetSettings and the
// records kept by SetRecords.
bool PDM_EV::EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param)
{
    if (!wave || !param || param->i64SampleRate <= 0)
        return false;
    std::vector<serial_ev::LineWave> lines;
    if (!serial_ev::OpenLineWaves(*m_settings, wave, *param, ClassName(), lines))
        return false;

    const int levelCount = std::min<int>(m_lstLevels.size(), kWalkLevels);
    serial_ev::EdgeWalk walk(m_lstLevels, levelCount, m_iL30, m_iL50, m_iL70);
    std::vector<PdmCheck> checks;
    for (const EV_LIMIT_RECORD &limit : m_lstLimits) {
        if (!validSlot(limit.group, limit.param) || !m_bEnabled[size_t(slot(limit.group, limit.param))])
            continue;
        PdmCheck c{&limit, pdm_ev::CheckOf(limit.busBytes), 0, 0, size_t(slot(limit.group, limit.param))};
        c.kA = serial_ev::LevelIndex(m_lstLevels, levelCount, c.bytes.levelA);
        c.kB = serial_ev::LevelIndex(m_lstLevels, levelCount, c.bytes.levelB);
        // The channels index the walk's state, so a check on a line without a usable channel must
        // be dropped here.
        if (c.kA < 0 || c.kB < 0 || c.bytes.channelA < 0 || c.bytes.channelA >= kWalkChannels || c.bytes.channelB < 0 ||
            c.bytes.channelB >= kWalkChannels)
            continue;
        // Group 2 reads phase levels from this line later, so collecting has to be on before the
        // first sample.
        if (limit.group == 2)
            walk.channel(c.bytes.channelB).collects = true;
        checks.push_back(c);
    }

    auto cap = [&walk](int ch, int k, int edge) -> serial_ev::EdgeLatch & { return walk.latch(ch, k, edge); };

    // Cut to whole picoseconds: 3 GS/s gives 333. Time and record positions are both scaled with
    // this same value, so they stay in step.
    const int64_t dt = int64_t(1e12 / double(param->i64SampleRate));
    const double dtd = double(dt);
    int j = 0, kind = 0;
    bool began = false;
    int64_t segmentEdges = 0, freqCount = 0;
    const int records = std::min(m_lstRecordPos.size(), m_lstRecordKinds.size());

    auto record = [&](const PdmCheck &c, double value, double start, double firstPoint, double secondPoint) {
        EV_MEAS_RECORD r;
        r.start = start;
        r.value = value;
        r.acquisition = m_iAcquisitionIdx;
        r.packet = 0;
        r.firstChannel = c.bytes.channelA;
        r.secondChannel = c.bytes.channelB;
        r.firstPoint = firstPoint;
        r.secondPoint = secondPoint;
        r.firstLevel = cap(c.bytes.channelA, c.kA, c.bytes.edgeA).level * 1000.0;
        r.secondLevel = cap(c.bytes.channelB, c.kB, c.bytes.edgeB).level * 1000.0;
        r.pass = PassesLimit(*c.limit, value) ? 1 : 0;
        return r;
    };

    const int64_t N = lines.front().length;
    double t = 0.0;
    for (int64_t i = 0; i < N; ++i) {
        // A new record takes effect one sample after it was noticed, and its edge counts start
        // from zero there.
        if (began) {
            segmentEdges = freqCount = 0;
            began = false;
        }
        bool anyEdge = false;
        for (const serial_ev::LineWave &line : lines) {
            // The first line sets the loop's length; a shorter line goes quiet instead of being
            // read past its end.
            if (i >= line.length) {
                walk.Quiet(line.channel);
                continue;
            }
            // The lines are stepped before any check runs, so a check comparing clock and data
            // sees both at the same sample.
            if (walk.Step(line.channel, t, dtd, line.millivolts(i))) {
                anyEdge = true;
                ++segmentEdges;
            }
        }

        // Only inside a decoded audio sample, and only at an edge.
        for (const PdmCheck &c : checks) {
            if ((kind != 1 && kind != 2) || !anyEdge)
                break;
            const pdm_ev::CheckBytes &b = c.bytes;
            const int g = c.limit->group, p = c.limit->param;
            if (b.channelA == b.channelB && b.edgeA == 0 && b.edgeB == 1 && !(segmentEdges > b.minEdges))
                continue;
            const serial_ev::WalkChannel &clock = walk.channel(b.channelA);
            if (g == 1 && (p == 0 || p == 1) && !(clock.rises > 1 || clock.falls > 1))
                continue;
            const serial_ev::WalkChannel &end = walk.channel(b.channelB);
            // A check completes only in the sample where line B has its edge in the wanted
            // direction.
            if (!((b.edgeB == 1 && end.rose) || (b.edgeB == 0 && end.fell)))
                continue;
            const serial_ev::EdgeLatch &A = cap(b.channelA, c.kA, b.edgeA), &B = cap(b.channelB, c.kB, b.edgeB);
            // Line A's edge read at B's level, used for the start mark. For t_LOW both levels are
            // 30 %, so it equals A.
            const serial_ev::EdgeLatch &A2 = cap(b.channelA, c.kB, b.edgeA);
            if (g == 0) {
                // The first falling clock edge in a record is passed over, since the period it
                // ends began before that record.
                if (++freqCount < 2 || B.previous == B.last)
                    continue;
                // The period in whole picoseconds, halves away from zero, in 64 bits.
                const int64_t period = std::llround(B.last - B.previous);
                // Guards the division below. Crossings 500,000 ps apart give 2,000,000 Hz.
                if (period <= 0)
                    continue;
                m_aResults[c.slot].append(
                    record(c, 1e12 / double(period), B.previous / dtd, B.previous / dtd, B.last / dtd));
            } else if (g == 1 && b.channelA == b.channelB) {
                // Width or slope between two crossings of one line: a fall at 10,000 ps and a rise
                // at 170,000 ps give a t_LOW of 160,000 ps.
                m_aResults[c.slot].append(record(c, B.last - A.last, A2.last, A.last / dtd, B.last / dtd));
            } else if (g == 1) {
                // The clock edge after the data's previous crossing the other way, and the data
                // edge within the clock phase that edge began.
                if (!(A.whole > cap(b.channelB, c.kB, 1 - b.edgeB).whole))
                    continue;
                // Parameters 5 and 7 run from the falling clock edge, so the clock must still be
                // low; 4 and 6 run from the rising edge and need it high.
                const bool fallingClock = p == 5 || p == 7;
                if (fallingClock ? (clock.rose || clock.high) : (clock.fell || clock.low))
                    continue;
                // The delay subtracts the same whole times the order test compared, while the
                // marked points come from the last crossings.
                m_aResults[c.slot].append(record(c, double(B.whole - A.whole), double(A.whole), A.last / dtd, B.last / dtd));
            } else if (g == 2) {
                if (!(A.whole > 0))
                    continue;
                serial_ev::WalkChannel &line = walk.channel(b.channelB);
                // A phase that ends in a rise was a low one, so edgeB 1 asks for the low levels
                // and edgeB 0 for the high.
                const serial_ev::KeptLevels kept = serial_ev::TakePhaseLevels(line, b.edgeB == 1);
                // A phase without samples measured nothing: no record, rather than a value of 0
                // that would pass any sensible limits.
                if (!kept.any)
                    continue;
                EV_MEAS_RECORD r = record(c, kept.mean * 1000.0, A2.last, A2.last / dtd, B.last / dtd);
                serial_ev::PutKeptLevels(r, kept, *c.limit);
                m_aResults[c.slot].append(r);
            }
        }

        t += dtd;
        // Time already stands at the next sample here. With a record at position 50, the test
        // succeeds after sample 49, and sample 50 is the first one measured under the new kind.
        if (j + 1 < records && t >= double(m_lstRecordPos[j + 1] * dt)) {
            ++j;
            kind = m_lstRecordKinds[j];
            began = true;
        }
    }

    // Comes after the last sample, when this acquisition's results are complete.
    WriteAcquisitionWorkFile();
    RotateDecoders();
    return true;
}
