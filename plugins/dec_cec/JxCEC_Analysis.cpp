/*
 * Decodes one CEC line into position and code records. RunAnalysis prepares the run and decodeBits
 * hunts for a start bit by measuring low and high phases; readMessage then takes bits from the
 * same cursor and hands each to the handler for the current state: data, EOM or ACK. The handlers
 * share m_bits, store records and set the next state, and state 0 sends control back to hunting.
 * The cursor serves both layers, so it must be sought again after a message.
 */
#include "plugins/dec_cec/JxCEC_Analysis.h"

#include "plugins/dec_cec/CecLabels.h"
#include "plugins/dec_cec/CecSettings.h"

#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <climits>

using namespace Cec;

namespace Cec {

Limits LimitsFor(uint64_t rate)
{
    // The 128-bit product cannot overflow for a 64-bit rate. Results are truncated and capped at
    // INT32_MAX: at 1 MHz the limits equal the microseconds, and at 100 kHz 3500 becomes 350.
    auto at = [rate](int64_t microseconds) {
        const __int128 v = __int128(rate) * microseconds / 1000000;
        return v > INT32_MAX ? INT32_MAX : int32_t(v);
    };
    return {at(3500), at(3900), at(4300), at(4700), at(2050), at(2750)};
}

} // namespace Cec

namespace {

constexpr int32_t kThresholdPercent = 55;
// Bit classes of the cursor's bit reader.
constexpr int32_t kEnd = 0, kZero = 2, kOne = 3, kRested = 4, kLastZero = 10, kLastOne = 11;

bool isLast(int32_t c) { return c == kLastZero || c == kLastOne; }

} // namespace

bool JxCEC_Analysis::RunDecode(_PLUGINCFG *cfg)
{
    // The labels show headers and opcodes as the last decode the host ran had them.
    RememberLabelFormat(AdvancedFormat(cfg));
    return RunAnalysis(cfg);
}

int64_t JxCEC_Analysis::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    PublishStores(cfg);
    const int64_t n = Positions().Count();
    return decoded && n > 0 && Codes().Count() > 0 ? n - 1 : 0;
}

void JxCEC_Analysis::store(uint32_t kind, int32_t value, int64_t position)
{
    // The last code is compared with the bare kind, so the new value plays no part: after
    // 0x08000000 another idle is dropped, while after 0x04000002 a further broken record is
    // stored.
    if (m_stored && m_lastCode == kind && value != kForced)
        return;
    // kForced is -1, so the OR sets all bits and gives 0xFFFFFFFF, the end record, whatever the
    // kind.
    const uint32_t code = kind | uint32_t(value);
    Positions().Append(position);
    Codes().Append(code);
    m_lastPosition = position;
    m_stored = true;
    m_lastCode = code;
}

bool JxCEC_Analysis::RunAnalysis(_PLUGINCFG *cfg)
{
    if (!cfg || DataCheckRefuses(this, cfg))
        return false;
    m_cfg = cfg;
    // Comes after the refusal, which must leave the stores alone, and before the channel test, so
    // an unusable channel leaves them empty.
    ResetStores();
    m_stored = false;
    m_lastCode = 0;
    m_lastPosition = 0;
    m_bitSteps = 0;
    m_stopped = false;
    m_channel = cfg->iChannelMap[0];
    if (!ChannelUsable(cfg, m_channel))
        return false;
    m_limits = LimitsFor(cfg->u64SampleRate);
    m_advanced = AdvancedFormat(cfg);
    SampleCursor cursor;
    m_range = WatchOneChannel(cursor, cfg, Range(cfg), m_channel);
    decodeBits(cursor);
    return !m_stopped;
}

void JxCEC_Analysis::decodeBits(SampleCursor &cursor)
{
    const int64_t first = m_range.start, last = m_range.end;
    const ChannelBit line(m_channel);
    cursor.SetupBitTiming(m_channel, kThresholdPercent, 0, 0);
    int64_t ignored = 0;
    cursor.FirstBit(first, &ignored);
    uint8_t word[16] = {};
    // Puts the cursor at the range's start after the FirstBit call and fetches the level there,
    // against which the first change is judged.
    cursor.Seek(first, word);
    store(kIdle, 0, 0);
    m_bits = Bits{};
    m_bits.opcode = m_advanced;

    bool level = line.In(word);
    bool highPhase = false; // a high phase after a low one is being measured
    int64_t previous = first, low = 0, lastChange = first;
    uint32_t steps = 0;
    int64_t at = 0;
    while (cursor.NextChange(&at, word)) {
        if ((++steps & 0x3FF) == 0 && !UpdateProgress(m_cfg, first, last, at, 0)) {
            m_stopped = true;
            return;
        }
        const bool now = line.In(word);
        if (now == level)
            continue; // the capture's last run, reported as it is
        level = now;
        lastChange = at;
        // A low phase is timed when the line rises, the high phase at the next fall. If the range
        // starts with the line low, that first low counts from the range's start.
        if (!highPhase) {
            if (now) {
                low = at - previous;
                highPhase = true;
            }
            previous = at;
            continue;
        }
        const int64_t high = at - previous;
        previous = at;
        highPhase = false;
        // At 1 MHz, a fall at 10000, a rise at 13700 and a fall at 14500 give low 3700 and period
        // 4500: a start bit beginning at 10000.
        const int64_t begin = at - high - low;
        const bool startBit = low >= m_limits.startLowMin && low <= m_limits.startLowMax &&
                              low + high >= m_limits.startPeriodMin && low + high <= m_limits.startPeriodMax;
        // Set afresh for each candidate, since a message that broke off early may have left it
        // either way.
        m_bits.header = true;
        if (!startBit)
            continue;
        m_bits.state = 1;
        m_bits.ended = false;
        store(kStart, 0, begin);
        int64_t bitStart = 0;
        const int32_t bitClass = cursor.FirstBit(begin, &bitStart);
        // Without a position from the bit reader, the fall that closes the start bit is taken as
        // the first bit's start.
        m_bits.position = bitStart != 0 ? bitStart : at;
        m_bits.opcode = m_advanced;
        // Hunting goes on from just before where the message stopped being read.
        const int64_t resume = readMessage(cursor, bitClass);
        // readMessage returns one sample before its stopping point, so an edge exactly there is
        // still ahead and can open the next start bit. The level must be read again to match.
        cursor.Seek(std::max(resume, first), word);
        level = line.In(word);
        previous = std::max(resume, first);
        if (PluginStopRequested(m_cfg)) {
            m_stopped = true;
            return;
        }
    }
    // The walk after a message may end before the message's last record: never a position back.
    if (!m_bits.ended)
        store(kBroken, 0, std::max(lastChange, m_lastPosition));
    // Forced, because the record just before may be a bare kBroken, which would otherwise swallow
    // it.
    store(kBroken, kForced, last);
    if (PluginLoadProgress(m_cfg) < 950)
        PluginStoreProgress(m_cfg, 950);
}

int64_t JxCEC_Analysis::readMessage(SampleCursor &cursor, int32_t current)
{
    Bits &s = m_bits;
    while (s.state != 0) {
        if ((++m_bitSteps & 0xFF) == 0 && PluginStopRequested(m_cfg))
            return s.position - 1; // the caller sees the stop
        int64_t end = 0;
        int32_t next = kEnd;
        // A last bit (the line rests after it) ends where it starts.
        if (isLast(current))
            end = s.position;
        else
            next = cursor.NextBit(&end);
        if (current == kRested || current == kEnd) {
            // A partly read byte is marked from its first bit, otherwise the current bit is
            // marked. Hunting resumes just before that mark.
            const int64_t at = s.bitCount > 0 ? s.byteStart : s.position;
            store(kBroken, 2, at);
            s.shift = 0;
            s.state = 0;
            s.bitCount = 0;
            return at - 1;
        }
        switch (s.state) {
        case 1: onDataBit(s.position, end, current); break;
        case 2: onEomBit(s.position, end, current); break;
        default: onAckBit(s.position, end, current); break;
        }
        s.position = end;
        current = next;
        if (s.state == 0)
            return end - 1;
    }
    return s.position - 1;
}

void JxCEC_Analysis::onDataBit(int64_t a, int64_t b, int32_t c)
{
    Bits &s = m_bits;
    // A "last" bit arrives with length zero and fails this test, so a message cannot end properly
    // inside a byte.
    if (b - a < m_limits.bitMin || b - a > m_limits.bitMax) {
        if (s.bitCount > 0)
            store(kBroken, 2, s.byteStart);
        else
            store(kBroken, 1, a);
        s.shift = 0;
        s.state = 0;
        s.bitCount = 0;
        return;
    }
    if (s.bitCount == 0)
        s.byteStart = a;
    // The first bit ends up highest: 0,1,0,0,0,0,0,0 gives 0x40. The byte is stored once the
    // eighth bit is in.
    s.shift = s.shift << 1 | (c == kOne ? 1u : 0u);
    if (s.bitCount < 7) {
        ++s.bitCount;
        return;
    }
    const uint32_t byte = s.shift & 0xFF;
    s.state = 2;
    if (s.header) {
        // Either nibble being 15 marks a broadcast, as in 0x4F, and this reverses the meaning of
        // the ACK bits that follow. With the "Default" format the flag stays false.
        s.broadcast = m_advanced && ((byte & 0xF) == 0xF || (byte >> 4) == 0xF);
        store(kByte, int32_t(kHeaderBlock | byte), s.byteStart);
        s.header = false;
    } else if (s.opcode) {
        store(kByte, int32_t(kOpcodeBlock | byte), s.byteStart);
        s.opcode = false;
    } else {
        store(kByte, int32_t(byte), s.byteStart);
    }
    s.shift = 0;
    s.bitCount = 0;
}

void JxCEC_Analysis::onEomBit(int64_t a, int64_t b, int32_t c)
{
    Bits &s = m_bits;
    if (b - a < m_limits.bitMin || b - a > m_limits.bitMax) {
        store(kBroken, 1, a);
        s.state = 0;
        return;
    }
    // Kept for onAckBit, which decides there whether another block follows.
    s.eom = c == kOne;
    s.state = 3;
    store(kEom, s.eom ? 1 : 0, a);
}

void JxCEC_Analysis::onAckBit(int64_t a, int64_t b, int32_t c)
{
    Bits &s = m_bits;
    if (b - a < m_limits.bitMin) {
        // The line rests after this bit, so it has no length. The message counts as ended here
        // whatever its EOM bit said.
        if (a == b && isLast(c)) {
            store(kAck, (s.broadcast != (c == kLastOne)) ? 1 : 0, a);
            // Inside the range even when the capture ends within the bit's time.
            store(kIdle, 0, std::min<int64_t>(a + m_limits.bitMax, m_range.end));
            s.ended = true;
        } else {
            store(kBroken, 1, a);
        }
        s.state = 0;
        return;
    }
    // Directed messages store the bit as it is, 0 for acknowledged. For a broadcast the comparison
    // flips it: a 1 bit stores 0, a 0 bit stores 1.
    store(kAck, (s.broadcast != (c == kOne || c == kLastOne)) ? 1 : 0, a);
    s.state = s.eom ? 0 : 1;
    // The next fall came too late to belong to this message, so idle begins and hunting resumes
    // even if EOM announced more blocks.
    if (b - a > m_limits.bitMax) {
        store(kIdle, 0, std::min<int64_t>(a + m_limits.bitMax, m_range.end));
        s.state = 0;
    }
}
