// The UART test's evaluation of one acquisition: one pass over the samples of the listed lines,
// each turned into Schmitt-trigger flips between the 10 % and 90 % levels and interpolated
// crossing times at every level, while the decoded records become current one after another.
// Every limit record is measured at the flips where its state sequence holds, a frame's rate when
// its stop bit has ended.
#include "libs/scopeapi/ev/serial/uart/UartEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "libs/scopeapi/ev/serial/SerialEvWalk.h"
#include "libs/scopeapi/ev/serial/uart/UartEvConfig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using serial_ev::kWalkChannels;
using serial_ev::kWalkLevels;

namespace {

constexpr int kHistory = 8;

// What a flip latched at one level in one direction: the level's last crossing time and the level.
struct UartLatch
{
    double time = 0.0;
    double level = 0.0;
};

struct UartChannel
{
    double schmitt = 0.0;
    bool first = true;
    bool isHigh = false, isLow = false;
    bool wentHigh = false, wentLow = false;
    bool collects = false; // a voltage check reads its phases
    std::vector<int32_t> highPhase, lowPhase;
    // The phases' lengths at their last samples beyond the far level (the 90 % level for a high
    // phase, the 10 % one for a low phase): what follows is the edge that ends the phase, which
    // the flip at the other level cuts off, so that a level is its phase's plateau.
    size_t highPlateau = 0, lowPlateau = 0;
};

// A limit record as the walk uses it.
struct UartCheck
{
    const EV_LIMIT_RECORD *limit;
    uart_ev::CheckBytes bytes;
    int kA, kB; // level indices
    size_t slot;
};

// The first limit record of a slot in the list of all limits; null without one.
const EV_LIMIT_RECORD *FirstLimitOf(const QList<EV_LIMIT_RECORD> &limits, int group, int param)
{
    for (const EV_LIMIT_RECORD &l : limits)
        if (l.group == group && l.param == param)
            return &l;
    return nullptr;
}

bool Judge(const EV_LIMIT_RECORD *limit, double value)
{
    return !limit || SerialBusEV::PassesLimit(*limit, value);
}

} // namespace

bool UART_EV::EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param)
{
    QElapsedTimer elapsed;
    elapsed.start();
    if (!wave || !param || param->i64SampleRate <= 0)
        return false;

    std::vector<serial_ev::LineWave> lines;
    if (!serial_ev::OpenLineWaves(*m_settings, wave, *param, ClassName(), lines))
        return false;
    std::vector<UartChannel> channel(kWalkChannels);

    const int levelCount = std::min<int>(m_lstLevels.size(), kWalkLevels);
    std::vector<double> level(static_cast<size_t>(levelCount));
    for (int k = 0; k < levelCount; ++k)
        level[size_t(k)] = m_lstLevels[k];
    auto indexOf = [&](int32_t mv) { return serial_ev::LevelIndex(m_lstLevels, levelCount, mv); };
    std::vector<UartCheck> checks;
    for (const EV_LIMIT_RECORD &limit : m_lstLimits) {
        if (!validSlot(limit.group, limit.param) || !m_bEnabled[size_t(slot(limit.group, limit.param))])
            continue;
        UartCheck c{&limit, uart_ev::CheckOf(limit.busBytes), 0, 0, size_t(slot(limit.group, limit.param))};
        c.kA = indexOf(c.bytes.levelA);
        c.kB = indexOf(c.bytes.levelB);
        if (c.kA < 0 || c.kB < 0 || c.bytes.channelA < 0 || c.bytes.channelA >= kWalkChannels || c.bytes.channelB < 0 ||
            c.bytes.channelB >= kWalkChannels || c.bytes.stateCount < 1 || c.bytes.stateCount > kHistory)
            continue;
        if (limit.group == 2 && (limit.param == 0 || limit.param == 1))
            channel[size_t(c.bytes.channelB)].collects = true;
        checks.push_back(c);
    }

    // Per channel and level: the last sample's value and the latest crossing; per channel, level
    // and direction (0 falling, 1 rising): what the last flip latched.
    const size_t cells = size_t(kWalkChannels) * size_t(std::max(levelCount, 1));
    std::vector<double> current(cells, 0.0), crossing(cells, 0.0);
    std::vector<std::array<UartLatch, 2>> latch(cells);
    auto at = [levelCount](int ch, int k) { return size_t(ch) * size_t(levelCount) + size_t(k); };

    const int64_t P = int64_t(1e12 / double(param->i64SampleRate));
    const double Pd = double(P);
    m_i64DoneFrameStart = m_i64DoneFrameEnd = 0;
    m_bInFrame = m_bFrameDone = false;
    int64_t t = 0;
    int record = 0;
    int32_t state = kIdle, previous = kIdle;
    std::array<int32_t, kHistory> history{};
    history.fill(kIdle);
    bool changed = false;
    int64_t flips = 0;
    int32_t frame = -1;
    const int records = std::min(m_lstRecordPos.size(), m_lstRecordState.size());
    const double L10 = m_iLevel10_mV, L50 = m_iLevel50_mV, L90 = m_iLevel90_mV;
    const EV_LIMIT_RECORD *maxLimit = FirstLimitOf(m_lstLimits, 2, 2);
    const EV_LIMIT_RECORD *minLimit = FirstLimitOf(m_lstLimits, 2, 3);
    const EV_LIMIT_RECORD *baudLimit = FirstLimitOf(m_lstLimits, 0, 0);
    const EV_LIMIT_RECORD *bitLimit = FirstLimitOf(m_lstLimits, 1, 4);

    auto applies = [&](const uart_ev::CheckBytes &b) {
        bool sequence = true;
        for (int i = 0; i < b.stateCount && sequence; ++i)
            sequence = b.states[b.stateCount - 1 - i] == history[size_t(i)];
        return sequence || (b.stateCount == 1 && previous == b.states[0] && flips <= b.graceEdges);
    };
    auto baseRecord = [&](const UartCheck &c, double timeA, double timeB) {
        EV_MEAS_RECORD r;
        r.start = timeA;
        r.acquisition = m_iAcquisitionIdx;
        r.packet = frame;
        r.firstChannel = c.bytes.channelA;
        r.secondChannel = c.bytes.channelB;
        r.firstPoint = timeA / Pd;
        r.secondPoint = timeB / Pd;
        r.firstLevel = latch[at(c.bytes.channelA, c.kA)][size_t(c.bytes.edgeA & 1)].level * 1000.0;
        r.secondLevel = latch[at(c.bytes.channelB, c.kB)][size_t(c.bytes.edgeB & 1)].level * 1000.0;
        return r;
    };

    auto frameMeasurements = [&](const UartCheck &c) {
        m_bFrameDone = false;
        EV_MEAS_RECORD r;
        r.start = double(m_i64DoneFrameStart / P);
        r.acquisition = m_iAcquisitionIdx;
        r.packet = frame;
        r.firstChannel = c.bytes.channelA;
        r.secondChannel = c.bytes.channelB;
        r.firstPoint = double(m_i64DoneFrameStart / P);
        r.secondPoint = double(m_i64DoneFrameEnd / P);
        r.firstLevel = latch[at(c.bytes.channelA, c.kA)][size_t(c.bytes.edgeA & 1)].level * 1000.0;
        r.secondLevel = latch[at(c.bytes.channelB, c.kB)][size_t(c.bytes.edgeB & 1)].level * 1000.0;
        const int64_t D = m_i64DoneStopStart - m_i64DoneFrameStart;
        const int64_t bits = int64_t(m_u8FrameBits) + 1;
        const int64_t R = D > 0 ? bits * 1000000000000LL / D : 0;
        // Without a nominal rate there is no deviation to give.
        if (m_i64BaudRate != 0) {
            r.value = double(serial_ev::Truncate((double(R) / double(m_i64BaudRate) - 1.0) * 1000.0));
            r.pass = Judge(c.limit, r.value) ? 1 : 0;
            m_aResults[c.slot].append(r);
        }
        if (m_bEnabled[size_t(slot(0, 0))]) {
            EV_MEAS_RECORD b = r;
            b.value = double(R);
            b.pass = Judge(baudLimit, b.value) ? 1 : 0;
            m_aResults[size_t(slot(0, 0))].append(b);
        }
        if (m_bEnabled[size_t(slot(1, 4))]) {
            EV_MEAS_RECORD b = r;
            b.value = double(serial_ev::Truncate(double(D) / double(bits)));
            b.pass = Judge(bitLimit, b.value) ? 1 : 0;
            m_aResults[size_t(slot(1, 4))].append(b);
        }
    };

    auto voltageCheck = [&](const UartCheck &c, int ch, bool rose, double timeA, double timeB) {
        UartChannel &line = channel[size_t(ch)];
        std::vector<int32_t> &phase = rose ? line.lowPhase : line.highPhase;
        const serial_ev::KeptLevels kept = serial_ev::KeepWithinDeviation(phase);
        phase.clear();
        (rose ? line.lowPlateau : line.highPlateau) = 0;
        // A phase without samples measured nothing: no record, rather than a value of 0 that
        // would pass any sensible limits.
        if (!kept.any)
            return;
        EV_MEAS_RECORD r = baseRecord(c, timeA, timeB);
        serial_ev::PutKeptLevels(r, kept, *c.limit);
        m_aResults[c.slot].append(r);
        // The peak levels are the kept extremes of the same phases.
        const int peakParam = c.limit->param == 1 ? 2 : 3;
        if (!m_bEnabled[size_t(slot(2, peakParam))])
            return;
        const double peak = double(serial_ev::Truncate((peakParam == 2 ? kept.maximum : kept.minimum) * 1000.0));
        EV_MEAS_RECORD p = r;
        p.value = p.packetMin = p.packetMean = p.packetMax = peak;
        p.pass = Judge(peakParam == 2 ? maxLimit : minLimit, peak) ? 1 : 0;
        m_aResults[size_t(slot(2, peakParam))].append(p);
    };

    const int64_t N = lines.front().length;
    for (int64_t s = 0; s < N; ++s) {
        if (changed) {
            std::copy_backward(history.begin(), history.end() - 1, history.end());
            history[0] = state;
            if (state == kStart)
                ++frame;
            flips = 0;
            changed = false;
        }
        bool anyFlip = false;
        for (const serial_ev::LineWave &line : lines) {
            const int ch = line.channel;
            UartChannel &c = channel[size_t(ch)];
            c.wentHigh = c.wentLow = false;
            if (s >= line.length)
                continue;
            const double v = line.millivolts(s);
            if (c.first) {
                c.schmitt = v >= L50 ? L90 : L10;
                for (int k = 0; k < levelCount; ++k)
                    current[at(ch, k)] = v;
                c.first = false;
            }
            if (c.schmitt >= L90 && v <= L10) {
                c.schmitt = v;
                c.wentLow = c.isLow = true;
                c.isHigh = false;
                ++flips;
                c.highPhase.resize(std::min(c.highPhase.size(), c.highPlateau));
            } else if (c.schmitt <= L10 && v >= L90) {
                c.schmitt = v;
                c.wentHigh = c.isHigh = true;
                c.isLow = false;
                ++flips;
                c.lowPhase.resize(std::min(c.lowPhase.size(), c.lowPlateau));
            }
            for (int k = 0; k < levelCount; ++k) {
                const double Lk = level[size_t(k)];
                const double before = current[at(ch, k)];
                current[at(ch, k)] = v;
                if ((before > Lk && Lk >= v) || (Lk > before && v >= Lk))
                    crossing[at(ch, k)] = (Lk - (double(t) * before - double(t - P) * v) / Pd) / ((v - before) / Pd);
            }
            if (c.wentHigh || c.wentLow) {
                anyFlip = true;
                const size_t dir = c.wentHigh ? 1 : 0;
                for (int k = 0; k < levelCount; ++k)
                    latch[at(ch, k)][dir] = {crossing[at(ch, k)], level[size_t(k)]};
            }
            if (c.collects) {
                if (c.isHigh) {
                    c.highPhase.push_back(int32_t(v));
                    if (v >= L90)
                        c.highPlateau = c.highPhase.size();
                } else if (c.isLow) {
                    c.lowPhase.push_back(int32_t(v));
                    if (v <= L10)
                        c.lowPlateau = c.lowPhase.size();
                }
            }
        }

        // The checks measure at flips, a frame's rates when it is done: other samples measure nothing.
        for (const UartCheck &c : checks) {
            if (!anyFlip && !m_bFrameDone)
                break;
            const int g = c.limit->group, p = c.limit->param;
            if (g == 0 || (g == 2 && (p == 2 || p == 3)))
                continue;
            if (g == 4) {
                if (m_bFrameDone)
                    frameMeasurements(c);
                continue;
            }
            if ((g == 1 && p == 4) || !applies(c.bytes))
                continue;
            const int ch = c.bytes.channelB;
            const UartChannel &line = channel[size_t(ch)];
            if (!(line.wentHigh || line.wentLow) || c.bytes.edgeB != (line.wentHigh ? 1 : 0))
                continue;
            const double timeA = latch[at(c.bytes.channelA, c.kA)][size_t(c.bytes.edgeA & 1)].time;
            if (!(timeA > 0) || c.bytes.channelA != c.bytes.channelB)
                continue;
            const double timeB = latch[at(ch, c.kB)][size_t(c.bytes.edgeB & 1)].time;
            if (g == 1) {
                EV_MEAS_RECORD r = baseRecord(c, timeA, timeB);
                r.value = timeB - timeA;
                r.pass = PassesLimit(*c.limit, r.value) ? 1 : 0;
                m_aResults[c.slot].append(r);
            } else if (g == 2) {
                voltageCheck(c, ch, line.wentHigh, timeA, timeB);
            }
        }

        t += P;
        if (record + 1 < records && t >= m_lstRecordPos[record + 1] * P) {
            ++record;
            previous = state;
            state = m_lstRecordState[record];
            changed = true;
            if (m_bInFrame && previous == kStop) {
                m_bFrameDone = true;
                m_i64DoneFrameStart = m_i64FrameStart;
                m_i64DoneFrameEnd = t;
                m_i64DoneStopStart = m_i64StopStart;
            }
            if (state == kStart) {
                m_bInFrame = true;
                m_i64FrameStart = t;
            } else if (state == kStop && previous != kStop) {
                m_i64StopStart = t;
            } else if (state == kIdle || state == kOther) {
                m_bInFrame = false;
            }
        }
    }

    WriteAcquisitionWorkFile();
    RotateDecoders();
    AppendTimingTrace(elapsed.nsecsElapsed());
    return true;
}

void UART_EV::AppendTimingTrace(qint64 elapsedNs) const
{
    // The trace is kept only where somebody has put its file.
    QFile f(QDir::cleanPath(m_workFolder + QStringLiteral("../EV_TimeRec.txt")));
    if (!f.exists() || !f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.write(QByteArray::number(double(elapsedNs) / 1e6, 'f', 6) + " ms\r\n");
}
