/*
 * Turns the samples of a D-PHY link into records of two codes each, a kind word and a value.
 * Decode loads the settings, opens a cursor over the chosen range and runs a table of state
 * handlers; a handler moves the position on and returns the next state, or -1 to end the walk.
 * Handlers take line states, symbols and bytes from the reader methods and store them through
 * AppendRecord, which packs the lanes of one HS byte time into one record. m_hs selects the byte
 * reader, while m_watchingHs tells which lines the cursor follows, and the two change at different
 * moments. PublishRecords comes after Decode and takes its result.
 */
#include "plugins/framework/dphy/DphyLpDecoder.h"

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cstring>

namespace Dphy {

namespace {

// Entry commands in received order, first bit in the most significant position.
const EscapeCommand kEscapeCommands[] = {
    {0xE1, kLpdt, "LPDT"}, {0x1E, kUlps, "ULPS"}, {0x62, kRar, "RAR"}, {0x21, kAck, "ACK"}, {0x5D, kTee, "TEE"},
};

// Parity word of each header bit D0..D23 (the MIPI header ECC).
const uint8_t kEccParity[24] = {0x07, 0x0B, 0x0D, 0x0E, 0x13, 0x15, 0x16, 0x19, 0x1A, 0x1C, 0x23, 0x25,
                                0x26, 0x29, 0x2A, 0x2C, 0x31, 0x32, 0x34, 0x38, 0x1F, 0x2F, 0x37, 0x3B};

} // namespace

// The command is compared with its first received bit in the top position, as readLpByte delivers
// it. Null means the command is not in the table.
const EscapeCommand *FindEscapeCommand(uint32_t command)
{
    for (const EscapeCommand &c : kEscapeCommands)
        if (c.command == command)
            return &c;
    return nullptr;
}

// A kind without an entry gives an empty string, not null, so the result can be printed as it is.
const char *EscapeCommandName(uint32_t kind)
{
    for (const EscapeCommand &c : kEscapeCommands)
        if (c.kind == kind)
            return c.name;
    return "";
}

// The CRC starts at 0xFFFF and takes the lowest bit of a byte first, which is the order on the
// line; 0x8408 is the polynomial in that reflected form. A count of 0 returns 0xFFFF.
uint16_t PacketCrc(const uint8_t *bytes, int64_t count)
{
    uint16_t crc = 0xFFFF;
    for (int64_t i = 0; i < count; ++i) {
        uint8_t b = bytes[i];
        for (int bit = 0; bit < 8; ++bit, b >>= 1)
            crc = ((crc ^ b) & 1) ? uint16_t((crc >> 1) ^ 0x8408) : uint16_t(crc >> 1);
    }
    return crc;
}

// XORs the parity words of the header bits that are set: 0x000005 has bits 0 and 2, so the result
// is 0x07 ^ 0x0D = 0x0A. The data identifier is the low byte, and bits above 23 are ignored.
uint8_t HeaderEcc(uint32_t header)
{
    uint8_t ecc = 0;
    for (int bit = 0; bit < 24; ++bit)
        if (header & (1u << bit))
            ecc ^= kEccParity[bit];
    return ecc;
}

// Mirrors the bit order: 0xE1 becomes 0x87.
uint8_t ReverseBits(uint8_t byte)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (byte & (1u << i))
            r |= uint8_t(0x80 >> i);
    return r;
}

void WriteDefaults(_PLUGINCFG *cfg)
{
    for (int word = 0; word < 3; ++word)
        cfg->dwSettings[word] = 0;
    cfg->iChannelMap[kInDp] = 0;
    cfg->iChannelMap[kInDn] = 1;
    // The option word's other bits stay.
    WriteFieldDefaults(cfg, kFieldTable);
    cfg->dwInputCount = 2;
    // The same result word that the settings dialog leaves on OK.
    cfg->iDlgResult = 1;
}

} // namespace Dphy

using namespace Dphy;

// The table index is the state number. For known escape commands it is also the record kind, since
// onEscapeCommand returns the kind as the next state, so the numbers of the two must stay in step.
DphyLpDecoder::DphyLpDecoder()
{
    // A 16-bit word count cannot exceed 65535, so onPayload can store by index without a check.
    m_payload.assign(65535, 0);
    m_handlers[2] = &DphyLpDecoder::onWordCount;
    m_handlers[3] = &DphyLpDecoder::onPayload;
    m_handlers[4] = &DphyLpDecoder::onEcc;
    m_handlers[5] = &DphyLpDecoder::onCrc;
    for (int s : {6, 13, 16, 17, 18, 19})
        m_handlers[s] = &DphyLpDecoder::onRawByte;
    m_handlers[7] = &DphyLpDecoder::onIdle;
    m_handlers[8] = &DphyLpDecoder::onHsRequest;
    m_handlers[9] = &DphyLpDecoder::onHsSync;
    m_handlers[10] = &DphyLpDecoder::onWaitStop;
    m_handlers[11] = &DphyLpDecoder::onEscapeCommand;
    m_handlers[12] = &DphyLpDecoder::onTurnaround;
    m_handlers[14] = &DphyLpDecoder::onDataIdentifier;
}

DphyLpDecoder::~DphyLpDecoder() = default;

// Copies the settings block into members once, so that the readers do not unpack fields for each
// sample. The order matters: m_alwaysHs needs m_hsDisabled, and the channel tests at the end need
// the final lane channels.
void DphyLpDecoder::LoadSettings(const _PLUGINCFG *cfg)
{
    m_packetMode = kPacketField.get(cfg);
    m_showDcs = kShowDcsField.get(cfg);
    // Equal values mean that no turnaround is waiting for an answer.
    m_direction = m_expected = kDirectionField.get(cfg);
    m_lanes = int(LaneNibble(cfg)) + 1;
    m_hsDisabled = !HsDecodingEnabled(cfg);
    m_alwaysHs = !m_hsDisabled && kAlwaysHsField.get(cfg);
    m_inverted = kInvertField.get(cfg);
    m_singleLine = !m_packetMode && LaneNibble(cfg) == kSingleLineNibble;
    // Nibbles 0 to 3 stand for one to four lanes; a larger one, and the single-line mode, fall
    // back to one lane.
    if (m_lanes > 4 || m_singleLine)
        m_lanes = 1;
    m_dp = cfg->iChannelMap[kInDp];
    m_dn = cfg->iChannelMap[kInDn];
    m_clock = cfg->iChannelMap[kInClock];
    for (int j = 0; j < 4; ++j)
        m_lane[j] = cfg->iChannelMap[kInLane0 + j];
    // The one HS line of the single-line mode is the third slot; its own changes give the period.
    if (m_singleLine)
        m_lane[0] = m_clock;
    // Worked out after the single-line mode has replaced lane 0's channel; done earlier, the lane
    // test would look at the wrong line.
    m_clockBit = ChannelBit(m_clock);
    m_clockChange = ChangeBit(m_clock);
    m_dpChange = ChangeBit(m_dp);
    m_dnChange = ChangeBit(m_dn);
    for (int j = 0; j < 4; ++j)
        m_laneChange[j] = ChangeBit(m_lane[j]);
}

// Returns true only if the position and code stores end up equally long. The state machine's own
// result is not used, so records gathered before a stop request are closed off in the same way as
// those of a full walk.
bool DphyLpDecoder::Decode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    if (DataCheckRefuses(this, cfg))
        return false;
    ResetStores();
    LoadSettings(cfg);
    // Channels outside the capture's word read nothing: leave the decode empty.
    const int used = m_hsDisabled ? 2 : 3 + (m_singleLine ? 0 : m_lanes);
    if (!ChannelsUsable(cfg, used))
        return false;
    DecodeRangeRule rule;
    rule.start0 = DecodeRangeRule::Start0::kSample1;
    const SampleRange range = ResolveDecodeRange(cfg, kRangeFrom, kRangeTo, rule);
    SampleCursor cursor;
    cursor.Init(cfg, range.start, range.end);
    // The cursor is local to this call, so the reader methods work only until m_cursor is cleared
    // below.
    m_cursor = &cursor;
    // No clock edge is remembered yet; one left from an earlier decode could match a position of
    // this walk.
    m_edgeAt = -1;
    m_batch.next = m_batch.count = 0;
    m_first = cursor.RangeStart();
    m_last = cursor.RangeEnd();
    runStateMachine();
    // The larger value is taken so that the progress does not run backwards.
    PluginStoreProgress(cfg, std::max(cfg->iProgress, 750));
    // The closing idle code needs a position of its own, the end of the range, unless the
    // positions are already one ahead.
    if (Positions().Count() != Codes().Count() + 1)
        Positions().Append(m_last);
    Codes().Append(kIdle);
    m_cursor = nullptr;
    cursor.Destroy();
    return Positions().Count() == Codes().Count();
}

int64_t DphyLpDecoder::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded || Codes().Count() == 0 || Positions().Count() == 0)
        return 0;
    PublishStores(cfg);
    return Positions().Count();
}

// Starts in the idle state and calls handlers until one returns a negative state or a state has no
// handler. Returns false only on a stop request.
bool DphyLpDecoder::runStateMachine()
{
    m_laneCounter = 0;
    m_laneBytes = 0;
    m_hs = false;
    m_afterEotp = false;
    m_watchingHs = true; // forces the LP mask below
    watchLp();
    // On empty stores this opens the list with an idle record at position 0, so the first real
    // stop state adds no second one.
    if (!lastIsIdle())
        AppendRecord(0, kIdle, 0, true, false);
    int64_t pos = m_first;
    seekCursor(pos);
    m_state = 7;
    // Doubling the step lets the walk use about half of the 0..1000 scale: 1,000,000 samples give
    // a span of 2000 and end at 500. Below 1000 samples the span is 0 and no progress is stored.
    const int64_t span = (m_last - m_first) / 1000 * 2;
    for (;;) {
        if (PluginStopRequested(m_cfg))
            return false;
        if (span > 0) {
            const int64_t p = (pos - m_first) / span;
            if (p > m_cfg->iProgress && p <= 1000)
                PluginStoreProgress(m_cfg, int32_t(p));
        }
        if (m_state < 0 || m_state >= int(sizeof m_handlers / sizeof m_handlers[0]) || !m_handlers[m_state])
            break;
        const int next = (this->*m_handlers[m_state])(pos);
        if (next < 0)
            break;
        m_state = next;
    }
    // Closes the last record where the walk ended, unless it is already idle or does not lie
    // before that point.
    if (!lastIsIdle() && Positions().Count() > 0 && Positions().Last() < pos)
        AppendRecord(pos, kIdle, 0, true, false);
    return true;
}

// ---- line states -------------------------------------------------------------------------

bool DphyLpDecoder::level(const uint8_t *word, int32_t channel) const
{
    // The inversion setting is applied here, so callers work with logical levels.
    return SampleCursor::Bit(word, channel) != m_inverted;
}

// Dp is the high bit and Dn the low one: 3 is LP-11, the stop state, 2 is LP-10, 1 is LP-01 and 0
// is LP-00.
int DphyLpDecoder::lineState(const uint8_t *word) const
{
    return (level(word, m_dp) ? 2 : 0) | (level(word, m_dn) ? 1 : 0);
}

// Changes still in the batch belong to the old place of the walk and must go whenever the cursor
// moves.
void DphyLpDecoder::seekCursor(int64_t pos)
{
    m_batch.next = m_batch.count = 0;
    m_cursor->Seek(pos, m_word);
}

// False means the walk has no further change.
bool DphyLpDecoder::fillHsBatch()
{
    m_batch.next = 0;
    m_batch.count = m_cursor->NextChanges(m_batch.change, HsBatch::kSize);
    return m_batch.count > 0;
}

// Changes only the set of watched lines. The cursor may have run ahead of the position, so the
// caller has to seek after a switch.
void DphyLpDecoder::watchLp()
{
    m_batch.next = m_batch.count = 0;
    if (!m_watchingHs)
        return;
    m_watchingHs = false;
    m_cursor->ClearChannels();
    m_cursor->AddChannel(m_dp);
    m_cursor->AddChannel(m_dn);
}

// Adds the clock and the lanes to the LP pair. The pair stays watched because the stop state on it
// is what ends a burst.
void DphyLpDecoder::watchHs()
{
    m_batch.next = m_batch.count = 0;
    if (m_watchingHs)
        return;
    m_watchingHs = true;
    m_cursor->AddChannel(m_clock);
    for (int j = 0; j < m_lanes; ++j)
        m_cursor->AddChannel(m_lane[j]);
}

// Returns the line state at the next change, or at pos itself when advance is false, and -1 at the
// end. start receives the position before the step, not that of the state returned.
int DphyLpDecoder::ReadLpState(int64_t &pos, int64_t &start, bool advance, int retries)
{
    if (m_watchingHs) {
        watchLp();
        seekCursor(pos); // the walk's last word is compared over the LP pair alone
    }
    start = pos;
    if (advance) {
        if (!m_cursor->NextChange(&pos, m_word))
            return -1;
    } else if (!m_cursor->Peek(pos, m_word)) {
        return -1;
    }
    int state = lineState(m_word);
    // At 100 MHz and above, a state that lasts a single sample is passed over: with changes at 100
    // and 101, the result is the state at 101. The idle state 7 is exempt and sees such short
    // states too.
    if (m_cfg->u64SampleRate >= 100000000ull && m_state != 7) {
        // Right after a step of the walk, the next sample differs from this one only where the
        // capture's next stored change is: elsewhere it need not be asked for.
        bool walked = advance;
        for (;;) {
            uint8_t next[16];
            if (pos >= m_last || (walked && m_cursor->NextStored() != pos + 1) || !m_cursor->Peek(pos + 1, next) ||
                lineState(next) == state)
                break; // lasts more than a sample
            if (retries-- <= 0)
                return 3; // a line that never settles counts as the stop state
            if (!m_cursor->NextChange(&pos, m_word))
                return -1;
            walked = true;
            state = lineState(m_word);
        }
    }
    return state;
}

// A symbol is a mark followed by the space LP-00. Returns 1 for the mark LP-01, 2 for LP-10, 3 for
// the stop state and -1 at the end, with start at the mark. A negative first makes it read a
// state; otherwise first is taken as the state at pos. If one mark follows another without a
// space, the later one counts.
int DphyLpDecoder::ReadLpSymbol(int64_t &pos, int64_t &start, int first)
{
    int s = first;
    int64_t at = pos;
    if (s < 0) {
        s = ReadLpState(pos, at, true);
        start = pos;
    }
    for (;;) {
        if (s < 0)
            return -1;
        if (s == 3)
            return 3;
        if (s == 0) {
            s = ReadLpState(pos, at, true);
            continue;
        }
        const int mark = s;
        start = pos;
        s = ReadLpState(pos, at, true);
        if (s == 0)
            return mark == 1 ? 1 : 2;
    }
}

// ---- bytes ---------------------------------------------------------------------------------

int DphyLpDecoder::ReadByte(int64_t &pos, int64_t &start)
{
    return m_hs ? readHsByte(pos, start) : readLpByte(pos, start);
}

// Collects eight symbols, LP-10 as 1 and LP-01 as 0, with the first bit ending up topmost: marks 2
// 2 2 1 1 1 1 2 give 0xE1. Returns -1 at the end of the walk and -2 at a stop state, after storing
// the idle record. start is the position of the first bit's mark.
int DphyLpDecoder::readLpByte(int64_t &pos, int64_t &start)
{
    uint32_t bits = 0;
    start = -1;
    for (int i = 0; i < 8; ++i) {
        int64_t at = pos;
        int s = ReadLpState(pos, at, true);
        int pendingMark = 0; // a mark not yet followed by LP-00
        int64_t markAt = pos;
        int bit = -1;
        while (bit < 0) {
            if (s < 0)
                return -1;
            if (s == 3) {
                // Stopped inside a byte: a mark left without its space is the sender's last bit
                // (escape exit Mark-1, or the answer after a turnaround).
                if (pendingMark) {
                    // A mark at this point also answers a pending turnaround, so the new direction
                    // is taken over before the record stores it.
                    m_direction = m_expected;
                    AppendRecord(markAt, kMark, pendingMark == 2 ? 1 : 0, true, false);
                }
                appendIdle(pos);
                return -2;
            }
            if (s == 0) {
                s = ReadLpState(pos, at, true);
                continue;
            }
            pendingMark = s;
            markAt = pos;
            s = ReadLpState(pos, at, true);
            if (s == 0)
                bit = pendingMark == 2 ? 1 : 0;
        }
        if (start < 0)
            start = markAt;
        bits = (bits << 1) | uint32_t(bit);
    }
    return int(bits);
}

// Reads eight bit times of all lanes at once and returns lane 0; the following calls hand out
// lanes 1 and up from m_laneBytes without moving pos. With two lanes, only every second call reads
// the capture. Returns -1 at the end and -2 at the stop state.
int DphyLpDecoder::readHsByte(int64_t &pos, int64_t &start)
{
    if (++m_laneCounter < m_lanes) {
        start = m_byteTime;
        return int((m_laneBytes >> (8 * m_laneCounter)) & 0xFF);
    }
    m_laneBytes = 0;
    m_laneCounter = 0;
    start = pos;
    for (int i = 0; i < 8; ++i) {
        int64_t bitStart = pos;
        const int b = ReadHsBits(pos, bitStart);
        if (b == -1)
            return -1;
        if (b == -2) {
            // A partial byte time is the sender's last bits before the trail.
            if (i > 0) {
                // Must come before m_hs is cleared, since AppendRecord stores an HS record only
                // while it is set.
                m_direction = m_expected;
                AppendRecord(start, kMark, 0, true, true);
            }
            m_hs = false;
            m_afterEotp = false;
            appendIdle(pos);
            return -2;
        }
        // The first call has moved pos to the clock edge of the first bit, which is where the byte
        // begins.
        if (i == 0)
            start = pos;
        // The first bit goes to bit 0 of its lane's byte, the opposite of readLpByte: the fourth
        // bit of lane 2 is bit 8 * 2 + 3 = 19.
        for (int j = 0; j < m_lanes; ++j)
            if (b & (1 << j))
                m_laneBytes |= 1u << (8 * j + i);
    }
    // The other lanes of this byte time report the same start.
    m_byteTime = start;
    return int(m_laneBytes & 0xFF);
}

// Returns one bit per lane, lane j in bit j, at the next clock edge, rising or falling, since data
// is sent on both. -1 means the end of the walk or a stop request, -2 the stop state. pos is left
// at the edge.
int DphyLpDecoder::ReadHsBits(int64_t &pos, int64_t &start)
{
    if (m_singleLine)
        return sampleHsBit(pos);
    // First read after low power: the cursor has followed only the LP pair, so it is put back to
    // pos with the HS lines added.
    if (!m_watchingHs) {
        watchHs();
        seekCursor(pos);
    }
    start = pos;
    // The channels' bits, located when the settings were read; a level is a bit test against
    // the inversion.
    const bool inverted = m_inverted;
    bool clock;
    // The clock's level where the last bit's edge was: the next bit starts there, so the
    // capture need not be asked again.
    if (pos == m_edgeAt) {
        clock = m_edgeLevel;
    } else {
        uint8_t word[16];
        if (!m_cursor->Peek(pos, word))
            return -1;
        clock = m_clockBit.In(word) != inverted;
    }
    // The bursts' changes come a batch at a time (the walk runs ahead of pos: leaving HS
    // seeks the cursor back, seekCursor). m_word takes the word of the last change looked at.
    const CursorChange *last = nullptr;
    auto keepWord = [&] {
        if (last) {
            std::memcpy(m_word, &last->low, 8);
            std::memcpy(m_word + 8, &last->high, 8);
        }
    };
    while (!PluginStopRequested(m_cfg)) {
        if (m_batch.next == m_batch.count) {
            // The next batch takes the array: the last change looked at is kept aside.
            if (last) {
                m_heldChange = *last;
                last = &m_heldChange;
            }
            if (!fillHsBatch()) {
                keepWord();
                pos = m_cursor->Position(); // where NextChange leaves it at the walk's end
                return -1;
            }
        }
        const CursorChange &c = m_batch.change[m_batch.next++];
        last = &c;
        pos = c.position;
        // Tested before the clock, so a stop state ends the burst even when the clock changes on
        // the same sample.
        if ((m_dpChange.In(c) != inverted) && (m_dnChange.In(c) != inverted)) {
            keepWord();
            return -2; // the stop state
        }
        const bool now = m_clockChange.In(c) != inverted;
        if (now == clock)
            continue;
        // A clock level that does not hold on the next sample is a glitch, not an edge. The
        // next sample differs from this one only where the next change of the watched lines
        // is.
        if (pos < m_last) {
            if (m_batch.next == m_batch.count) {
                // The next batch takes the array: this change is kept aside.
                m_heldChange = c;
                last = &m_heldChange;
                fillHsBatch();
            }
            const CursorChange *next = m_batch.next < m_batch.count ? &m_batch.change[m_batch.next] : nullptr;
            // clock keeps its old value here, so both halves of the glitch drop out: a rise at 500
            // and a fall at 501 yield no bit.
            if (next && next->position == pos + 1 && (m_clockChange.In(*next) != inverted) != now)
                continue;
        }
        int bits = 0;
        // Read through last, not c: c refers to the batch array, which the refill above may have
        // overwritten.
        for (int j = 0; j < m_lanes; ++j)
            if (m_laneChange[j].In(*last) != inverted)
                bits |= 1 << j;
        keepWord();
        // Lets the next call start from this edge without asking the capture for the clock level.
        m_edgeAt = pos;
        m_edgeLevel = now;
        return bits;
    }
    keepWord();
    return -1;
}

// Averages up to 20 distances between changes, leaving out those of one sample, and stops at the
// stop state. With no distance found the period stays 0, and sampleHsBit then answers -2.
void DphyLpDecoder::estimateHsPeriod(int64_t &pos)
{
    m_hsPeriod = 0;
    m_cursor->ClearChannels();
    m_cursor->AddChannel(m_dp);
    m_cursor->AddChannel(m_dn);
    m_cursor->AddChannel(m_lane[0]);
    // Makes the next low-power read put the LP mask back, since this set of lines is neither of
    // the usual two.
    m_watchingHs = true;
    seekCursor(pos);
    int64_t last = pos, total = 0;
    int intervals = 0;
    // The measuring walk uses its own position, because the settling time below is counted from
    // the request.
    int64_t p = pos;
    while (intervals < 20 && m_cursor->NextChange(&p, m_word)) {
        if (lineState(m_word) == 3)
            break;
        if (p - last > 1) {
            total += p - last;
            ++intervals;
        }
        last = p;
    }
    if (intervals > 0)
        m_hsPeriod = double(total) / intervals;
    // Timing starts where the line is high after the request's settling time.
    int64_t q = std::min(pos + 1000, m_last);
    uint8_t w[16];
    while (q < m_last && m_cursor->Peek(q, w) && !level(w, m_lane[0]))
        ++q;
    // Bit timing starts one sample before the high level, and the cursor goes back there from
    // wherever the measuring left it.
    pos = q - 1;
    m_hsNext = double(pos);
    seekCursor(pos);
}

// Takes five samples around the middle of the bit and returns 1 when at least two are high. With
// m_hsNext at 1000 and a period of 10 it looks at 1003 to 1007, sets pos to 1000 and moves
// m_hsNext to 1010. The period is kept as a fraction so that rounding does not add up over a
// burst.
int DphyLpDecoder::sampleHsBit(int64_t &pos)
{
    if (m_hsPeriod <= 0)
        return -2;
    const double centre = m_hsNext + m_hsPeriod / 2;
    int ones = 0;
    uint8_t w[16];
    for (int i = -2; i <= 2; ++i) {
        const int64_t at = int64_t(centre) + i;
        if (at > m_last || !m_cursor->Peek(at, w))
            return -1;
        if (lineState(w) == 3) {
            pos = at;
            return -2;
        }
        ones += level(w, m_lane[0]) ? 1 : 0;
    }
    pos = int64_t(m_hsNext);
    m_hsNext += m_hsPeriod;
    return ones >= 2 ? 1 : 0;
}

// ---- records -------------------------------------------------------------------------------

bool DphyLpDecoder::lastIsIdle()
{
    // A record is two codes, so the kind word of the last one is the last code but one.
    return Codes().Count() >= 2 && (Codes().Get(Codes().Count() - 2) & kKindMask) == kIdle;
}

void DphyLpDecoder::appendIdle(int64_t pos)
{
    if (!lastIsIdle())
        AppendRecord(pos, kIdle, 0, true, false);
}

// Stores one record with the current direction. An idle record directly after another is dropped,
// and without force so is a record that does not lie after the last position. useLaneBytes matters
// only in HS, where it stores the bytes of all lanes instead of value.
void DphyLpDecoder::AppendRecord(int64_t pos, uint32_t kind, uint32_t value, bool force, bool useLaneBytes)
{
    if (kind == kIdle && lastIsIdle())
        return;
    if (!force && Positions().Count() > 0 && Positions().Last() >= pos)
        return;
    const uint32_t dir = m_direction ? kDirectionBit : 0;
    if (m_hs && kind != kIdle) {
        const uint32_t v = useLaneBytes ? m_laneBytes : value;
        // A kind takes five bits per lane: kinds 3 and 4 on lanes 0 and 1 pack to 3 | 4 << 5 =
        // 131.
        if (m_laneCounter > 0 && m_laneCounter < 4 && Codes().Count() >= 2) {
            // The lanes of one byte time share the record of lane 0: its codes take this lane's
            // kind beside the earlier lanes', its positions stay.
            m_packedKinds |= kind << (5 * m_laneCounter);
            const int64_t n = Codes().Count();
            Codes().Set(n - 2, m_packedKinds | kHsBit | dir);
            Codes().Set(n - 1, v);
            return;
        }
        m_packedKinds = kind;
        const uint32_t codes[2] = {m_packedKinds | kHsBit | dir, v};
        AddRecords(codes, 2, pos);
        return;
    }
    const uint32_t codes[2] = {kind | dir, value};
    AddRecords(codes, 2, pos);
}

// Steps back over idle records to the latest other record and changes it only if it is a low-power
// turnaround; older records are left alone.
void DphyLpDecoder::markNotCompleteTurnaround()
{
    for (int64_t i = Codes().Count() - 2; i >= 0; i -= 2) {
        const uint32_t k = Codes().Get(i);
        if ((k & kKindMask) == kIdle)
            continue;
        if ((k & kKindMask) == kBta && !(k & kHsBit))
            Codes().Set(i, kBtaNotComplete | (m_direction ? kDirectionBit : 0));
        return;
    }
}

// ---- state handlers -----------------------------------------------------------------------

int DphyLpDecoder::onIdle(int64_t &pos)
{
    if (m_expected != m_direction) {
        markNotCompleteTurnaround(); // the turnaround got no answer
        m_expected = m_direction;
    }
    int64_t at = pos;
    const int s0 = ReadLpState(pos, at, false);
    if (s0 < 0)
        return -1;
    const int s1 = ReadLpState(pos, at, true);
    if (s1 < 0)
        return -1;
    if (s0 != 3)
        return 7;
    if (s1 == 2) {
        if (m_alwaysHs)
            return 8;
        // The record is to start at LP-10, where the entry begins, though its kind is known only
        // after the next symbol.
        const int64_t lp10 = pos;
        int64_t symbolStart = pos;
        const int sym = ReadLpSymbol(pos, symbolStart, -1);
        if (sym < 0)
            return -1;
        // After LP-10 and the space, LP-01 completes an escape entry and a second LP-10 a
        // turnaround request.
        if (sym == 1) {
            AppendRecord(lp10, kEsc, 0, true, false);
            return 11;
        }
        if (sym == 2) {
            AppendRecord(lp10, kBta, 0, true, false);
            return 12;
        }
        return 7;
    }
    if (s1 == 1)
        return 8;
    // With this setting a direct step from LP-11 to LP-00 also counts as the start of a burst,
    // without the request state.
    if (s1 == 0 && m_alwaysHs)
        return 9;
    return 7;
}

// LP-01 has been seen; LP-00 must follow for a burst to begin. With HS decoding off, the burst
// becomes a single start record and state 10 waits for its end.
int DphyLpDecoder::onHsRequest(int64_t &pos)
{
    m_hs = true;
    int64_t at = pos;
    const int s = ReadLpState(pos, at, true);
    if (s < 0)
        return -1;
    if (!m_hsDisabled || s == 3) {
        if (s == 0) {
            // The measuring has to happen here, at the start of the burst, because sampleHsBit has
            // no clock to follow.
            if (m_singleLine)
                estimateHsPeriod(pos);
            return 9;
        }
        m_hs = false;
        return 7;
    }
    // Cleared first so that the start is stored as a low-power record.
    m_hs = false;
    AppendRecord(pos, kSotHs, 0, true, false);
    return 10;
}

// Takes one line state per call and returns to itself until LP-11, so stop requests and progress
// are still served between steps.
int DphyLpDecoder::onWaitStop(int64_t &pos)
{
    int64_t at = pos;
    const int s = ReadLpState(pos, at, true);
    if (s < 0)
        return -1;
    if (s == 3) {
        appendIdle(pos);
        return 7;
    }
    return 10;
}

// Shifts the bits of all lanes in until lane 0 holds the sync byte 0x1D. Only lane 0 is compared;
// the bytes of the other lanes go into the record as they stand at that moment.
int DphyLpDecoder::onHsSync(int64_t &pos)
{
    m_hs = true;
    m_laneBytes = 0;
    m_laneCounter = 0;
    int64_t ring[8] = {};
    int bitsSeen = 0;
    while (!PluginStopRequested(m_cfg)) {
        int64_t bitStart = pos;
        const int b = ReadHsBits(pos, bitStart);
        if (b == -1)
            return -1;
        if (b == -2) {
            m_hs = false;
            m_afterEotp = false;
            appendIdle(pos);
            return 7;
        }
        // Each lane's byte takes its own new bit; nothing moves over from the lane below.
        m_laneBytes = (m_laneBytes << 1) & 0xFEFEFEFEu;
        for (int j = 0; j < m_lanes; ++j)
            if (b & (1 << j))
                m_laneBytes |= 1u << (8 * j);
        // Holds the positions of the last eight bits, so the record can begin at the first bit of
        // the sync byte and not at its last.
        ring[bitsSeen++ & 7] = m_singleLine ? int64_t(m_hsNext - m_hsPeriod) : pos;
        if ((m_laneBytes & 0xFF) == 0x1D)
            break;
    }
    if (PluginStopRequested(m_cfg))
        return -1;
    // The smallest position in the ring is the oldest bit; a slot holding 0 has not been filled.
    int64_t syncAt = 0;
    for (int64_t p : ring)
        if (p > 0 && (syncAt == 0 || p < syncAt))
            syncAt = p;
    if (syncAt == 0)
        syncAt = pos;
    // 0 makes the sync a record of its own. The lane count set afterwards makes the next ReadByte
    // read a new byte time instead of handing out the sync's other lanes.
    m_laneCounter = 0;
    AppendRecord(syncAt, kHsSync, 0, true, true);
    m_laneCounter = m_lanes;
    if (m_singleLine)
        return 17;
    return onDataIdentifier(pos);
}

// Reads the entry command and stores it, as undefined if it is not in the table. In packet mode a
// known command's kind is the next state, so LPDT goes on to the data identifier and the others to
// raw bytes; otherwise raw bytes follow.
int DphyLpDecoder::onEscapeCommand(int64_t &pos)
{
    int64_t start = pos;
    const int b = ReadByte(pos, start);
    if (b == -1)
        return -1;
    if (b == -2)
        return 7;
    const EscapeCommand *c = FindEscapeCommand(uint32_t(b));
    const uint32_t kind = c ? c->kind : kUndefined;
    m_afterEotp = false;
    AppendRecord(start, kind, uint32_t(b), true, true);
    return m_packetMode && c ? int(kind) : 17;
}

// Only the expected direction flips here. m_direction follows once the other side has answered
// with a mark; if it has not by the time of idle, onIdle marks the turnaround as not complete.
int DphyLpDecoder::onTurnaround(int64_t &pos)
{
    m_expected = !m_direction;
    return onRawByte(pos);
}

// Stores one byte and stays with raw bytes until the stop state. After an EoTp only an idle record
// is written.
int DphyLpDecoder::onRawByte(int64_t &pos)
{
    int64_t start = pos;
    const int b = ReadByte(pos, start);
    if (b == -1)
        return -1;
    if (b == -2)
        return 7;
    if (m_afterEotp)
        appendIdle(start);
    else
        AppendRecord(start, kRawByte, Reverse(b), true, true);
    return 17;
}

// The low six bits are the data type and the upper two the virtual channel, so 0x79 is looked up
// as 0x39. A long packet goes on to its word count and a short one to its two data bytes; an
// unknown type is followed by raw bytes.
int DphyLpDecoder::onDataIdentifier(int64_t &pos)
{
    int64_t start = pos;
    const int b = ReadByte(pos, start);
    if (b == -1)
        return -1;
    if (b == -2)
        return 7;
    const uint32_t di = Reverse(b);
    const uint32_t type = di & 0x3F;
    int next = 17;
    m_dcsFollows = false;
    if (const DataTypeRow *row = FindDataType(type, m_direction)) {
        m_long = row->longPacket;
        m_dcsFollows = row->dcs;
        if (m_long) {
            next = 2;
        } else {
            m_payloadLength = 2;
            next = 3;
        }
    } else {
        m_long = true;
    }
    m_header[0] = di;
    if (m_afterEotp)
        appendIdle(start); // what follows an EoTp in the same transmission is no packet
    else
        AppendRecord(start, kDi, di, true, true);
    // Set after the record above, so the identifier of the EoTp itself is still stored as one.
    m_afterEotp = type == 0x08;
    return next;
}

// In HS the two bytes are stored separately, as they may fall on different lanes or byte times; in
// low power they form one record at the first byte.
int DphyLpDecoder::onWordCount(int64_t &pos)
{
    uint32_t bytes[2];
    int64_t first = pos;
    for (int i = 0; i < 2; ++i) {
        int64_t start = pos;
        const int b = ReadByte(pos, start);
        if (b == -1)
            return -1;
        if (b == -2)
            return 7;
        bytes[i] = Reverse(b);
        if (i == 0)
            first = start;
        if (m_hs)
            AppendRecord(start, kWc, bytes[i], true, true);
    }
    // The low byte comes first: 0x10 then 0x01 is 0x0110, 272 bytes.
    const uint32_t wc = bytes[0] | bytes[1] << 8;
    m_payloadLength = int(wc);
    m_header[1] = bytes[0];
    m_header[2] = bytes[1];
    if (!m_hs)
        AppendRecord(first, kWc, wc, true, false);
    // The ECC follows the word count directly; onEcc then sends a long packet on to its payload.
    return 4;
}

// Serves both packet forms. A long payload is kept for the checksum and goes on to state 5; the
// two bytes of a short packet complete the header, whose ECC is still to come in state 4.
int DphyLpDecoder::onPayload(int64_t &pos)
{
    for (int i = 0; i < m_payloadLength; ++i) {
        int64_t start = pos;
        const int b = ReadByte(pos, start);
        if (b == -1)
            return -1;
        if (b == -2)
            return 7;
        const uint8_t byte = Reverse(b);
        const uint32_t kind = i == 0 && m_showDcs && m_dcsFollows ? kDcs : kData;
        AppendRecord(start, kind, byte, true, true);
        if (m_long)
            m_payload[size_t(i)] = byte;
        else if (i < 2)
            m_header[1 + i] = byte;
    }
    return m_long ? 5 : 4;
}

// A mismatch is recorded but does not end the packet, which continues with the length as received.
// The error value has the expected byte above the received one: 0x12 received and 0x34 expected
// give 0x3412.
int DphyLpDecoder::onEcc(int64_t &pos)
{
    int64_t start = pos;
    const int b = ReadByte(pos, start);
    if (b == -1)
        return -1;
    if (b == -2)
        return 7;
    const uint32_t ecc = Reverse(b);
    const uint32_t expected = HeaderEcc(m_header[0] | m_header[1] << 8 | m_header[2] << 16);
    if (ecc == expected)
        AppendRecord(start, kEcc, ecc, true, true);
    else
        AppendRecord(start, kEccError, ecc | expected << 8, true, true);
    return m_long ? 3 : 14;
}

// Compares the two checksum bytes, low byte first, with the CRC of the stored payload. In low
// power they make one record, which on a mismatch has the expected value in its upper half: 0x1234
// received and 0xABCD expected give 0xABCD1234.
int DphyLpDecoder::onCrc(int64_t &pos)
{
    const uint16_t expected = PacketCrc(m_payload.data(), m_payloadLength);
    uint32_t bytes[2];
    int64_t starts[2] = {pos, pos};
    int64_t firstIndex = -1;
    int firstLane = 0;
    for (int i = 0; i < 2; ++i) {
        const int b = ReadByte(pos, starts[i]);
        if (b == -1)
            return -1;
        if (b == -2)
            return 7;
        bytes[i] = Reverse(b);
        if (m_hs) {
            // Both byte records carry the verdict of the whole checksum, known after the second.
            if (i == 0) {
                AppendRecord(starts[0], kCrc, bytes[0], true, true);
                firstIndex = Codes().Count() - 2;
                // Tells which five bits of the kind word belong to the first byte, should its kind
                // have to be changed.
                firstLane = m_laneCounter;
            } else {
                const uint32_t crc = bytes[0] | bytes[1] << 8;
                const uint32_t kind = crc == expected ? kCrc : kCrcError;
                AppendRecord(starts[1], kind, bytes[1], true, true);
                if (kind == kCrcError && firstIndex >= 0) {
                    const uint32_t shift = 5 * uint32_t(firstLane);
                    const uint32_t word = Codes().Get(firstIndex);
                    Codes().Set(firstIndex, (word & ~(kKindMask << shift)) | kCrcError << shift);
                    // When both bytes share one record, the packed kinds must change too, or the
                    // next lane would write the old kind back.
                    if (firstIndex == Codes().Count() - 2)
                        m_packedKinds = (m_packedKinds & ~(kKindMask << shift)) | kCrcError << shift;
                }
            }
        }
    }
    if (!m_hs) {
        const uint32_t crc = bytes[0] | bytes[1] << 8;
        if (crc == expected)
            AppendRecord(starts[0], kCrc, crc, true, false);
        else
            AppendRecord(starts[0], kCrcError, crc | uint32_t(expected) << 16, true, false);
    }
    // Another packet may follow in the same transmission; a stop state there leads back to idle.
    return 14;
}
