// The I2S test's evaluation of one acquisition: one pass over the three lines' samples, each line
// edge-detected between the 30 % and 70 % levels and its crossings of every level interpolated,
// while the word list's entries become current one after another; every limit record is measured
// at the edge of its end line, once the first decoded word has begun.
#include "libs/scopeapi/ev/serial/i2s/I2sEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "libs/scopeapi/ev/serial/SerialEvWalk.h"
#include "libs/scopeapi/ev/serial/i2s/I2sEvConfig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using serial_ev::kWalkLevels;

namespace {

using I2sCheck = serial_ev::WalkCheck<i2s_ev::CheckBytes>;

} // namespace

bool I2S_EV::EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param)
{
    if (!wave || !param || param->i64SampleRate <= 0)
        return false;
    std::vector<serial_ev::LineWave> lines;
    if (!serial_ev::OpenLineWaves(*m_settings, wave, *param, ClassName(), lines))
        return false;

    const int levelCount = std::min<int>(m_lstLevels.size(), kWalkLevels);
    serial_ev::EdgeWalk walk(m_lstLevels, levelCount, m_iL30, m_iL50, m_iL70);
    const std::vector<I2sCheck> checks = serial_ev::MakeWalkChecks<i2s_ev::CheckBytes>(
        m_lstLimits, m_lstLevels, levelCount, walk, i2s_ev::CheckOf,
        [this](const EV_LIMIT_RECORD &limit) { return enabledSlot(limit); });

    auto edge = [&walk](int ch, int k, int direction) -> serial_ev::EdgeLatch & { return walk.latch(ch, k, direction); };

    const int64_t P = int64_t(1e12 / double(param->i64SampleRate));
    const double Pd = double(P);
    const int entries = std::min({m_lstWordPos.size(), m_lstWordKind.size()});
    int j = 0, kind = 0;
    bool advance = false, counted = false, sckSeen = false, wsChanged = false;
    // The direction of SD's last edge until the SCK rise after it, -1 from that rise on: an edge
    // sets up the first SCK rise after it (when that one is measured), never a later one.
    int sdChanged = -1;
    int32_t word = -1;
    int64_t freqEdges = 0;

    auto record = [&](const I2sCheck &c, double value, double start, double firstPoint, double secondPoint) {
        EV_MEAS_RECORD r;
        r.start = start;
        r.value = value;
        r.acquisition = m_iAcquisitionIdx;
        r.packet = word;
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
        if (advance) {
            advance = false;
            if (kind == 1) {
                ++word;
                if (!counted)
                    freqEdges = 0;
                counted = true;
            }
        }
        bool anyEdge = false;
        for (const serial_ev::LineWave &line : lines) {
            const int ch = line.channel;
            if (n >= line.length) {
                walk.Quiet(ch);
                continue;
            }
            if (!walk.Step(ch, t, Pd, line.millivolts(n)) || levelCount == 0)
                continue;
            anyEdge = true;
            const serial_ev::WalkChannel &c = walk.channel(ch);
            if (ch == m_iSckChannel && c.rose)
                sckSeen = true;
            if (ch == m_iWsChannel)
                wsChanged = true;
            if (ch == m_iSdChannel && (c.rose || c.fell))
                sdChanged = c.rose ? 1 : 0;
        }

        // Nothing is measured before the first word has begun, and only at an end line's edge.
        for (const I2sCheck &c : checks) {
            if (word < 0 || !anyEdge)
                break;
            const i2s_ev::CheckBytes &b = c.bytes;
            const int g = c.limit->group, p = c.limit->param;
            // SCK's first rise opens the records of parameter 0: the frequency, its high period,
            // the low levels.
            if (p == 0 && !sckSeen)
                continue;
            const serial_ev::WalkChannel &end = walk.channel(b.endChannel);
            if (!((b.endEdge == 1 && end.rose) || (b.endEdge == 0 && end.fell)))
                continue;
            const serial_ev::EdgeLatch &A = edge(b.startChannel, c.kStart, b.startEdge);
            const serial_ev::EdgeLatch &B = edge(b.endChannel, c.kEnd, b.endEdge);
            if (g == 0) {
                if (++freqEdges < 2 || B.previous == B.last)
                    continue;
                // The period in whole picoseconds, halves away from zero, in 64 bits.
                const int64_t period = std::llround(B.last - B.previous);
                if (period <= 0)
                    continue;
                m_aResults[c.slot].append(record(c, 1e12 / double(period), B.previous / Pd, B.previous / Pd, B.last / Pd));
            } else if (g == 1 && b.startChannel == b.endChannel) {
                // A start edge the acquisition has not shown measures nothing: its time would be
                // the absolute time of the end edge.
                if (!A.seen)
                    continue;
                m_aResults[c.slot].append(record(c, B.last - A.last, A.last, A.last / Pd, B.last / Pd));
            } else if (g == 1) {
                // The start edge must follow the end line's edge the other way before the last.
                const double W = edge(b.endChannel, c.kEnd, 1 - b.endEdge).previous;
                if (!A.seen || !(double(A.whole) > W))
                    continue;
                if (p == 7) {
                    // One setup time for each WS change.
                    if (!wsChanged)
                        continue;
                } else if (!(B.last >= A.last)) {
                    continue;
                } else if (p == 10 && sdChanged != b.startEdge) {
                    // And one for each SD edge.
                    continue;
                }
                m_aResults[c.slot].append(record(c, double(B.whole - A.whole), double(A.whole), A.last / Pd, B.last / Pd));
                if (p == 7)
                    wsChanged = false;
                if (p == 10)
                    sdChanged = -1;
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

        if (anyEdge && m_iSckChannel >= 0 && m_iSckChannel < serial_ev::kWalkChannels && walk.channel(m_iSckChannel).rose)
            sdChanged = -1;

        if (j + 1 < entries && n + 1 >= m_lstWordPos[j + 1]) {
            ++j;
            kind = m_lstWordKind[j];
            advance = true;
        }
    }

    WriteAcquisitionWorkFile();
    RotateDecoders();
    return true;
}
