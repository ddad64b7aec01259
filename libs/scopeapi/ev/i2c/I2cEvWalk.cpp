// The I2C test's evaluation: one pass over the analog SCL/SDA samples of a counted acquisition,
// following the decoder's packet words, that measures every enabled parameter in every packet
// and keeps one record a measurement; then the per-acquisition result file.
#include "libs/scopeapi/ev/i2c/I2cEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"
#include "libs/scopecalc/LaDecodeHandler.h"

#include <QDataStream>
#include <QDebug>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Parameter indexes the walk treats specially.
enum TimeIndex {
    // These numbers are the index of a definition within group 1, so they have to agree with the
    // definitions and with the rows of the time table. The target parameters, 16 to 21, are also
    // tested by plain number in the activation rules.
    kTHdDat = 2, kTSuDat = 3, kTLow = 5, kTrCL = 7, kTrDA = 9, kTfDA = 10, kTBuf = 11, kTVdDat = 12,
    kTVdAck = 13, kTClkStretch = 14, kTrCL1 = 15, kTSuDatTarget = 17, kTVdAckTarget = 19, kTrDATarget = 20,
    kTfDATarget = 21,
};
// The four numbers have to stay consecutive from kVClkMax to kVDatMin, because range tests use the
// two as bounds.
enum VoltIndex { kVClkMax = 4, kVClkMin = 5, kVDatMax = 6, kVDatMin = 7 };

// Sample positions start at 0, so -1 is free to mean that an event has not happened.
constexpr int kNoTime = -1;

// Crossings of one channel through one threshold: the latest crossing seen in each direction
// and the crossings taken over when the channel's hysteresis changed in that direction.
struct Crossing
{
    // Follows each crossing at once, also those caused by ringing. The other fields change only
    // when the channel's hysteresis flips, so they describe real edges.
    double seen[2] = {0.0, 0.0};       // by direction (0 falling, 1 rising), ps
    double last[2] = {0.0, 0.0};
    double before[2] = {0.0, 0.0};
    // The crossing time cut to whole picoseconds, used for intervals between two lines and to
    // check their order.
    int64_t whole[2] = {0, 0};
    // Tells a crossing that was taken over from the initial 0.0, which would otherwise look like
    // an edge at the start of the capture.
    bool taken[2] = {false, false};
};

// One analog line during the walk. fell and rose hold for the current sample only, while reference
// and high carry the hysteresis from one sample to the next.
struct Channel
{
    int source = -1;
    std::unique_ptr<WaveBase> wave;
    double gain = 0.0;   // mV per code
    double offset = 0.0; // mV
    double reference = 0.0;
    bool high = false;
    bool fell = false;
    bool rose = false;
    double previous = 0.0;
    std::vector<Crossing> crossings; // by threshold
    // The samples of the running phase (peaks) and the plain values (levels) of each phase.
    std::vector<int32_t> phaseValues[2]; // by level (0 low, 1 high), whole mV
    // Runs parallel to phaseValues, giving the sample position of each value, so the two have to
    // be filled and cleared together.
    std::vector<int64_t> phaseTimes[2];
    std::vector<double> plain[2];
};

// An SDA pulse or SCL high phase between two sample positions.
struct OpenSpan
{
    // clocked is set when SCL rises while the span is open. An SDA pulse that closes without it
    // was met by no clock and is recorded for the filters at the end.
    bool open = false;
    bool clocked = false;
    int64_t start = 0;
};

// starts and ends are parallel lists in time order. The binary search in the end filters depends
// on that order.
struct Spans
{
    QList<double> starts;
    QList<double> ends;
    void add(double s, double e)
    {
        starts.append(s);
        ends.append(e);
    }
};

// Where a definition's edges live in the working tables.
struct DefSlots
{
    // -1 stands for a channel that is not among the walked lines or a threshold that is not in the
    // list; such a definition makes no record.
    int slotA = -1, slotB = -1;
    int thrA = -1, thrB = -1;
};

bool IsAddressOrData(int32_t s) { return s == EVP_I2C_ADDRESS || s == EVP_I2C_DATA; }

} // namespace

// Prepares the lines, walks the samples once, then filters the new records and writes the result
// file. It returns false only during preparation, before any record is added. The decoder's words
// must already be in the m_evp lists, because the walk takes its protocol state from them.
bool I2C_EV::EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param)
{
    // The sample period in whole picoseconds: 100 MS/s gives 10000. An unknown rate, or one above
    // 1e12, gives 0 and ends the evaluation.
    const int64_t P = param->i64SampleRate > 0 ? int64_t(1e12 / double(param->i64SampleRate)) : 0;
    if (P <= 0)
        return false;
    const int sclSource = m_settings->lines[0].sSource;
    const int sdaSource = m_settings->lines[1].sSource;
    // Bounded by the channel count and by the number of scale records, since a source number
    // indexes those records below. A count that is not positive is replaced by the largest
    // possible one.
    const int channelLimit = std::min<int>(param->iChannelCount > 0 ? param->iChannelCount : CtrlPanelParam::kChannels,
                                           wave->scaleRecords.size());

    // Preparation: the line channels, their code-to-millivolt conversion and the sample count.
    std::vector<Channel> ch;
    // Translates a source channel number into a position in ch, or -1. The walk uses these
    // positions, not the source numbers.
    auto slotOf = [&ch](int source) {
        for (size_t c = 0; c < ch.size(); ++c)
            if (ch[c].source == source)
                return int(c);
        return -1;
    };
    const int lines = std::min<int>(int(m_settings->iLineCount), 2);
    for (int line = 0; line < lines; ++line) {
        const int s = m_settings->lines[line].sSource;
        if (s < 0 || s >= channelLimit || slotOf(s) >= 0)
            continue;
        Channel c;
        c.source = s;
        c.wave.reset(wave->CreateWave(s));
        if (!c.wave) {
            // Without SCL nothing can be evaluated. Without SDA the walk goes on, and measurements
            // that need it make no record.
            if (line == 0)
                return false;
            continue;
        }
        const WaveScaleRecord &cal = wave->scaleRecords[s];
        // Together these give millivolts as gain * code - offset. With 0.02 V per code, probe
        // factor 1, zero code 128 and no offset, code 178 gives 20 * 178 - 2560 = 1000 mV.
        c.gain = 1000.0 * cal.probeFactor * cal.voltsPerCode;
        c.offset = 1000.0 * cal.probeFactor * (cal.voltsPerCode * cal.zeroCode - cal.offset);
        c.crossings.resize(size_t(m_thresholdLevels.size()));
        ch.push_back(std::move(c));
    }
    const int scl = slotOf(sclSource);
    const int sda = slotOf(sdaSource);
    // SCL has to be position 0: the sample loop handles the lines in order, and the clock counters
    // must be up to date before SDA is treated at the same sample.
    if (ch.empty() || scl != 0)
        return false;
    // Both lines are read at every sample, so the shorter one bounds the walk.
    int64_t N = ch[0].wave->GetLength();
    for (const Channel &c : ch)
        N = std::min<int64_t>(N, c.wave->GetLength());

    // The 30, 70 and 50 percent levels, cut to whole millivolts: 1805 mV gives 541, 1263 and 902.
    const double L30 = int32_t(0.3 * m_workingVoltageMv);
    const double L70 = int32_t(0.7 * m_workingVoltageMv);
    const double M50 = int32_t(0.5 * m_workingVoltageMv);
    bool rcl1 = false;
    std::vector<DefSlots> defSlots(static_cast<size_t>(m_measureDefs.size()));
    for (int d = 0; d < m_measureDefs.size(); ++d) {
        const EV_MEASURE_DEF &def = m_measureDefs[d];
        if (def.group == 1 && def.index == kTrCL1)
            rcl1 = true;
        // Channel and threshold numbers are resolved once here, so that the sample loop does not
        // search the lists at each edge.
        DefSlots &sl = defSlots[size_t(d)];
        sl.slotA = slotOf(def.edgeAChannel);
        sl.slotB = slotOf(def.edgeBChannel);
        sl.thrA = m_thresholdLevels.indexOf(def.edgeAThreshold);
        sl.thrB = m_thresholdLevels.indexOf(def.edgeBThreshold);
    }
    // Finds the definition of each peak parameter by index; if an index occurs twice, the later
    // definition counts. Peaks are produced by emitPeak when a phase ends and do not pass through
    // active and measure.
    int peakDef[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    for (int d = 0; d < m_measureDefs.size(); ++d)
        if (m_measureDefs[d].group == 2 && m_measureDefs[d].index >= kVClkMax && m_measureDefs[d].index <= kVDatMin)
            peakDef[m_measureDefs[d].index] = d;
    // Without a peak definition the samples need not be gathered in phaseValues and phaseTimes.
    const bool anyPeak = peakDef[kVClkMax] >= 0 || peakDef[kVClkMin] >= 0 || peakDef[kVDatMax] >= 0 || peakDef[kVDatMin] >= 0;

    // Working state.
    int32_t history[8];
    // history[0] is the newest state and higher elements are older. Starting with idle lets the
    // patterns of up to three states be compared from the first sample on.
    std::fill(std::begin(history), std::end(history), int32_t(EVP_I2C_IDLE));
    const int words = m_evpStates.size();
    int k = 0;
    int32_t state = EVP_I2C_IDLE, prevState = EVP_I2C_IDLE;
    // selected starts at 0, so nothing is measured until a word marked as selected is reached.
    // match starts at 1 because it is only filled in test scope 3.
    int32_t driver = 0, selected = 0, match = 1;
    bool inPacket = false;
    int32_t packet = -1;
    // m counts the SCL edges of both directions in the present word and u its rising edges; n
    // counts the rising edges since the last acknowledge, and f the clock edges used for the
    // frequency since the last start.
    int m = 0, n = 0, u = 0, f = 0;
    bool startSeen = false, repeated = false;
    // Sample positions of events: the start (ts), the first clock after it (tc), an address
    // following an acknowledge (ta), the acknowledge (tk), the first clock of a data word (td) and
    // the acknowledge's own clock (tq).
    int64_t ts = kNoTime, tc = kNoTime, ta = kNoTime, tk = kNoTime, td = kNoTime, tq = kNoTime;
    bool ackClock = false, rdwrClock = false, dataEighthClock = false;
    // Remembers the lists that received SDA edge times since the last clock. If the word ends
    // before another clock comes, those records are taken back.
    struct Retraction
    {
        int slot[2] = {-1, -1}; // result-list slots of the remembered records
        int count = 0;
        void remember(int s)
        {
            if (count < 2)
                slot[count++] = s;
        }
    } riseRetract, fallRetract;
    Spans sdaHighPulses, sdaLowPulses, sclHighPhases;
    OpenSpan sdaHigh, sdaLow, sclHigh;
    const bool trackIntervals = scl >= 0 && sda >= 0;
    // Makes the first sample go through the same set-up as the first sample of any later word.
    bool newWord = true;

    // The records of this acquisition start here in every list; the end filters keep to them.
    std::array<int, kGroups * kPerGroup> firstOfAcquisition{};
    for (size_t i = 0; i < m_resultLists.size(); ++i)
        firstOfAcquisition[i] = m_resultLists[i].size();

    // Both limits are inclusive: a value equal to a limit passes, and a limit that is switched off
    // is ignored.
    auto pass = [](const EV_MEASURE_DEF &def, double value) {
        return !(def.maxEnabled && value > double(def.maxLimit)) && !(def.minEnabled && value < double(def.minLimit));
    };
    auto listOf = [](const EV_MEASURE_DEF &def) { return int(def.group * kPerGroup + def.index); };
    auto blankRecord = [&]() {
        EV_PACKET_RESULT r;
        r.acquisition = m_iAcquisitionIdx;
        r.packet = packet;
        return r;
    };
    auto wordState = [&](int w) { return m_evpStates[w]; };

    // Window rules of level, margin and peak records over the span x1..x2 of their samples.
    auto windowPasses = [&](int index, double x1, double x2, bool peak, bool ackInvolved) {
        // The rules below compare against x1 as the earlier end, so the ends are put in order
        // first.
        if (x1 > x2)
            std::swap(x1, x2);
        // A peak phase is refused if the start lies inside it, or if it began after the start but
        // before the first clock. With the start at 100 and the first clock at 140, a phase of 120
        // to 130 is refused and one of 150 to 160 is kept.
        if (peak) {
            if (ts != kNoTime && ts <= x2 && (x1 <= ts || tc == kNoTime || tc > x1))
                return false;
        } else if (ts != kNoTime && x1 <= ts && ts <= x2) {
            return false;
        }
        if (ta != kNoTime && x1 <= ta && ta <= x2)
            return false;
        const bool sdaHighLevel = index == 3 || index == 6 || index == 11 || index == 15;
        const bool sdaLevel = index == 2 || index == 3 || index == 10 || index == 11 || index == 14 || index == 15 ||
                              index == kVDatMax || index == kVDatMin;
        // SDA high levels around the read/write bit are let through until the acknowledge clock
        // comes, or if the span ends before that clock.
        const bool excepted = sdaHighLevel && rdwrClock && (!ackClock || (tq != kNoTime && x1 < tq && x2 < tq));
        if (!excepted && ackInvolved && tk != kNoTime && tk > x1)
            return false;
        // In a data word the span has to begin after the word's first clock: with that clock at
        // 500, a span from 480 is refused and one from 510 is kept.
        if (state == EVP_I2C_DATA && td != kNoTime && td >= x1)
            return false;
        // After the eighth clock SDA is being handed over for the acknowledge, so its levels no
        // longer describe the byte's data.
        if (sdaLevel && dataEighthClock && !excepted)
            return false;
        return true;
    };

    // Called when a phase ends; turns the phase's highest or lowest sample into one record. Its
    // samples are still present here, as the caller clears them afterwards.
    auto emitPeak = [&](int c, int index, bool maximum, bool ackInvolved) {
        const int d = peakDef[index];
        Channel &line = ch[size_t(c)];
        const int level = maximum ? 1 : 0;
        std::vector<int32_t> &values = line.phaseValues[level];
        std::vector<int64_t> &times = line.phaseTimes[level];
        if (d < 0 || !inPacket || values.empty())
            return;
        if (state == EVP_I2C_START || state == EVP_I2C_RESTART || state == EVP_I2C_ACK || state == EVP_I2C_STOP)
            return;
        if (index == kVClkMin) {
            // The low phase between an acknowledge and a repeated start is the bus turning round.
            const bool ackThenRestart = state == EVP_I2C_ACK && k + 2 < words && wordState(k + 1) == EVP_I2C_IDLE &&
                                        wordState(k + 2) == EVP_I2C_RESTART;
            const bool idleAfterAck = state == EVP_I2C_IDLE && prevState == EVP_I2C_ACK && k + 1 < words &&
                                      wordState(k + 1) == EVP_I2C_RESTART;
            if (ackThenRestart || idleAfterAck)
                return;
        }
        // The comparison is strict, so the first of several equal samples gives the position.
        size_t at = 0;
        for (size_t x = 1; x < values.size(); ++x)
            if (maximum ? values[x] > values[at] : values[x] < values[at])
                at = x;
        if (!windowPasses(index, double(times.front()), double(times.back()), true, ackInvolved))
            return;
        const EV_MEASURE_DEF &def = m_measureDefs[d];
        EV_PACKET_RESULT r = blankRecord();
        const double position = double(times[at]);
        // Samples are kept in whole millivolts, but values and limits are in microvolts: 3312 mV
        // becomes 3312000.
        const double microvolts = double(values[at]) * 1000.0;
        r.timeRef = r.positionA = r.positionB = position;
        r.value = r.thresholdA = r.thresholdB = microvolts;
        r.channelA = r.channelB = line.source;
        r.pass = pass(def, microvolts) ? 1 : 0;
        m_resultLists[size_t(listOf(def))].append(r);
    };

    // Whether definition d is active at this sample (the activation rules in their order).
    auto active = [&](int d, bool sdaChanged) {
        const EV_MEASURE_DEF &def = m_measureDefs[d];
        const int group = def.group, index = def.index;
        const int states = std::clamp(def.stateCount, 1, 3);
        // A definition lists its states from oldest to newest, so the last one is the state in
        // which the measurement ends.
        const int32_t own = def.states[states - 1];
        if (group == 2 && index >= kVClkMax && index <= kVDatMin)
            return false;
        bool on = true;
        // Compares backwards in time: with two states the second has to equal history[0] and the
        // first history[1].
        for (int j = 0; j < states && on; ++j)
            on = history[j] == def.states[states - 1 - j];
        const bool oneChannel = def.edgeAChannel == def.edgeBChannel;
        // A time from a falling to a rising edge of one line needs enough SCL edges within the
        // present word; otherwise the falling edge belongs to the word before.
        if (oneChannel && def.edgeADir == 0 && def.edgeBDir == 1 && !(m > def.minTransitions))
            on = false;
        // Right after a word change the last measurement of the old word can still be completing,
        // so a definition for the previous state stays active for its first transitions. This may
        // undo the two rules above, while the rules below can still switch the definition off; the
        // order matters.
        if (states == 1 && prevState == own && m <= def.minTransitions)
            on = true;
        if ((group == 0 || group == 1) && own == EVP_I2C_IDLE && packet >= 2)
            on = false;
        // These clock-related measurements start only when the word has had its first required
        // number of SCL edges.
        if ((group == 0 || (group == 1 && (index == kTLow || index == kTSuDat || index == kTSuDatTarget))) &&
            state == own && m < def.firstTransition)
            on = false;
        // Needs a start that has not been used yet; measure clears the flag after one record, so
        // each start gives at most one.
        if (group == 1 && index == kTBuf && !startSeen)
            on = false;
        if (group == 0 && own == EVP_I2C_RDWR) {
            // The read/write bit of a second address byte (10-bit addressing) is no clock period
            // of the traffic.
            auto reads = [&](int from) {
                // The pattern spans four words, so both ends are checked before any is read.
                if (from < 0 || from + 3 >= words)
                    return false;
                return wordState(from) == EVP_I2C_ADDRESS && wordState(from + 1) == EVP_I2C_RDWR &&
                       wordState(from + 2) == EVP_I2C_ACK && wordState(from + 3) == EVP_I2C_ADDRESS;
            };
            if (reads(k - 1) || reads(k - 2))
                on = false;
        }
        if (rcl1 && group == 1) {
            // The first rising clock after the acknowledge in a repeated-start packet goes to this
            // parameter, and the rule below takes the same edge away from kTrCL, so it is not
            // recorded under both. Returning here skips the scope rules.
            if (index == kTrCL1)
                return state == EVP_I2C_DATA && repeated && n == 1;
            if (index == kTrCL && state == EVP_I2C_DATA && repeated && n == 1)
                on = false;
        }
        if (group == 1) {
            if (m_testScope == 0) {
                if (index == kTVdAck && !(m > def.minTransitions && state != EVP_I2C_ACK))
                    on = false;
            } else {
                if ((index == kTVdAck || index == kTVdAckTarget) && !(m > def.minTransitions))
                    on = false;
                if (index == kTVdAckTarget && state == EVP_I2C_RDWR)
                    on = false;
                const bool controllerOnly = index == kTHdDat || index == kTSuDat || index == kTrDA || index == kTfDA ||
                                            index == kTVdDat || index == kTVdAck;
                // These parameters describe what the controller drives, so they are off while the
                // target drives the line; in scope 3 also while the address is not the one under
                // test.
                if (controllerOnly && (driver != 0 || (m_testScope == 3 && match == 0)))
                    on = false;
                // The counterparts for the target: active only while the target drives the line,
                // and in scope 3 only at the chosen address.
                if (index >= 16 && index <= 21) {
                    if (m_testScope == 2 && driver == 0)
                        on = false;
                    if (m_testScope == 3 && (driver == 0 || match == 0))
                        on = false;
                }
                const bool quietInAck = index == 2 || index == 3 || index == 9 || index == 10 || index == 12 ||
                                        index == 16 || index == 17 || index == 18 || index == 20 || index == 21;
                if (quietInAck && state == EVP_I2C_ACK)
                    on = false;
            }
            if (index == kTrDA || index == kTfDA || index == kTrDATarget || index == kTfDATarget) {
                if (!IsAddressOrData(state))
                    on = false;
                // An SDA change before the first clock of the word is not yet part of its data.
                if (sdaChanged && u <= 0)
                    on = false;
            }
        }
        return on;
    };

    // True only at the sample where the line's hysteresis flips in the wanted direction. The
    // threshold only has to exist; its crossing time is read later by measure.
    auto edgeOccurs = [&](int slot, int dir, int thr) {
        if (slot < 0 || thr < 0)
            return false;
        const Channel &c = ch[size_t(slot)];
        return dir == 1 ? c.rose : c.fell;
    };

    auto measure = [&](int d, bool ackInvolved) {
        const EV_MEASURE_DEF &def = m_measureDefs[d];
        const DefSlots &sl = defSlots[size_t(d)];
        // A measurement is completed at edge B; edge A is looked up among the crossings already
        // taken over.
        if (!edgeOccurs(sl.slotB, def.edgeBDir, sl.thrB) || sl.slotA < 0 || sl.thrA < 0)
            return;
        const Crossing &A = ch[size_t(sl.slotA)].crossings[size_t(sl.thrA)];
        const Crossing &B = ch[size_t(sl.slotB)].crossings[size_t(sl.thrB)];
        const int dirA = def.edgeADir & 1, dirB = def.edgeBDir & 1;
        const int list = listOf(def);
        EV_PACKET_RESULT r = blankRecord();
        r.channelA = def.edgeAChannel;
        r.channelB = def.edgeBChannel;
        // Thresholds are defined in millivolts and recorded in microvolts, like the measured
        // levels.
        r.thresholdA = double(def.edgeAThreshold) * 1000.0;
        r.thresholdB = double(def.edgeBThreshold) * 1000.0;
        if (def.group == 0) {
            ++f;
            // The first edge after a start has its predecessor before the start, so there is no
            // period within the packet yet.
            if (f < 2 || B.last[dirB] == B.before[dirB])
                return;
            // 64-bit: the period of a clock below some 466 Hz does not fit 32 bits.
            const int64_t period = std::llround(B.last[dirB] - B.before[dirB]);
            if (period == 0)
                return;
            // From picoseconds to hertz: a period of 2500000 ps gives 400000 Hz.
            r.value = 1e12 / double(period);
            r.timeRef = r.positionA = B.before[dirB] / double(P);
            r.positionB = B.last[dirB] / double(P);
            r.pass = pass(def, r.value) ? 1 : 0;
            m_resultLists[size_t(list)].append(r);
            return;
        }
        // A measurement whose edge A never happened in this capture has no value.
        if (!A.taken[dirA])
            return;
        if (def.group == 1) {
            if (sl.slotA == sl.slotB) {
                r.value = B.last[dirB] - A.last[dirA];
                if (def.index == kTBuf)
                    startSeen = false;
                // Within an address or data word the rise or fall may turn out to belong to the
                // following condition, so its list is remembered until the next clock confirms it.
                if (IsAddressOrData(state)) {
                    if (def.index == kTrDA || def.index == kTrDATarget)
                        riseRetract.remember(list);
                    else if (def.index == kTfDA || def.index == kTfDATarget)
                        fallRetract.remember(list);
                }
            } else {
                // Edge A must lie inside the present phase of edge B's line.
                const Crossing &opposite = ch[size_t(sl.slotB)].crossings[size_t(sl.thrB)];
                // If edge B rises at 900 and its line fell at 500, an edge A at 700 is accepted
                // while one at 400 belongs to an earlier phase and gives no record.
                if (!(A.whole[dirA] > opposite.whole[dirB ^ 1]))
                    return;
                r.value = double(B.whole[dirB] - A.whole[dirA]);
            }
            r.timeRef = A.last[dirA];
            r.positionA = A.last[dirA] / double(P);
            r.positionB = B.last[dirB] / double(P);
            r.pass = pass(def, r.value) ? 1 : 0;
            m_resultLists[size_t(list)].append(r);
            return;
        }
        // Levels and margins: the phase edge B ends, over the share of it that has settled.
        if (sl.slotA != sl.slotB || A.whole[dirA] <= 0)
            return;
        // A rising edge ends a low phase and a falling edge a high one.
        const int endedLevel = dirB == 1 ? 0 : 1;
        const std::vector<double> &values = ch[size_t(sl.slotB)].plain[endedLevel];
        const size_t L = values.size();
        // A low phase is taken from 15 to 80 percent and a high phase from 50 to 90 percent, which
        // leaves out the edges and the slower settling of the rise. Of 100 samples these are 15 to
        // 79 and 50 to 89.
        const size_t from = endedLevel == 0 ? size_t(std::floor(0.15 * double(L))) : size_t(std::floor(0.5 * double(L)));
        const size_t to = endedLevel == 0 ? size_t(std::floor(0.8 * double(L))) : size_t(std::floor(0.9 * double(L)));
        // A phase too short to leave a settled share measured nothing: it makes no record.
        if (to <= from)
            return;
        double lo = values[from], hi = values[from], sum = 0.0;
        for (size_t x = from; x < to; ++x) {
            lo = std::min(lo, values[x]);
            hi = std::max(hi, values[x]);
            sum += values[x];
        }
        const double mean = sum / double(to - from);
        r.timeRef = A.last[dirA];
        r.positionA = A.last[dirA] / double(P);
        r.positionB = B.last[dirB] / double(P);
        if (def.index >= 8 && def.index <= 11) {
            // The distance from the worst settled sample to the 30 or 70 percent level, negative
            // if that level is crossed. At 5000 mV, a low phase that reaches 400 mV has a margin
            // of 1500 - 400 = 1100 mV, stored as 1100000.
            const double margin = endedLevel == 0 ? (0.3 * m_workingVoltageMv - hi) * 1000.0
                                                  : (lo - 0.7 * m_workingVoltageMv) * 1000.0;
            // The phase fields take the same number because the statistics read the extremes of
            // margins from phaseMin and phaseMax, not from value.
            r.phaseMin = r.phaseMean = r.phaseMax = r.value = margin;
        } else {
            r.phaseMin = lo * 1000.0;
            r.phaseMean = r.value = mean * 1000.0;
            r.phaseMax = hi * 1000.0;
        }
        if (!windowPasses(def.index, r.positionA, r.positionB, false, ackInvolved))
            return;
        // Levels are judged by the extremes of the settled share, so a phase can fail although its
        // mean lies within the limits.
        r.pass = (!(def.maxEnabled && r.phaseMax > double(def.maxLimit)) &&
                  !(def.minEnabled && r.phaseMin < double(def.minLimit)))
                     ? 1
                     : 0;
        m_resultLists[size_t(list)].append(r);
    };

    const int thresholdCount = m_thresholdLevels.size();
    std::vector<double> thresholds(static_cast<size_t>(thresholdCount));
    for (int t = 0; t < thresholdCount; ++t)
        thresholds[size_t(t)] = m_thresholdLevels[t];
    const double dP = double(P);

    for (int64_t i = 0; i < N; ++i) {
        // Taken before the history moves on, so the first sample of a new word still sees the
        // states of the word before.
        const bool ackInvolved = history[0] == EVP_I2C_ACK || history[1] == EVP_I2C_ACK || state == EVP_I2C_ACK;
        if (newWord) {
            newWord = false;
            // Moves the states one place towards the old end and drops the oldest. history[0]
            // receives the new state after the set-up below.
            std::memmove(history + 1, history, sizeof(history) - sizeof(history[0]));
            if (state == EVP_I2C_START || state == EVP_I2C_RESTART) {
                startSeen = true;
                // packet begins at -1, so the first start gives packet 0.
                ++packet;
                inPacket = true;
                f = 0;
                td = kNoTime;
                rdwrClock = dataEighthClock = false;
                tc = kNoTime;
                ts = i;
                ta = kNoTime;
                repeated = state == EVP_I2C_RESTART;
            } else if (state != EVP_I2C_IDLE && !inPacket) {
                // A capture that begins in the middle of traffic opens a packet at its first word
                // that is not idle.
                ++packet;
                inPacket = true;
            }
            if (state == EVP_I2C_ADDRESS && history[1] == EVP_I2C_ACK)
                ta = i;
            // Cleared for each data word, so that its own first clock is noted below.
            if (state == EVP_I2C_DATA)
                td = kNoTime;
            if (state == EVP_I2C_ACK) {
                n = 0;
                tk = i;
                tq = kNoTime;
                ackClock = false;
            }
            if (history[1] == EVP_I2C_ACK && state != EVP_I2C_ACK)
                rdwrClock = dataEighthClock = false;
            m = 0;
            // SDA edges of a word that no clock followed belong to the next condition, not to
            // the word's data.
            for (const Retraction *r : {&riseRetract, &fallRetract})
                for (int x = 0; x < r->count; ++x)
                    if (!m_resultLists[size_t(r->slot[x])].isEmpty())
                        m_resultLists[size_t(r->slot[x])].removeLast();
            u = 0;
            riseRetract = Retraction();
            fallRetract = Retraction();
        }
        history[0] = state;

        bool anyEdge = false;
        for (size_t c = 0; c < ch.size(); ++c) {
            Channel &line = ch[c];
            line.fell = line.rose = false;
            const double v = line.gain * line.wave->GetSample(int(i)) - line.offset;
            if (i == 0) {
                // The first sample has no predecessor, so the side of the half level decides the
                // starting state; a high line then needs a fall to 30 percent to make an edge.
                line.reference = v >= M50 ? L70 : L30;
                line.high = v >= M50;
            } else {
                for (int t = 0; t < thresholdCount; ++t) {
                    const double T = thresholds[size_t(t)];
                    const double prev = line.previous;
                    if ((prev > T && v <= T) || (prev < T && v >= T)) {
                        // The crossing time is interpolated between two samples. With a period of
                        // 1000 ps, sample 5 at 600 mV, the one before at 400 mV and a threshold of
                        // 450 mV, it is 4000 + 0.25 * 1000 = 4250 ps.
                        const double at = double(i - 1) * dP + (T - prev) / (v - prev) * dP;
                        line.crossings[size_t(t)].seen[v >= T && prev < T ? 1 : 0] = at;
                    }
                }
                // An edge counts only after the full swing between the 30 and 70 percent levels.
                // Taking v as the new reference locks the state until the opposite level is
                // reached, so ringing in between makes no further edges.
                if (line.reference >= L70 && v <= L30) {
                    line.fell = true;
                    line.reference = v;
                    line.high = false;
                } else if (line.reference <= L30 && v >= L70) {
                    line.rose = true;
                    line.reference = v;
                    line.high = true;
                }
            }
            line.previous = v;
            if (line.fell || line.rose) {
                anyEdge = true;
                const int dir = line.rose ? 1 : 0;
                for (Crossing &x : line.crossings) {
                    // The old value has to be saved before it is replaced: before and last
                    // together give the clock period.
                    x.before[dir] = x.last[dir];
                    x.last[dir] = x.seen[dir];
                    x.whole[dir] = int64_t(x.seen[dir]);
                    x.taken[dir] = true;
                }
                if (int(c) == scl)
                    ++m;
            }
            if (int(c) == scl && line.rose) {
                const int before = n;
                ++n;
                ++u;
                // A clock has now followed the SDA edges, which confirms them as data, so their
                // records stay.
                if (IsAddressOrData(state))
                    riseRetract = fallRetract = Retraction();
                if (ts != kNoTime && tc == kNoTime)
                    tc = i;
                if (state == EVP_I2C_ACK) {
                    tq = i;
                    ackClock = true;
                }
                // The read/write bit is the eighth bit of the address byte; in a data word the
                // eighth rising edge is the one that finds seven before it.
                if (state == EVP_I2C_RDWR || (state == EVP_I2C_DATA && before == 7)) {
                    dataEighthClock = true;
                    rdwrClock = state == EVP_I2C_RDWR;
                    tq = kNoTime;
                    ackClock = false;
                }
                if (state == EVP_I2C_DATA && n == 1 && td == kNoTime)
                    td = i;
            }
            if (int(c) == scl && line.fell && anyPeak && state == EVP_I2C_DATA && n == 8 && tk == kNoTime)
                tk = i;
            const int level = line.high ? 1 : 0;
            const int32_t whole = int32_t(v >= 0 ? v + 0.5 : v - 0.5); // to the nearest mV
            if (anyPeak) {
                line.phaseValues[level].push_back(whole);
                line.phaseTimes[level].push_back(i);
            }
            line.plain[level].push_back(v);
            if (line.fell || line.rose) {
                // The phase that just ended gives its extreme value; its samples are done with.
                const int ended = line.rose ? 0 : 1;
                if (int(c) == scl)
                    emitPeak(int(c), ended == 1 ? kVClkMax : kVClkMin, ended == 1, ackInvolved);
                else if (int(c) == sda)
                    emitPeak(int(c), ended == 1 ? kVDatMax : kVDatMin, ended == 1, ackInvolved);
                line.phaseValues[ended].clear();
                line.phaseTimes[ended].clear();
            }
        }
        // Holding n at 0 keeps the acknowledge clock out of the count, so the first rising edge of
        // the next byte gives 1.
        if (state == EVP_I2C_ACK)
            n = 0;

        bool sdaChanged = false;
        if (trackIntervals) {
            const Channel &d = ch[size_t(sda)];
            const Channel &c = ch[size_t(scl)];
            if (d.rose) {
                // An SDA pulse without a clock in it is kept as a span, and the end filters drop
                // the records that meet it.
                if (sdaLow.open && !sdaLow.clocked)
                    sdaLowPulses.add(double(sdaLow.start), double(i));
                sdaLow.open = false;
                sdaHigh = OpenSpan{true, false, i};
            } else if (d.fell) {
                if (sdaHigh.open && !sdaHigh.clocked)
                    sdaHighPulses.add(double(sdaHigh.start), double(i));
                sdaHigh.open = false;
                sdaLow = OpenSpan{true, false, i};
            }
            if (c.rose) {
                // Done after the SDA edges of the same sample, so a pulse that opens together with
                // the clock counts as clocked.
                sdaHigh.clocked = sdaLow.clocked = true;
                sclHigh = OpenSpan{true, false, i};
            } else if (c.fell && sclHigh.open) {
                sclHighPhases.add(double(sclHigh.start), double(i));
                sclHigh.open = false;
            }
            sdaChanged = d.rose || d.fell;
        } else if (sda >= 0) {
            sdaChanged = ch[size_t(sda)].rose || ch[size_t(sda)].fell;
        }

        // Every measurement is taken at an edge, so a sample without one measures nothing.
        if (anyEdge && inPacket && selected) {
            for (int d = 0; d < m_measureDefs.size(); ++d)
                if (active(d, sdaChanged))
                    measure(d, ackInvolved);
        }

        for (int c : {scl, sda}) {
            if (c < 0)
                continue;
            Channel &line = ch[size_t(c)];
            // The samples of the phase that just ended are released only now, because measure has
            // read them above for levels and margins.
            if (line.rose)
                line.plain[0].clear();
            if (line.fell)
                line.plain[1].clear();
        }
        // The word changes one sample ahead, so its state holds from its position on: a word at
        // 200 is switched to at the end of sample 199. At most one word is taken a sample.
        if (k + 1 < words && i + 1 >= m_evpPositions[k + 1]) {
            ++k;
            prevState = state;
            state = m_evpStates[k];
            // A word without an entry counts as driven by the controller, not selected and, in
            // scope 3, matching the address.
            driver = k < m_evpTargetDriven.size() ? m_evpTargetDriven[k] : 0;
            selected = k < m_evpSelected.size() ? m_evpSelected[k] : 0;
            if (m_testScope == 3)
                match = k < m_evpAddressMatch.size() ? m_evpAddressMatch[k] : 1;
            newWord = true;
        }
    }

    // End of the acquisition: open SDA pulses end with the capture.
    if (trackIntervals) {
        if (sdaHigh.open && !sdaHigh.clocked)
            sdaHighPulses.add(double(sdaHigh.start), double(N - 1));
        if (sdaLow.open && !sdaLow.clocked)
            sdaLowPulses.add(double(sdaLow.start), double(N - 1));
    }
    // The spans were found in time order and do not overlap, so their ends rise: the first span
    // ending at or after a record's start is the only one that can meet it.
    auto meets = [](const Spans &spans, double a, double b) {
        // Spans lie on whole samples while record positions are interpolated, so 1.5 samples of
        // tolerance are allowed on either side. A span of 100 to 110 still meets a record of 111
        // to 115.
        const double lo = std::min(a, b), hi = std::max(a, b);
        const auto at = std::lower_bound(spans.ends.begin(), spans.ends.end(), lo - 1.5);
        if (at == spans.ends.end())
            return false;
        return spans.starts[int(at - spans.ends.begin())] - 1.5 <= hi;
    };
    auto filter = [&](int group, int index, const Spans &spans, bool keepOverlapping) {
        QList<EV_PACKET_RESULT> &list = m_resultLists[size_t(group * kPerGroup + index)];
        const int first = firstOfAcquisition[size_t(group * kPerGroup + index)];
        QList<EV_PACKET_RESULT> kept;
        kept.reserve(list.size());
        // Records of earlier acquisitions are kept as they are. Of the present ones, those that
        // meet a span are kept or dropped as keepOverlapping says.
        for (int x = 0; x < list.size(); ++x)
            if (x < first || meets(spans, list[x].positionA, list[x].positionB) == keepOverlapping)
                kept.append(list[x]);
        if (kept.size() != list.size())
            list.swap(kept);
    };
    // SDA times measured around a high pulse without a clock do not describe a data bit and are
    // removed.
    for (int index : {9, 10, 12, 20, 21, 18})
        filter(1, index, sdaHighPulses, false);
    for (int index : {6, 11})
        filter(2, index, sdaHighPulses, false);
    for (int index : {7, 10})
        filter(2, index, sdaLowPulses, false);
    // The other way round: these SDA levels count only where they overlap a high phase of SCL,
    // when the data has to be valid.
    for (int index : {3, 2, 15, 14})
        filter(2, index, sclHighPhases, true);

    // Written after the filters, so that the file and the lists in memory hold the same records.
    WriteAcquisitionFile();

    // The decoder of the evaluated acquisition is owned from here on and the one before it is
    // deleted. If both are the same object it must not be deleted, as it is kept just below.
    if (m_pKeptDecoder != m_pActiveDecoder)
        delete m_pKeptDecoder;
    m_pKeptDecoder = m_pActiveDecoder;
    return true;
}

// Writes the sizes of the lists first and then the records in the same order, which is what
// ReadResultFile relies on to assign them. The lists cover the whole run so far, so each file also
// contains the earlier acquisitions.
QByteArray I2C_EV::SerializeResultLists() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The byte order applies to the sizes and length words; the records themselves are raw memory.
    // writeBytes puts a 32-bit length before each of them, which the reader uses to accept records
    // of another size.
    out.setByteOrder(QDataStream::BigEndian);
    for (const QList<EV_PACKET_RESULT> &list : m_resultLists)
        out << int32_t(list.size());
    for (const QList<EV_PACKET_RESULT> &list : m_resultLists)
        for (const EV_PACKET_RESULT &r : list)
            out.writeBytes(reinterpret_cast<const char *>(&r), uint(sizeof r));
    return bytes;
}

QString I2C_EV::AcquisitionFilePath(int acquisition) const
{
    // The folder is joined without a separator, so m_workFolder has to end with one. Acquisition 7
    // gives EV_7.tmp.
    return QStringLiteral("%1EV_%2.tmp").arg(m_workFolder).arg(acquisition);
}

bool I2C_EV::WriteAcquisitionFile()
{
    const QString path = AcquisitionFilePath(m_iAcquisitionIdx);
    if (WriteFileRetry(path, SerializeResultLists(), 3))
        return true;
    // A failed write is logged and the evaluation goes on; the records stay in memory, but lookups
    // that read this file will find nothing for the acquisition.
    qWarning().noquote() << "[EV] capture write failed:" << path;
    return false;
}
