/*
 * Turns the level changes of two captured lines, SCLK and SDATA, into RFFE records, each a code
 * with its position. Decode opens the cursors and passes the changes to onEvent, which looks for
 * the start pulse, opens a frame and hands bits to takeBit. The first fourteen go to classify,
 * which picks a plan of steps; later bits queue in m_pending until the current step can write its
 * records. A frame usually closes by timing, through frameEndsHere and endFrame, or in
 * endOfCapture when the changes run out. These methods share the frame state, which clearFrame
 * resets between frames.
 */
#include "plugins/dec_rffe/RffeDecoder.h"

#include "plugins/dec_rffe/RffeSettings.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cmath>

namespace rffe {

namespace {

// Changes fetched at a time; the stop flag and the progress are also handled once per batch.
constexpr int kBatch = 256;

// The word packs 128 channels, eight to a byte: channel 10 is bit 2 of byte 1. A channel outside
// the range reads as low.
inline bool levelIn(const uint8_t *word, int channel)
{
    return channel >= 0 && channel < 128 && ((word[channel >> 3] >> (channel & 7)) & 1);
}

inline bool isParity(uint32_t code) { return code & (kCommandParity | kAddressParity | kDataParity); }

} // namespace

// Rounds down: at 300 MHz five samples are 16.67 ns and give 16. A rate of 0 gives 0 instead of a
// division by zero.
int64_t RffeDecoder::nanoseconds(int64_t samples) const
{
    if (m_rate == 0)
        return 0;
    return int64_t(std::floor(1e9 / double(m_rate) * double(samples)));
}

// Returns true only when at least one record was written and the position and code stores hold the
// same number.
bool RffeDecoder::Decode(const PluginSettingsV2 &s)
{
    ResetStores();
    // These two keep the first half cell of the whole capture, so they are reset here and not in
    // clearFrame.
    m_firstCommandHalf = m_firstDataHalf = 0;
    if (FwCheckStop() & 1)
        return false;
    m_sclkCh = SclkChannel(s);
    m_sdataCh = SdataChannel(s);
    m_sReadOption = s.wDecoderFlags & kOptionSRead;
    m_rate = s.u64SampleRate;
    if (m_sclkCh < 0 || m_sclkCh >= 128 || m_sdataCh < 0 || m_sdataCh >= 128 || m_rate == 0)
        return false;
    ResolveRange(s, &m_first, &m_last);
    // A range without length has nothing to decode (and no span to measure progress over).
    if (m_last <= m_first)
        return false;
    // Two cursors cover the same range: cursor 0 feeds the main loop and cursor 1 serves
    // nextSclkRise, whose seeks would otherwise move the main reading position.
    const int64_t firsts[2] = {m_first, m_first}, lasts[2] = {m_last, m_last};
    if (!FwCursorOpen(2, firsts, lasts))
        return false;
    FwCursorClearChannels(0);
    FwCursorAddChannel(0, m_sclkCh);
    FwCursorAddChannel(0, m_sdataCh);
    uint8_t word[16] = {};
    int64_t p = FwCursorFirst(0);
    if (!FwCursorSeek(0, &p, word)) {
        FwCursorCloseAll();
        return false;
    }
    FwSetProgressRange(0, 500, m_last - m_first);

    // The levels at the start are the reference for the first change; without them it could be
    // taken for the wrong edge.
    m_sclk = levelIn(word, m_sclkCh);
    m_sdata = levelIn(word, m_sdataCh);
    m_prevEvent = p;
    // Here -1 means that no such edge has been seen, and no bit is taken until its reference edge
    // exists.
    m_lastSclkRise = m_lastSclkFall = m_lastEdge = m_lastAnyEdge = -1;
    m_lastAnyEdgeSclk = false;
    m_sscState = 0;
    m_sscStart = m_sscFall = m_sscWidthNs = 0;
    m_half = m_refHalf = 0;
    m_unknownRemembered = false;
    clearFrame();

    const ChangeBit sclkBit(m_sclkCh), sdataBit(m_sdataCh);
    CursorChange batch[kBatch];
    bool stopped = false;
    for (int n; !stopped && (n = FwCursorNextChanges(0, batch, kBatch)) > 0;) {
        // Leaving the loop here still runs endOfCapture, so the records decoded so far are kept
        // and finished.
        if (FwCheckStop() & 2)
            break;
        FwUpdateProgress(batch[n - 1].position - m_first);
        for (int i = 0; i < n; ++i)
            onEvent(batch[i].position, sclkBit.In(batch[i]), sdataBit.In(batch[i]));
    }
    // Must come before the cursors close, as it asks cursor 0 for its last position.
    endOfCapture();
    FwCursorCloseAll();
    return Positions().Count() > 0 && Positions().Count() == Codes().Count();
}

// Resets what belongs to one frame. The half-cell lengths and the start pulse state survive, so
// callers set m_sscState themselves.
void RffeDecoder::clearFrame()
{
    m_inFrame = false;
    m_kind = 0;
    m_commandBits = 0;
    m_commandCount = 0;
    m_pendingCount = 0;
    m_planCount = m_step = 0;
    // A byte count of 0 is valid and means one byte, so -1 stands for a frame without a count.
    m_byteCount = -1;
    m_bcIndex = -1;
    m_dataBytes = 0;
    m_bpWritten = m_overrun = m_sReadOn = m_bitAfterCommand = false;
    m_firstFieldClosed = m_readDone = false;
    m_bitsAfterPlan = 0;
    m_slot = 0;
    m_sdataChangesBeforeClock = 0;
    m_clockSeen = false;
}

// Handles one change in a fixed order: frame end, lost bus park, the event after a start pulse,
// search outside a frame, bits inside it. The edge times are updated at the bottom, so the
// branches still see those of the previous events.
void RffeDecoder::onEvent(int64_t pos, bool sclk, bool sdata)
{
    const bool sclkChanged = sclk != m_sclk, sdataChanged = sdata != m_sdata;
    if (!sclkChanged && !sdataChanged)
        return;
    const bool sclkRose = sclkChanged && sclk, sdataRose = sdataChanged && sdata;
    const int64_t gap = pos - m_prevEvent;

    bool byHalfTest = false;
    if (m_inFrame && frameEndsHere(pos, sclkRose, sdataRose, gap, &byHalfTest)) {
        endFrame(pos, byHalfTest);
        // The data rise that ends a frame can also begin the next start pulse, so the same event
        // goes to the detector, whose state endFrame has just reset.
        sscDetect(pos, sclkChanged, sdataChanged, sclk, sdata);
    } else if (m_inFrame && sdataRose && !sclkRose && m_half > 0 && gap > 8 * m_half && m_pendingCount == 9 &&
               m_step < m_planCount && m_plan[size_t(m_step)].kind == StepKind::kWriteField &&
               [&] { const int64_t next = nextSclkRise(pos); return next < 0 || next > m_lastEdge + 3 * m_half + 3; }()) {
        // Nine bits of a write field are waiting, but the tenth that would close it has not come.
        // With a half cell of 5 samples, SDATA rose more than 40 samples after the last event and
        // no clock rise follows within 18 of the last clock edge.
        busParkLoss();
        sscDetect(pos, sclkChanged, sdataChanged, sclk, sdata);
    } else if (m_sscState == 2) {
        // The event after the SSC opens the frame, unless its rising edge comes far too soon or
        // too late for the pulse just seen.
        bool refuse = false;
        if (sclkRose || sdataRose) {
            const int64_t t = nanoseconds(pos - m_sscFall);
            // The two times may differ by a factor of three at most: after a 40 ns pulse, a rise
            // 14 to 120 ns after its fall is accepted.
            refuse = t > 3 * m_sscWidthNs || m_sscWidthNs > 3 * t;
        }
        if (refuse) {
            m_sscState = 1;
            m_sclk = sclk;
            m_sdata = sdata;
            m_prevEvent = pos;
            return;
        }
        // The opening event yields no bit itself. If it is a clock rise, its time is stored below
        // and the next fall takes the first bit.
        openFrame(pos);
    } else if (!m_inFrame) {
        sscDetect(pos, sclkChanged, sdataChanged, sclk, sdata);
    } else {
        if (sdataChanged && !m_clockSeen)
            ++m_sdataChangesBeforeClock;
        if (sclkChanged && !m_clockSeen) {
            m_clockSeen = true;
            // A line that rang after the SSC: the packet starts at its last rise.
            if (m_sdataChangesBeforeClock > 3 && m_sscIndex >= 0 && m_lastSdataRise >= 0)
                Positions().Set(m_sscIndex, m_lastSdataRise);
        }
        if (m_sReadOn) {
            // In this mode bits are sampled at the clock's rise, and the half cell is the low time
            // before it.
            if (sclkRose && m_lastSclkFall >= 0)
                takeBit(sdata ? 1 : 0, pos, pos - m_lastSclkFall);
        } else if (sclkChanged && !sclk && m_lastSclkRise >= 0) {
            // The bit is taken at the clock's fall but dated to the rise before it: a rise at 100
            // and a fall at 110 give position 100 and a half cell of 10.
            takeBit(sdata ? 1 : 0, m_lastSclkRise, pos - m_lastSclkRise);
        }
    }

    if (sclkChanged) {
        // Clock edges only; m_lastAnyEdge below also follows SDATA. The timing limits for the next
        // clock rise count from this one.
        m_lastEdge = pos;
        if (sclk)
            m_lastSclkRise = pos;
        else
            m_lastSclkFall = pos;
    }
    if (sdataRose && m_inFrame)
        m_lastSdataRise = pos;
    m_lastAnyEdge = pos;
    m_lastAnyEdgeSclk = sclkChanged;
    m_prevEvent = pos;
    m_sclk = sclk;
    m_sdata = sdata;
}

// Finds the start pulse, SDATA rising and falling while SCLK is low. State 0 waits for the rise, 1
// for the fall, and 2 tells onEvent that the next event may open a frame.
void RffeDecoder::sscDetect(int64_t pos, bool sclkChanged, bool sdataChanged, bool sclk, bool sdata)
{
    if (sdataChanged && !sclk) {
        if (m_sscState == 0 && sdata) {
            m_sscState = 1;
            m_sscStart = pos;
        } else if (m_sscState == 1 && !sdata) {
            const int64_t ns = nanoseconds(pos - m_sscStart);
            // Shorter pulses count as glitches: at 250 MHz, one sample is 4 ns and is refused, two
            // are 8 ns and pass.
            if (ns >= 8 && m_sscStart != 0) {
                m_sscState = 2;
                m_sscFall = pos;
                m_sscWidthNs = ns;
            } else {
                m_sscState = 0;
            }
        } else {
            m_sscState = 0;
        }
    } else if (sclkChanged && !sdataChanged && m_sscState == 1) {
        // A clock edge between the rise and the fall means ordinary data, not a start pulse.
        m_sscState = 0;
    }
}

void RffeDecoder::openFrame(int64_t pos)
{
    (void)pos;
    // The frame end of a frame that closed on an unknown record was only provisional.
    if (m_unknownRemembered && Codes().Count() >= 2 && Codes().Last() == kFrameEndCode &&
        Codes().Get(Codes().Count() - 2) == kUnknown) {
        // A code and its position are dropped together, or all later records would be paired
        // wrongly.
        Codes().DropLast();
        Positions().DropLast();
    }
    m_unknownRemembered = false;
    clearFrame();
    m_inFrame = true;
    m_sscState = 0;
    // Taken before the add below, so it is the index of the start record, which onEvent may move
    // later.
    m_sscIndex = Codes().Count();
    m_lastSdataRise = -1;
    add(kSsc, m_sscStart);
}

// Compares the current half cell with that of the fifth command bit: against a reference of 10
// samples, 18 sets the flag and 17 does not. Without a reference the flag stays clear.
uint32_t RffeDecoder::slowFlag() const
{
    return m_refHalf > 0 && double(m_half) / double(m_refHalf) >= 1.8 ? kSlowRead : 0;
}

// While m_kind is 0 the bits belong to the command; once classify has set it, they queue for the
// plan.
void RffeDecoder::takeBit(int value, int64_t pos, int64_t half)
{
    m_half = half;
    if (m_kind == 0) {
        if (m_firstCommandHalf == 0)
            m_firstCommandHalf = half;
        if (m_commandCount < 14) {
            m_commandPos[size_t(m_commandCount)] = pos;
            m_commandBits = m_commandBits << 1 | uint64_t(value);
            ++m_commandCount;
            // The first bit of the command proper gives the reference clock for slowFlag.
            if (m_commandCount == 5)
                m_refHalf = half;
            if (m_commandCount == 14)
                classify();
        }
        return;
    }
    if (m_firstDataHalf == 0)
        m_firstDataHalf = half;
    m_bitAfterCommand = true;
    if (m_pendingCount < int(m_pending.size()))
        m_pending[size_t(m_pendingCount++)] = Bit{value, pos};
    else
        m_pending.back() = Bit{value, pos}; // the last slot is reused
    if (m_step >= m_planCount) {
        ++m_bitsAfterPlan;
        // A register write takes one data byte; nine more bits are a frame out of step.
        if ((m_kind == kRegWrite) && m_bitsAfterPlan >= 9)
            m_overrun = true;
        return;
    }
    if (m_plan[size_t(m_step)].kind == StepKind::kSlots)
        slotBit();
    else
        fieldBit();
}

// Splits the fourteen bits into four of address, eight of command, the parity and one bit beyond
// it. Command 0x45 has the top bits 010, so it is a register write to address 5.
void RffeDecoder::classify()
{
    const uint64_t v = m_commandBits;
    const uint32_t sa = uint32_t(v >> 10) & 0xF;
    const uint32_t cmd = uint32_t(v >> 2) & 0xFF;
    const uint32_t parity = uint32_t(v >> 1) & 1;
    uint32_t kind;
    if (cmd & 0x80)
        kind = kReg0Write;
    else if ((cmd & 0xE0) == 0x40)
        kind = kRegWrite;
    else if ((cmd & 0xE0) == 0x60)
        kind = kRegRead;
    else if ((cmd & 0xF0) == 0x00)
        kind = kExtWrite;
    else if ((cmd & 0xF0) == 0x20)
        kind = kExtRead;
    else if ((cmd & 0xF8) == 0x30)
        kind = kExtWriteLong;
    else if ((cmd & 0xF8) == 0x38)
        kind = kExtReadLong;
    else if (cmd == 0x19)
        kind = kMaskedWrite;
    else if (cmd == 0x1A)
        kind = kContextRead;
    else if (cmd == 0x1B)
        kind = kContextWrite;
    else if (cmd == 0x1C)
        kind = kMasterRead;
    else if (cmd == 0x1D)
        kind = kMasterWrite;
    else if (cmd == 0x1E)
        kind = kOwnershipHandover;
    else if (cmd == 0x1F)
        kind = kInterruptSummary;
    else
        kind = kUnknownCommand;
    m_kind = kind;

    // A range test on the constants' values, so renumbering the kinds can change which commands
    // carry the master flag.
    const bool master = kind >= kOwnershipHandover && kind <= kContextRead;
    add(kSlaveAddress | sa | (master ? kMasterId : 0), m_commandPos[0]);
    add(kCommand | kind, m_commandPos[4]);
    // Parity is odd: address 0xF and command 0x45 have seven ones, so a parity bit of 0 is right
    // and 1 is an error.
    const bool parityError = (__builtin_popcountll(v >> 1) & 1) == 0;
    switch (kind) {
    case kReg0Write: {
        // The bus park bit (0 on a sound bus) counts into the frame's parity.
        const bool error = (__builtin_popcountll(v) & 1) == 0;
        add(kData | (cmd & 0x7F), m_commandPos[5]);
        add(kDataParity | parity | (error ? kParityError : 0), m_commandPos[12]);
        break;
    }
    case kRegWrite:
    case kRegRead:
        // The operand starts after four address bits and the command's fixed bits: three here give
        // index 7, four below give 8 and five give 9.
        add(kAddress | (cmd & 0x1F), m_commandPos[7]);
        break;
    case kExtWrite:
    case kExtRead:
        m_byteCount = int32_t(cmd & 0xF);
        // The record's index is kept because a wrong number of data bytes is known only at the
        // frame's end, when the error flag is added to it.
        m_bcIndex = Codes().Count();
        add(kByteCount | (cmd & 0xF), m_commandPos[8]);
        break;
    case kExtWriteLong:
    case kExtReadLong:
        m_byteCount = int32_t(cmd & 0x7);
        m_bcIndex = Codes().Count();
        add(kByteCount | (cmd & 0x7), m_commandPos[9]);
        break;
    default:
        break;
    }
    // Register 0 writes have their parity record already, and unknown commands get none.
    if (kind != kReg0Write && kind != kUnknownCommand)
        add(kCommandParity | parity | (parityError ? kParityError : 0), m_commandPos[12]);

    // The fourteenth bit already belongs to what follows: the first bit of a write field, or the
    // bus park before a read.
    m_pending[0] = Bit{int(v & 1), m_commandPos[13]};
    m_pendingCount = 1;
    // From the next clock on this covers the rest of the frame, including any address fields
    // before the read data.
    m_sReadOn = m_sReadOption && IsReadKind(kind);
    planFor(kind);
    if (m_kind == kOwnershipHandover) {
        // Its bus park follows the command parity at once.
        const Bit bp = m_pending[0];
        add(bp.value ? (kBusParkHigh | 1) : kBusParkLow, bp.pos);
        m_pendingCount = 0;
    }
    if (m_step < m_planCount && m_plan[size_t(m_step)].kind == StepKind::kBusPark)
        consumeBusPark();
}

// Lists what follows the command. A repeating step stays current until the frame ends, so data
// bytes are accepted whatever the byte count says. The longest plan has four steps, and m_plan
// must have room for them.
void RffeDecoder::planFor(uint32_t kind)
{
    const auto W = [](uint32_t code, uint32_t parity, bool repeat = false, bool slow = false) {
        return Step{StepKind::kWriteField, code, parity, repeat, slow};
    };
    const auto R = [](uint32_t code, uint32_t parity, bool repeat, bool slow) {
        return Step{StepKind::kReadField, code, parity, repeat, slow};
    };
    const Step BP{StepKind::kBusPark, 0, 0, false, false};
    const Step SL{StepKind::kSlots, 0, 0, false, true};
    m_planCount = 0;
    m_step = 0;
    const auto put = [&](std::initializer_list<Step> steps) {
        for (const Step &s : steps)
            m_plan[size_t(m_planCount++)] = s;
    };
    switch (kind) {
    case kRegWrite: put({W(kData, kDataParity)}); break;
    case kRegRead: put({BP, R(kData, kDataParity, false, false)}); break;
    case kExtWrite: put({W(kAddress, kAddressParity), W(kData, kDataParity, true)}); break;
    case kExtRead: put({W(kAddress, kAddressParity), BP, R(kData, kDataParity, true, true)}); break;
    case kExtWriteLong:
        put({W(kUpperAddress, kAddressParity), W(kLowerAddress, kAddressParity), W(kData, kDataParity, true)});
        break;
    case kExtReadLong:
        put({W(kUpperAddress, kAddressParity), W(kLowerAddress, kAddressParity), BP, R(kData, kDataParity, true, true)});
        break;
    case kMaskedWrite:
        put({W(kAddress, kAddressParity), W(kMask, kAddressParity), W(kData, kDataParity, false, true)});
        break;
    case kContextRead:
        put({W(kByteCount, kAddressParity), W(kAddress, kAddressParity), BP, R(kData, kDataParity, true, true)});
        break;
    case kContextWrite:
        put({W(kByteCount, kAddressParity), W(kAddress, kAddressParity), W(kData, kDataParity, true, true)});
        break;
    case kMasterRead:
        put({W(kAddress, kAddressParity), BP, R(kData, kAddressParity, false, true), W(kData, kDataParity, false, true)});
        break;
    case kMasterWrite:
        put({W(kAddress, kAddressParity), W(kData, kAddressParity), W(kData, kDataParity, false, true)});
        break;
    case kOwnershipHandover: put({W(kData | kMasterId, kDataParity, false, true)}); break;
    case kInterruptSummary: put({BP, SL}); break;
    // Register 0 writes and unknown commands keep an empty plan, so takeBit merely counts their
    // further bits.
    default: break;
    }
}

void RffeDecoder::consumeBusPark()
{
    // The look-ahead bit after the field before is the bus park: it is not handed on.
    if (m_pendingCount > 0) {
        const Bit bp = m_pending[0];
        add(bp.value ? (kBusParkHigh | 1) : kBusParkLow, bp.pos);
    }
    m_pendingCount = 0;
    ++m_step;
}

// A write field waits for a tenth bit, the first of the next field or the bus park. A read field
// closes at its ninth, as its bus park was removed beforehand.
void RffeDecoder::fieldBit()
{
    const Step &s = m_plan[size_t(m_step)];
    if (s.kind == StepKind::kWriteField && m_pendingCount == 10)
        closeField(10, true);
    else if (s.kind == StepKind::kReadField && m_pendingCount == 9)
        closeField(9, false);
}

// Writes the value and parity records of one field. The parity bit is counted with the data, so
// 0x45, with three ones, needs a parity of 0, and an even total sets the error flag.
void RffeDecoder::closeField(int bits, bool carry)
{
    (void)bits;
    const Step s = m_plan[size_t(m_step)];
    uint32_t value = 0;
    int ones = 0;
    for (int i = 0; i < 8; ++i) {
        value = value << 1 | uint32_t(m_pending[size_t(i)].value);
        ones += m_pending[size_t(i)].value;
    }
    const int parity = m_pending[8].value;
    ones += parity;
    uint32_t code = s.code | value;
    if (s.code & kData) {
        if (s.slow)
            code |= slowFlag();
        // Counted for the comparison with the byte count at the frame's end.
        ++m_dataBytes;
    }
    add(code, m_pending[0].pos);
    add(s.parity | uint32_t(parity) | ((ones & 1) ? 0 : kParityError), m_pending[8].pos);
    m_firstFieldClosed = true;
    if (m_kind == kRegRead)
        m_readDone = true;
    if (carry) {
        // The tenth bit becomes the first of the next field; dropping it would shift all later
        // fields by one bit.
        m_pending[0] = m_pending[9];
        m_pendingCount = 1;
    } else {
        m_pendingCount = 0;
    }
    if (!s.repeat)
        ++m_step;
    if (m_step < m_planCount && m_plan[size_t(m_step)].kind == StepKind::kBusPark)
        consumeBusPark();
}

void RffeDecoder::slotBit()
{
    // The summary slot is two bits and a bus park, each interrupt slot (15 down to 0) one bit
    // and a bus park; the seventeenth bus park closes the frame.
    const int need = m_slot == 0 ? 3 : 2;
    if (m_pendingCount < need)
        return;
    const Bit a = m_pending[0], b = m_pending[1], bp = m_pending[size_t(need - 1)];
    const uint32_t value = m_slot == 0 ? uint32_t(a.value << 1 | b.value) : uint32_t(a.value << 1 | b.value);
    add(kData | kInterruptSlot | value | slowFlag(), a.pos);
    add(bp.value ? (kBusParkHigh | 1) : kBusParkLow, bp.pos);
    m_pendingCount = 0;
    if (++m_slot == 17) {
        // The end lies two half cells, one full clock, after the rise of the last bus park.
        add(kFrameEndCode, bp.pos + 2 * m_half);
        clearFrame();
        // Set after clearFrame, which would reset it.
        m_bpWritten = true;
    }
}

// Looks ahead from pos for a change of SCLK from low to high. A clock already high there must fall
// first; -1 means that no rise follows or the seek failed.
int64_t RffeDecoder::nextSclkRise(int64_t pos)
{
    uint8_t word[16] = {};
    int64_t p = pos;
    if (!FwCursorSeek(1, &p, word))
        return -1;
    bool level = levelIn(word, m_sclkCh);
    for (int64_t q; FwCursorNextChange(1, &q, word);) {
        const bool now = levelIn(word, m_sclkCh);
        if (now && !level)
            return q;
        level = now;
    }
    return -1;
}

bool RffeDecoder::frameEndsHere(int64_t pos, bool sclkRose, bool sdataRose, int64_t gap, bool *byHalfTest)
{
    // Only a rise ends a frame: a clock rise after a long gap or a data rise without the clock.
    // Tested first, as most changes inside a frame are neither.
    if (!(sclkRose ? gap > 2 * m_half : sdataRose))
        return false;
    if (m_kind == 0 || m_bpWritten || m_half <= 0)
        return false;
    if (m_kind == kRegRead && !m_readDone)
        return false;
    // Fields that cannot end a frame carry the address parity code in the plan, such as the first
    // data byte of a master write, so a pause after them does not close it.
    const uint32_t last = Codes().Last();
    if (m_kind != kUnknownCommand && !(last & kDataParity))
        return false;
    if (sclkRose && gap > 2 * m_half)
        return true;
    if (!sdataRose || sclkRose)
        return false;
    // All the bits of this command are in, so a data rise needs a gap of only half a half cell: 5
    // samples when m_half is 10.
    if (m_kind == kReg0Write) {
        *byHalfTest = true;
        return gap >= m_half / 2;
    }
    // Here the rise could still be ordinary data before the next clock. With a half cell of 10,
    // the frame ends only if no clock rise comes within 33 samples of the last clock edge.
    const bool lookAhead = m_bitAfterCommand && !(IsReadKind(m_kind) && m_firstFieldClosed);
    if (lookAhead) {
        const int64_t next = nextSclkRise(pos);
        if ((next < 0 || next > m_lastEdge + 3 * m_half + 3) && gap >= m_half / 2) {
            *byHalfTest = true;
            return true;
        }
    }
    // Without that evidence a data rise needs a quiet time of two half cells.
    return gap >= 2 * m_half;
}

void RffeDecoder::endFrame(int64_t pos, bool byHalfTest)
{
    (void)pos;
    // The queued bit is the bus park; when none is queued, the last clock edge stands in for its
    // start.
    const int64_t bpStart = m_pendingCount > 0 ? m_pending[0].pos : m_lastEdge;
    if (m_kind == kUnknownCommand) {
        add(kUnknown, bpStart);
    } else {
        bool countError = false;
        if (m_byteCount >= 0 && m_bcIndex >= 0) {
            // The count is one less than the number of bytes: a count of 3 expects four.
            countError = m_dataBytes != m_byteCount + 1;
            if (countError)
                Codes().Set(m_bcIndex, Codes().Get(m_bcIndex) | kByteCountError);
        }
        // For a register 0 write the queued bit went into the parity check already, so its bus
        // park is reported as low.
        const bool high = m_kind != kReg0Write && m_pendingCount > 0 && m_pending[0].value;
        add(high ? (kBusParkHigh | 1) : kBusParkLow, bpStart);
        const int64_t after = m_lastEdge - bpStart;
        int64_t end = m_lastEdge;
        if (after <= m_half) {
            // With a bus park rise at 500, its fall at 510 and a half cell of 10, the frame ends
            // at 520, or at 515 by the half test, where the next pulse may be close.
            end = m_lastEdge + (byHalfTest ? m_half / 2 : m_half);
        } else if (after > 2 * m_half && !(high && !countError)) {
            // Clocks ran on past the bus park, so the excess is marked as unknown; openFrame may
            // later withdraw the frame end that follows it.
            add(kUnknown, bpStart + 2 * m_half);
            m_unknownRemembered = true;
        }
        // The maximum keeps positions from running backwards.
        if (!m_overrun)
            add(kFrameEndCode, std::max(end, Positions().Last()));
    }
    clearFrame();
    m_sscState = 0;
}

void RffeDecoder::busParkLoss()
{
    // The master sent no bus park: the field's nine bits stand as they came.
    uint32_t value = 0;
    // The parity bit stays in the value as its lowest bit: 0x45 with parity 0 comes out as 0x8A.
    for (int i = 0; i < 9; ++i)
        value = value << 1 | uint32_t(m_pending[size_t(i)].value);
    const Step s = m_plan[size_t(m_step)];
    add(s.code | value, m_pending[0].pos);
    add(kBusParkLoss, m_pending[8].pos + m_half);
    clearFrame();
    m_sscState = 0;
}

void RffeDecoder::endOfCapture()
{
    // Unlike frameEndsHere, any parity record will do here, as no further change can complete the
    // frame.
    if (m_inFrame && m_kind != 0 && !m_bpWritten && Codes().Count() > 0 && isParity(Codes().Last())) {
        bool countError = false;
        if (m_byteCount >= 0 && m_bcIndex >= 0) {
            countError = m_dataBytes != m_byteCount + 1;
            if (countError)
                Codes().Set(m_bcIndex, Codes().Get(m_bcIndex) | kByteCountError);
        }
        const bool high = m_kind != kReg0Write && m_pendingCount > 0 && m_pending[0].value;
        // With no bit queued, the bus park is placed half a cell after a final clock edge, or
        // right at a final data edge.
        const int64_t at = m_pendingCount > 0 ? m_pending[0].pos
                                              : (m_lastAnyEdgeSclk ? m_lastAnyEdge + m_half : m_lastAnyEdge);
        add((high ? (kBusParkHigh | 1) : kBusParkLow) | (countError ? kBusParkByteCountError : 0),
            std::max(at, Positions().Last()));
    }
    if (Codes().Count() > 0 && (Codes().Last() & (kBusParkLow | kBusParkHigh)) &&
        !(Codes().Last() & 0xFFF00000u))
        add(kIdle, std::max(FwCursorLast(0), Positions().Last()));
    clearFrame();
}

} // namespace rffe
