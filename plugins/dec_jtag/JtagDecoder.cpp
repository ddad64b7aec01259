/*
 * Turns sampled JTAG lines into two parallel lists, record codes and their sample positions, by
 * following the TAP state from one clock edge to the next. Decode walks the line changes of the
 * chosen range and passes rising TCK edges to fourWireEdge or, with kCJtag, the samples to
 * twoWireSample, which detects escapes and forwards rising edges to the activation or packet step.
 * Both paths share the TAP state and shift buffer in m_run, which starts afresh with each decode.
 * shiftBit fills that buffer and emitChunk writes it before the next state record, so data follows
 * the record of its Shift state.
 */
#include "plugins/dec_jtag/JtagDecoder.h"

#include "plugins/framework/samples/SampleCursor.h"

namespace jtag {

// Row is the current state, column the TMS level at the rising edge. From row 2 on, even numbers
// are the DR branch and odd ones the IR branch: in Shift-DR (6), TMS 0 stays at 6 and TMS 1 leads
// to Exit1-DR (8).
const uint8_t kTapNext[16][2] = {{1, 0},  {1, 2},  {4, 3},   {5, 0},   {6, 8},  {7, 9},  {6, 8}, {7, 9},
                                 {10, 14}, {11, 15}, {10, 12}, {11, 13}, {6, 14}, {7, 15}, {1, 2}, {1, 2}};

// Indexed by the same state numbers as kTapNext, so the two tables must keep one order.
const char *const kStateNames[16] = {"Test-Logic-Reset", "Run-Test/Idle", "Select-DR-Scan", "Select-IR-Scan",
                                     "Capture-DR",       "Capture-IR",    "Shift-DR",       "Shift-IR",
                                     "Exit1-DR",         "Exit1-IR",      "Pause-DR",       "Pause-IR",
                                     "Exit2-DR",         "Exit2-IR",      "Update-DR",      "Update-IR"};

namespace {

// A channel outside 0 to 127, such as the -1 of an unused TRST, reads as low instead of indexing
// past the 16-byte word.
inline int level(const uint8_t *word, int channel)
{
    return (channel >= 0 && channel < 128) ? (word[channel >> 3] >> (channel & 7)) & 1 : 0;
}

// Reverses all 32 bits by swapping neighbours at doubling widths: single bits, pairs, nibbles,
// bytes, then the two halves.
inline uint32_t rev(uint32_t x)
{
    x = ((x >> 1) & 0x55555555u) | ((x & 0x55555555u) << 1);
    x = ((x >> 2) & 0x33333333u) | ((x & 0x33333333u) << 2);
    x = ((x >> 4) & 0x0F0F0F0Fu) | ((x & 0x0F0F0F0Fu) << 4);
    x = ((x >> 8) & 0x00FF00FFu) | ((x & 0x00FF00FFu) << 8);
    return (x >> 16) | (x << 16);
}
// The low k bits of x reversed (1 <= k <= 32).
inline uint32_t revLow(uint32_t x, int k) { return rev(x) >> (32 - k); }

inline bool isShift(uint32_t s) { return s == kShiftDr || s == kShiftIr; }

} // namespace

void JtagDecoder::Release()
{
    m_codes.Release();
    m_positions.Release();
}

// Codes and positions are matched by index, so every record has to go through here to keep both
// lists equally long.
void JtagDecoder::append(uint32_t code, int64_t position)
{
    m_codes.Append(code);
    m_positions.Append(position);
}

// Writes a record only when the state really changes, so a repeated reset leaves no duplicate.
void JtagDecoder::enter(uint32_t next, int64_t position)
{
    if (m_run.state != next)
        append(next, position);
    m_run.state = next;
}

// Empties the bits and the count but keeps the start position.
void JtagDecoder::clearShift()
{
    const int64_t start = m_run.shift.start;
    m_run.shift = Shift();
    m_run.shift.start = start;
}

// Bits enter from the right, so the first one sampled ends up highest: 1, 0, 1, 1 gives 1011. Bits
// 1 to 32 go to a, later ones to b; with both streams, TDO fills c and d in step. Callers must
// emit and clear at 64 bits, because a further bit would push the oldest out of b.
void JtagDecoder::shiftBit(int tdi, int tdo)
{
    Shift &s = m_run.shift;
    const bool both = m_run.flags & kBothStreams;
    const uint32_t first = both ? uint32_t(tdi) : uint32_t((m_run.flags & kTdoStream) ? tdo : tdi);
    if (s.count < 32) {
        s.a = s.a * 2 + first;
        if (both)
            s.c = s.c * 2 + uint32_t(tdo);
    } else {
        s.b = s.b * 2 + first;
        if (both)
            s.d = s.d * 2 + uint32_t(tdo);
    }
    ++s.count;
}

// The chunk's data words and counts, all at the shift start.
void JtagDecoder::emitChunk()
{
    const Shift &s = m_run.shift;
    const int n = s.count;
    // An empty scan writes nothing, which also keeps revLow from shifting by 32, undefined for a
    // 32-bit value.
    if (n <= 0)
        return;
    const bool both = m_run.flags & kBothStreams;
    const bool msb = m_run.flags & kMsbFirst;
    const int64_t at = s.start;
    // Up to 32 bits give one word per stream and then the count. Eight bits of which only the
    // first is 1 are written as 80 hex when MSB first and as 01 when LSB first.
    if (n <= 32) {
        append(msb ? s.a : revLow(s.a, n), at);
        if (both)
            append(msb ? s.c : revLow(s.c, n), at);
        append(uint32_t(n), at);
        return;
    }
    // With more than 32 bits, the counts follow in the same order as the words. For 40 bits, MSB
    // first writes a, b, 32, 8, while LSB first writes b reversed over 8 bits, a reversed, 8, 32.
    const int high = n - 32;
    if (msb) {
        append(s.a, at);
        append(s.b, at);
        if (both) {
            append(s.c, at);
            append(s.d, at);
        }
        append(32, at);
        append(uint32_t(high), at);
    } else {
        // The word holding the later bits comes first.
        append(revLow(s.b, high), at);
        append(rev(s.a), at);
        if (both) {
            append(revLow(s.d, high), at);
            append(rev(s.c), at);
        }
        append(uint32_t(high), at);
        append(32, at);
    }
}

// Splits a long scan: after 64 bits the Shift state is recorded again, though it has not changed,
// and the next chunk starts at this position.
void JtagDecoder::flushAt64(int64_t position)
{
    if (m_run.shift.count < 64)
        return;
    emitChunk();
    append(m_run.state, position);
    m_run.shift = Shift();
    m_run.shift.start = position;
}

void JtagDecoder::fourWireEdge(int64_t position, int tms, int tdi, int tdo)
{
    Run &r = m_run;
    if (tms) {
        // Five rising edges in a row with TMS high mean reset from any state. The table agrees:
        // from Shift-DR they lead through 8, 14, 2 and 3 to 0.
        if (++r.tmsHigh == 5) {
            enter(kTestLogicReset, position);
            r.tmsHigh = 0;
            return;
        }
    } else {
        r.tmsHigh = 0;
    }
    const uint32_t next = kTapNext[r.state][tms];
    // The action of the state entered, or of the state kept.
    bool &armed = (next == kCaptureDr || next == kShiftDr || next == kExit1Dr) ? r.armedDr : r.armedIr;
    switch (next) {
    case kCaptureDr:
    case kCaptureIr:
        // Armed means that the next edge into Shift only marks the start. The edge that enters
        // Shift carries no data bit; bits are taken from the following edge on.
        armed = true;
        break;
    case kShiftDr:
    case kShiftIr:
        if (armed) {
            r.shift.start = position;
            armed = false;
        } else {
            shiftBit(tdi, tdo);
            // Only a scan that stays in Shift is split here. A 70-bit scan gives chunks of 64 and
            // 6, while one of exactly 64 bits takes its last bit on the exit edge and gives a
            // single chunk.
            if (r.shift.count == 64 && next == r.state) {
                emitChunk();
                append(r.state, position);
                r.shift = Shift();
                r.shift.start = position;
            }
        }
        break;
    case kExit1Dr:
    case kExit1Ir:
        if (next != r.state) {
            // The edge that leaves Shift still carries the last bit, so it is added before the
            // chunk is written. Arming again lets a return from Exit2 to Shift start a new chunk.
            // Coming straight from Capture, the flag is still set and no bit is taken.
            if (!armed) {
                shiftBit(tdi, tdo);
                armed = true;
                emitChunk();
            }
            clearShift();
        }
        break;
    default:
        break;
    }
    // Comes after the switch so that the chunk's records precede the new state's, and because the
    // cases above compare against the old state.
    if (next != r.state) {
        append(next, position);
        r.state = next;
    }
}

// Counts TMSC changes made while the clock stays high; a change with the clock low, or in the same
// sample as a clock edge, sets the count back to 0. The count is judged at the falling edge.
void JtagDecoder::twoWireSample(int64_t position, int clockEdge, bool tmscChanged, int tmsc, int clock)
{
    TwoWire &t = m_run.two;
    if (tmscChanged) {
        if (clock && clockEdge == 0)
            ++t.escape;
        else
            t.escape = 0;
    }
    // Eight or more changes reset the TAP and start stage 1; six or seven go to Run-Test/Idle and
    // start stage 3. Either way packet mode and all partial counts are dropped.
    if (clockEdge < 0 && t.escape >= 6) {
        const bool reset = t.escape >= 8;
        t = TwoWire();
        if (reset) {
            enter(kTestLogicReset, position);
            t.stage = 1;
        } else {
            enter(kRunTestIdle, position);
            t.stage = 3;
        }
        return;
    }
    if (clockEdge <= 0)
        return;
    if (t.packets)
        twoWirePacket(position, tmsc);
    else
        twoWireActivation(position, tmscChanged, tmsc);
}

// Called on rising clock edges outside packet mode. Each stage counts edges and then hands over to
// the next; a stage without a case, such as 2, waits for the next escape.
void JtagDecoder::twoWireActivation(int64_t position, bool tmscChanged, int tmsc)
{
    TwoWire &t = m_run.two;
    switch (t.stage) {
    case 1:
        if (tmsc && !tmscChanged) {
            ++t.edges;
        } else if (!tmsc) {
            // At least 22 edges with a steady high TMSC must come before the low one; a low edge
            // after fewer starts the count again.
            if (t.edges >= 22) {
                enter(kRunTestIdle, position);
                t.stage = 2;
            }
            t.edges = 0;
        }
        break;
    case 3:
        if (++t.edges == 4) {
            t.stage = 4;
            t.edges = 0;
        }
        break;
    case 4:
        // The first two edges form a number, high bit first, that picks the starting state: high
        // then low gives 2, Pause-IR, and 0 keeps the current state. The third edge is ignored,
        // and the fourth selects the short way (50) or the long one (51).
        ++t.edges;
        if (t.edges == 1 && tmsc) {
            t.value += 2;
        } else if (t.edges == 2) {
            if (tmsc)
                t.value += 1;
            static const uint32_t kChoice[4] = {0, kSelectDr, kPauseIr, kPauseDr};
            if (t.value >= 1 && t.value <= 3)
                enter(kChoice[t.value], position);
        } else if (t.edges == 4) {
            t.stage = tmsc ? 50 : 51;
            t.edges = 0;
        }
        break;
    case 50:
        if (++t.edges == 4) {
            t.packets = true;
            t.limit = 0;
            t.edges = 0;
        }
        break;
    case 51:
        if (++t.edges == 28) {
            t.stage = 52;
            t.edges = 0;
        }
        break;
    case 52: {
        // Fills the four counters one after another, 50 edges in all, then waits for four more
        // before packets begin, limited to 17.
        static const int kLimits[4] = {10, 6, 12, 22};
        int k = 0;
        while (k < 4 && t.fill[k] >= kLimits[k])
            ++k;
        if (k < 4) {
            ++t.fill[k];
        } else if (++t.fifth == 4) {
            t.fifth = 0;
            t.packets = true;
            t.limit = 17;
        }
        break;
    }
    case 53:
        if (++t.edges == 7) {
            t.packets = true;
            t.limit = 0;
            t.edges = 0;
        }
        break;
    default:
        break;
    }
}

// Three rising edges make one packet, and the TAP moves only on the third. Entering Shift takes no
// bit, since bits are added only when the state was already Shift, so the armed flags are not
// needed here.
void JtagDecoder::twoWirePacket(int64_t position, int tmsc)
{
    TwoWire &t = m_run.two;
    Run &r = m_run;
    ++t.slot;
    if (t.slot == 1) {
        t.ntdi = tmsc;
        return;
    }
    if (t.slot == 2) {
        t.tms = tmsc;
        return;
    }
    t.tdo = tmsc;
    const uint32_t next = kTapNext[r.state][t.tms];
    if (next == r.state) {
        if (isShift(r.state)) {
            shiftBit(t.ntdi, t.tdo);
            flushAt64(position);
        }
    } else {
        if (isShift(r.state) && (next == kExit1Dr || next == kExit1Ir)) {
            shiftBit(t.ntdi, t.tdo);
            emitChunk();
            clearShift();
        }
        if (isShift(next)) {
            m_run.shift = Shift();
            r.shift.start = position;
        }
        append(next, position);
        r.state = next;
    }
    t.slot = 0;
    // A limit of 0 means packets run on until an escape. After the 17th limited packet, stage 53
    // skips seven edges and then resumes without a limit.
    if (t.limit > 0 && --t.limit == 0) {
        t.packets = false;
        t.stage = 53;
        t.edges = 0;
    }
}

void JtagDecoder::Decode(const PluginSettingsV2 &s)
{
    // Checked before the lists are reset, so a stop at this point leaves the earlier records in
    // place.
    if (FwCheckStop() & 1)
        return;
    m_codes.Reset();
    m_positions.Reset();
    m_run = Run();
    Run &r = m_run;
    r.flags = Flags(s);
    const bool trst = r.flags & kTrst;
    const bool twoWire = r.flags & kCJtag;
    for (int i = 0; i < kInputs; ++i)
        r.channel[i] = (i == kTrstInput && !trst) ? -1 : s.iChannelMap[i];

    // Selectors 1 to 6 name a mark; any other value means the capture's own start or end.
    auto mark = [&](int k, bool end) -> int64_t {
        if (k >= 1 && k <= 6)
            return s.i64Marks[k];
        return end ? s.i64Marks[0] : 0;
    };
    // Cursors in either order and outside the capture name its part inside it.
    const int64_t captureEnd = std::max<int64_t>(s.i64Marks[0], 0);
    int64_t first = mark(RangeStart(s), false), last = mark(RangeEnd(s), true);
    if (first > last)
        std::swap(first, last);
    first = std::clamp<int64_t>(first, 0, captureEnd);
    last = std::clamp<int64_t>(last, 0, captureEnd);
    if (!FwCursorOpen(first, last))
        return;
    int64_t position = FwCursorFirst();
    uint8_t word[16] = {};
    if (!FwCursorSeek(&position, word)) {
        FwCursorClose();
        return;
    }
    FwSetProgressRange(0, 500, FwCursorLast() - FwCursorFirst() + 1);
    int clockBefore = level(word, r.channel[kTck]);
    int tmsBefore = level(word, r.channel[kTms]);
    // The real state at the start of the range is unknown, so Run-Test/Idle is assumed unless TRST
    // is held low.
    r.state = (trst && !level(word, r.channel[kTrstInput])) ? kTestLogicReset : kRunTestIdle;
    append(r.state, position);

    // The changes in batches of the layer's masked walk; the stop word and the progress once
    // every 64 changes (and the progress at the last one, as before).
    const ChangeBit tck(r.channel[kTck]), tmsBit(r.channel[kTms]), tdi(r.channel[kTdi]), tdo(r.channel[kTdo]),
        trstBit(r.channel[kTrstInput]);
    int sincePoll = 0;
    bool polled = true;
    bool stopped = false;
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    // The usual port, four wires without TRST on channels below 64: each change costs a test of
    // the clock's bit in the low half, and only a rising TCK edge reads the other lines.
    const bool lowFourWire =
        !trst && !twoWire && tck.low != 0 && (tck.high | tmsBit.high | tdi.high | tdo.high) == 0;
    // This loop repeats the polling and edge rules of the general one below, so a change to either
    // belongs in both.
    if (lowFourWire) {
        const uint64_t tckLow = tck.low, tmsLow = tmsBit.low, tdiLow = tdi.low, tdoLow = tdo.low;
        bool clockHigh = clockBefore != 0;
        for (int n; !stopped && (n = FwCursorNextChanges(batch, kBatch)) > 0;) {
            for (int i = 0; i < n; ++i) {
                const CursorChange &c = batch[i];
                if (++sincePoll == 64) {
                    sincePoll = 0;
                    polled = true;
                    if (FwCheckStop() & 2) {
                        position = c.position;
                        stopped = true;
                        break;
                    }
                    FwUpdateProgress(c.position);
                } else {
                    polled = false;
                }
                const uint64_t w = c.low;
                const bool clock = (w & tckLow) != 0;
                if (clock && !clockHigh)
                    fourWireEdge(c.position, (w & tmsLow) ? 1 : 0, (w & tdiLow) ? 1 : 0, (w & tdoLow) ? 1 : 0);
                clockHigh = clock;
            }
            // Position is stored once per batch here; a stop has already set it to the change it
            // broke off at.
            if (!stopped)
                position = batch[n - 1].position;
        }
    }
    for (int n; !lowFourWire && !stopped && (n = FwCursorNextChanges(batch, kBatch)) > 0;) {
        for (int i = 0; i < n; ++i) {
            const CursorChange &c = batch[i];
            position = c.position;
            if (++sincePoll == 64) {
                sincePoll = 0;
                polled = true;
                if (FwCheckStop() & 2) {
                    stopped = true;
                    break;
                }
                FwUpdateProgress(position);
            } else {
                polled = false;
            }
            const int clock = tck.In(c) ? 1 : 0;
            const int tms = tmsBit.In(c) ? 1 : 0;
            // 1 is a rising edge, -1 a falling one, and 0 a change on some other line.
            const int edge = clock - clockBefore;
            const bool tmsChanged = tms != tmsBefore;
            clockBefore = clock;
            tmsBefore = tms;
            // While TRST is low, bits collected so far are discarded without a data record. The
            // previous levels were updated above, so the first change after release is not
            // compared with stale ones.
            if (trst && !trstBit.In(c)) {
                enter(kTestLogicReset, position);
                r.shift = Shift();
                r.armedDr = r.armedIr = false;
                r.tmsHigh = 0;
                if (twoWire)
                    r.two = TwoWire();
                continue;
            }
            if (!twoWire) {
                if (edge > 0)
                    fourWireEdge(position, tms, tdi.In(c) ? 1 : 0, tdo.In(c) ? 1 : 0);
            } else {
                twoWireSample(position, edge, tmsChanged, tms, clock);
            }
        }
    }
    // Where the walk leaves the position at its end, as the change-by-change walk had it.
    if (!stopped)
        FwCursorNextChangeMasked(&position, word);
    // Reports the final position unless the last change handled already did; a stop sets polled
    // too, so it adds no report.
    if (!polled)
        FwUpdateProgress(position);
    FwCursorClose();
}

} // namespace jtag
