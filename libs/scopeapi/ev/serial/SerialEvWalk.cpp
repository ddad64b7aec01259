/*
 * Turns raw channel samples into qualified edges, interpolated level crossings and settled voltage
 * levels. OpenLineWaves supplies the waves and their millivolt conversion, and EdgeWalk::Step then
 * takes each channel's samples in time order. On an edge it latches the crossings and trims the
 * phase just ended, and TakePhaseLevels reduces that phase to kept levels for PutKeptLevels to
 * store and judge. WalkChannel holds the state between samples, so the order of steps inside Step
 * matters.
 */
#include "libs/scopeapi/ev/serial/SerialEvWalk.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/ev/EvSettings.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopeapi/ev/serial/SerialEvRecords.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace serial_ev {

bool OpenLineWaves(const EV_SETTINGS &settings, WAVE_DATA *wave, const CtrlPanelParam &param, const char *className,
                   std::vector<LineWave> &out)
{
    out.clear();
    if (!wave)
        return false;
    const int channels = param.iChannelCount;
    for (int l = 0; l < channels && l < EV_SETTINGS::kLines; ++l) {
        const int ch = settings.lines[l].sSource;
        if (ch < 0 || ch >= channels)
            continue;
        if (ch >= kWalkChannels) {
            qWarning() << "[EV]" << className << "line" << l << "source" << ch
                       << "is beyond the 64 measured channels; skipped";
            continue;
        }
        // A channel is one set of edges however many lines name it.
        if (std::any_of(out.begin(), out.end(), [ch](const LineWave &w) { return w.channel == ch; }))
            continue;
        LineWave line;
        line.line = l;
        line.channel = ch;
        // The LineWave owns the created wave and frees it when dropped.
        line.wave.reset(wave->CreateWave(ch));
        // A wave without samples is no wave: the acquisition holds nothing of that channel.
        if (line.wave && line.wave->GetLength() <= 0)
            line.wave.reset();
        // While nothing has been opened yet, a missing wave ends the whole call; after that it
        // only costs its own line.
        if (!line.wave) {
            if (out.empty())
                return false;
            continue;
        }
        line.length = line.wave->GetLength();
        if (ch < wave->scaleRecords.size()) {
            const WaveScaleRecord &cal = wave->scaleRecords[ch];
            // With probeFactor 10, voltsPerCode 0.01, zeroCode 128 and offset 0, the gain is 100
            // and the offset 12800, so code 130 gives 200 mV. A channel without a calibration
            // record keeps gain 0 and reads as 0 mV throughout.
            line.gain = 1000.0 * cal.probeFactor * cal.voltsPerCode;
            line.offset = 1000.0 * cal.probeFactor * (cal.voltsPerCode * cal.zeroCode - cal.offset);
        }
        out.push_back(std::move(line));
    }
    return !out.empty();
}

int LevelIndex(const QList<int32_t> &levels, int count, int32_t mv)
{
    int found = -1;
    for (int k = 0; k < count && k < levels.size(); ++k)
        if (levels[k] == mv)
            found = k;
    return found;
}

// `levels` must hold at least `levelCount` entries, as they are copied without a check.
EdgeWalk::EdgeWalk(const QList<int32_t> &levels, int levelCount, double low, double middle, double high)
    : m_levelCount(levelCount), m_low(low), m_middle(middle), m_high(high), m_channels(kWalkChannels)
{
    for (int k = 0; k < levelCount; ++k)
        m_levels.push_back(levels[k]);
    // The minimum of one level per channel matches the stride in cell().
    const size_t cells = size_t(kWalkChannels) * size_t(std::max(levelCount, 1));
    m_cross.assign(cells, 0.0);
    m_crossed.assign(cells, 0);
    m_latch.assign(cells, {});
}

void PlateauOfPhase(std::vector<int32_t> &phase, size_t from, bool low)
{
    if (phase.size() <= from)
        return;
    // A phase of fewer than three samples loses nothing. The low phase 300, 100, 0, 0, 5, 0, 0,
    // 200, 600 may lose three at either end; it loses 600 and 200, then 300 and 100, leaving 0, 0,
    // 5, 0, 0.
    const size_t n = phase.size() - from, most = n / 3;
    // +1 where the ending edge rises (a low phase), -1 where it falls.
    const int64_t way = low ? 1 : -1;
    size_t end = phase.size(), dropped = 0;
    while (dropped < most && end >= from + 2 && way * (int64_t(phase[end - 1]) - phase[end - 2]) > 0) {
        --end;
        ++dropped;
    }
    phase.resize(end);
    // The edge that began the phase moved the other way.
    size_t begin = from;
    dropped = 0;
    while (dropped < most && begin + 2 <= end && -way * (int64_t(phase[begin + 1]) - phase[begin]) > 0) {
        ++begin;
        ++dropped;
    }
    phase.erase(phase.begin() + std::ptrdiff_t(from), phase.begin() + std::ptrdiff_t(begin));
}

bool EdgeWalk::Step(int ch, double t, double period, double v)
{
    WalkChannel &c = m_channels[size_t(ch)];
    c.rose = c.fell = false;
    if (c.first) {
        // Starting at a threshold by the middle level lets the first opposite swing count as an
        // edge, while the first sample makes none as long as low < middle < high.
        c.state = v >= m_middle ? m_high : m_low;
        c.previous = v;
        c.first = false;
    }
    // Samples between the thresholds change nothing: with 800 and 2000, the run 3300, 1500, 1900,
    // 700 falls once, at 700.
    if (c.state >= m_high && v <= m_low) {
        c.state = v;
        c.fell = c.low = true;
        c.high = false;
        ++c.falls;
    } else if (c.state <= m_low && v >= m_high) {
        c.state = v;
        c.rose = c.high = true;
        c.low = false;
        ++c.rises;
    }
    for (int k = 0; k < m_levelCount; ++k) {
        const double L = m_levels[size_t(k)];
        // A sample landing on the level counts as the crossing and the one leaving it does not, so
        // a touch is not counted twice. The two samples differ here, so the division is never by
        // zero.
        if ((c.previous > L && L >= v) || (c.previous < L && L <= v)) {
            // From 1000 to 2000 mV, with t 5000 and period 1000, level 1650 is crossed at 4000 +
            // 650 = 4650 ps.
            m_cross[cell(ch, k)] = (t - period) + (L - c.previous) * period / (v - c.previous);
            m_crossed[cell(ch, k)] = 1;
        }
    }
    c.previous = v;
    const bool edge = c.rose || c.fell;
    // Latching follows the crossing update so that this sample's own crossings are included. A
    // level not crossed on this edge latches its most recent crossing.
    if (edge) {
        const int d = c.rose ? 1 : 0;
        for (int k = 0; k < m_levelCount; ++k) {
            EdgeLatch &x = latch(ch, k, d);
            x.seen = x.seen || m_crossed[cell(ch, k)] != 0;
            x.level = m_levels[size_t(k)];
            x.whole = int64_t(m_cross[cell(ch, k)]);
            x.previous = x.last;
            x.last = m_cross[cell(ch, k)];
        }
    }
    if (c.collects && edge) {
        // The phase this edge ends keeps its plateau; the one it begins starts here.
        if (c.rises + c.falls > 1)
            PlateauOfPhase(c.rose ? c.lowPlateau : c.highPlateau, c.plateauStart, c.rose);
        // Must be read before the edge's sample is appended below, since that sample is the new
        // phase's first.
        c.plateauStart = (c.rose ? c.highPlateau : c.lowPlateau).size();
    }
    if (c.collects) {
        // Before the first edge both flags are false, so samples of the incomplete opening phase
        // are left out.
        if (c.high) {
            c.highSamples.push_back(int32_t(v));
            c.highPlateau.push_back(int32_t(v));
        } else if (c.low) {
            c.lowSamples.push_back(int32_t(v));
            c.lowPlateau.push_back(int32_t(v));
        }
    }
    return edge;
}

// Mean and deviation come from `x`, the kept samples from `plateau`. With 0, 0, 0, 0, 10 in both,
// the mean is 2 and the deviation 4, so only the zeros lie within -2 to 6 and the level is 0. If
// no plateau sample fits, `any` stays false and the levels 0.
KeptLevels KeepWithinDeviation(const std::vector<int32_t> &x, const std::vector<int32_t> &plateau)
{
    KeptLevels k;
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
    for (int32_t v : plateau)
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

KeptLevels KeepWithinDeviation(const std::vector<int32_t> &x)
{
    return KeepWithinDeviation(x, x);
}

// Meant for the phase just ended: plateauStart indexes the list of the phase under way and is not
// reset here.
KeptLevels TakePhaseLevels(WalkChannel &c, bool low)
{
    std::vector<int32_t> &samples = low ? c.lowSamples : c.highSamples;
    std::vector<int32_t> &plateau = low ? c.lowPlateau : c.highPlateau;
    const KeptLevels kept = KeepWithinDeviation(samples, plateau);
    samples.clear();
    plateau.clear();
    return kept;
}

// `kept.any` is not consulted, so a result without samples is stored and judged as 0 µV. A value
// equal to a limit passes.
void PutKeptLevels(EV_MEAS_RECORD &r, const KeptLevels &kept, const EV_LIMIT_RECORD &l)
{
    r.value = kept.mean * 1000.0;
    r.packetMin = kept.minimum * 1000.0;
    r.packetMean = kept.mean * 1000.0;
    r.packetMax = kept.maximum * 1000.0;
    r.pass = (l.maxEnabled && r.packetMax > double(l.maxLimit)) || (l.minEnabled && r.packetMin < double(l.minLimit)) ? 0 : 1;
}

} // namespace serial_ev
