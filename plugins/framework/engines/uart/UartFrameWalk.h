#pragma once
// The UART engine's per-change path: one line's frames assembled from its edges. The frame's
// tests are sample thresholds (SampleThresholds), so an edge costs integer compares: where the
// format allows, the same after every start edge and found once a pass, else found at each start
// edge. A frame's bits are not sampled at their centres but counted at its edges: an edge flips
// every bit whose centre lies before it, so that the bits' levels are the flips against the level
// at the stop test, and an edge inside the bits needs neither the level nor the next centre.

#include "plugins/framework/engines/uart/SampleThresholds.h"
#include "plugins/framework/engines/uart/VoUart.h"
#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>
#include <cstdint>

namespace UartWalk {

constexpr int64_t kNever = INT64_MAX;
// A table base that no position lies within the table of: pos - base, unsigned, is 2^63 or more.
constexpr int64_t kNoTable = INT64_MIN;
// The start of no frame: pos - it, unsigned, is 2^63 or more.
constexpr int64_t kNoFrame = INT64_MIN;
// Answers of the bits passed besides their mask: the stop test holds; the frame's own tests say.
constexpr int32_t kStopHolds = -1;
constexpr int32_t kAskFrame = -2;

// Start: before the start bit's centre, whose record is made at the edge after it (with "show
// S/P"; without, a frame begins in Bits). Bits: the data bits and the parity bit, up to the stop
// test.
enum class FrameState : uint8_t { Idle, Start, Bits };

// A frame's tests as thresholds after a base: the start edge for the format's (relative) ones, 0
// for those a frame finds for itself. Each holds for the positions p with p - base above it.
struct FrameTests {
    int64_t start = 0;    // the start bit's centre
    int64_t bit[17] = {}; // data bit k's centre; bit[n] never
    int64_t parity = 0;   // the parity bit's centre
    int64_t stop = 0;     // the stop bit's check point
    int64_t stopAfter = 0; // the stop point lies below the positions above this
    int64_t stopFloor = 0; // and truncates to this
};

// The frame format of a pass and the offsets from a start edge that its tests are made of, each
// computed as the frame tests always computed it.
struct Format {
    double g = 0;             // samples a bit
    double frameLength = 0;   // g * frame bits: a start level held longer is a break
    double stopOffset = 0;    // (frame bits - 0.5) * g: the stop bit's check point
    double stopBitOffset = 0; // (n + 1 + parity bits) * g: where the stop bit's record begins
    double longIdleGap = 0;   // 30 * g: the idle before a frame that makes it a long idle
    double bitOffset[17] = {}; // (k + 1) * g: data bit k's centre after the start bit's; [n] parity
    int n = 8;                // data bits
    int parity = 0;           // 0 None, 1 Odd, 2 Even, 3 Mark, 4 Space
    int hasParity = 0;
    uint32_t frameBits = 0;   // a frame's bits as flipped: the data bits, then the parity bit as bit n
    uint32_t dataMask = 0;    // the data bits
    uint32_t dataCode = 0;    // a character's record without its value and error bits
    uint32_t invertBits = 0;  // the data bits with "invert", else 0
    // LSB first without parity: a frame's flips are its data bits' only, and the record of a
    // character whose stop bit is idle is idleCharacter with its value flipped by them.
    bool flipsAreValue = false;
    uint32_t idleCharacter = 0;
    // Without S/P and without leaving characters out: a character's only record is its own, and
    // where the next begins is the same after every start.
    bool plain = false;
    bool idle = true;         // the idle level
    bool msbFirst = false;
    bool showSP = false;      // start, parity and stop bits get records of their own
    bool dropFramingErrors = false;
    int64_t frameGapSamples = 0; // an edge this long after the last one ends any frame
    // The tests of every frame that starts up to relativeUpTo (start + frameLength below
    // SampleThresholds::kRelativeLimit), after its start edge, when the format allows that.
    bool relative = false;
    int64_t relativeUpTo = -1;
    FrameTests relativeTests;
    // Tests whose relative threshold depends on the start, by one: relativeTests holds the lower,
    // and a frame that needs such a test exactly finds its own thresholds (ambiguous: a data,
    // parity or stop bit's test, whose edge the table then leaves to the frame).
    bool ambiguous = false, ambiguousStart = false, ambiguousStopFloor = false;
    // The bits a relative frame's edge flips `since` samples after its start edge (as Passed
    // gives them, or kAskFrame), for since below passedSize (0 unless relative; at most the calm
    // time): one load in place of a walk along the thresholds.
    static constexpr int64_t kPassedTable = 4096;
    int64_t passedSize = 0;
    int32_t passed[kPassedTable]; // left unset beyond passedSize
    int64_t longGapSamples = 0;  // an edge this long after the last one ends a quiet time
    // A relative frame starting at most this after the last closed frame's start edge has a
    // short idle time before it (the long idle test on doubles cannot hold, whatever rounding).
    int64_t shortIdleSamples = 0;
    int64_t calmSamples = 0;     // min(frameGapSamples, longGapSamples) - 1
};

// The bits whose centres lie before a frame's edge `since` samples after its base (data bit k
// as bit k, the parity bit as bit n), from data bit *to on, which the walk moves on; -1 once the
// stop test holds at the edge. The tests in frame order: the parity bit's only after the data
// bits', the stop bit's after those. *next: up to there after the base the answer stays the same.
inline int32_t Passed(const Format &f, const FrameTests &t, int64_t since, int *to, int64_t *next)
{
    int k = *to;
    while (since > t.bit[k])
        ++k;
    *to = k;
    if (k < f.n) {
        *next = t.bit[k];
        return int32_t((1u << k) - 1);
    }
    uint32_t passed = (1u << f.n) - 1;
    if (f.hasParity) {
        if (!(since > t.parity)) {
            *next = t.parity;
            return int32_t(passed);
        }
        passed |= 1u << f.n;
    }
    if (!(since > t.stop)) {
        *next = t.stop;
        return int32_t(passed);
    }
    return -1;
}

// What a line's frames keep besides their next test: read and written once a frame, so it stays
// in memory while the line's walk state (Line) is held in registers.
struct LineRecords {
    int slot = 0;
    CodeStore *codes = nullptr;
    PositionStore *positions = nullptr;
    bool lastShowSP = false;   // the last frame was recorded with its start/parity/stop bits
    int64_t recordPos = 0;     // where the next record begins
    int64_t prevStart = kNoFrame; // start edge of the last frame closed
    int64_t breakDue = 0;
    FrameTests own;            // the tests of a frame that cannot take the format's
    uint32_t parityBit = 0;    // the parity bit's sampled level, and whether it fails
    bool parityError = false;

    // The stop bit's check point of the last frame closed (0 before any).
    double PrevStop(const Format &f) const { return prevStart == kNoFrame ? 0.0 : double(prevStart) + f.stopOffset; }

    void Append(int64_t position, uint32_t code)
    {
        codes->Append(code);
        positions->Append(position);
    }
    // Two records, as two Appends.
    [[gnu::always_inline]] void AppendPair(int64_t position0, uint32_t code0, int64_t position1, uint32_t code1)
    {
        const uint32_t twoCodes[2] = {code0, code1};
        const int64_t twoPositions[2] = {position0, position1};
        codes->AppendEach(twoCodes, 2);
        positions->AppendEach(twoPositions, 2);
    }
};

// One decoded line: its level, its last edge and the frame being assembled. Small and never
// addressed by the walk's out-of-line parts, so that a copy of it lives in registers (its
// LineRecords are handed to the walk beside it, where they lie).
struct Line {
    int half = 0;              // the channel's half of a change's word, and its bit there
    uint64_t mask = 0;
    bool level = false;        // level after the last edge
    FrameState state = FrameState::Idle;
    int64_t prevEdge = 0;      // sample of the last edge
    // The base of the format's table while a relative frame is in its bits, else kNoTable.
    int64_t tableBase = kNoTable;
    uint32_t flips = 0;        // the frame's bits flipped by its edges so far
    int64_t due = kNever;      // the frame's next test holds above this position
    uint32_t passed = 0;       // and up to there an edge flips these bits
    int64_t calm = -1;         // up to here no edge of the frame can end a quiet time
    int bit = 0;               // data bits passed at the frame's last edge that walked its tests
    int64_t base = 0;          // the frame's start edge
    // The frame's tests: the format's, after the start edge, or its own (its LineRecords'
    // own), after position 0.
    const FrameTests *tests = nullptr;

    bool In(const CursorChange &c) const { return ((half ? c.high : c.low) & mask) != 0; }
};

inline bool ParityFails(int parity, int onesWithParity, uint32_t parityBit)
{
    switch (parity) {
    case 1: return onesWithParity % 2 == 0;
    case 2: return onesWithParity % 2 == 1;
    case 3: return parityBit == 0;
    case 4: return parityBit == 1;
    default: return false;
    }
}

class FrameWalk
{
public:
    FrameWalk(const Format &format, VoUart *engine, _PLUGINCFG *cfg) : m_f(format), m_engine(engine), m_cfg(cfg) {}

    // An edge of the line, whose frames' records are r, to `now` at pos; atEnd: the range end, where every line is taken to
    // leave its idle level (which closes a character whose stop bit has been reached). True when
    // it called the deriving decoder, which may have asked to stop: the walk then looks at the
    // stop word before the next change, as it would at every change.
    [[gnu::always_inline]] bool Edge(Line &line, LineRecords &r, int64_t pos, bool now, bool atEnd)
    {
        // Most edges: in the bits of a relative frame, before its stop test and within its calm
        // time (the table ends there), so nothing else is tested.
        const uint64_t since = uint64_t(pos) - uint64_t(line.tableBase);
        if (__builtin_expect(since < uint64_t(m_f.passedSize), 1)) {
            const int32_t passed = m_f.passed[since];
            if (__builtin_expect(passed >= 0, 1)) {
                line.flips ^= uint32_t(passed);
                line.prevEdge = pos;
                line.level = now;
                return false;
            }
            if (passed == kStopHolds) {
                // The stop test holds, still in the calm time: the frame closes, and an edge away
                // from the idle level starts the next.
                const bool starts = now != m_f.idle && !atEnd;
                if (m_f.plain && starts) {
                    closeAndStart(line, r, pos, int64_t(since));
                } else {
                    closeBits(line, r, pos, atEnd);
                    if (starts)
                        startFrame(line, r, pos);
                }
                line.prevEdge = pos;
                line.level = now;
                return false;
            }
            // Else the frame's own tests answer at this edge (its tests hold above -1).
        }
        if (pos > line.due)
            advance(line, r, pos, atEnd);
        else
            line.flips ^= line.passed;
        if (pos <= line.calm && line.state != FrameState::Idle) {
            // Inside a frame and nearer its start edge than any quiet time: nothing else to test.
            line.prevEdge = pos;
            line.level = now;
            return false;
        }
        const int64_t quiet = pos - line.prevEdge;
        if (quiet >= m_f.frameGapSamples)
            endFrame(line);
        if (line.state == FrameState::Idle && now != m_f.idle && !atEnd)
            startFrame(line, r, pos);
        const bool calledOut = quiet >= m_f.longGapSamples;
        if (calledOut)
            callOut(m_engine, m_cfg, r);
        line.prevEdge = pos;
        line.level = now;
        return calledOut;
    }

private:
    // The frame's tests that hold at pos: the start bit's centre, the bits whose centres pass,
    // the stop test.
    [[gnu::always_inline]] void advance(Line &line, LineRecords &r, int64_t pos, bool atEnd)
    {
        int32_t passed;
        if (line.state == FrameState::Start) {
            beginBits(line, r, pos);
            passed = passedAt(line, r, pos);
        } else {
            // Edge has found the frame beyond the table.
            passed = walkTests(line, r, pos);
        }
        if (passed >= 0)
            line.flips ^= uint32_t(passed);
        else
            closeBits(line, r, pos, atEnd);
    }

    // The bits that pass at pos, from the table while the frame lies within it.
    [[gnu::always_inline]] int32_t passedAt(Line &line, LineRecords &r, int64_t pos) const
    {
        const uint64_t since = uint64_t(pos) - uint64_t(line.tableBase);
        if (since < uint64_t(m_f.passedSize) && m_f.passed[since] != kAskFrame)
            return m_f.passed[since];
        return walkTests(line, r, pos);
    }
    [[gnu::always_inline]] int32_t walkTests(Line &line, LineRecords &r, int64_t pos) const
    {
        if (m_f.ambiguous)
            exactTests(line, r);
        int64_t next = 0;
        const int64_t base = testBase(line);
        const int32_t passed = Passed(m_f, *line.tests, pos - base, &line.bit, &next);
        line.due = base + next;
        line.passed = uint32_t(passed);
        return passed;
    }

    // The start bit's centre passed at pos: its record, and the bits next.
    [[gnu::always_inline]] void beginBits(Line &line, LineRecords &r, int64_t pos) const
    {
        startRecord(m_f, r, line.base, pos);
        enterBits(line);
    }
    // Every edge in the bits looks at the frame's tests until one beyond the table finds when
    // they next hold.
    [[gnu::always_inline]] void enterBits(Line &line) const
    {
        line.state = FrameState::Bits;
        line.due = -1;
        line.tableBase = line.base <= m_f.relativeUpTo ? line.base : kNoTable;
    }
    // A frame on the format's tests that needs one of those that depend on its start takes its
    // own.
    [[gnu::always_inline]] void exactTests(Line &line, LineRecords &r) const
    {
        if (line.tests == &m_f.relativeTests) {
            line.tests = ownThresholds(m_f, r, line.base);
        }
    }
    [[gnu::always_inline]] static void endFrame(Line &line)
    {
        line.state = FrameState::Idle;
        line.due = kNever;
        line.passed = 0;
        line.tableBase = kNoTable;
    }

    // At the stop test, which holds at pos, the level before the edge is the stop bit's, and the
    // bits' levels are that level flipped by the edges after their centres: the data bits, then
    // the parity bit as bit n.
    uint32_t sampledBits(const Line &line) const
    {
        return line.flips ^ (line.level == m_f.idle ? m_f.frameBits : 0);
    }
    bool parityFails(uint32_t sampled) const
    {
        return m_f.hasParity && ParityFails(m_f.parity, __builtin_popcount(sampled), sampled >> m_f.n);
    }
    uint32_t characterCode(uint32_t sampled, bool framing) const
    {
        return m_f.dataCode | value(sampled) << 4 | (parityFails(sampled) ? VoUart::kParityError : 0) |
               (framing ? VoUart::kFramingError : 0);
    }
    // Without S/P, where the record after the character begins (the tests exact there).
    int64_t nextRecord(const Line &line, int64_t pos) const
    {
        const FrameTests &t = *line.tests;
        const int64_t base = testBase(line);
        return pos - base > t.stopAfter ? base + t.stopFloor : pos - 1;
    }

    [[gnu::always_inline]] void closeBits(Line &line, LineRecords &r, int64_t pos, bool atEnd) const
    {
        closeFrame(r, line, pos, atEnd);
        endFrame(line);
    }

    // The plain road of a frame in the format's table closed by the next one's start edge at pos,
    // `since` samples after its own: the character's record and the idle record before the next
    // frame as one run. The edge leaves the idle level, so the stop bit was at it (no framing
    // error), and no record of the pass has its start/parity/stop bits.
    [[gnu::always_inline]] void closeAndStart(Line &line, LineRecords &r, int64_t pos, int64_t since)
    {
        const int64_t start = line.base;
        const uint32_t character = __builtin_expect(m_f.flipsAreValue, 1)
                                       ? m_f.idleCharacter ^ line.flips << 4
                                       : characterCode(line.flips ^ m_f.frameBits, false);
        // Without an ambiguous stop floor the format's is every such frame's own, and its stop
        // point lies below the positions above stopFloor (= stopAfter): the idle record begins
        // there, or at pos - 1 when that comes first.
        const int64_t idleAt = start + std::min(since - 1, m_f.relativeTests.stopFloor);
        r.prevStart = start;
        if (__builtin_expect(pos <= m_f.relativeUpTo, 1)) {
            const uint32_t idle = uint64_t(since) <= uint64_t(m_f.shortIdleSamples)
                                      ? VoUart::kIdle
                                      : idleAfterStop(pos, double(start) + m_f.stopOffset);
            r.AppendPair(r.recordPos, character, idleAt, idle);
            r.recordPos = pos;
            beginRelativeBits(line, pos);
        } else {
            r.AppendPair(r.recordPos, character, idleAt, idleAfterStop(pos, double(start) + m_f.stopOffset));
            r.recordPos = pos;
            beginFrameAfterIdle(line, r, pos);
        }
    }
    // A frame whose tests are the format's after its start edge at pos, in its bits at once. Its
    // `passed` is left as it was: with the tests due at once, its next edge looks them up.
    [[gnu::always_inline]] void beginRelativeBits(Line &line, int64_t pos) const
    {
        line.base = pos;
        line.tests = &m_f.relativeTests;
        line.flips = 0;
        line.bit = 0;
        line.state = FrameState::Bits;
        line.due = -1;
        line.tableBase = pos;
        // Relative frames lie far below where this could overflow.
        line.calm = pos + m_f.calmSamples;
    }

    // The records of a frame whose stop test held at pos. A stop bit off the idle level
    // (`framing`) is a framing error; the character is kept, marked, unless the decoder above
    // wants such characters left out: then the next marker stays where this character began. A
    // break (a zero character with the line held active) is one of them; a zero character
    // followed by a long idle time is not.
    [[gnu::always_inline]] void closeFrame(LineRecords &r, Line &line, int64_t pos, bool atEnd) const
    {
        if (m_f.ambiguousStopFloor)
            exactTests(line, r);
        const uint32_t sampled = sampledBits(line);
        const bool framing = line.level != m_f.idle;
        if (!(m_f.dropFramingErrors && framing)) {
            r.Append(r.recordPos, characterCode(sampled, framing));
            if (!m_f.showSP) {
                r.recordPos = nextRecord(line, pos);
            } else {
                const double start = double(line.base);
                r.parityBit = sampled >> m_f.n;
                r.parityError = parityFails(sampled);
                if (m_f.hasParity)
                    r.Append(TruncToInt64(start + m_f.bitOffset[m_f.n]),
                             VoUart::kParityBit | r.parityBit << 4 | (r.parityError ? VoUart::kParityError : 0));
                r.Append(TruncToInt64(start + m_f.stopBitOffset),
                         VoUart::kStopBit | (framing ? VoUart::kFramingError : 0));
                r.recordPos = atEnd ? TruncToInt64(start + m_f.frameLength) : pos - 1;
            }
            r.lastShowSP = m_f.showSP;
        }
        r.prevStart = line.base;
    }

    // Where the frame's tests lie after.
    int64_t testBase(const Line &line) const { return line.tests == &m_f.relativeTests ? line.base : 0; }

    // The start bit's record (with "show S/P"), its centre passed at pos.
    // Out of line, as the walk's other rare parts, and given what it needs: the walk's own
    // address then never escapes, and its format is read where it lies.
    [[gnu::noinline]] static void startRecord(const Format &f, LineRecords &r, int64_t start, int64_t pos)
    {
        r.Append(r.recordPos, pos > r.breakDue ? VoUart::kBreak : VoUart::kStartBit);
        r.recordPos = TruncToInt64(double(start) + f.g);
    }

    // The line has been quiet long enough for the deriving decoder to hear of it.
    [[gnu::noinline]] static void callOut(VoUart *engine, _PLUGINCFG *cfg, LineRecords &r)
    {
        engine->OnLineIdle(cfg, engine->Cursor(), r.slot, 0);
        // The deriving decoder may have handed over other stores.
        r.codes = &engine->Codes(r.slot);
        r.positions = &engine->Positions(r.slot);
    }

    // The character of the sampled bits (the data bits and what lies above them).
    uint32_t value(uint32_t sampled) const
    {
        const uint32_t raw = (sampled & m_f.dataMask) ^ m_f.invertBits;
        if (__builtin_expect(!m_f.msbFirst, 1))
            return raw;
        const int n = m_f.n;
        uint32_t reversed = 0;
        for (int k = 0; k < n; ++k)
            reversed |= (raw >> k & 1u) << (n - 1 - k);
        return reversed;
    }

    // A start edge at pos: the idle record before the frame, and its first test.
    [[gnu::always_inline]] void startFrame(Line &line, LineRecords &r, int64_t pos)
    {
        r.Append(r.recordPos, idleCode(r, pos));
        r.recordPos = pos;
        beginFrameAfterIdle(line, r, pos);
    }
    // The frame's state and first test, its idle record made.
    [[gnu::always_inline]] void beginFrameAfterIdle(Line &line, LineRecords &r, int64_t pos)
    {
        if (m_f.showSP)
            r.breakDue = SampleThresholds::LastWithin(pos, m_f.frameLength);
        line.base = pos;
        const bool relative = pos <= m_f.relativeUpTo;
        line.tests = relative ? &m_f.relativeTests : ownThresholds(m_f, r, pos);
        line.flips = 0;
        line.passed = 0;
        line.bit = 0;
        if (m_f.showSP) {
            if (m_f.ambiguousStart)
                exactTests(line, r);
            line.state = FrameState::Start;
            line.due = testBase(line) + line.tests->start;
        } else {
            enterBits(line);
        }
        if (__builtin_add_overflow(pos, m_f.calmSamples, &line.calm))
            line.calm = kNever;
    }

    // The idle record before a frame starting at pos.
    [[gnu::always_inline]] uint32_t idleCode(const LineRecords &r, int64_t pos) const
    {
        if (pos <= m_f.relativeUpTo && uint64_t(pos) - uint64_t(r.prevStart) <= uint64_t(m_f.shortIdleSamples))
            return VoUart::kIdle;
        return idleAfterStop(pos, r.PrevStop(m_f));
    }
    // ... by the long idle test, after the last closed frame's stop bit check point prevStop.
    uint32_t idleAfterStop(int64_t pos, double prevStop) const
    {
        const double gap = double(pos) - prevStop;
        return gap >= m_f.longIdleGap ? VoUart::kLongIdle : VoUart::kIdle;
    }

    // The tests of a frame starting at `start` that cannot take the format's, from its own
    // points (after position 0). Out of line: such frames are rare, and the walk's code stays
    // small.
    [[gnu::noinline]] static const FrameTests *ownThresholds(const Format &f, LineRecords &r, int64_t start)
    {
        const double startEdge = double(start);
        const double stopPoint = startEdge + f.stopOffset;
        const double centre = startEdge + f.g / 2;
        const int n = f.n;
        FrameTests &t = r.own;
        if (startEdge + f.frameLength < 0x1p52) {
            // Every point of the frame lies where positions convert exactly.
            t.start = SampleThresholds::LastBelowSmall(centre);
            for (int k = 0; k < n; ++k)
                t.bit[k] = SampleThresholds::LastNotAboveSmall(centre + f.bitOffset[k]);
            t.parity = SampleThresholds::LastBelowSmall(centre + f.bitOffset[n]);
            t.stop = SampleThresholds::LastBelowSmall(stopPoint);
        } else {
            t.start = SampleThresholds::LastBelow(centre);
            for (int k = 0; k < n; ++k)
                t.bit[k] = SampleThresholds::LastNotAbove(centre + f.bitOffset[k]);
            t.parity = SampleThresholds::LastBelow(centre + f.bitOffset[n]);
            t.stop = SampleThresholds::LastBelow(stopPoint);
        }
        t.bit[n] = kNever;
        t.stopAfter = SampleThresholds::LastNotAbove(stopPoint);
        t.stopFloor = TruncToInt64(stopPoint);
        return &t;
    }

    const Format &m_f;
    VoUart *m_engine;
    _PLUGINCFG *m_cfg;
};

} // namespace UartWalk
