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
    int64_t stopAfter = 0; // the stop point lies below p - base above this
    int64_t stopFloor = 0; // and truncates to base + this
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
    uint32_t dataCode = 0;    // a character's record without its value and error bits
    bool idle = true;         // the idle level
    bool msbFirst = false;
    bool invert = false;
    bool showSP = false;      // start, parity and stop bits get records of their own
    bool dropFramingErrors = false;
    int64_t frameGapSamples = 0; // an edge this long after the last one ends any frame
    // The tests of every frame that starts up to relativeUpTo (start + frameLength below
    // SampleThresholds::kRelativeLimit), after its start edge, when the format allows that.
    bool relative = false;
    int64_t relativeUpTo = -1;
    FrameTests relativeTests;
    // The bits a relative frame's edge flips `since` samples after its start edge (as Passed
    // gives them), for since below passedSize (0 unless relative; at most the calm time): one
    // load in place of a walk along the thresholds.
    static constexpr int64_t kPassedTable = 4096;
    int64_t passedSize = 0;
    int32_t passed[kPassedTable] = {};
    int64_t longGapSamples = 0;  // an edge this long after the last one ends a quiet time
    int64_t calmSamples = 0;     // min(frameGapSamples, longGapSamples) - 1
};

// The bits whose centres lie before a frame's edge `since` samples after its base (data bit k as
// bit k, the parity bit as bit n), from data bit *to on, which the walk moves on; -1 once the
// stop test holds at the edge.
inline int32_t Passed(const Format &f, const FrameTests &t, int64_t since, int *to)
{
    if (since > t.stop)
        return -1;
    int k = *to;
    while (since > t.bit[k])
        ++k;
    *to = k;
    const uint32_t parityBit = f.hasParity && since > t.parity ? 1u << f.n : 0;
    return int32_t(((1u << k) - 1) | parityBit);
}

// What a line's frames keep besides their next test: read and written once a frame, so it stays
// in memory while the line's walk state (Line) is held in registers.
struct LineRecords {
    int slot = 0;
    CodeStore *codes = nullptr;
    PositionStore *positions = nullptr;
    bool lastShowSP = false;   // the last frame was recorded with its start/parity/stop bits
    int64_t recordPos = 0;     // where the next record begins
    double startEdge = 0;      // falling edge of the start bit (samples)
    double stopPoint = 0;      // stop-bit check point of the frame
    double prevStop = 0;       // stop-bit check point of the previous frame
    int64_t breakDue = 0;
    FrameTests own;            // the tests of a frame that cannot take the format's
    uint32_t parityBit = 0;    // the parity bit's sampled level, and whether it fails
    bool parityError = false;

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
// addressed by the walk's out-of-line parts, so that a copy of it lives in registers.
struct Line {
    int half = 0;              // the channel's half of a change's word, and its bit there
    uint64_t mask = 0;
    bool level = false;        // level after the last edge
    FrameState state = FrameState::Idle;
    int64_t prevEdge = 0;      // sample of the last edge
    // The base of the format's table while a relative frame is in its bits, else kNoTable.
    int64_t tableBase = kNoTable;
    uint32_t flips = 0;        // the frame's bits flipped by its edges so far
    int64_t due = kNever;      // the frame's next test holds above this position (-1 in the bits)
    int64_t calm = -1;         // up to here no edge of the frame can end a quiet time
    int bit = 0;               // data bits passed at the frame's last edge that walked its tests
    // The frame's tests: its own (records->own, base 0), or the format's after the start edge
    // (base the start edge).
    const FrameTests *tests = nullptr;
    int64_t base = 0;
    LineRecords *records = nullptr;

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

// A character's record held back to go to the stores with the idle record after it.
struct Held {
    bool any = false;
    int64_t position = 0;
    uint32_t code = 0;
};

class FrameWalk
{
public:
    FrameWalk(const Format &format, VoUart *engine, _PLUGINCFG *cfg)
        : m_f(format), m_passed(format.passed), m_passedSize(uint64_t(format.passedSize)), m_engine(engine), m_cfg(cfg)
    {
    }

    // An edge of the line to `now` at pos; atEnd: the range end, where every line is taken to
    // leave its idle level (which closes a character whose stop bit has been reached). True when
    // it called the deriving decoder, which may have asked to stop: the walk then looks at the
    // stop word before the next change, as it would at every change.
    [[gnu::always_inline]] bool Edge(Line &line, int64_t pos, bool now, bool atEnd)
    {
        // Most edges: in the bits of a relative frame, before its stop test and within its calm
        // time (the table ends there), so nothing else is tested.
        const uint64_t since = uint64_t(pos) - uint64_t(line.tableBase);
        if (since < m_passedSize) {
            const int32_t passed = m_passed[since];
            if (passed >= 0) {
                line.flips ^= uint32_t(passed);
            } else {
                // The stop test holds, still in the calm time: the frame closes, and an edge away
                // from the idle level starts the next, whose idle record goes with the character's.
                const bool opens = now != m_f.idle && !atEnd;
                const Held held = closeBits(line, pos, atEnd, opens);
                if (opens)
                    startFrame(line, pos, held);
            }
            line.prevEdge = pos;
            line.level = now;
            return false;
        }
        if (pos > line.due)
            advance(line, pos, atEnd);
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
            startFrame(line, pos);
        const bool calledOut = quiet >= m_f.longGapSamples;
        if (calledOut)
            callOut(m_engine, m_cfg, *line.records);
        line.prevEdge = pos;
        line.level = now;
        return calledOut;
    }

private:
    // The frame's tests that hold at pos: the start bit's centre, the bits whose centres pass,
    // the stop test.
    [[gnu::always_inline]] void advance(Line &line, int64_t pos, bool atEnd)
    {
        if (line.state == FrameState::Start)
            beginBits(line, pos);
        const int32_t passed = passedAt(line, pos);
        if (passed >= 0)
            line.flips ^= uint32_t(passed);
        else
            closeBits(line, pos, atEnd, false);
    }

    // The stop test holds at pos: the level before this edge is the stop bit's, and the bits'
    // levels are that level flipped by the edges after their centres. With `hold`, a character
    // without S/P records is handed back instead of appended.
    [[gnu::always_inline]] Held closeBits(Line &line, int64_t pos, bool atEnd, bool hold) const
    {
        const bool atIdle = line.level == m_f.idle;
        const uint32_t sampled = line.flips ^ (atIdle ? m_f.frameBits : 0);
        LineRecords &r = *line.records;
        const uint32_t parityBit = sampled >> m_f.n;
        r.parityBit = parityBit;
        r.parityError = m_f.hasParity && ParityFails(m_f.parity, __builtin_popcount(sampled), parityBit);
        const FrameTests &t = *line.tests;
        const int64_t nextRecord = pos - line.base > t.stopAfter ? line.base + t.stopFloor : pos - 1;
        const Held held = closeFrame(r, pos, atEnd, sampled & ((1u << m_f.n) - 1), !atIdle, nextRecord, hold);
        endFrame(line);
        return held;
    }

    // The bits that pass at pos, from the table while the frame lies within it.
    [[gnu::always_inline]] int32_t passedAt(Line &line, int64_t pos) const
    {
        const uint64_t since = uint64_t(pos) - uint64_t(line.tableBase);
        if (since < m_passedSize)
            return m_passed[since];
        return Passed(m_f, *line.tests, pos - line.base, &line.bit);
    }

    // The start bit's centre passed at pos: its record, and the bits next.
    [[gnu::always_inline]] void beginBits(Line &line, int64_t pos) const
    {
        startRecord(m_f, *line.records, pos);
        enterBits(line);
    }
    void enterBits(Line &line) const
    {
        line.state = FrameState::Bits;
        line.due = -1;
        line.tableBase = line.tests == &m_f.relativeTests ? line.base : kNoTable;
    }
    static void endFrame(Line &line)
    {
        line.state = FrameState::Idle;
        line.due = kNever;
        line.tableBase = kNoTable;
    }

    // The records of a frame whose stop test held at pos; without S/P the next record begins at
    // nextRecord. A stop bit off the idle level
    // (`framing`) is a framing error; the character is kept, marked, unless the decoder above
    // wants such characters left out: then the next marker stays where this character began. A
    // break (a zero character with the line held active) is one of them; a zero character
    // followed by a long idle time is not.
    [[gnu::always_inline]] Held closeFrame(LineRecords &r, int64_t pos, bool atEnd, uint32_t raw, bool framing,
                                           int64_t nextRecord, bool hold) const
    {
        const bool parityError = r.parityError;
        Held held;
        if (!(m_f.dropFramingErrors && framing)) {
            const uint32_t code = m_f.dataCode | (value(raw) & 0xFFFF) << 4 | (parityError ? VoUart::kParityError : 0) |
                                  (framing ? VoUart::kFramingError : 0);
            if (hold && !m_f.showSP)
                held = {true, r.recordPos, code};
            else
                r.Append(r.recordPos, code);
            if (!m_f.showSP) {
                r.recordPos = nextRecord;
            } else {
                if (m_f.hasParity)
                    r.Append(TruncToInt64(r.startEdge + m_f.bitOffset[m_f.n]),
                             VoUart::kParityBit | r.parityBit << 4 | (parityError ? VoUart::kParityError : 0));
                r.Append(TruncToInt64(r.startEdge + m_f.stopBitOffset),
                         VoUart::kStopBit | (framing ? VoUart::kFramingError : 0));
                r.recordPos = atEnd ? TruncToInt64(r.startEdge + m_f.frameLength) : pos - 1;
            }
            r.lastShowSP = m_f.showSP;
        }
        r.prevStop = r.stopPoint;
        return held;
    }

    // The start bit's record (with "show S/P"), its centre passed at pos.
    // Out of line, as the walk's other rare parts, and given what it needs: the walk's own
    // address then never escapes, and its format is read where it lies.
    [[gnu::noinline]] static void startRecord(const Format &f, LineRecords &r, int64_t pos)
    {
        r.Append(r.recordPos, pos > r.breakDue ? VoUart::kBreak : VoUart::kStartBit);
        r.recordPos = TruncToInt64(r.startEdge + f.g);
    }

    // The line has been quiet long enough for the deriving decoder to hear of it.
    [[gnu::noinline]] static void callOut(VoUart *engine, _PLUGINCFG *cfg, LineRecords &r)
    {
        engine->OnLineIdle(cfg, engine->Cursor(), r.slot, 0);
        // The deriving decoder may have handed over other stores.
        r.codes = &engine->Codes(r.slot);
        r.positions = &engine->Positions(r.slot);
    }

    // The character of the sampled data bits.
    uint32_t value(uint32_t raw) const
    {
        const int n = m_f.n;
        if (m_f.invert)
            raw ^= (1u << n) - 1;
        if (!m_f.msbFirst)
            return raw;
        uint32_t reversed = 0;
        for (int k = 0; k < n; ++k)
            reversed |= (raw >> k & 1u) << (n - 1 - k);
        return reversed;
    }

    // A start edge at pos: the frame's first test.
    [[gnu::always_inline]] void startFrame(Line &line, int64_t pos, Held held = {})
    {
        LineRecords &r = *line.records;
        openFrame(r, pos, held);
        const bool relative = pos <= m_f.relativeUpTo;
        line.base = relative ? pos : 0;
        line.tests = relative ? &m_f.relativeTests : ownThresholds(m_f, r);
        line.flips = 0;
        line.bit = 0;
        if (m_f.showSP) {
            line.state = FrameState::Start;
            line.due = line.base + line.tests->start;
        } else {
            enterBits(line);
        }
        if (__builtin_add_overflow(pos, m_f.calmSamples, &line.calm))
            line.calm = kNever;
    }

    // A start edge at pos: the idle record before it, after the held character's.
    [[gnu::always_inline]] void openFrame(LineRecords &r, int64_t pos, Held held) const
    {
        const double gap = double(pos) - r.prevStop;
        const uint32_t idle = gap >= m_f.longIdleGap ? VoUart::kLongIdle : VoUart::kIdle;
        if (held.any)
            r.AppendPair(held.position, held.code, r.recordPos, idle);
        else
            r.Append(r.recordPos, idle);
        const double start = double(pos);
        r.startEdge = start;
        r.recordPos = pos;
        r.stopPoint = start + m_f.stopOffset;
        if (m_f.showSP)
            r.breakDue = SampleThresholds::LastWithin(pos, m_f.frameLength);
    }

    // The thresholds of a frame that cannot take the format's, from its own points. Out of line:
    // such frames are rare, and the walk's code stays small.
    [[gnu::noinline]] static const FrameTests *ownThresholds(const Format &f, LineRecords &r)
    {
        const double start = r.startEdge;
        const double centre = start + f.g / 2;
        const int n = f.n;
        FrameTests &t = r.own;
        if (start + f.frameLength < 0x1p52) {
            // Every point of the frame lies where positions convert exactly.
            t.start = SampleThresholds::LastBelowSmall(centre);
            for (int k = 0; k < n; ++k)
                t.bit[k] = SampleThresholds::LastNotAboveSmall(centre + f.bitOffset[k]);
            t.parity = SampleThresholds::LastBelowSmall(centre + f.bitOffset[n]);
            t.stop = SampleThresholds::LastBelowSmall(r.stopPoint);
        } else {
            t.start = SampleThresholds::LastBelow(centre);
            for (int k = 0; k < n; ++k)
                t.bit[k] = SampleThresholds::LastNotAbove(centre + f.bitOffset[k]);
            t.parity = SampleThresholds::LastBelow(centre + f.bitOffset[n]);
            t.stop = SampleThresholds::LastBelow(r.stopPoint);
        }
        t.bit[n] = kNever;
        t.stopAfter = SampleThresholds::LastNotAbove(r.stopPoint);
        t.stopFloor = TruncToInt64(r.stopPoint);
        return &t;
    }

    const Format &m_f;
    const int32_t *m_passed;
    uint64_t m_passedSize;
    VoUart *m_engine;
    _PLUGINCFG *m_cfg;
};

} // namespace UartWalk
