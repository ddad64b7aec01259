// The RFFE test's evaluation of one acquisition: one pass over the two lines' samples, each line
// edge-detected between the 30 % and 70 % levels and its crossings of every level interpolated,
// while the decoded records become current one after another; every limit record whose
// applicability mask admits the current record's context is measured at the edge of its end
// line.
#include "libs/scopeapi/ev/serial/rffe/RffeEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "libs/scopeapi/ev/serial/SerialEvWalk.h"
#include "libs/scopeapi/ev/serial/rffe/RffeEvConfig.h"

#include <algorithm>
#include <cmath>
#include <vector>

using serial_ev::kWalkLevels;

namespace {

using RffeCheck = serial_ev::WalkCheck<rffe_ev::CheckBytes>;

} // namespace

bool RFFE_EV::EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param)
{
    if (!wave || !param || param->i64SampleRate <= 0)
        return false;
    std::vector<serial_ev::LineWave> lines;
    if (!serial_ev::OpenLineWaves(*m_settings, wave, *param, ClassName(), lines))
        return false;

    const int levelCount = std::min<int>(m_lstLevels.size(), kWalkLevels);
    serial_ev::EdgeWalk walk(m_lstLevels, levelCount, m_iV30, m_iV50, m_iV70);
    const std::vector<RffeCheck> checks = serial_ev::MakeWalkChecks<rffe_ev::CheckBytes>(
        m_lstLimits, m_lstLevels, levelCount, walk, rffe_ev::CheckOf,
        [this](const EV_LIMIT_RECORD &limit) { return enabledSlot(limit); });
    auto edge = [&walk](int ch, int k, int direction) -> serial_ev::EdgeLatch & { return walk.latch(ch, k, direction); };

    const int64_t P = int64_t(1e12 / double(param->i64SampleRate));
    const double Pd = double(P);
    const int records = std::min({m_lstRecordPos.size(), m_lstRecordCodes.size(), m_lstRecordContext.size()});
    int k = 0;
    int32_t frame = -1;
    int64_t freqEdges = 0;
    uint32_t context = records > 0 ? m_lstRecordContext[0] : 0;
    // A record that becomes current and starts a frame opens the frame's count of clock periods;
    // the first record is current from the first sample.
    auto becomeCurrent = [&](int i) {
        context = m_lstRecordContext[i];
        if (m_lstRecordCodes[i] & rffe_ev::code::kFrameStart) {
            ++frame;
            freqEdges = 0;
        }
    };
    if (records > 0)
        becomeCurrent(0);

    auto record = [&](const RffeCheck &c, double value, double start, double firstPoint, double secondPoint) {
        EV_MEAS_RECORD r;
        r.start = start;
        r.value = value;
        r.acquisition = m_iAcquisitionIdx;
        r.packet = frame;
        r.firstChannel = c.bytes.startChannel;
        r.secondChannel = c.bytes.endChannel;
        r.firstPoint = firstPoint;
        r.secondPoint = secondPoint;
        r.firstLevel = double(c.bytes.startLevel) * 1000.0;
        r.secondLevel = double(c.bytes.endLevel) * 1000.0;
        r.pass = PassesLimit(*c.limit, value) ? 1 : 0;
        return r;
    };

    const int64_t N = lines.front().length;
    for (int64_t n = 0; n < N; ++n) {
        const double t = double(n) * Pd;
        bool anyEdge = false;
        for (const serial_ev::LineWave &line : lines) {
            if (n >= line.length) {
                walk.Quiet(line.channel);
                continue;
            }
            anyEdge = walk.Step(line.channel, t, Pd, line.millivolts(n)) || anyEdge;
        }

        for (const RffeCheck &c : checks) {
            if (!anyEdge || levelCount == 0)
                break;
            const rffe_ev::CheckBytes &b = c.bytes;
            if ((b.mask & context) != context)
                continue;
            const serial_ev::WalkChannel &end = walk.channel(b.endChannel);
            if (!((b.endEdge == 1 && end.rose) || (b.endEdge == 0 && end.fell)))
                continue;
            const int g = c.limit->group;
            const serial_ev::EdgeLatch &A = edge(b.startChannel, c.kStart, b.startEdge);
            const serial_ev::EdgeLatch &B = edge(b.endChannel, c.kEnd, b.endEdge);
            if (g == 1 && b.startChannel == b.endChannel) {
                // A start edge the acquisition has not shown measures nothing: its time would be
                // the absolute time of the end edge.
                if (!A.seen)
                    continue;
                m_aResults[c.slot].append(record(c, B.last - A.last, A.last, A.last / Pd, B.last / Pd));
            } else if (g == 1) {
                // The start edge must follow the end line's last edge the other way.
                if (!(A.whole > edge(b.endChannel, c.kEnd, 1 - b.endEdge).whole))
                    continue;
                m_aResults[c.slot].append(record(c, double(B.whole - A.whole), A.last, A.last / Pd, B.last / Pd));
            } else if (g == 0) {
                // The first end edge of every frame only starts the count.
                if (++freqEdges < 2 || B.previous == B.last)
                    continue;
                // The period in whole picoseconds, halves away from zero, in 64 bits.
                const int64_t period = std::llround(B.last - B.previous);
                if (period <= 0)
                    continue;
                m_aResults[c.slot].append(record(c, 1e12 / double(period), B.previous / Pd, B.previous / Pd, B.last / Pd));
            } else if (g == 2) {
                if (!(A.whole > 0) || b.startChannel != b.endChannel)
                    continue;
                serial_ev::WalkChannel &l = walk.channel(b.endChannel);
                const serial_ev::KeptLevels kept = serial_ev::TakePhaseLevels(l, b.endEdge == 1);
                // A phase without samples measured nothing: no record, rather than a value of 0
                // that would pass any sensible limits.
                if (!kept.any)
                    continue;
                EV_MEAS_RECORD r = record(c, kept.mean * 1000.0, A.last, A.last / Pd, B.last / Pd);
                serial_ev::PutKeptLevels(r, kept, *c.limit);
                m_aResults[c.slot].append(r);
            }
        }

        if (k + 1 < records && n + 1 >= m_lstRecordPos[k + 1])
            becomeCurrent(++k);
    }

    WriteAcquisitionWorkFile();
    RotateDecoders();
    return true;
}
