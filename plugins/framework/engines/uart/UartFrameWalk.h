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
    int64_t relativeBit[17] = {};
    int64_t relativeStart = 0, relativeParity = 0, relativeStop = 0;
    int64_t longGapSamples = 0;  // an edge this long after the last one ends a quiet time
};

// One decoded line: its level, its last edge and the frame being assembled.
struct Line {
    int slot = 0;
    int half = 0;              // the channel's half of a change's word, and its bit there
    uint64_t mask = 0;
    CodeStore *codes = nullptr;
    PositionStore *positions = nullptr;
    bool level = false;        // level after the last edge
    bool lastShowSP = false;   // the last frame was recorded with its start/parity/stop bits
    FrameState state = FrameState::Idle;
    int64_t prevEdge = 0;      // sample of the last edge
    int64_t due = kNever;      // the frame's next test holds above this position
    int64_t calm = -1;         // up to here no edge of the frame can end a quiet time
    int64_t recordPos = 0;     // where the next record begins
    double startEdge = 0;      // falling edge of the start bit (samples)
    double stopPoint = 0;      // stop-bit check point of the frame
    double prevStop = 0;       // stop-bit check point of the previous frame
    int bit = 0;               // data bits taken so far
    uint32_t raw = 0;          // their sampled levels, data bit k in bit k
    uint32_t parityBit = 0;
    bool parityError = false;
    int64_t startDue = 0, breakDue = 0, parityDue = 0, stopDue = 0;
    int64_t bitDue[17] = {};   // data bit k is taken above bitDue[k]; bitDue[n] never
    // The data bits' thresholds the frame uses: its own bitDue (base 0), or the format's after
    // the start edge (base the start edge).
    const int64_t *bits = bitDue;
    int64_t base = 0;

    bool In(const CursorChange &c) const { return ((half ? c.high : c.low) & mask) != 0; }
    void Append(int64_t position, uint32_t code)
    {
        codes->Append(code);
        positions->Append(position);
    }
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
    // leave its idle level (which closes a character whose stop bit has been reached).
    [[gnu::always_inline]] void Edge(Line &line, int64_t pos, bool now, bool atEnd)
    {
        if (pos > line.due)
            advance(line, pos, atEnd);
        if (pos <= line.calm && line.state != FrameState::Idle) {
            // Inside a frame and nearer its start edge than any quiet time: nothing else to test.
            line.prevEdge = pos;
            line.level = now;
            return;
        }
        const int64_t quiet = pos - line.prevEdge;
        if (quiet >= m_f.frameGapSamples) {
            line.state = FrameState::Idle;
            line.due = kNever;
        }
        if (line.state == FrameState::Idle && now != m_f.idle && !atEnd)
            startFrame(line, pos);
        if (quiet >= m_f.longGapSamples) {
            m_calledOut = true;
            m_engine->OnLineIdle(m_cfg, m_engine->Cursor(), line.slot, 0);
            // The deriving decoder may have handed over other stores.
            line.codes = &m_engine->Codes(line.slot);
            line.positions = &m_engine->Positions(line.slot);
        }
        line.prevEdge = pos;
        line.level = now;
    }

    // True once after an edge that called the deriving decoder, which may have asked to stop: the
    // walk then looks at the stop word before the next change, as it would at every change.
    bool CalledOut()
    {
        if (!m_calledOut)
            return false;
        m_calledOut = false;
        return true;
    }

private:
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
            if (m_f.showSP) {
                line.Append(line.recordPos, pos > line.breakDue ? VoUart::kBreak : VoUart::kStartBit);
                line.recordPos = TruncToInt64(line.startEdge + m_f.g);
            }
            line.state = FrameState::Data;
            line.raw = 0;
            line.parityError = false;
            line.parityBit = 0;
            to = 0;
            if (!(pos - line.base > line.bits[0])) {
                line.bit = 0;
                line.due = line.base + line.bits[0];
                return;
            }
        }
        // In the data bits, past the next one's centre.
        const int from = to;
        const int64_t since = pos - line.base;
        do
            ++to;
        while (since > line.bits[to]);
        if (sampled)
            line.raw |= (1u << to) - (1u << from);
        line.bit = to;
        if (to < m_f.n) {
            line.due = line.base + line.bits[to];
            return;
        }
        line.state = m_f.hasParity ? FrameState::Parity : FrameState::Stop;
        line.due = m_f.hasParity ? line.parityDue : line.stopDue;
        if (pos > line.due)
            settle(line, pos, sampled, atEnd);
    }

    // The parity test, which holds at pos, and the stop test; only with their `due` passed.
    void settle(Line &line, int64_t pos, bool sampled, bool atEnd)
    {
        if (line.state == FrameState::Parity) {
            line.parityBit = uint32_t(sampled);
            line.parityError = ParityFails(m_f.parity, __builtin_popcount(line.raw) + int(sampled), uint32_t(sampled));
            line.state = FrameState::Stop;
        }
        if (pos <= line.stopDue) {
            line.due = line.stopDue;
            return;
        }
        // A stop bit off the idle level is a framing error; the character is kept, marked, unless
        // the decoder above wants such characters left out: then the next marker stays where this
        // character began. A break (a zero character with the line held active) is one of them; a
        // zero character followed by a long idle time is not.
        const bool framing = line.level != m_f.idle;
        if (!(m_f.dropFramingErrors && framing)) {
            line.Append(line.recordPos, VoUart::DataCode(m_f.n, value(line.raw), line.parityError, framing));
            if (!m_f.showSP) {
                line.recordPos = line.stopPoint < double(pos) ? TruncToInt64(line.stopPoint) : pos - 1;
            } else {
                if (m_f.hasParity)
                    line.Append(TruncToInt64(line.startEdge + m_f.bitOffset[m_f.n]),
                                VoUart::kParityBit | line.parityBit << 4 |
                                    (line.parityError ? VoUart::kParityError : 0));
                line.Append(TruncToInt64(line.startEdge + m_f.stopBitOffset),
                            VoUart::kStopBit | (framing ? VoUart::kFramingError : 0));
                line.recordPos = atEnd ? TruncToInt64(line.startEdge + m_f.frameLength) : pos - 1;
            }
            line.lastShowSP = m_f.showSP;
        }
        line.prevStop = line.stopPoint;
        line.state = FrameState::Idle;
        line.due = kNever;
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

    // A start edge at pos: the idle record before it, and the frame's tests as thresholds.
    void startFrame(Line &line, int64_t pos)
    {
        const double gap = double(pos) - line.prevStop;
        line.Append(line.recordPos, gap >= m_f.longIdleGap ? VoUart::kLongIdle : VoUart::kIdle);
        line.startEdge = double(pos);
        line.recordPos = pos;
        line.state = FrameState::Start;
        const double start = line.startEdge;
        const double centre = start + m_f.g / 2;
        const int n = m_f.n;
        line.stopPoint = start + m_f.stopOffset;
        if (m_f.showSP)
            line.breakDue = SampleThresholds::LastWithin(pos, m_f.frameLength);
        if (m_f.relative && start + m_f.frameLength < SampleThresholds::kRelativeLimit) {
            line.base = pos;
            line.bits = m_f.relativeBit;
            line.startDue = pos + m_f.relativeStart;
            line.parityDue = pos + m_f.relativeParity;
            line.stopDue = pos + m_f.relativeStop;
        } else {
            line.base = 0;
            line.bits = line.bitDue;
            if (start + m_f.frameLength < 0x1p52) {
                // Every point of the frame lies where positions convert exactly.
                line.startDue = SampleThresholds::LastBelowSmall(centre);
                for (int k = 0; k < n; ++k)
                    line.bitDue[k] = SampleThresholds::LastNotAboveSmall(centre + m_f.bitOffset[k]);
                line.parityDue = SampleThresholds::LastBelowSmall(centre + m_f.bitOffset[n]);
                line.stopDue = SampleThresholds::LastBelowSmall(line.stopPoint);
            } else {
                line.startDue = SampleThresholds::LastBelow(centre);
                for (int k = 0; k < n; ++k)
                    line.bitDue[k] = SampleThresholds::LastNotAbove(centre + m_f.bitOffset[k]);
                line.parityDue = SampleThresholds::LastBelow(centre + m_f.bitOffset[n]);
                line.stopDue = SampleThresholds::LastBelow(line.stopPoint);
            }
            line.bitDue[n] = kNever;
        }
        line.due = line.startDue;
        const int64_t quiet = std::min(m_f.frameGapSamples, m_f.longGapSamples);
        line.calm = quiet > kNever - pos ? kNever : pos + quiet - 1;
    }

    const Format &m_f;
    VoUart *m_engine;
    _PLUGINCFG *m_cfg;
    bool m_calledOut = false;
};

} // namespace UartWalk
