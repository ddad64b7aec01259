// The SMBus test's evaluation of one counted acquisition: one pass over the analog samples of
// the listed lines with a hysteresis edge detector per channel, the interpolated crossing times
// of every level a limit record uses, and the bus state the I2C decoder's records give; every
// limit record is checked at the edge that has just completed.
#include "libs/scopeapi/ev/serial/smbus/SmbusEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kSmbusChannels = 64;
// Also the stride of the latch table, so levels beyond this count are left out of the walk.
constexpr int kSmbusLevels = 128;
// Fills unused history entries. Real states start at 0, so a pattern of several states cannot
// match before that many states have been seen.
constexpr int32_t kNoState = -1;

// Per channel, level and direction (1 rising, 0 falling): what the last edge of that direction
// latched.
struct SmbusLatch
{
    double a = 0.0; // the level's crossing time in that edge, ps
    double b = 0.0; // the one before
    double level = 0.0;
    int64_t d = 0;  // a, truncated
};

// Working state of one channel for a single call. Entries exist for all 64 channels, but only
// those listed in sources hold a wave and are advanced.
struct SmbusChannelState
{
    std::unique_ptr<WaveBase> wave;
    // A sample converts to millivolts as code * gain - offset.
    double gain = 0.0, offset = 0.0;
    double v = 0.0;
    // Voltage at the last accepted edge; it decides which direction the next edge may have.
    double reference = 0.0;
    bool high = false, low = false;
    // True only during the sample at which the edge completed.
    bool rose = false, fell = false;
    bool first = true;
    std::vector<double> previous; // per level: the voltage at the last sample
    std::vector<double> crossing; // per level: the last crossing time, ps
    // Accepted samples in whole millivolts, gathered until a voltage record consumes them.
    std::vector<int32_t> lowValues, highValues;
};

// Where a record's points live in the working tables.
struct SmbusRecordSlots
{
    int levelA = -1, levelB = -1; // index into m_lstLevels (its last equal entry)
};

} // namespace

// Prepares channels, levels and limit records, then walks the samples once: apply a pending bus
// state, update every channel, check every record, look for the next state. Levels, limits and bus
// states must be filled in beforehand. A false return comes before any result is added, and before
// the work file is written or the decoders rotated.
bool SMBUS_EV::EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param)
{
    if (!wave || !param || !m_settings)
        return false;
    // The listed lines: those of the line table below the channel count with a channel.
    const int channelCount = param->iChannelCount;
    std::vector<int> sources;
    std::vector<SmbusChannelState> ch(kSmbusChannels);
    for (int line = 0; line < channelCount && line < EV_SETTINGS::kLines; ++line) {
        const int s = m_settings->lines[line].sSource;
        // The working tables hold 64 channels; a line above them is not evaluated.
        if (s < 0 || s >= channelCount || s >= kSmbusChannels)
            continue;
        // A channel named by two lines must be walked once only, or each of its edges would count
        // twice.
        if (std::find(sources.begin(), sources.end(), s) != sources.end())
            continue;
        std::unique_ptr<WaveBase> w(wave->CreateWave(s));
        // A wave without samples is no wave: the acquisition holds nothing of that channel.
        if (!w || w->GetLength() <= 0) {
            // A missing first channel ends the evaluation; a later one is merely left out.
            if (sources.empty())
                return false;
            continue;
        }
        ch[size_t(s)].wave = std::move(w);
        sources.push_back(s);
    }
    if (sources.empty())
        return false;
    const int64_t N = ch[size_t(sources.front())].wave->GetLength();

    const int levelCount = std::min<int>(m_lstLevels.size(), kSmbusLevels);
    std::vector<double> levelValue(static_cast<size_t>(levelCount));
    for (int z = 0; z < levelCount; ++z)
        levelValue[size_t(z)] = m_lstLevels[z];
    for (int s : sources) {
        SmbusChannelState &c = ch[size_t(s)];
        WaveScaleRecord cal;
        if (s < wave->scaleRecords.size())
            cal = wave->scaleRecords[s];
        // The two factors rearrange ((code - zeroCode) * voltsPerCode + offset) * probeFactor *
        // 1000. With zero code 128, 0.02 V per code, no offset and factor 1, gain is 20 and offset
        // 2560, so code 178 gives 1000 mV.
        const double a = cal.zeroCode, b = cal.offset, cc = cal.voltsPerCode, e = cal.probeFactor;
        c.gain = e * cc * 1000.0;
        c.offset = (cc * a - b) * e * 1000.0;
        c.previous.assign(size_t(levelCount), 0.0);
        c.crossing.assign(size_t(levelCount), 0.0);
    }
    // Latches by channel, level and direction.
    std::vector<SmbusLatch> latch(size_t(kSmbusChannels) * size_t(kSmbusLevels) * 2);
    // Unchecked access: channel must be below 64 and level below 128. Channel 1, level 2, rising
    // is entry (128 + 2) * 2 + 1 = 261.
    auto L = [&latch](int channel, int level, int dir) -> SmbusLatch & {
        return latch[(size_t(channel) * kSmbusLevels + size_t(level)) * 2 + size_t(dir & 1)];
    };

    // Sample period in whole picoseconds: 1 GS/s gives 1000, 3 GS/s gives 333. A rate above 1e12
    // truncates to 0 and is refused, since the period is a divisor below.
    const double P = param->i64SampleRate > 0 ? double(int64_t(1e12 / double(param->i64SampleRate))) : 0.0;
    if (P <= 0.0)
        return false;
    m_i64SamplePeriodPs = int64_t(P);
    const double EL = m_iEdgeLow_mV, EH = m_iEdgeHigh_mV, VIL = m_iVilMax_mV, VIH = m_iVihMin_mV;
    // Only decides on which side a channel starts.
    const double half = int32_t(m_iRefLevel_mV * 0.5);

    // Grows together with recordSlots, one entry per limit, so one index serves both and
    // m_lstLimits.
    std::vector<EV_MEASURE_DEF> records;
    std::vector<SmbusRecordSlots> recordSlots;
    records.reserve(size_t(m_lstLimits.size()));
    for (const EV_LIMIT_RECORD &r : m_lstLimits) {
        const EV_MEASURE_DEF d = AsMeasureDef(r);
        SmbusRecordSlots sl;
        sl.levelA = m_lstLevels.lastIndexOf(d.edgeAThreshold);
        sl.levelB = m_lstLevels.lastIndexOf(d.edgeBThreshold);
        if (sl.levelA >= levelCount)
            sl.levelA = -1;
        if (sl.levelB >= levelCount)
            sl.levelB = -1;
        records.push_back(d);
        recordSlots.push_back(sl);
    }

    // Bus tracking.
    int32_t state = SMBUS_IDLE, prevState = SMBUS_IDLE;
    // Newest first: entry 0 is the current state, entry 1 the one before it.
    int32_t history[8];
    std::fill(std::begin(history), std::end(history), kNoState);
    history[0] = SMBUS_IDLE;
    // The shorter list bounds the walk, as state and position are read with the same index.
    const int busRecords = std::min(m_lstBusStates.size(), m_lstBusRecordPos.size());
    int current = 0;
    bool changed = false;
    int32_t packet = 0;
    int64_t j = 0; // edges since the last state change
    int64_t i = 0; // frequency count since the last START
    double t = 0.0;

    auto inChannelRange = [](int c) { return c >= 0 && c < kSmbusChannels; };
    auto edgeAt = [&](int c, int dir) {
        if (!inChannelRange(c))
            return false;
        const SmbusChannelState &x = ch[size_t(c)];
        return dir == 1 ? x.rose : x.fell;
    };
    auto blank = [&](const EV_MEASURE_DEF &d) {
        EV_MEAS_RECORD m;
        m.acquisition = m_iAcquisitionIdx;
        m.packet = packet;
        m.firstChannel = d.edgeAChannel;
        m.secondChannel = d.edgeBChannel;
        m.firstLevel = double(d.edgeAThreshold) * 1000.0;
        m.secondLevel = double(d.edgeBThreshold) * 1000.0;
        return m;
    };
    // Decides whether a record counts in the current bus state. The tests are ordered: a later one
    // can overrule an earlier one.
    auto applicable = [&](const EV_MEASURE_DEF &d) {
        const int n = std::clamp(d.stateCount, 1, 3);
        const int32_t s0 = d.states[0];
        bool on = true;
        // The record lists its states oldest first and the history newest first, hence the
        // reversed index: START, ADDRESS matches when history holds ADDRESS, START.
        for (int k = 0; k < n; ++k)
            if (history[k] != d.states[n - 1 - k])
                on = false;
        if (d.edgeAChannel == d.edgeBChannel && d.edgeADir == 0 && d.edgeBDir == 1 && j <= d.minTransitions)
            on = false;
        // A one-state record stays valid for a few edges after its state has ended. With
        // minTransitions 1 and a change from DATA to ACK, the DATA record still takes the first
        // edge but not the second.
        if (n == 1 && prevState == s0 && j <= d.minTransitions)
            on = true;
        const bool settled = d.group == 0 || (d.group == 1 && (d.index == 5 || d.index == 3));
        if (settled && state == s0 && j < d.firstTransition)
            on = false;
        // Idle records of frequency and time are dropped for good once the second START has been
        // counted.
        if ((d.group == 0 || d.group == 1) && s0 == SMBUS_IDLE && packet > 1)
            return false;
        return on;
    };

    for (int64_t k = 0; k < N; ++k) {
        if (changed) {
            // The ranges overlap and shift upwards, so the copy must run from the back; entry 0 is
            // refilled below.
            std::copy_backward(history, history + 7, history + 8);
            changed = false;
            if (state == SMBUS_START || state == SMBUS_RESTART) {
                ++packet;
                // Restarting the count keeps a frequency period from spanning the START.
                i = 0;
            }
            j = 0;
        }
        history[0] = state;

        for (int s : sources) {
            SmbusChannelState &c = ch[size_t(s)];
            c.rose = c.fell = false;
        }
        for (int s : sources) {
            SmbusChannelState &c = ch[size_t(s)];
            const double V = double(c.wave->GetSample(int(k))) * c.gain - c.offset;
            c.v = V;
            // The reference is seeded at the threshold so that the first edge can only go the
            // opposite way, and the previous voltages equal this sample so that no crossing is
            // computed from it.
            if (c.first) {
                c.first = false;
                if (V >= half) {
                    c.reference = EH;
                    c.high = true;
                    c.low = false;
                } else {
                    c.reference = EL;
                    c.low = true;
                    c.high = false;
                }
                std::fill(c.previous.begin(), c.previous.end(), V);
            }
            // An edge needs a full swing. With 650 and 1500 mV, a line going 3300, 1200, 600, 900,
            // 1500 falls at 600 and rises at 1500; 1200 and 900 change nothing. Edges of all
            // walked channels add to the same j.
            if (c.reference >= EH && V <= EL) {
                c.reference = V;
                c.fell = true;
                c.low = true;
                c.high = false;
                ++j;
            } else if (c.reference <= EL && V >= EH) {
                c.reference = V;
                c.rose = true;
                c.high = true;
                c.low = false;
                ++j;
            }
            for (int z = 0; z < levelCount; ++z) {
                const double Lv = levelValue[size_t(z)];
                const double prev = c.previous[size_t(z)];
                // Intersects the level with the line through the last two samples. With P 1000, t
                // 5000, previous 500, V 1500 and level 800, the slope is 1, the intercept -3500
                // and the crossing 4300 ps. The strict test on the previous voltage rules out a
                // zero slope.
                if ((prev > Lv && V <= Lv) || (prev < Lv && V >= Lv))
                    c.crossing[size_t(z)] = (Lv - (t * prev - (t - P) * V) / P) / ((V - prev) / P);
                c.previous[size_t(z)] = V;
            }
            // Crossings are frozen only when an edge completes, so noise around a level in between
            // does not reach the measurements. The older time must move to b before a is
            // overwritten.
            if (c.rose || c.fell) {
                const int e = c.rose ? 1 : 0;
                for (int z = 0; z < levelCount; ++z) {
                    SmbusLatch &x = L(s, z, e);
                    x.level = levelValue[size_t(z)];
                    x.d = int64_t(c.crossing[size_t(z)]);
                    x.b = x.a;
                    x.a = c.crossing[size_t(z)];
                }
            }
            // Samples between the two acceptance levels belong to neither phase and are not
            // collected.
            if (c.high && V >= VIH)
                c.highValues.push_back(int32_t(V));
            else if (c.low && V <= VIL)
                c.lowValues.push_back(int32_t(V));
        }

        // Runs after all channels are updated, so a record relating two lines sees both at the
        // same sample.
        for (size_t r = 0; r < records.size(); ++r) {
            const EV_MEASURE_DEF &d = records[r];
            if (!applicable(d))
                continue;
            const SmbusRecordSlots &sl = recordSlots[r];
            const int chA = d.edgeAChannel, chB = d.edgeBChannel;
            const int dirA = d.edgeADir & 1, dirB = d.edgeBDir & 1;
            // Point B's edge is what triggers a measurement; point A is looked up from its latch.
            if (sl.levelB < 0 || !edgeAt(chB, dirB))
                continue;
            const size_t list = size_t(slot(d.group, d.index));
            const EV_LIMIT_RECORD &limit = m_lstLimits[int(r)];
            if (d.group == 0) {
                if (sl.levelA < 0)
                    continue;
                ++i;
                // The first clock edge after a START only opens a period; the second one closes
                // it.
                if (i < 2)
                    continue;
                const SmbusLatch &b = L(chB, sl.levelB, dirB);
                if (b.b == b.a)
                    continue;
                const int32_t period = int32_t(std::llround(b.a - b.b));
                // A period that rounds to nothing has no frequency.
                if (period == 0)
                    continue;
                EV_MEAS_RECORD m = blank(d);
                // Picoseconds to hertz: a period of 10000000 ps gives 100000 Hz.
                m.value = 1e12 / double(period);
                m.firstPoint = b.b / P;
                m.start = m.firstPoint;
                m.secondPoint = b.a / P;
                m.pass = PassesLimit(limit, m.value) ? 1 : 0;
                m_aResults[list].append(m);
            } else if (d.group == 1) {
                if (sl.levelA < 0 || !inChannelRange(chA))
                    continue;
                const SmbusLatch &a = L(chA, sl.levelA, dirA);
                const SmbusLatch &b = L(chB, sl.levelB, dirB);
                EV_MEAS_RECORD m = blank(d);
                // On one line the result is the interpolated width: A at 1000 ps and B at 5700 ps
                // give 4700 ps.
                if (chA == chB) {
                    m.value = b.a - a.a;
                } else {
                    // Point A must lie after the last opposite edge of point B's line: both in
                    // the same clock or data phase.
                    if (!(a.d > L(chB, sl.levelB, dirB ^ 1).d))
                        continue;
                    m.value = double(b.d - a.d);
                }
                m.start = a.a;
                m.firstPoint = a.a / P;
                m.secondPoint = b.a / P;
                m.pass = PassesLimit(limit, m.value) ? 1 : 0;
                m_aResults[list].append(m);
            } else {
                if (sl.levelA < 0 || chA != chB)
                    continue;
                const SmbusLatch &a = L(chA, sl.levelA, dirA);
                // A latch still at zero means point A has had no edge yet, so the start of the
                // phase is unknown.
                if (a.d < 1)
                    continue;
                // A rising edge ends a low phase and a falling edge a high one, so the samples
                // come from the phase just finished.
                std::vector<int32_t> &samples = dirB == 1 ? ch[size_t(chB)].lowValues : ch[size_t(chB)].highValues;
                if (samples.empty())
                    continue;
                double lo = samples.front(), hi = samples.front(), total = 0.0;
                for (int32_t v : samples) {
                    lo = std::min(lo, double(v));
                    hi = std::max(hi, double(v));
                    total += double(v);
                }
                const double meanMv = total / double(samples.size());
                const SmbusLatch &b = L(chB, sl.levelB, dirB);
                EV_MEAS_RECORD m = blank(d);
                // Millivolts become microvolts here, the scale in which the limits are compared
                // below.
                m.value = meanMv * 1000.0;
                m.packetMin = lo * 1000.0;
                m.packetMean = meanMv * 1000.0;
                m.packetMax = hi * 1000.0;
                m.start = a.a;
                m.firstPoint = a.a / P;
                m.secondPoint = b.a / P;
                // The lowest and highest samples decide, not the mean, so a single sample beyond
                // an enabled limit fails the phase.
                m.pass = (!(limit.maxEnabled && hi * 1000.0 > double(limit.maxLimit)) &&
                          !(limit.minEnabled && lo * 1000.0 < double(limit.minLimit)))
                             ? 1
                             : 0;
                // The next phase must start empty. A later voltage record triggered by this same
                // edge therefore finds no samples and is skipped.
                samples.clear();
                m_aResults[list].append(m);
            }
        }

        // Time moves on before the test, so a state starts exactly at its own sample: with P 1000,
        // a record at position 5 is found at the end of sample 4 and takes effect in sample 5. At
        // most one record is taken per sample.
        t += P;
        if (current + 1 < busRecords && double(m_lstBusRecordPos[current + 1]) * P <= t) {
            ++current;
            prevState = state;
            state = m_lstBusStates[current];
            changed = true;
        }
    }

    WriteAcquisitionWorkFile();
    RotateDecoders();
    return true;
}
