/*
 * Decodes a two-wire clock and data capture into records of three codes that share one position.
 * edgeLoop walks the line changes, takes host bits at rising clock edges and target bits at
 * falling ones, and drives a state machine: request (0), acknowledge (2), turnaround (3), data (4)
 * and closing turnaround (5). The handlers share the state in m_r and put records on pending
 * lists, where later evidence can still withdraw them until moveFull passes them to the stores.
 * PublishRecords hands out the stores after RunDecode has succeeded.
 */
#include "plugins/dec_swd/SwdDecoder.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>

using namespace Swd;

// Indexed by record kind, so the order must match the kSwd constants.
const char *const kSwdKindNames[kSwdKindCount] = {"START", "SELECT", "MODE", "ADDR", "PARITY", "STOP", "PARK", "ACK",
                                                  "DATA", "TURN", "DATA PARITY", "UNKNOWN", "IDLE", "JTAG to SWD",
                                                  "Line Reset"};

namespace {

// This many ones in a row at rising edges count as a line reset.
constexpr int kLineResetOnes = 50;
// The pending lists move to the stores above this many codes and keep the last kKeep: enough for
// any withdrawal (a transaction is nine records) and the order guard.
constexpr size_t kMoveAt = 255;
constexpr size_t kKeep = 192;

// Mirrors the bit order by swapping neighbouring bits, then pairs, then nibbles, and finally the
// bytes: 0x00000001 becomes 0x80000000.
uint32_t reverse32(uint32_t v)
{
    v = ((v >> 1) & 0x55555555u) | ((v & 0x55555555u) << 1);
    v = ((v >> 2) & 0x33333333u) | ((v & 0x33333333u) << 2);
    v = ((v >> 4) & 0x0F0F0F0Fu) | ((v & 0x0F0F0F0Fu) << 4);
    return __builtin_bswap32(v);
}

} // namespace

bool SwdDecoder::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    // Results of an earlier run are dropped before the channels are checked, so a return for an
    // unusable channel leaves empty lists.
    ResetStores();
    m_pendingCodes.clear();
    m_pendingPositions.clear();
    const uint32_t o = Options(cfg);
    Run r;
    r.clock = cfg->iChannelMap[0];
    r.data = cfg->iChannelMap[1];
    if (!ChannelUsable(cfg, r.clock) || !ChannelUsable(cfg, r.data))
        return false;
    r.msbFirst = o & kMsbFirst;
    // Keeps the layout of the SELECT word: the bank in bits 4 to 7 and the control select in bit
    // 0. finishWord later replaces it with the value seen on the wire.
    r.selectImage = uint32_t(StartBank(o)) << 4 | ((o & kStartCtrlSel) ? 1u : 0u);
    r.selectKnown = o & kStartKnown;
    r.glitch = cfg->wDecoderFlags & kGlitchFilter;
    m_apKind = std::min(ApKindOf(o), int(kOtherAp));
    m_r = r;

    const SampleRange range = Swd::Range(cfg);
    SampleCursor cursor;
    cursor.Init(cfg, range.start, range.end);
    cursor.ClearChannels();
    cursor.AddChannel(r.clock);
    cursor.AddChannel(r.data);
    // The last glitch channel counts: at 200 MHz and above the cursor drops one-sample SWDIO pulses.
    cursor.SetGlitchFilter(true, r.clock);
    cursor.SetGlitchFilter(true, r.data);
    edgeLoop(cursor, cursor.RangeStart(), cursor.RangeEnd());
    // Everything still pending has to be in the stores before their counts are compared below.
    moveFull(0);
    PluginStoreProgress(cfg, 990);
    // The list closes with a single idle code at the end of the range instead of a full record.
    // With 30 codes and 30 positions stored, one position and one code are added, and both counts
    // come to 31.
    if (Positions().Count() != Codes().Count() + 1)
        Positions().Append(cursor.RangeEnd());
    Codes().Append(kSwdIdle);
    return Codes().Count() == Positions().Count();
}

int64_t SwdDecoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded || Codes().Count() == 0 || Positions().Count() == 0)
        return 0;
    PublishStores(cfg);
    return Codes().Count();
}

// Moves the oldest pending codes to the stores and leaves about keep of them open to withdrawal.
// At 258 codes with 192 to keep, 66 codes or 22 records move. Once moved, a record can no longer
// be withdrawn by append or withdraw.
void SwdDecoder::moveFull(size_t keep)
{
    if (m_pendingCodes.size() <= keep)
        return;
    // Whole records only: the codes of one record share their position.
    size_t n = m_pendingCodes.size() - keep;
    n -= n % 3;
    for (size_t i = 0; i < n; ++i) {
        Codes().Append(m_pendingCodes[i]);
        Positions().Append(m_pendingPositions[i]);
    }
    m_pendingCodes.erase(m_pendingCodes.begin(), m_pendingCodes.begin() + std::ptrdiff_t(n));
    m_pendingPositions.erase(m_pendingPositions.begin(), m_pendingPositions.begin() + std::ptrdiff_t(n));
    if (keep == 0) {
        // Anything left over (never more than a partial record) goes too.
        for (size_t i = 0; i < m_pendingCodes.size(); ++i) {
            Codes().Append(m_pendingCodes[i]);
            Positions().Append(m_pendingPositions[i]);
        }
        m_pendingCodes.clear();
        m_pendingPositions.clear();
    }
}

// Adds a record without the order check and without dropping repeats. The caller must pass a
// position that is not before the last record's.
void SwdDecoder::appendPlain(uint32_t kind, uint32_t first, uint32_t second, int64_t position)
{
    m_r.flags &= ~uint32_t(kSequenceSeen);
    m_pendingCodes.insert(m_pendingCodes.end(), {kind, first, second});
    m_pendingPositions.insert(m_pendingPositions.end(), {position, position, position});
}

void SwdDecoder::append(uint32_t kind, uint32_t first, uint32_t second, int64_t position)
{
    // Positions never go back: what ends at or after the new record gives way to it.
    while (m_pendingPositions.size() >= 3 && m_pendingPositions.back() >= position) {
        m_pendingCodes.resize(m_pendingCodes.size() - 3);
        m_pendingPositions.resize(m_pendingPositions.size() - 3);
    }
    // A run of idle or unknown records collapses into its first one, which keeps the earliest
    // position. This test comes after the removal above, so it looks at the record that will
    // really be the neighbour.
    if ((kind == kSwdIdle || kind == kSwdUnknown) && m_pendingCodes.size() >= 3 &&
        m_pendingCodes[m_pendingCodes.size() - 3] == kind)
        return;
    if (kind != kSwdIdle && kind != kSwdUnknown)
        m_r.flags &= ~uint32_t(kSequenceSeen);
    m_pendingCodes.insert(m_pendingCodes.end(), {kind, first, second});
    m_pendingPositions.insert(m_pendingPositions.end(), {position, position, position});
}

// Takes back the last records and returns the position of the first one removed, so that a
// replacement can start where they did. If fewer are pending, the lists are emptied and the result
// is 0.
int64_t SwdDecoder::withdraw(int records)
{
    const size_t n = size_t(records) * 3;
    if (m_pendingCodes.size() < n) {
        m_pendingCodes.clear();
        m_pendingPositions.clear();
        return 0;
    }
    const int64_t at = m_pendingPositions[m_pendingPositions.size() - n];
    m_pendingCodes.resize(m_pendingCodes.size() - n);
    m_pendingPositions.resize(m_pendingPositions.size() - n);
    return at;
}

// Forgets the bits and edge positions gathered so far. The state and the known SELECT value are
// left as they are.
void SwdDecoder::clearPhase()
{
    m_r.list.Clear();
    m_r.hostShift = 0;
    m_r.targetShift = 0;
    m_r.selectWrite = false;
}

void SwdDecoder::edgeLoop(SampleCursor &cursor, int64_t first, int64_t last)
{
    Run &r = m_r;
    // The record list opens with idle at the start of the range, so the time before the first
    // request is covered.
    append(kSwdIdle, 1, 0, first);
    const int64_t width = int64_t(cursor.EstimateBitPeriod(r.clock, int64_t(m_cfg->u64SampleRate)));
    // With no clock to measure there is no pause to tell either.
    const int64_t pause = width > 0 ? 10 * width : INT64_MAX;
    r.list.Clear();
    r.hostShift = r.targetShift = 0;
    r.bits = 0;
    r.flags = kResetSeen;
    r.state = 0;
    uint8_t word[16] = {};
    cursor.Seek(first, word);
    // Taken from the sample at the start, so that the first change is compared with the real level
    // and not with an assumed one.
    bool previousClock = SampleCursor::Bit(word, r.clock);
    int ones = 0;              // C
    // Both sequences begin with a 0, so a window that starts as all ones cannot match before
    // sixteen real bits have come in. By then windowCells is filled as well.
    uint32_t window = 0xFFFF;  // V
    int64_t lastChange = first;  // L
    bool paused = false;       // P
    // Rising edges of the last 16 window bits: a select sequence sits at its first bit, with or
    // without a run of ones before it.
    int64_t windowCells[16] = {};
    int windowAt = 0;
    int64_t resetStart = first;
    ProgressGate progress = ProgressGate::Pass(m_cfg, first, last, 0);
    const ChannelBit clockBit(r.clock), dataBit(r.data);

    // One change of the clock or data line: k the clock's level, q the data bit.
    const auto onChange = [&](int64_t position, bool k, int q) __attribute__((always_inline)) {
        // The first clock edge after a finished transaction closes it. A rising edge here belongs
        // to the turnaround and is consumed, so it does not enter the next request; a falling edge
        // goes on to the normal handling below.
        if ((r.flags & kEnded) && k != previousClock) {
            r.flags &= ~uint32_t(kEnded);
            clearPhase();
            append(kSwdIdle, 1, 0, position);
            if (k) {
                previousClock = k;
                lastChange = position;
                return;
            }
        }
        // The gap is measured from the last change of either line. A long one breaks a run of ones
        // that has not reached a reset, while a reset already recognised is followed by idle from
        // the last change.
        if (position - lastChange > pause) {
            if (r.flags & kSequenceSeen) {
                append(kSwdIdle, 1, 0, lastChange);
            } else {
                paused = true;
                if (ones >= kLineResetOnes)
                    append(kSwdIdle, 1, 0, lastChange);
                else
                    ones = 0;
            }
        }
        if (previousClock && !k) {
            // During a line reset falling edges are ignored, so the ones are not taken for a
            // request or an answer.
            if (ones < kLineResetOnes) {
                r.targetShift = r.targetShift << 1 | uint32_t(q);
                // In the data phase the list keeps just its head, the start of the word; the
                // positions of single bits are not needed there.
                if (r.state != 4)
                    r.list.Add(position);
                onFalling(position, q);
            }
        } else if (!previousClock && k) {
            if (q) {
                ++ones;
            } else {
                // -1 marks the first 0 after a line reset. It is turned into an idle record and
                // set back to 0 at the end of this branch.
                ones = ones >= kLineResetOnes ? -1 : 0;
            }
            bool shift = true;
            // Data words can contain either sequence by chance, so the window stands still during
            // the data phase.
            if (r.state != 4) {
                window = (window << 1 | uint32_t(q)) & 0xFFFF;
                windowCells[windowAt] = position;
                windowAt = (windowAt + 1) & 15;
                // windowAt has just moved past the newest entry and so points to the oldest, the
                // first bit of the sequence.
                if (window == 0x79E7 || window == 0x3CE7) {
                    // 0xE79E (JTAG to SWD) or 0xE73C (SWD to JTAG), least significant bit first.
                    append(kSwdSequence, 1, window == 0x79E7 ? 1 : 0, windowCells[windowAt]);
                    ones = 0;
                    // Set after the append, because append clears this flag for a sequence record.
                    r.flags |= kSequenceSeen;
                } else if (ones >= kLineResetOnes) {
                    shift = false;
                }
            }
            if (shift) {
                r.hostShift = r.hostShift << 1 | uint32_t(q);
                if (paused)
                    r.list.Add(position);
                paused = false;
                // A write's parity bit is driven by the host and is therefore read at a rising
                // edge, after onData has already seen the falling edge that starts its cell.
                if (r.parityPending) {
                    r.parityPending = false;
                    // A write's parity bit: the word is complete.
                    finishWord(r.dataWord, r.parityAt, q);
                    r.flags |= kEnded;
                    r.state = 0;
                    append(kSwdIdle, 1, 0, position);
                }
            }
            if (ones == 1) {
                resetStart = position;
            } else if (ones == kLineResetOnes) {
                r.flags |= kResetSeen;
                // Placed at the first of the ones. append removes records at or after that
                // position, so whatever was decoded from the reset's own bits disappears.
                append(kSwdLineReset, 1, 0, resetStart);
                // After a reset the selected bank is unknown until the next write to SELECT.
                r.selectKnown = false;
                window = 0xFFFF;
                clearPhase();
            } else if (ones == -1) {
                append(kSwdIdle, 1, 0, position);
                ones = 0;
            }
        }
        lastChange = position;
        previousClock = k;
        if (m_pendingCodes.size() > kMoveAt)
            moveFull(kKeep);
    };

    if (r.glitch) {
        // The glitch filter looks at the stored change after each: one change at a time.
        int64_t position = 0;
        while (cursor.NextChange(&position, word)) {
            // If the clock or data changes again one sample later, the later state replaces the
            // earlier one. A clock pulse of one sample then arrives with the clock level unchanged
            // and is not seen as an edge.
            const int64_t next = cursor.NextStored();
            uint8_t ahead[16];
            if (next == position + 1 && next < last && cursor.Peek(next, ahead) &&
                (clockBit.In(ahead) != clockBit.In(word) || dataBit.In(ahead) != dataBit.In(word)))
                cursor.NextChange(&position, word);
            if (!progress.Step(position))
                break;
            onChange(position, clockBit.In(word), dataBit.In(word) ? 1 : 0);
        }
    } else {
        // The changes in batches; the progress and the host's stop word once a batch.
        const ChangeBit clockChange(r.clock), dataChange(r.data);
        constexpr int kBatch = 256;
        CursorChange batch[kBatch];
        for (int n; (n = cursor.NextChanges(batch, kBatch)) > 0;) {
            // The first position of the batch stands for all 256, which makes a stop take effect
            // at the next batch boundary.
            if (!progress.Step(batch[0].position))
                break;
            for (int i = 0; i < n; ++i)
                onChange(batch[i].position, clockChange.In(batch[i]), dataChange.In(batch[i]) ? 1 : 0);
        }
    }
    // The range ended inside an answer or a data word, so the part from its start onwards becomes
    // one unknown record. A head of 0 means that the phase had not begun.
    if ((r.state == 2 || r.state == 4) && r.list.head != 0) {
        append(kSwdUnknown, 1, 0, r.list.head);
    } else if (r.state == 3) {
        // A write that ended before its turnaround has nine records, from start to acknowledge,
        // and they are replaced together.
        append(kSwdUnknown, 1, 0, withdraw(9));
    }
    r.selectWrite = false;
    r.list.Clear();
}

// Hands a falling edge to the handler of the current state. States 3 and 5 are turnarounds of one
// clock: the first leads to write data, the second ends the transaction.
void SwdDecoder::onFalling(int64_t position, int q)
{
    switch (m_r.state) {
    case 0: onRequest(position); break;
    case 2: onAck(position); break;
    case 3:
        append(kSwdTurn, 1, 1, position);
        m_r.state = 4;
        break;
    case 4: onData(position, q); break;
    case 5:
        m_r.flags |= kEnded;
        m_r.state = 0;
        append(kSwdTurn, 1, 1, position);
        break;
    default: break;
    }
}

// Tests the last eight host bits at every falling edge in state 0, so a request is found at any
// bit offset. The first bit on the wire is bit 7: 0xA5 has start 1, select 0, read 1, address bits
// 0 and 0, parity 1, stop 0 and park 1, and is a read of address 0.
void SwdDecoder::onRequest(int64_t position)
{
    Run &r = m_r;
    const uint32_t b = r.hostShift & 0xFF;
    const uint32_t ap = (b >> 6) & 1, rnw = (b >> 5) & 1, a2 = (b >> 4) & 1, a3 = (b >> 3) & 1;
    // The four conditions are the start bit, stop 0, park 1 and even parity over the four request
    // bits. If one fails, nothing is recorded and the next edge tries again.
    if (b <= 0x80 || ((b >> 1) & 1) != 0 || (b & 1) != 1 || ((b >> 2) & 1) != (ap ^ rnw ^ a2 ^ a3))
        return;
    // The cells of the eight bits are the oldest of the list (the newest is this edge).
    auto cell = [&](int i) { return r.list.count == 0 ? position : r.list.cells[std::min(i, r.list.count - 1)]; };
    append(kSwdStart, 1, 1, cell(0));
    append(kSwdSelect, 1, ap, cell(1));
    append(kSwdMode, 1, rnw, cell(2));
    // The address bits arrive with A2 first. With A2 = 0 and A3 = 1 the address is 8, or 4 when
    // the option for most significant bit first is set.
    const uint32_t address = r.msbFirst ? a2 * 8 + a3 * 4 : a2 * 4 + a3 * 8;
    const uint32_t bank = (r.selectImage >> 4) & 0xF;
    // Tells the label which register is meant. For an access port it says whether the bank is
    // known (-2) or not (-1); for address 4 of the debug port it is the control select bit, and
    // for other addresses the direction.
    uint32_t first;
    if (ap)
        first = r.selectKnown ? uint32_t(-2) : uint32_t(-1);
    else
        first = address == 4 ? (r.selectImage & 1) : rnw;
    appendPlain(kSwdAddr, first, address | bank << 4, cell(3));
    append(kSwdParity, 1, (b >> 2) & 1, cell(5));
    append(kSwdStop, 1, 0, cell(6));
    append(kSwdPark, 1, 1, cell(7));
    // A write to address 8 of the debug port is SELECT. It is noted here and takes effect in
    // finishWord, once the target has accepted it and the data has arrived.
    if (!ap && !rnw && address == 8)
        r.selectWrite = true;
    r.flags = rnw ? (r.flags | kRnW) : (r.flags & ~uint32_t(kRnW));
    append(kSwdTurn, 1, 1, position);
    r.state = 2;
    r.bits = 0;
    // Cleared so that the end of the range can tell whether an answer has started.
    r.list.head = 0;
}

void SwdDecoder::onAck(int64_t position)
{
    Run &r = m_r;
    if (++r.bits == 1)
        r.list.head = position;
    if (r.bits < 3)
        return;
    // The first bit on the wire is the highest of the three, so OK reads as 4, WAIT as 2 and FAULT
    // as 1.
    const uint32_t ack = r.targetShift & 7;
    append(kSwdAck, 1, ack, r.list.head);
    if (ack == 2 || ack == 1) {
        r.selectWrite = false;
        // WAIT and FAULT have no data phase here and go straight to the closing turnaround.
        r.state = 5;
    } else if (ack == 4) {
        r.bits = 0;
        // After OK a read continues with data at once, while a write first needs a turnaround
        // because the host takes the line back.
        r.state = (r.flags & kRnW) ? 4 : 3;
    } else {
        // No valid answer: the transaction is one UNKNOWN record.
        r.flags |= kResetSeen;
        r.state = 0;
        // The acknowledge was appended above, so exactly nine records belong to this transaction.
        append(kSwdUnknown, 1, 0, withdraw(9));
        r.selectWrite = false;
    }
}

void SwdDecoder::onData(int64_t position, int q)
{
    Run &r = m_r;
    if (r.bits == 0) {
        r.list.Clear();
        r.list.head = position;
        // Drops the host bits from before the data phase. The 32 rising edges between here and the
        // 33rd falling edge then fill the word exactly.
        r.hostShift = 0;
        r.targetShift = uint32_t(q);
    }
    ++r.bits;
    if (r.flags & kRnW) {
        // A read takes its bits at falling edges: the 32nd completes the word and the 33rd is the
        // parity, with no rising edge to wait for.
        if (r.bits == 32) {
            r.dataWord = r.targetShift;
        } else if (r.bits == 33) {
            finishWord(r.dataWord, position, q);
            r.state = 5;
        }
    } else if (r.bits == 33) {
        // The 32 host bits since the phase began; the parity bit comes at the next rising edge.
        r.dataWord = r.hostShift;
        r.parityAt = position;
        r.parityPending = true;
    }
}

// Records the data word and its parity, for reads from onData and for writes from edgeLoop. It
// relies on the list head still being the start of the data phase.
void SwdDecoder::finishWord(uint32_t bits, int64_t parityAt, int parity)
{
    Run &r = m_r;
    // bits holds the first bit on the wire in bit 31.
    const uint32_t w = r.msbFirst ? bits : reverse32(bits);
    // A code's value part cannot hold 32 bits beside the kind, so the word is split into its upper
    // and lower halves.
    appendPlain(kSwdData, w >> 16, w & 0xFFFF, r.list.head);
    const int even = __builtin_popcount(w) & 1;
    // The value is the parity bit itself when it is right and 2 when it is not. The word 0x7 has
    // three ones and expects 1, so a 0 on the wire is stored as 2.
    append(kSwdDataParity, 1, parity == even ? uint32_t(parity) : 2u, parityAt);
    if (r.selectWrite) {
        // Keeps the bank and the control select of the written word. After 0x010000F0 the image is
        // 0xF0, and an access port request for address 0xC is recorded as 0xFC.
        r.selectImage = (w & 0xF0) | (w & 1);
        r.selectKnown = true;
        r.selectWrite = false;
    }
}
