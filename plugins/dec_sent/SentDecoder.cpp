/*
 * Turns the edges of one channel into a list of position and code records. ReadOptions has to run
 * before Run, because it derives the tick and the width windows that the measuring relies on. Run
 * passes each falling edge to onEdge, a state machine that takes the time since the previous edge
 * as one segment and steps through sync, status, data, CRC and pause. In the serial modes each
 * status nibble also enters a sliding window through onStatus, and examineWindow publishes a
 * message once the window shows the right framing bits.
 */
#include "plugins/dec_sent/SentDecoder.h"

#include "common/crc/CrcSensor.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <algorithm>
#include <cmath>

namespace sent {

namespace {

// SAE J2716's CRC-4 stepped a nibble at a time through the bitwise remainders of
// CrcSensor::ShiftedRemainder, looked up instead of worked out at every frame.
struct Crc4Table {
    // Entry c is the CRC register c moved on by four bits; sixteen entries suffice because the
    // register never exceeds 0xF.
    uint8_t next[16];
    Crc4Table()
    {
        for (uint32_t c = 0; c < 16; ++c)
            next[c] = uint8_t(CrcSensor::ShiftedRemainder(c, 4, 0xD));
    }
    uint32_t Of(const uint32_t *nibbles, int count, bool recommended) const
    {
        // The register starts at 5 and is stepped before each nibble is XORed in, so the last
        // nibble is not itself shifted through. The recommended variant adds that last step, as if
        // a zero nibble followed.
        uint32_t c = 5;
        for (int i = 0; i < count; ++i)
            c = (nibbles[i] & 0xF) ^ next[c];
        return recommended ? next[c] : c;
    }
};

const Crc4Table &crc4()
{
    static const Crc4Table table;
    return table;
}

} // namespace

VoSENT &Decoder()
{
    // Analysis and report share this one instance, so its fields outlive a decode and Run has to
    // reset the state it depends on.
    static VoSENT d;
    return d;
}

// An index from 1 to 6 selects that mark. Any other start becomes 0, and any other end becomes
// mark 0, raised to 0 if it is negative.
void VoSENT::ResolveRange(const PluginSettingsV2 &s, int64_t *first, int64_t *last)
{
    const uint32_t from = tmpl::FromIndex(s), to = tmpl::ToIndex(s);
    *first = from >= 1 && from <= 6 ? s.i64Marks[from] : 0;
    *last = to >= 1 && to <= 6 ? s.i64Marks[to] : std::max<int64_t>(s.i64Marks[0], 0);
}

bool VoSENT::ReadOptions(const PluginSettingsV2 &s)
{
    m_s = ReadSettings(s.dwSettings);
    m_channel = s.iChannelMap[0];
    // N = tick / (1 / rate): a rate of 0 gives no tick to measure with, and is refused.
    m_nominal = m_s.TickMicroseconds() * double(s.u64SampleRate) / 1e6;
    m_percent = m_s.TolerancePercent();
    // The windows come after m_percent because window() reads it. At 20 % the nibble window is 12
    // x 0.8 = 9.6 to 27 x 1.2 = 32.4 ticks.
    m_syncWindow = window(56, 56);
    m_nibbleWindow = window(12, 27);
    m_pauseWindow = window(12, 768);
    m_frameCodes.Reset();
    m_framePositions.Reset();
    return ChannelUsable(m_channel) && m_nominal > 0;
}

void VoSENT::frameRecord(int64_t position, uint32_t code)
{
    if (m_perMessage == 0) {
        Append(position, code);
    } else {
        m_framePositions.Append(position);
        m_frameCodes.Append(code);
    }
}

int32_t VoSENT::measureNibble(int64_t v, uint32_t kind)
{
    const double a = double(v - m_segment) / m_tick;
    const int64_t at = m_segment;
    // The segment start moves on even when the width fails, so the next nibble is measured from
    // this edge.
    m_segment = v;
    if (m_nibbleWindow.Holds(a)) {
        const int32_t k = int32_t(a + 0.5);
        // The CRC record holds a decoded value and a verdict instead of ticks, so onEdge writes it
        // itself.
        if (kind != kCrc)
            frameRecord(at, kind + uint32_t(k));
        return k;
    }
    m_error = true;
    frameRecord(at, kind + kWidthError);
    return -1;
}

void VoSENT::dropOldest()
{
    if (m_frames <= 0)
        return;
    --m_frames;
    // The oldest frame occupies the highest used bit, so masking to the new count removes it:
    // going from 16 frames to 15 leaves the mask 0x7FFF.
    const uint32_t keep = m_frames >= 32 ? ~0u : (1u << m_frames) - 1;
    m_r3 &= keep;
    m_r2 &= keep;
    std::copy(m_frameAt + 1, m_frameAt + 1 + m_frames, m_frameAt);
}

void VoSENT::onStatus(int64_t v, uint32_t record)
{
    m_statusOffset = int32_t(record & 0xFF);
    // A pulse of 20 ticks gives 8, which sets bit 3 and leaves bit 2 clear. A width error arrives
    // here as 2 and counts as 0.
    const uint32_t u = m_statusOffset < 12 ? 0u : uint32_t(std::min(m_statusOffset - 12, 15));
    if (m_perMessage == 0)
        return;
    m_r3 = (m_r3 << 1) | ((u >> 3) & 1);
    m_r2 = (m_r2 << 1) | ((u >> 2) & 1);
    if (m_frames < 18)
        m_frameAt[m_frames] = v;
    ++m_frames;
    // examineWindow either drops one frame or empties the window, so the count never passes
    // m_perMessage.
    if (m_frames == m_perMessage)
        examineWindow(v);
}

void VoSENT::examineWindow(int64_t v)
{
    const bool recommended = m_s.crcVariant != 0;
    // The message carries the end of the status nibble of the window's oldest frame: the
    // frame where it began, also when older frames were dropped before it.
    const int64_t start = m_frameAt[0];
    uint32_t code = 0;
    if (m_perMessage == 16) {
        // Bit 3 must be 1 in the oldest of the 16 frames and 0 in the other 15. Otherwise the
        // window slides by one frame and is tried again at the next status nibble.
        if (m_r3 != 0x8000) {
            dropOldest();
            return;
        }
        const uint32_t nibbles[3] = {(m_r2 >> 12) & 0xF, (m_r2 >> 8) & 0xF, (m_r2 >> 4) & 0xF};
        const bool good = CrcSensor::SentCrc4(nibbles, 3, recommended) == (m_r2 & 0xF);
        code = (good ? 0x20000000u : 0x30000000u) + (m_r2 & 0xFFFF);
    } else {
        // The mask picks window bits 17 to 11, 5 and 0: bit 3 must be set in frames 1 to 6 and
        // clear in frames 7, 13 and 18.
        if ((m_r3 & 0x3F821) != 0x3F000) {
            dropOldest();
            return;
        }
        const uint32_t received = (m_r2 >> 12) & 0x3F;
        // Frames 7 to 18 (window bits 11 to 0), bit 2 before bit 3, the first most significant.
        uint32_t input = 0;
        for (int bit = 11; bit >= 0; --bit)
            input = (input << 2) | ((m_r2 >> bit) & 1) << 1 | ((m_r3 >> bit) & 1);
        const uint32_t groups[4] = {(input >> 18) & 0x3F, (input >> 12) & 0x3F, (input >> 6) & 0x3F, input & 0x3F};
        const bool good = CrcSensor::SentCrc6(groups, 4, recommended) == received;
        const uint32_t high = (m_r3 >> 6) & 0xF, low = (m_r3 >> 1) & 0xF;
        // Frame 8 holds the configuration bit. When set, the low nibble extends the data to 16
        // bits; when clear, it is the lower half of an 8-bit ID.
        if ((m_r3 >> 10) & 1) {
            const uint32_t data = low << 12 | (m_r2 & 0xFFF);
            code = (good ? 0x40000000u : 0x50000000u) + (data << 10) + (high << 6) + received;
        } else {
            const uint32_t id = high << 4 | low;
            code = (good ? 0x80000000u : 0x90000000u) + (id << 18) + (received << 12) + (m_r2 & 0xFFF);
        }
    }
    Append(start, code);
    Append(v, kIdle);
    // Emptying the window keeps a frame from counting towards two messages.
    m_r3 = m_r2 = 0;
    m_frames = 0;
}

void VoSENT::onEdge(int64_t v)
{
    switch (m_state) {
    case kInPause: {
        const double a = double(v - m_segment) / m_tick;
        frameRecord(m_segment, m_pauseWindow.Holds(a) ? kPause + uint32_t(int64_t(a + 0.5))
                                                                                 : kPauseError);
        m_state = kSearch;
        m_segment = v;
        return;
    }
    case kInCrc: {
        const int64_t at = m_segment;
        const int32_t k = measureNibble(v, kCrc);
        if (k < 0) {
            if (!m_s.pause)
                m_state = kSearch;
            return;
        }
        // A status pulse shorter than 12 ticks becomes the zero point of the whole frame: after 11
        // ticks of status, a 15-tick nibble reads 4 instead of 3.
        const int32_t off = m_statusOffset >= 12 ? 12 : m_statusOffset;
        const uint32_t value = uint32_t(std::clamp(k - off, 0, 15));
        uint32_t data[8];
        const int n = m_s.DataNibbles();
        for (int i = 0; i < n; ++i)
            data[i] = uint32_t(std::clamp(int32_t(m_nibbles[i]) - off, 0, 15));
        const bool good = crc4().Of(data, n, m_s.crcVariant != 0) == value;
        if (!good)
            m_error = true;
        frameRecord(at, kCrc + (value << 4) + (good ? 0u : 3u));
        m_state = m_s.pause ? kInPause : kSearch;
        return;
    }
    case kInData: {
        const int32_t k = measureNibble(v, kDataNibble);
        // m_next and the state stay as they are, so the following segment is tried for the same
        // nibble.
        if (k < 0)
            return;
        m_nibbles[m_next++] = uint32_t(k);
        if (m_next >= m_s.DataNibbles()) {
            m_next = 0;
            m_state = m_s.Version2010() ? kInCrc : kSearch;
        }
        return;
    }
    case kInStatus: {
        const int32_t k = measureNibble(v, kStatus);
        if (k >= 0)
            m_state = kInData;
        onStatus(v, k >= 0 ? kStatus + uint32_t(k) : kStatus + kWidthError);
        return;
    }
    case kSearch: {
        if (m_segment >= v)
            return;
        const int64_t samples = v - m_segment;
        // Measured with the nominal tick, not the last m_tick, so one odd sync pulse cannot shift
        // the test for the next.
        const double a = double(samples) / m_nominal;
        if (m_syncWindow.Holds(a)) {
            m_inSync = true;
            m_state = kInStatus;
            // With a nominal tick of 30 samples, a pulse of 1708 samples is 56.9 nominal ticks and
            // sets the tick to 30.5 samples.
            m_tick = double(samples) / 56.0;
            frameRecord(m_segment, kSync + (uint32_t(samples) & 0x3FFFFFF));
            if (m_error)
                dropOldest();
            m_error = false;
            m_next = 0;
        } else if (m_inSync) {
            // Until a first sync pulse is found, segments that do not fit are passed over without
            // a record.
            frameRecord(m_segment, kSyncError);
        }
        m_segment = v;
        return;
    }
    }
}

void VoSENT::Run()
{
    FwCursorClearChannels();
    FwCursorAddChannel(m_channel);
    uint8_t word[16] = {};
    if (!FwCursorSeek(nullptr, word))
        return;
    const int64_t first = FwCursorFirst();
    FwSetProgressRange(0, 500, std::max<int64_t>(FwCursorLast() - first + 1, 1));
    const int32_t byteAt = m_channel >> 3, bitAt = m_channel & 7;
    const bool invert = m_s.polarity == 0; // Idle Low: the line inverted
    bool level = (((word[byteAt] >> bitAt) & 1) != 0) != invert;
    m_perMessage = m_s.mode == kShortSerial ? 16 : m_s.mode == kEnhancedSerial ? 18 : 0;
    Append(0, kIdle);
    m_framePositions.Append(0);
    m_frameCodes.Append(kIdle);
    m_state = kSearch;
    m_inSync = false;
    m_error = false;
    // The first segment begins at the range start, not at an edge, so it may be only part of a
    // pulse.
    m_segment = first;
    m_next = 0;
    m_statusOffset = 12;
    m_r3 = m_r2 = 0;
    m_frames = 0;
    m_tick = m_nominal;

    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    const ChangeBit bit(m_channel);
    for (int n; (n = FwCursorNextChanges(batch, kBatch)) > 0;) {
        if (FwCheckStop() & 2)
            break;
        FwUpdateProgress(batch[n - 1].position - first);
        for (int i = 0; i < n; ++i) {
            const bool now = bit.In(batch[i]) != invert;
            if (now == level)
                continue;
            level = now;
            if (!now) // segments end at falling edges; other events only accumulate
                onEdge(batch[i].position);
        }
    }
    // Ends the list where the last, unfinished segment began.
    Append(m_segment, kIdle);
}

} // namespace sent
