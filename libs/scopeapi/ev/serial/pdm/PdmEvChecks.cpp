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

namespace {

constexpr int kChannels = serial_ev::kWalkChannels;
constexpr int kMostLevels = serial_ev::kWalkLevels;

// What the edges of one polarity captured at one level of one channel.
struct PdmCapture
{
    double level = 0.0;    // mV
    int64_t whole = 0;     // the crossing truncated, ps
    double last = 0.0;     // the crossing at this edge, ps
    double previous = 0.0; // at the edge of this polarity before
};

struct PdmChannel
{
    double reference = 0.0;
    double previous = 0.0;
    bool first = true;
    bool high = false, low = false;
    bool rose = false, fell = false;
    int64_t rises = 0, falls = 0;
    bool collects = false;
    std::vector<int32_t> highSamples, lowSamples;
};

struct PdmCheck
{
    const EV_LIMIT_RECORD *limit;
    pdm_ev::CheckBytes bytes;
    int kA, kB;
    size_t slot;
};

// The mean of the samples within one standard deviation of their mean, with their extremes;
// nothing for no samples.
struct PdmKept
{
    bool any = false;
    double minimum = 0.0, mean = 0.0, maximum = 0.0;
};

PdmKept KeepWithinDeviation(const std::vector<int32_t> &x)
{
    PdmKept k;
    if (x.empty())
        return k;
    double sum = 0.0;
    for (int32_t v : x)
        sum += v;
    const double mu = sum / double(x.size());
    double squares = 0.0;
    for (int32_t v : x)
        squares += (v - mu) * (v - mu);
    const double sigma = std::sqrt(squares / double(x.size()));
    double kept = 0.0;
    int64_t n = 0;
    for (int32_t v : x)
        if (mu - sigma <= v && v <= mu + sigma) {
            k.minimum = n ? std::min<double>(k.minimum, v) : v;
            k.maximum = n ? std::max<double>(k.maximum, v) : v;
            kept += v;
            ++n;
        }
    k.any = n > 0;
    k.mean = n ? kept / double(n) : 0.0;
    return k;
}

} // namespace

bool PDM_EV::EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param)
{
    if (!wave || !param || param->i64SampleRate <= 0)
        return false;
    std::vector<serial_ev::LineWave> lines;
    if (!serial_ev::OpenLineWaves(*m_settings, wave, *param, ClassName(), lines))
        return false;

    const int levelCount = std::min<int>(m_lstLevels.size(), kMostLevels);
    std::vector<double> level(static_cast<size_t>(levelCount));
    for (int k = 0; k < levelCount; ++k)
        level[size_t(k)] = m_lstLevels[k];
    std::vector<PdmChannel> channel(kChannels);
    std::vector<PdmCheck> checks;
    for (const EV_LIMIT_RECORD &limit : m_lstLimits) {
        if (!validSlot(limit.group, limit.param) || !m_bEnabled[size_t(slot(limit.group, limit.param))])
            continue;
        PdmCheck c{&limit, pdm_ev::CheckOf(limit.busBytes), 0, 0, size_t(slot(limit.group, limit.param))};
        c.kA = serial_ev::LevelIndex(m_lstLevels, levelCount, c.bytes.levelA);
        c.kB = serial_ev::LevelIndex(m_lstLevels, levelCount, c.bytes.levelB);
        if (c.kA < 0 || c.kB < 0 || c.bytes.channelA < 0 || c.bytes.channelA >= kChannels || c.bytes.channelB < 0 ||
            c.bytes.channelB >= kChannels)
            continue;
        if (limit.group == 2)
            channel[size_t(c.bytes.channelB)].collects = true;
        checks.push_back(c);
    }

    const size_t cells = size_t(kChannels) * size_t(std::max(levelCount, 1));
    std::vector<double> cross(cells, 0.0);
    std::vector<std::array<PdmCapture, 2>> capture(cells);
    auto at = [levelCount](int ch, int k) { return size_t(ch) * size_t(levelCount) + size_t(k); };
    auto cap = [&](int ch, int k, int edge) -> PdmCapture & { return capture[at(ch, k)][size_t(edge & 1)]; };

    const int64_t dt = int64_t(1e12 / double(param->i64SampleRate));
    const double dtd = double(dt);
    const double L30 = m_iL30, L50 = m_iL50, L70 = m_iL70;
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
        if (began) {
            segmentEdges = freqCount = 0;
            began = false;
        }
        bool anyEdge = false;
        for (const serial_ev::LineWave &line : lines) {
            const int s = line.channel;
            PdmChannel &c = channel[size_t(s)];
            c.rose = c.fell = false;
            if (i >= line.length)
                continue;
            const double v = line.millivolts(i);
            if (c.first) {
                c.reference = v >= L50 ? L70 : L30;
                c.previous = v;
                c.first = false;
            }
            if (c.reference >= L70 && v <= L30) {
                c.reference = v;
                c.fell = c.low = true;
                c.high = false;
                ++c.falls;
                ++segmentEdges;
            } else if (c.reference <= L30 && v >= L70) {
                c.reference = v;
                c.rose = c.high = true;
                c.low = false;
                ++c.rises;
                ++segmentEdges;
            }
            for (int k = 0; k < levelCount; ++k) {
                const double Lk = level[size_t(k)];
                if ((c.previous > Lk && Lk >= v) || (c.previous < Lk && Lk <= v)) {
                    const double a = (v - c.previous) / dtd, b = (t * c.previous - (t - dtd) * v) / dtd;
                    cross[at(s, k)] = (Lk - b) / a;
                }
            }
            c.previous = v;
            if (c.rose || c.fell) {
                anyEdge = true;
                const int p = c.rose ? 1 : 0;
                for (int k = 0; k < levelCount; ++k) {
                    PdmCapture &x = cap(s, k, p);
                    x.level = level[size_t(k)];
                    x.whole = int64_t(cross[at(s, k)]);
                    x.previous = x.last;
                    x.last = cross[at(s, k)];
                }
            }
            if (c.collects) {
                if (c.high)
                    c.highSamples.push_back(int32_t(v));
                else if (c.low)
                    c.lowSamples.push_back(int32_t(v));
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
            const PdmChannel &clock = channel[size_t(b.channelA)];
            if (g == 1 && (p == 0 || p == 1) && !(clock.rises > 1 || clock.falls > 1))
                continue;
            const PdmChannel &end = channel[size_t(b.channelB)];
            if (!((b.edgeB == 1 && end.rose) || (b.edgeB == 0 && end.fell)))
                continue;
            const PdmCapture &A = cap(b.channelA, c.kA, b.edgeA), &B = cap(b.channelB, c.kB, b.edgeB);
            const PdmCapture &A2 = cap(b.channelA, c.kB, b.edgeA);
            if (g == 0) {
                if (++freqCount < 2 || B.previous == B.last)
                    continue;
                // The period in whole picoseconds, halves away from zero, in 64 bits.
                const int64_t period = std::llround(B.last - B.previous);
                if (period <= 0)
                    continue;
                m_aResults[c.slot].append(
                    record(c, 1e12 / double(period), B.previous / dtd, B.previous / dtd, B.last / dtd));
            } else if (g == 1 && b.channelA == b.channelB) {
                m_aResults[c.slot].append(record(c, B.last - A.last, A2.last, A.last / dtd, B.last / dtd));
            } else if (g == 1) {
                // The clock edge after the data's previous crossing the other way, and the data
                // edge within the clock phase that edge began.
                if (!(A.whole > cap(b.channelB, c.kB, 1 - b.edgeB).whole))
                    continue;
                const bool fallingClock = p == 5 || p == 7;
                if (fallingClock ? (clock.rose || clock.high) : (clock.fell || clock.low))
                    continue;
                m_aResults[c.slot].append(record(c, double(B.whole - A.whole), double(A.whole), A.last / dtd, B.last / dtd));
            } else if (g == 2) {
                if (!(A.whole > 0))
                    continue;
                PdmChannel &line = channel[size_t(b.channelB)];
                std::vector<int32_t> &phase = b.edgeB == 1 ? line.lowSamples : line.highSamples;
                const PdmKept kept = KeepWithinDeviation(phase);
                phase.clear();
                // A phase without samples measured nothing: no record, rather than a value of 0
                // that would pass any sensible limits.
                if (!kept.any)
                    continue;
                EV_MEAS_RECORD r = record(c, kept.mean * 1000.0, A2.last, A2.last / dtd, B.last / dtd);
                r.packetMin = kept.minimum * 1000.0;
                r.packetMean = kept.mean * 1000.0;
                r.packetMax = kept.maximum * 1000.0;
                const EV_LIMIT_RECORD &l = *c.limit;
                r.pass = (l.maxEnabled && r.packetMax > double(l.maxLimit)) ||
                                 (l.minEnabled && r.packetMin < double(l.minLimit))
                             ? 0
                             : 1;
                m_aResults[c.slot].append(r);
            }
        }

        t += dtd;
        if (j + 1 < records && t >= double(m_lstRecordPos[j + 1] * dt)) {
            ++j;
            kind = m_lstRecordKinds[j];
            began = true;
        }
    }

    WriteAcquisitionWorkFile();
    RotateDecoders();
    return true;
}
