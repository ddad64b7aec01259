#pragma once
// The UART engine's per-change path: one line's frames assembled from its edges. The frame's
// tests are sample thresholds (SampleThresholds), so an edge costs integer compares: where the
// format allows, the same after every start edge and found once a pass, else found at each start
// edge. The line's next test is one threshold (`due`); an edge below it only moves the level.

#include "plugins/framework/engines/uart/SampleThresholds.h"
#include "plugins/framework/engines/uart/VoUart.h"
#include "plugins/framework/samples/CaptureMarks.h"

#include <algorithm>
#include <cstdint>

namespace UartWalk {

constexpr int64_t kNever = INT64_MAX;

enum class FrameState : uint8_t { Idle, Start, Data, Parity, Stop };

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
    bool idle = true;         // the idle level
    bool msbFirst = false;
    bool invert = false;
    bool showSP = false;      // start, parity and stop bits get records of their own
    bool dropFramingErrors = false;
    int64_t frameGapSamples = 0; // an edge this long after the last one ends any frame
    // The thresholds of every frame that starts below SampleThresholds::kRelativeLimit, after
    // its start edge, when the format allows that (`relative`): data bit k's (then never at n),
    // the start bit centre's, the parity bit's and the stop bit's.
    bool relative = false;
    int64_t relativeUpTo = -1; // frames starting up to here take them (start + frameLength < the limit)
    int64_t relativeBit[17] = {};
    int64_t relativeStart = 0, relativeParity = 0, relativeStop = 0;
    int64_t relativeStopFloor = 0; // the stop bit's check point `x < double(p)` holds above it
    // The data bits a relative frame has taken `since` samples after its start edge, for since
    // below passedSize (0 unless relative; at most the calm time): one load in place of a walk
    // along the thresholds. Frames that take their own thresholds start far beyond the table
    // (base 0, since = pos).
    static constexpr int64_t kPassedTable = 4096;
    int64_t passedSize = 0;
    uint8_t bitsPassed[kPassedTable] = {};
    int64_t longGapSamples = 0;  // an edge this long after the last one ends a quiet time
    int64_t calmSamples = 0;     // min(frameGapSamples, longGapSamples) - 1
};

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
    int64_t breakDue = 0, parityDue = 0, stopDue = 0;
    int64_t stopAfter = 0;     // the stop point lies below the positions above this
    int64_t stopFloor = 0;     // and truncates to this
    int64_t bitDue[17] = {};   // data bit k is taken above bitDue[k]; bitDue[n] never
    uint32_t parityBit = 0;    // the parity bit's sampled level, and whether it fails
    bool parityError = false;

    void Append(int64_t position, uint32_t code)
    {
        codes->Append(code);
        positions->Append(position);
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
    int64_t due = kNever;      // the frame's next test holds above this position
    int64_t calm = -1;         // up to here no edge of the frame can end a quiet time
    int bit = 0;               // data bits taken so far
    uint32_t raw = 0;          // their sampled levels, data bit k in bit k
    // The data bits' thresholds the frame uses: its own (records->bitDue, base 0), or the
    // format's after the start edge (base the start edge).
    const int64_t *bits = nullptr;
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

class FrameWalk
{
public:
    FrameWalk(const Format &format, VoUart *engine, _PLUGINCFG *cfg) : m_f(format), m_engine(engine), m_cfg(cfg) {}

    // An edge of the line to `now` at pos; atEnd: the range end, where every line is taken to
    // leave its idle level (which closes a character whose stop bit has been reached). True when
    // it called the deriving decoder, which may have asked to stop: the walk then looks at the
    // stop word before the next change, as it would at every change.
    [[gnu::always_inline]] bool Edge(Line &line, int64_t pos, bool now, bool atEnd)
    {
        if (pos > line.due) {
            if (line.state == FrameState::Data && withinData(line, pos)) {
                line.prevEdge = pos;
                line.level = now;
                return false;
            }
            advance(line, pos, atEnd);
        }
        if (pos <= line.calm && line.state != FrameState::Idle) {
            // Inside a frame and nearer its start edge than any quiet time: nothing else to test.
            line.prevEdge = pos;
            line.level = now;
            return false;
        }
        const int64_t quiet = pos - line.prevEdge;
        if (quiet >= m_f.frameGapSamples) {
            line.state = FrameState::Idle;
            line.due = kNever;
        }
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
    // Most edges: in the data bits of a relative frame, within its calm time (the table ends
    // there), past one or more data bits' centres, and not past the parity or stop test that
    // follows the last. True when that held and the bits are taken, as advance takes them; else
    // nothing changed. Needs neither the line's thresholds nor its calm position, so that the
    // walk's hot state stays small.
    [[gnu::always_inline]] bool withinData(Line &line, int64_t pos) const
    {
        const int64_t since = pos - line.base;
        if (!(uint64_t(since) < uint64_t(m_f.passedSize)))
            return false;
        const int to = m_f.bitsPassed[since];
        if (to < m_f.n) {
            takeBits(line, to, line.level == m_f.idle);
            line.due = line.base + m_f.relativeBit[to];
            return true;
        }
        if (pos > afterData(line))
            return false;
        takeBits(line, to, line.level == m_f.idle);
        endData(line);
        return true;
    }

    // The start bit's centre passed at pos: its record, and the data bits next.
    [[gnu::always_inline]] void beginData(Line &line, int64_t pos) const
    {
        if (m_f.showSP)
            startRecord(m_f, *line.records, pos);
        line.state = FrameState::Data;
        line.raw = 0;
        line.bit = 0;
    }

    // The test after the last data bit, and the walk's move to it.
    int64_t afterData(const Line &line) const
    {
        return m_f.hasParity ? line.records->parityDue : line.records->stopDue;
    }
    void endData(Line &line) const
    {
        line.state = m_f.hasParity ? FrameState::Parity : FrameState::Stop;
        line.due = afterData(line);
    }

    // Data bits up to `to` (exclusive) all sampled at the same level.
    [[gnu::always_inline]] static void takeBits(Line &line, int to, bool sampled)
    {
        if (sampled)
            line.raw |= (1u << to) - (1u << line.bit);
        line.bit = to;
    }

    // The frame's tests that hold at pos, in frame order; `due` left at the next one.
    [[gnu::always_inline]] void advance(Line &line, int64_t pos, bool atEnd)
    {
        // The level a bit holds: on an idle-low line the levels are inverted.
        const bool sampled = line.level == m_f.idle;
        int to = line.bit;
        // Most edges fall in the data bits: that state is tested first.
        if (line.state != FrameState::Data) {
            if (line.state != FrameState::Start) {
                settle(line, pos, sampled, atEnd);
                return;
            }
            beginData(line, pos);
            to = 0;
            if (!(pos - line.base > line.bits[0])) {
                line.due = line.base + line.bits[0];
                return;
            }
        }
        // In the data bits, past the next one's centre.
        line.bit = to;
        const int64_t since = pos - line.base;
        if (uint64_t(since) < uint64_t(m_f.passedSize)) {
            to = m_f.bitsPassed[since];
        } else {
            do
                ++to;
            while (since > line.bits[to]);
        }
        takeBits(line, to, sampled);
        if (to < m_f.n) {
            line.due = line.base + line.bits[to];
            return;
        }
        endData(line);
        if (pos > line.due)
            settle(line, pos, sampled, atEnd);
    }

    // The parity test, which holds at pos, and the stop test; only with their `due` passed.
    [[gnu::always_inline]] void settle(Line &line, int64_t pos, bool sampled, bool atEnd)
    {
        if (line.state == FrameState::Parity) {
            line.records->parityBit = uint32_t(sampled);
            line.records->parityError =
                ParityFails(m_f.parity, __builtin_popcount(line.raw) + int(sampled), uint32_t(sampled));
            line.state = FrameState::Stop;
        }
        const int64_t stopDue = line.records->stopDue;
        if (pos <= stopDue) {
            line.due = stopDue;
            return;
        }
        closeFrame(*line.records, pos, atEnd, line.raw, line.level != m_f.idle);
        line.state = FrameState::Idle;
        line.due = kNever;
    }

    // The records of a frame whose stop test held at pos. A stop bit off the idle level
    // (`framing`) is a framing error; the character is kept, marked, unless the decoder above
    // wants such characters left out: then the next marker stays where this character began. A
    // break (a zero character with the line held active) is one of them; a zero character
    // followed by a long idle time is not.
    [[gnu::always_inline]] void closeFrame(LineRecords &r, int64_t pos, bool atEnd, uint32_t raw, bool framing) const
    {
        const bool parityError = r.parityError;
        if (!(m_f.dropFramingErrors && framing)) {
            r.Append(r.recordPos, VoUart::DataCode(m_f.n, value(raw), parityError, framing));
            if (!m_f.showSP) {
                r.recordPos = pos > r.stopAfter ? r.stopFloor : pos - 1;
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
    [[gnu::always_inline]] void startFrame(Line &line, int64_t pos)
    {
        const FirstTest first = openFrame(*line.records, pos);
        line.state = FrameState::Start;
        line.base = first.base;
        line.bits = first.bits;
        line.due = first.due;
        if (__builtin_add_overflow(pos, m_f.calmSamples, &line.calm))
            line.calm = kNever;
    }

    struct FirstTest {
        int64_t base;
        const int64_t *bits;
        int64_t due;
    };
    // A start edge at pos: the idle record before it, and the frame's tests as thresholds.
    [[gnu::always_inline]] FirstTest openFrame(LineRecords &r, int64_t pos) const
    {
        const double gap = double(pos) - r.prevStop;
        r.Append(r.recordPos, gap >= m_f.longIdleGap ? VoUart::kLongIdle : VoUart::kIdle);
        const double start = double(pos);
        r.startEdge = start;
        r.recordPos = pos;
        r.stopPoint = start + m_f.stopOffset;
        r.parityBit = 0;
        r.parityError = false;
        if (m_f.showSP)
            r.breakDue = SampleThresholds::LastWithin(pos, m_f.frameLength);
        if (pos <= m_f.relativeUpTo) {
            r.parityDue = pos + m_f.relativeParity;
            r.stopDue = pos + m_f.relativeStop;
            r.stopAfter = r.stopFloor = pos + m_f.relativeStopFloor;
            return {pos, m_f.relativeBit, pos + m_f.relativeStart};
        }
        return {0, r.bitDue, ownThresholds(m_f, r)};
    }

    // The thresholds of a frame that cannot take the format's, from its own points; the start
    // bit centre's returned. Out of line: such frames are rare, and the walk's code stays small.
    [[gnu::noinline]] static int64_t ownThresholds(const Format &f, LineRecords &r)
    {
        const double start = r.startEdge;
        const double centre = start + f.g / 2;
        const int n = f.n;
        int64_t startDue;
        if (start + f.frameLength < 0x1p52) {
            // Every point of the frame lies where positions convert exactly.
            startDue = SampleThresholds::LastBelowSmall(centre);
            for (int k = 0; k < n; ++k)
                r.bitDue[k] = SampleThresholds::LastNotAboveSmall(centre + f.bitOffset[k]);
            r.parityDue = SampleThresholds::LastBelowSmall(centre + f.bitOffset[n]);
            r.stopDue = SampleThresholds::LastBelowSmall(r.stopPoint);
        } else {
            startDue = SampleThresholds::LastBelow(centre);
            for (int k = 0; k < n; ++k)
                r.bitDue[k] = SampleThresholds::LastNotAbove(centre + f.bitOffset[k]);
            r.parityDue = SampleThresholds::LastBelow(centre + f.bitOffset[n]);
            r.stopDue = SampleThresholds::LastBelow(r.stopPoint);
        }
        r.bitDue[n] = kNever;
        r.stopAfter = SampleThresholds::LastNotAbove(r.stopPoint);
        r.stopFloor = TruncToInt64(r.stopPoint);
        return startDue;
    }

    const Format &m_f;
    VoUart *m_engine;
    _PLUGINCFG *m_cfg;
};

} // namespace UartWalk
