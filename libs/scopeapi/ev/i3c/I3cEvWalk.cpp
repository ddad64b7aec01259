// The I3C tests' evaluation of a counted acquisition: one walk over the samples of every line,
// in step with the decoded packets and words, that follows each line's hysteresis transitions
// and the crossing time of every level, and offers every selected definition the walk's state
// at each sample. A definition that applies measures a frequency from two like edges, a time
// between two latched edges, or a level from the samples of the phase that just ended.
#include "libs/scopeapi/ev/i3c/I3cEv.h"

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveBase.h"
#include "common/scope/wave/WaveRecords.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Bounds the channel numbers that index m_channels and the latches; addDefinition and
// EvaluateAcquisition both turn away higher ones.
constexpr int kMaxChannels = 64;
constexpr int kMaxLevels = 128;
// Packets remembered for matching state sequences; stateGate rejects longer ones.
constexpr int kHistory = 8;
constexpr uint32_t kTypeBits = 0xC0000000u;
constexpr uint32_t kFlagBits = 0xFFF00000u; // bits 20-31 of a word

// A word of type 01: push-pull set, open drain clear.
bool PushPullWord(uint32_t w) { return (w & kTypeBits) == kI3cPushPull; }

// A selected definition with what the walk derives from it once.
struct Def
{
    EV_MEAS_DEF d;
    size_t slot = 0;
    // Start and end lie on one edge of one line, with the end level reached later, as in
    // Cr30-Cr70: a rise or fall time.
    bool sameTransition = false;
    // Edges that wordGate wants to see within the word: 2 for Cf30-Cf30, 1 for Cf30-Cr30, 0 for
    // Cr30-Cr70.
    int need = 0;
    int startLevel = -1; // index in the level list (the last one of that value)
    bool usable = false; // both lines are walked channels
};

// The last completed edge of one channel, level and direction. The next such edge overwrites it
// and moves the old time to previous, from which frequency takes the period.
struct Latch
{
    double t = 0.0;      // ps
    int64_t ti = 0;      // t truncated
    double previous = 0.0;
    int32_t level = 0;   // mV
};

struct Channel
{
    // The value at the last completed transition, or the threshold chosen at the first sample. It
    // changes only when a transition completes, which is what gives the hysteresis.
    double reference = 0.0;
    int phase = 0;       // 0 none, 1 low, 2 high
    bool rise = false, fall = false, sampled = false;
    // Set for the end lines of class 2 definitions, so that other channels do not pile up samples.
    bool keepPhases = false;
    std::vector<double> previous; // per level
    // The latest crossing in either direction, noted before it is known whether the edge will
    // complete.
    std::vector<double> crossing; // per level, ps
    std::vector<int32_t> low, high; // phase samples, whole mV
};

struct Line
{
    int channel = 0;
    std::unique_ptr<WaveBase> wave;
    int64_t length = 0;
    // Millivolts are code * scale - offsetTerm.
    double scale = 0.0, offsetTerm = 0.0;
};

// The state of one walk and the measurement of the definitions at one sample.
class I3cWalk
{
public:
    // Entry 0 of the packet codes and of the words is read here, so neither list may be empty. The
    // lists are held by reference and must outlive the walk.
    I3cWalk(QList<EV_MEAS_RECORD> *results, const QList<int32_t> &levels, int64_t period,
            const QList<int64_t> &packetStart, const QList<int32_t> &packetCode, const QList<uint8_t> &packetValue,
            const QList<int64_t> &wordStart, const QList<uint32_t> &words, int32_t acquisition)
        : m_results(results), m_levels(levels), m_L(std::min(levels.size(), kMaxLevels)), m_period(period),
          m_packetStart(packetStart), m_packetCode(packetCode), m_packetValue(packetValue), m_wordStart(wordStart),
          m_words(words), m_acquisition(acquisition), m_latch(size_t(kMaxChannels) * size_t(m_L) * 2)
    {
        m_channels.resize(kMaxChannels);
        for (Channel &c : m_channels) {
            c.previous.assign(size_t(m_L), 0.0);
            c.crossing.assign(size_t(m_L), 0.0);
        }
        std::fill(std::begin(m_history), std::end(m_history), kI3cIdle);
        m_state = m_packetCode[0] & kI3cStateMask;
        m_word = m_words[0];
        m_previousWord = m_words[0];
    }

    // Call before run. What depends on the definition alone is worked out here once instead of at
    // every sample.
    void addDefinition(const EV_MEAS_DEF &d, size_t slot)
    {
        Def def;
        def.d = d;
        def.slot = slot;
        const bool sameLine = d.iStartLine == d.iEndLine;
        const bool sameEdge = sameLine && d.iStartDir == d.iEndDir && d.iStartLevel == d.iEndLevel;
        def.sameTransition = sameLine && ((d.iStartDir == 1 && d.iEndDir == 1 && d.iEndLevel > d.iStartLevel) ||
                                          (d.iStartDir == 0 && d.iEndDir == 0 && d.iStartLevel > d.iEndLevel));
        def.need = (sameEdge ? 1 : 0) + (def.sameTransition ? 0 : 1);
        // Is -1 when the level is not in the list; the measuring methods then record nothing.
        def.startLevel = levelIndex(d.iStartLevel);
        def.usable = d.iStartLine >= 0 && d.iStartLine < kMaxChannels && d.iEndLine >= 0 && d.iEndLine < kMaxChannels;
        m_defs.push_back(def);
        if (def.usable && d.iClass == 2)
            m_channels[size_t(d.iEndLine)].keepPhases = true;
    }

    // Each sample takes fixed steps: reset the counters of a packet or word just begun, sample all
    // lines, evaluate, clear the edge flags, look one sample ahead. Sampling every line before
    // evaluating lets a definition across two lines see both edges when they complete together.
    void run(std::vector<Line> &lines, int32_t low, int32_t mid, int32_t high)
    {
        const int64_t samples = lines.front().length;
        for (int64_t k = 0; k < samples; ++k) {
            const int64_t t = k * m_period;
            if (m_newPacket)
                enterPacket();
            if (m_newWord)
                enterWord();
            bool transition = false;
            // sample stands to the left of || so that it still runs for the remaining lines after
            // one has reported a transition.
            for (Line &line : lines)
                if (line.wave && k < line.length)
                    transition = sample(line, k, t, low, mid, high) || transition;
            // Every class measures only at a transition of its end line, so a sample without
            // one leaves every definition as it is.
            if (transition)
                for (const Def &def : m_defs)
                    evaluate(def);
            for (Line &line : lines) {
                Channel &c = m_channels[size_t(line.channel)];
                // The flags hold for the one sample that completed the edge; left set, they would
                // have the same edge measured again.
                c.rise = c.fall = false;
            }
            advance(t + m_period);
        }
    }

private:
    int levelIndex(int32_t value) const
    {
        int found = -1;
        // Runs to the end, so a value listed twice gives its last index.
        for (int j = 0; j < m_L; ++j)
            if (m_levels[j] == value)
                found = j;
        return found;
    }
    // Falls sit at even and rises at odd indices: with 4 levels, the rise of channel 1 at level 2
    // is (1 * 4 + 2) * 2 + 1 = 13.
    Latch &latch(int channel, int level, int dir)
    {
        return m_latch[(size_t(channel) * size_t(m_L) + size_t(level)) * 2 + size_t(dir)];
    }

    void enterPacket()
    {
        if (m_state == kI3cBroadcast || m_state == kI3cAddress)
            m_sinceAddress = 0;
        // Shifts from the oldest end so that nothing is overwritten before it is copied; index 0
        // is the packet just entered.
        for (int i = kHistory - 1; i > 0; --i)
            m_history[i] = m_history[i - 1];
        m_history[0] = m_state;
        // A T-bit after a data byte was the byte's ninth bit, not SDA's own edge: the SDA rise
        // or fall time measured just before it is withdrawn.
        if (m_state == kI3cTbit) {
            if (m_provisionalFall && !m_results[slotOf(1, 12)].isEmpty())
                m_results[slotOf(1, 12)].removeLast();
            if (m_provisionalRise && !m_results[slotOf(1, 10)].isEmpty())
                m_results[slotOf(1, 10)].removeLast();
        }
        m_provisionalFall = m_provisionalRise = false;
        if (m_state == kI3cStart || m_state == kI3cRestart) {
            // Restarts the count that frequency checks before it records a period. m_transfer
            // begins at -1, so the first START makes it 0.
            m_frequencyCount = 0;
            ++m_transfer;
        }
        m_fallsPacket = m_risesPacket = 0;
        m_newPacket = false;
    }

    void enterWord()
    {
        // The mode is read from the two lowest bits before the low byte is cleared. Once 1, it
        // stays so for the rest of the walk.
        if ((m_word & 3) == 1)
            m_wordMode = 1;
        m_word &= ~0xFFu;
        m_fallsWord = m_risesWord = 0;
        m_newWord = false;
    }

    // One sample of one line; true when it completed a transition.
    bool sample(Line &line, int64_t k, int64_t t, int32_t low, int32_t mid, int32_t high)
    {
        Channel &c = m_channels[size_t(line.channel)];
        const double v = double(line.wave->GetSample(int(k))) * line.scale - line.offsetTerm;
        // The first sample picks its side by the middle threshold. Filling previous with the same
        // value keeps it from counting as a crossing.
        if (!c.sampled) {
            c.reference = v >= mid ? high : low;
            std::fill(c.previous.begin(), c.previous.end(), v);
            c.sampled = true;
        }
        int dir = -1;
        // A fall completes only when a line that was last high reaches low. With thresholds 300
        // and 700, the samples 800, 400, 600, 250 give one fall, at 250.
        if (c.reference >= high && v <= low) {
            c.reference = v;
            c.fall = true;
            c.phase = 1;
            dir = 0;
            // Edges are counted on channel 0 only; the gates use these counts for definitions on
            // any line.
            if (line.channel == 0) {
                ++m_fallsPacket;
                ++m_fallsWord;
            }
        } else if (c.reference <= low && v >= high) {
            c.reference = v;
            c.rise = true;
            c.phase = 2;
            dir = 1;
            if (line.channel == 0) {
                ++m_risesPacket;
                ++m_risesWord;
                // Only a T-bit packet that has begun keeps the provisional SDA times open.
                const int next = m_packet + 1;
                if (!(next < m_packetStart.size() && m_packetStart[next] * m_period <= t &&
                      (m_packetCode[next] & kI3cStateMask) == kI3cTbit))
                    m_provisionalFall = m_provisionalRise = false;
            }
        }
        // Interpolates between the previous sample and this one: from 200 mV at 1000 ps to 600 mV
        // at 2000 ps, level 300 is met at 1000 + 100 * 1000 / 400 = 1250 ps. The condition holds
        // only when p and v differ, so the divisor is not 0.
        for (int j = 0; j < m_L; ++j) {
            const double L = m_levels[j];
            const double p = c.previous[size_t(j)];
            if ((p > L && v <= L) || (p < L && v >= L))
                c.crossing[size_t(j)] = double(t - m_period) + (L - p) * double(m_period) / (v - p);
            c.previous[size_t(j)] = v;
        }
        // An edge may cross its first levels several samples before it completes, so the times are
        // latched together now. A level not yet reached keeps its older crossing time.
        if (dir >= 0) {
            for (int j = 0; j < m_L; ++j) {
                Latch &l = latch(line.channel, j, dir);
                l.previous = l.t;
                l.t = c.crossing[size_t(j)];
                l.ti = int64_t(c.crossing[size_t(j)]);
                l.level = m_levels[j];
            }
            if (line.channel == 0 && m_L > 0)
                ++m_sinceAddress;
        }
        // phase already names the new side: the sample that completes a rise opens the high phase,
        // and the slope before it belongs to the low one.
        if (c.keepPhases) {
            if (c.phase == 2)
                c.high.push_back(int32_t(v));
            else if (c.phase == 1)
                c.low.push_back(int32_t(v));
        }
        return dir >= 0;
    }

    // Takes the next sample's time and enters at most one packet and one word. What was left
    // behind stays in m_previousState and m_previousWord for that one sample, so the gates can
    // credit an edge on the boundary to the old packet or word.
    void advance(int64_t t)
    {
        m_previousState = -1;
        m_previousWord = -1;
        const int next = m_packet + 1;
        if (next < m_packetStart.size() && m_packetStart[next] * m_period <= t) {
            m_previousState = m_state;
            m_packet = next;
            m_state = m_packetCode[next] & kI3cStateMask;
            m_newPacket = true;
            // The flag stays set until timing spends it on parameter 30.
            if (m_state == kI3cCommand && m_packetValue[next] == 0x91)
                m_commandFlag = true;
        }
        const int nextWord = m_wordIndex + 1;
        if (nextWord < m_wordStart.size() && m_wordStart[nextWord] * m_period <= t) {
            m_previousWord = int64_t(m_word);
            m_wordIndex = nextWord;
            m_word = m_words[nextWord];
            m_newWord = true;
        }
    }

    // Has to give the same index as the slot passed to addDefinition, because enterPacket
    // withdraws records through it.
    static size_t slotOf(int cls, int param) { return size_t(cls * SerialBusEV::kPerGroup + param); }

    // The word may carry no flag bit outside the mask and must have a type: 0x40200000 fits mask
    // 0x71E00000, while 0x80200000 fails on bit 31. State sequences are not checked against words.
    bool wordGate(const Def &def) const
    {
        if (def.d.iStateCount != 1)
            return true;
        const uint32_t mask = def.d.uWordMask;
        const auto fits = [mask](uint32_t w) { return ((w & kFlagBits) & ~mask) == 0; };
        const auto typed = [](uint32_t w) { return (w & kTypeBits) != 0; };
        // On the sample where the word changed, with at most one rise counted, the edge is judged
        // by the word just left, though both words need a type. Rise and fall times go by the
        // current word.
        if (m_risesWord <= 1 && m_previousWord != -1 && !def.sameTransition) {
            const uint32_t previous = uint32_t(m_previousWord);
            return fits(previous) && typed(previous) && typed(m_word);
        }
        // For Cf30-Cf30 need is 2, so two falls must be counted in the word before a period is
        // measured in it.
        const int starts = def.d.iStartDir ? m_risesWord : m_fallsWord;
        const int ends = def.d.iEndDir ? m_risesWord : m_fallsWord;
        return fits(m_word) && typed(m_word) && starts >= def.need && ends >= def.need;
    }

    bool stateGate(const Def &def) const
    {
        const int n = def.d.iStateCount;
        if (n == 1) {
            // As in wordGate, an edge on a packet's first sample goes to the state just left.
            if (m_risesPacket <= 1 && m_previousState != -1)
                return m_previousState == def.d.aiStates[0];
            const int starts = def.d.iStartDir ? m_risesPacket : m_fallsPacket;
            return m_state == def.d.aiStates[0] && (def.sameTransition || starts >= 1);
        }
        if (n < 1 || n > kHistory)
            return false;
        // The history runs newest first and aiStates oldest first: 5>1>3 needs m_history[2] = 5,
        // m_history[1] = 1 and m_history[0] = 3.
        for (int i = 0; i < n; ++i)
            if (m_history[n - 1 - i] != def.d.aiStates[i])
                return false;
        return true;
    }

    void evaluate(const Def &def)
    {
        const EV_MEAS_DEF &d = def.d;
        if (!def.usable)
            return;
        const Channel &end = m_channels[size_t(d.iEndLine)];
        // A measurement is made at the sample that completes its end edge, when both latches are
        // up to date.
        if (!(d.iEndDir ? end.rise : end.fall))
            return;
        if (!wordGate(def) || !stateGate(def))
            return;
        // These two need word mode 1 and stop at the packet's eighth rise.
        if (d.iClass == 1 && (d.iParam == 37 || d.iParam == 41) && !(m_wordMode == 1 && m_risesPacket < 8))
            return;
        // These two are let through in DATA and HDR DATA only under a word mode of 16, which no
        // word gives.
        if (d.iClass == 1 && (d.iParam == 40 || d.iParam == 42) && (m_state == kI3cData || m_state == kI3cHdrData) &&
            m_wordMode != 16)
            return;
        if (d.iClass == 0)
            frequency(def);
        else if (d.iClass == 1)
            timing(def);
        else
            voltage(def);
    }

    // packet holds the transfer number, counted from 0 at each START or RESTART, not the packet
    // index; it is -1 before the first one.
    EV_MEAS_RECORD record(const Def &def) const
    {
        EV_MEAS_RECORD r;
        r.acquisition = m_acquisition;
        r.packet = m_transfer;
        r.firstChannel = def.d.iStartLine;
        r.secondChannel = def.d.iEndLine;
        return r;
    }

    // Both limits are inclusive, and one that is switched off cannot fail a record. Voltage passes
    // its smallest and largest kept sample, so both must lie within; the other classes pass one
    // value twice. Failing records are appended too.
    void store(const Def &def, EV_MEAS_RECORD &r, double low, double high)
    {
        const EV_MEAS_DEF &d = def.d;
        r.pass = !(d.bMaxOn && high > double(d.i64Max)) && !(d.bMinOn && low < double(d.i64Min)) ? 1 : 0;
        m_results[def.slot].append(r);
    }

    void frequency(const Def &def)
    {
        const EV_MEAS_DEF &d = def.d;
        const int e = levelIndex(d.iEndLevel);
        if (def.startLevel < 0 || e < 0)
            return;
        // One count serves all class 0 definitions that pass the gates. Parameter 1 adds 2 and so
        // gets past the check below at its first edge.
        m_frequencyCount += d.iParam == 1 ? 2 : 1;
        if (m_frequencyCount < 2)
            return;
        // Edges at 1000 and 81000 ps give a period of 80000 ps and a value of 1e12 / 80000 =
        // 12500000 Hz.
        const Latch &last = latch(d.iEndLine, e, d.iEndDir);
        // Equal times, as when the level was not crossed again between two edges, give no period.
        if (last.previous == last.t)
            return;
        // Rounded to whole picoseconds in 64 bits: periods of 2^31 ps and more stay right.
        const int64_t P = std::llround(last.t - last.previous);
        if (P == 0)
            return;
        EV_MEAS_RECORD r = record(def);
        r.value = 1e12 / double(P);
        r.start = last.previous / double(m_period);
        r.firstPoint = last.previous / double(m_period);
        r.secondPoint = last.t / double(m_period);
        // Levels are latched in millivolts and recorded in microvolts.
        r.firstLevel = latch(d.iStartLine, def.startLevel, d.iStartDir).level * 1000.0;
        r.secondLevel = last.level * 1000.0;
        store(def, r, r.value, r.value);
    }

    // Subtracts the start latch from the end latch, in picoseconds. E is the edge that has just
    // completed and S the latest start edge; the conditions decide whether the two belong
    // together.
    void timing(const Def &def)
    {
        const EV_MEAS_DEF &d = def.d;
        const int o = def.startLevel;
        for (int j = 0; j < m_L; ++j) {
            if (m_levels[j] != d.iEndLevel || o < 0)
                continue;
            const Latch &S = latch(d.iStartLine, o, d.iStartDir);
            const Latch &E = latch(d.iEndLine, j, d.iEndDir);
            const int64_t Si = S.ti, Ei = E.ti;
            // The latest opposite edges of both lines, used below to tell a stale start edge.
            const int64_t SiOther = latch(d.iStartLine, o, 1 - d.iStartDir).ti;
            const int64_t EiOther = latch(d.iEndLine, j, 1 - d.iEndDir).ti;
            double value = 0.0;
            double reference = 0.0;
            bool keep = true;
            if (d.iStartLine == d.iEndLine) {
                // Parameters 16, 17 and 24 are left out in a push-pull word once channel 0 has
                // made two transitions since the last broadcast or address packet began.
                if ((d.iParam == 16 || d.iParam == 17 || d.iParam == 24) && PushPullWord(m_word) && m_sinceAddress >= 2)
                    continue;
                value = E.t - S.t;
                if (d.iStateCount == 1 && (m_state == kI3cIdle || m_state == kI3cStop))
                    keep = false;
                if (d.iParam == 29)
                    keep = keep && hotJoinAhead();
                // Measured once per flagged command: the flag is spent here even when the value is
                // then dropped.
                if (d.iParam == 30) {
                    if (!m_commandFlag)
                        continue;
                    m_commandFlag = false;
                }
                keep = keep && value > 0;
                // Marks the record as one that enterPacket may still withdraw if a T-bit packet
                // follows.
                if (keep && d.iParam == 12)
                    m_provisionalFall = true;
                if (keep && d.iParam == 10)
                    m_provisionalRise = true;
                reference = latch(d.iStartLine, j, d.iStartDir).t;
            } else if (d.bStrictOrder) {
                // The start must follow the last opposite edge of both lines. For Cr70-Dr70 with D
                // falling at 1000, C falling at 2000, C rising at 3000 and D rising at 3400, all
                // three tests hold and the value is 400.
                keep = Si > EiOther && Ei > Si && Si > SiOther;
                value = double(Ei - Si);
                reference = double(Si);
            } else {
                // A start older than the end line's last opposite edge belongs to an earlier bit
                // or pulse and is dropped.
                keep = Si > EiOther;
                // Judged by the word in which the start edge fell, which may be earlier than the
                // current one.
                if (keep && d.iParam == 24 && PushPullWord(wordAt(Si)))
                    keep = false;
                value = double(Ei - Si);
                keep = keep && value > 0;
                reference = double(Si);
            }
            if (!keep)
                continue;
            EV_MEAS_RECORD r = record(def);
            r.start = reference;
            r.value = value;
            // Points are sample positions with a fraction: 1250 ps at a period of 1000 ps is 1.25.
            r.firstPoint = S.t / double(m_period);
            r.secondPoint = E.t / double(m_period);
            r.firstLevel = S.level * 1000.0;
            r.secondLevel = E.level * 1000.0;
            store(def, r, value, value);
        }
    }

    // A packet flagged as a hot-join address among the next eight, before a START, RESTART or
    // STOP (a flagged one of those counts).
    bool hotJoinAhead() const
    {
        for (int i = m_packet + 1; i < m_packetCode.size() && i <= m_packet + 8; ++i) {
            if (m_packetCode[i] & kI3cFlaggedPacket)
                return true;
            const int s = m_packetCode[i] & kI3cStateMask;
            if (s == kI3cStart || s == kI3cRestart || s == kI3cStop)
                return false;
        }
        return false;
    }

    // The word in force at time `at` (ps): the last one, from the current word back, that had
    // begun by then; the first word when none had.
    uint32_t wordAt(int64_t at) const
    {
        for (int i = m_wordIndex; i >= 0; --i)
            if (m_wordStart[i] * m_period <= at)
                return m_words[i];
        return m_words[0];
    }

    // Takes the level of the phase that the end edge has just closed, as the mean of its samples
    // without the outliers, which include much of the slopes.
    void voltage(const Def &def)
    {
        const EV_MEAS_DEF &d = def.d;
        const int dl = def.startLevel;
        for (int j = 0; j < m_L; ++j) {
            if (m_levels[j] != d.iEndLevel)
                continue;
            // A latched time of 0 means that the start edge has not been seen yet, so the phase
            // has no known beginning.
            if (dl < 0 || latch(d.iStartLine, dl, d.iStartDir).ti <= 0 || d.iStartLine != d.iEndLine)
                continue;
            // A rise ends a low phase, a fall a high one.
            Channel &c = m_channels[size_t(d.iEndLine)];
            std::vector<int32_t> &phase = d.iEndDir ? c.low : c.high;
            if (!phase.empty()) {
                double sum = 0.0;
                for (int32_t x : phase)
                    sum += x;
                const double n = double(phase.size());
                // Samples further than one standard deviation from the mean are left out. For 100,
                // 100, 100, 500 the mean is 200 and the deviation about 173, so 500 goes and the
                // result is 100 mV, stored as 100000.
                const double m = sum / n;
                double squares = 0.0;
                for (int32_t x : phase)
                    squares += (x - m) * (x - m);
                const double s = std::sqrt(squares / n);
                double lo = 0.0, hi = 0.0, kept = 0.0;
                int64_t count = 0;
                for (int32_t x : phase) {
                    if (x < m - s || x > m + s)
                        continue;
                    // The count test lets the first kept sample set both ends, whatever the
                    // starting 0 would compare to.
                    if (count == 0 || x < lo)
                        lo = x;
                    if (count == 0 || x > hi)
                        hi = x;
                    kept += x;
                    ++count;
                }
                // Deviations cannot all exceed their own root mean square, so at least one sample
                // has been kept and count is not 0.
                const double mean = kept / double(count);
                EV_MEAS_RECORD r = record(def);
                const Latch &S = latch(d.iStartLine, j, d.iStartDir);
                const Latch &E = latch(d.iEndLine, j, d.iEndDir);
                r.value = mean * 1000.0;
                r.packetMin = lo * 1000.0;
                r.packetMean = mean * 1000.0;
                r.packetMax = hi * 1000.0;
                r.start = S.t;
                r.firstPoint = S.t / double(m_period);
                r.secondPoint = E.t / double(m_period);
                r.firstLevel = latch(d.iStartLine, dl, d.iStartDir).level * 1000.0;
                r.secondLevel = E.level * 1000.0;
                store(def, r, r.packetMin, r.packetMax);
            }
            // The samples are spent, so a second match of the level, or a later definition at this
            // same edge, finds the phase empty and adds no record.
            phase.clear();
        }
    }

    // Not owned: the first of the caller's result lists, indexed by slot.
    QList<EV_MEAS_RECORD> *m_results;
    const QList<int32_t> &m_levels;
    // Must stay declared before m_latch, whose size is computed from it; members are initialised
    // in order of declaration.
    const int m_L;
    const int64_t m_period;
    const QList<int64_t> &m_packetStart;
    const QList<int32_t> &m_packetCode;
    const QList<uint8_t> &m_packetValue;
    const QList<int64_t> &m_wordStart;
    const QList<uint32_t> &m_words;
    const int32_t m_acquisition;
    std::vector<Latch> m_latch;
    std::vector<Channel> m_channels;
    std::vector<Def> m_defs;

    int m_packet = 0;
    int32_t m_state = 0;
    int32_t m_previousState = -1;
    int32_t m_history[kHistory];
    int m_wordIndex = 0;
    uint32_t m_word = 0;
    // 64 bits wide so that -1, for no word just left, differs from every 32-bit word.
    int64_t m_previousWord = -1;
    int m_wordMode = 0;
    int32_t m_transfer = -1;
    int m_fallsPacket = 0, m_risesPacket = 0, m_fallsWord = 0, m_risesWord = 0, m_sinceAddress = 0;
    int m_frequencyCount = 0;
    bool m_commandFlag = false;
    bool m_provisionalRise = false, m_provisionalFall = false;
    // Both start true so that the first sample enters packet 0 and word 0 like any later one.
    bool m_newPacket = true, m_newWord = true;
};

} // namespace

// Prepares the lines and thresholds, runs one walk over them and then writes the work file and
// rotates the decoders. False means that the first usable line has no wave; an acquisition without
// packets or words returns true with nothing measured.
bool I3C_EV::EvaluateAcquisition(WAVE_DATA *wave, CtrlPanelParam *param)
{
    const int channels = int(param->iChannelCount);
    const int n = std::min(channels, kMaxChannels);
    std::vector<Line> lines;
    for (int i = 0; i < std::min(channels, int(EV_SETTINGS::kLines)); ++i) {
        const int s = m_settings->lines[i].sSource;
        // A line whose source is not a channel of this acquisition is skipped, so a later one may
        // become the first.
        if (s < 0 || s >= n)
            continue;
        Line line;
        line.channel = s;
        // A channel without its conversion record is read as having no wave.
        if (s < wave->scaleRecords.size()) {
            line.wave.reset(wave->CreateWave(s));
            const WaveScaleRecord &cal = wave->scaleRecords[s];
            // Splits probe * (volts per code * (code - zero) + offset) into a factor and a
            // constant, in millivolts. With probe 1, 0.01 V per code, zero 128 and offset 0, code
            // 228 gives 2280 - 1280 = 1000 mV.
            line.scale = cal.probeFactor * cal.voltsPerCode * 1000.0;
            line.offsetTerm = cal.probeFactor * (cal.voltsPerCode * cal.zeroCode - cal.offset) * 1000.0;
        }
        if (line.wave)
            line.length = line.wave->GetLength();
        lines.push_back(std::move(line));
    }
    // The first line's length sets how many samples the walk takes, so it cannot do without a
    // wave.
    if (lines.empty() || !lines.front().wave)
        return false;

    // Picoseconds per sample, cut to a whole number and at least 1: a rate of 500000000 gives
    // 2000. The walk divides by it, so it must not be 0.
    const int64_t period = param->i64SampleRate > 0 ? std::max<int64_t>(int64_t(1e12 / double(param->i64SampleRate)), 1) : 1;
    const int32_t V = m_iRefLevel_mV;
    // A reference of 1000 mV gives thresholds of 300, 500 and 700 mV.
    const int32_t low = int32_t(0.3 * V), high = int32_t(0.7 * V), mid = int32_t(0.5 * V);
    if (m_lstPacketStart.isEmpty() || m_lstWordStart.isEmpty())
        return true;

    {
        // The walk refers to the member lists, so its block ends before the two calls that follow.
        I3cWalk walk(m_aResults.data(), m_lstLevels, period, m_lstPacketStart, m_lstPacketCode,
                     m_lstPacketValue, m_lstWordStart, m_lstWord, m_iAcquisitionIdx);
        // Several rows of one parameter share a slot, so their records go to one list in the order
        // they are measured.
        for (const EV_LIMIT_RECORD &r : m_lstLimits)
            if (validSlot(r.group, r.param))
                walk.addDefinition(MeasDefOf(r), size_t(slot(r.group, r.param)));
        walk.run(lines, low, mid, high);
    }
    WriteAcquisitionWorkFile();
    RotateDecoders();
    return true;
}
