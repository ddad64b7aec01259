/*
 * Decodes the captured clock and data lines into records of a code and a sample position.
 * RunDecode settles the range, channels and mode, then one of the three decoders passes a step
 * function to walk, which calls it for each change of the clock level. Between frames the step
 * picks the direction from the time since the last edge, then feeds bits to FrameBitStep or
 * RawBitStep, which share the frame state in the members. The keyboard and mouse decoders gather
 * unrequested device bytes into m_packet and write them at the next long gap, while bytes
 * following a host command are read as its replies.
 */
#include "plugins/dec_ps2/PS2_Analysis.h"

#include "plugins/dec_ps2/Ps2Settings.h"

#include "plugins/framework/samples/CaptureMarks.h"
#include "plugins/framework/samples/ChangeBatch.h"
#include "plugins/framework/samples/ChannelGuard.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"

#include <memory>
#include <utility>

namespace Ps2 {

namespace {

// The start choice is in bits 8 to 11 of the settings word: 0 is the beginning of the capture, any
// other value is the number of a mark.
int64_t rangeStart(const _PLUGINCFG *cfg)
{
    const uint32_t from = (cfg->dwSettings[kWord] >> 8) & 0xF;
    return from == 0 ? 0 : CaptureMark(cfg, from);
}

// The end choice is in bits 12 to 15. 0 takes the last sample, one before CaptureEnd, and an empty
// capture gives 0 instead of -1.
int64_t rangeEnd(const _PLUGINCFG *cfg)
{
    const uint32_t to = (cfg->dwSettings[kWord] >> 12) & 0xF;
    return to == 0 ? std::max<int64_t>(CaptureEnd(cfg) - 1, 0) : CaptureMark(cfg, to);
}

// Negative, so it differs from all command bytes (0 to 0xff) and from the markers 0xfffc to 0xffff
// that `pending` can also hold.
constexpr int32_t kNone = -1;

} // namespace

// Returns false when the data check refuses, the rate is 0 or a channel is unusable. A pass
// stopped part way still returns true, as does a configuration without a mode, which gives no
// records.
bool PS2_Analysis::RunDecode(_PLUGINCFG *cfg)
{
    m_cfg = cfg;
    // Comes first because the code below reads the settings words at their places in the current
    // layout.
    ConvertSettings(cfg);
    if (DataCheckRefuses(this, cfg))
        return false;
    // Records of an earlier run are dropped, or the new ones would be appended to them.
    if (Codes().Count() != 0 || Positions().Count() != 0)
        ResetStores();
    m_clock = cfg->iChannelMap[0];
    m_data = cfg->iChannelMap[1];
    m_rate = cfg->u64SampleRate;
    // Gaps are times: a rate of 0 makes none of them measurable.
    if (m_rate == 0 || !ChannelUsable(cfg, m_clock) || !ChannelUsable(cfg, m_data))
        return false;
    m_first = rangeStart(cfg);
    m_last = rangeEnd(cfg);
    // The two marks can lie in either order on the capture; the walk needs the earlier one first.
    if (m_first > m_last)
        std::swap(m_first, m_last);
    auto cursor = std::make_unique<SampleCursor>();
    cursor->Init(cfg, m_first, m_last);
    cursor->ClearChannels();
    cursor->AddChannel(m_clock);
    cursor->AddChannel(m_data);
    switch (ModeOf(cfg)) {
    case Mode::kKeyboard: DecodeKeyboard(*cursor); break;
    case Mode::kMouse: DecodeMouse(*cursor); break;
    case Mode::kOther: DecodeRaw(*cursor); break;
    case Mode::kNone: break;
    }
    return true;
}

// The product is taken in 128 bits because a long gap times 10^6 can exceed 64 bits. The division
// rounds down: at 24 MHz, 1919 samples count as 79 us and 1920 as 80 us. m_rate must not be 0,
// which RunDecode has ensured.
bool PS2_Analysis::gapAtLeastUs(int64_t gap, uint64_t us) const
{
    // gap x 10^6 / rate >= us, in whole microseconds as the time is counted.
    return (unsigned __int128)gap * 1000000u / m_rate >= us;
}

// Resets the shared frame state and calls `step` for each clock edge with the data level at that
// sample and the distance to the previous clock edge. False means the progress gate stopped the
// pass; callers then leave out their closing records.
template <typename Step>
bool PS2_Analysis::walk(SampleCursor &cursor, Step step)
{
    uint8_t word[16] = {};
    m_collector.Reset();
    m_state = m_previous = 1;
    m_ones = m_frameBits = 0;
    m_inFrame = m_idleWritten = false;
    // A failed seek counts as a finished pass without edges, so the caller still writes its final
    // idle record.
    if (!cursor.Seek(m_first, word))
        return true;
    const ChangeBit clock(m_clock), data(m_data);
    bool clockLevel = ChannelBit(m_clock).In(word);
    // The first gap is measured from the range start, since no earlier edge is known.
    int64_t lastEdge = m_first;
    ProgressGate progress = ProgressGate::Pass(m_cfg, m_first, m_last, 0);
    ChangeBatch batch(cursor);
    int64_t position;
    const CursorChange *c;
    while (batch.Next(&position, &c)) {
        if (!progress.Step(position))
            return false;
        const bool level = clock.In(*c);
        // A change on the data line alone is no edge. lastEdge stays as it was, so gaps always run
        // from clock edge to clock edge.
        if (level == clockLevel)
            continue;
        clockLevel = level;
        step(Edge{position, level, int(data.In(*c)), position - lastEdge});
        lastEdge = position;
    }
    return true;
}

// Takes one sampled bit through the frame: state 1 waits for a low start bit, 2 gathers eight data
// bits, 3 passes the parity bit, 4 the stop bit and 5 the device's acknowledge, which exists only
// in host frames. A device frame thus takes 11 bits and a host frame 12.
void PS2_Analysis::FrameBitStep(int data, Direction dir, int64_t position)
{
    const int32_t before = m_state;
    switch (m_state) {
    case 1:
        if (data == 0) {
            m_inFrame = true;
            ++m_frameBits;
            m_collector.start = position;
            m_state = 2;
        }
        break;
    case 2:
        if (m_collector.start == -1)
            m_collector.start = position;
        // Data arrives lowest bit first: the bits 0 0 1 1 1 0 0 0 build 4 + 8 + 16 = 0x1c.
        m_collector.code |= uint32_t(data) << m_collector.bits;
        ++m_collector.bits;
        ++m_frameBits;
        if (m_collector.bits == 8)
            m_state = 3;
        break;
    case 3:
        ++m_frameBits;
        m_state = 4;
        break;
    case 4:
        ++m_frameBits;
        if (dir == kDeviceToHost) {
            m_state = 1;
            m_inFrame = false;
        } else {
            m_state = 5;
        }
        break;
    default:
        ++m_frameBits;
        m_state = 1;
        m_inFrame = false;
        break;
    }
    // Keeps the state before this bit. With m_state back at 1, a previous state of 4 tells the
    // decoders that a device frame has just ended, and 5 that a host frame has; while waiting for
    // a start bit it is 1.
    m_previous = before;
}

// The idle record marks where the byte stops, so the caller must have set `end` before calling.
void PS2_Analysis::WriteByteRecord(const ByteCollector &c)
{
    AddRecord(c.code, c.start);
    AddRecord(kIdle, c.end);
}

// Writes the gathered bytes as one group: an opening record, the tagged bytes and a closing
// record, all at the first byte's start, then idle at the last byte's end. With equal positions,
// only the order of the calls keeps the sequence. For set 2 (index 1), E0 14 gives 0x18000000,
// 0x131000e0, 0x13100014, 0x19000000.
void PS2_Analysis::FlushKeyPacket(int scanSet)
{
    if (m_packet.empty())
        return;
    static const uint32_t kTag[4] = {0x13000000, 0x13100000, 0x13200000, 0};
    const int64_t at = m_packet.front().start;
    AddRecord(0x18000000, at);
    for (const ByteCollector &b : m_packet)
        AddRecord(b.code | kTag[scanSet & 3], at);
    AddRecord(0x19000000, at);
    AddRecord(kIdle, m_packet.back().end);
    m_packet.clear();
}

// `pending` holds the last host byte, or a marker above 0xff after a parameter, and `responses`
// counts the device bytes since then. Together they decide how a device byte is read; with kNone
// it is key data and joins the packet.
void PS2_Analysis::DecodeKeyboard(SampleCursor &cursor)
{
    Direction dir = kDeviceToHost;
    // Counted from 0, so 1 is scan code set 2.
    int scanSet = int((m_cfg->dwSettings[kWord] >> 20) & 3);
    int32_t pending = kNone;
    int responses = 0;
    bool ledParameter = false, scanParameter = false, typematicParameter = false;
    m_packet.clear();
    auto ack = [](uint32_t nn) { return nn == 0xfa ? 0x610000fau : nn == 0xfe ? 0x1b0000feu : nn | 0x62000000u; };
    const bool finished = walk(cursor, [&](const Edge &e) {
        // m_frameBits is 0 only between frames, so the direction cannot change inside one. A
        // falling edge starts a device frame, and 8 ms of quiet before it separates two key
        // packets. A rising edge after at least 80 us low is the host releasing the clock to send.
        if (m_frameBits == 0) {
            if (!e.rising) {
                dir = kDeviceToHost;
                if (gapAtLeastUs(e.gap, 8000))
                    FlushKeyPacket(scanSet);
            } else if (gapAtLeastUs(e.gap, 80)) {
                FlushKeyPacket(scanSet);
                dir = kHostToDevice;
            }
        }
        if (dir == kDeviceToHost) {
            if (!e.rising) {
                // Device bits are sampled on falling edges. The frame is closed on the rising edge
                // after the stop bit, so `end` covers the last clock pulse; the m_frameBits test
                // stops later rising edges from closing it again.
                FrameBitStep(e.data, dir, e.position);
            } else if (m_previous == 4 && m_state == 1 && m_frameBits != 0) {
                m_frameBits = 0;
                m_collector.end = e.position;
                const uint32_t nn = m_collector.code & 0xff;
                uint32_t code = 0;
                bool write = true;
                switch (pending) {
                case kNone:
                    m_packet.push_back(m_collector);
                    write = false;
                    break;
                case 0xee:
                    code = nn == 0xee ? 0x1f0000eeu : nn == 0xfe ? 0x1b0000feu : nn | 0x1f100000u;
                    pending = kNone;
                    break;
                case 0xf2:
                    // Identify has three replies: FA AB 83 is written as 0x610000fa, 0x210000ab
                    // and 0x22000083, after which device bytes are key data again.
                    code = responses == 0 ? (nn == 0xfa ? 0x610000fau : nn | 0x62000000u)
                           : responses == 1 ? nn | 0x21000000u
                                            : nn | 0x22000000u;
                    if (responses >= 2)
                        pending = kNone;
                    break;
                case 0xfe:
                    code = nn | 0x1a000000u;
                    pending = kNone;
                    break;
                case 0xff:
                    // Reset is answered twice, first by the acknowledge and later by the self-test
                    // result, so `pending` is kept until the second byte.
                    if (responses == 0) {
                        code = ack(nn);
                    } else {
                        code = nn == 0xaa ? 0x300000aau : (nn == 0xfc || nn == 0xfd) ? nn | 0x31000000u : nn | 0x40000000u;
                        pending = kNone;
                    }
                    break;
                // Marker set when the host asked for the current scan code set with parameter 0:
                // an acknowledge comes first, then the set number.
                case 0xfffe:
                    if (responses == 0) {
                        code = ack(nn);
                    } else {
                        code = nn <= 3 ? nn | 0x1d300000u : nn | 0x1d400000u;
                        pending = kNone;
                    }
                    break;
                // Other commands and the remaining markers expect a single acknowledge.
                default:
                    code = ack(nn);
                    pending = kNone;
                    break;
                }
                ++responses;
                if (write) {
                    m_collector.code = code;
                    WriteByteRecord(m_collector);
                }
                m_collector.Reset();
            }
            return;
        }
        // Host to device.
        if (!e.rising) {
            // Host bits are sampled on rising edges, beginning with the clock release, which
            // carries the start bit. The acknowledge is driven by the device and is the one bit
            // read on a falling edge.
            if (m_state == 5)
                FrameBitStep(e.data, dir, e.position);
            return;
        }
        if (!(m_previous == 5 && m_state == 1)) {
            FrameBitStep(e.data, dir, e.position);
            return;
        }
        m_frameBits = 0;
        // Without this the rising edge that starts the next host frame would look like the end of
        // this one and its start bit would be lost.
        m_previous = 1;
        m_collector.end = e.position;
        const uint32_t nn = m_collector.code & 0xff;
        uint32_t code;
        if (ledParameter) {
            code = (nn & 0xf8) == 0 ? nn | 0x1c000000u : nn | 0x1c100000u;
            if (m_packet.size() == 1) {
                ByteCollector b = m_packet.front();
                const uint32_t v = b.code & 0xff;
                b.code = v == 0xaa ? 0x300000aau : (v == 0xfc || v == 0xfd) ? v | 0x31000000u : v;
                WriteByteRecord(b);
                m_packet.clear();
            }
            pending = 0xffff;
        } else if (scanParameter) {
            if (nn == 0) {
                code = 0x1d000000u;
                pending = 0xfffe;
            } else if (nn <= 3) {
                code = nn | 0x1d100000u;
                // Packets from here on carry the new set's tag: parameter 3 gives index 2. Earlier
                // bytes were already flushed with the old set when this host frame began.
                scanSet = int(nn) - 1;
                pending = 0xfffd;
            } else {
                code = nn | 0x1d200000u;
                pending = kNone;
            }
        } else if (typematicParameter) {
            code = nn & 0x80 ? nn | 0x1e100000u : nn | 0x1e000000u;
            pending = nn & 0x80 ? kNone : 0xfffc;
        } else {
            code = nn | 0xc0000000u;
            pending = int32_t(nn);
            // Both commands put the keyboard back to its default, scan code set 2.
            if (nn == 0xf6 || nn == 0xff)
                scanSet = 1;
        }
        // A byte taken as a parameter never starts another parameter, even if it equals a command:
        // after F3, a second F3 is the typematic value.
        const bool wasParameter = ledParameter || scanParameter || typematicParameter;
        ledParameter = !wasParameter && nn == 0xed;
        scanParameter = !wasParameter && nn == 0xf0;
        typematicParameter = !wasParameter && nn == 0xf3;
        m_collector.code = code;
        WriteByteRecord(m_collector);
        m_collector.Reset();
        responses = 0;
    });
    if (!finished)
        return;
    // No gap follows the last packet, so it is written here; the closing idle record then reaches
    // to the end of the range.
    FlushKeyPacket(scanSet);
    AddRecord(kIdle, m_last);
}

// The type sets the packet length: 0 takes three bytes, 1 and 2 take four, and 4, an unknown
// identifier, takes one. Type 3 means not known yet. The type is passed by reference because a
// self-test packet can change it for the packets that follow.
void PS2_Analysis::FlushMousePacket(int &mouseType)
{
    if (m_packet.empty())
        return;
    auto typeOf = [](uint32_t id) { return id == 0 ? 0 : id == 3 ? 1 : id == 4 ? 2 : 4; };
    const size_t n = m_packet.size();
    const uint32_t first = m_packet.front().code & 0xff;
    const int length = mouseType == 0 ? 3 : (mouseType == 1 || mouseType == 2) ? 4 : 1;
    // A self-test result followed by an identifier, as a mouse sends after power-on. AA 03 gives
    // 0x300000aa and 0x20000003 and switches to type 1. It is tested first so that it also works
    // while the type is unknown.
    if (n == 2 && (first == 0xaa || first == 0xfc)) {
        ByteCollector a = m_packet[0], b = m_packet[1];
        a.code = first == 0xaa ? 0x300000aau : 0x310000fcu;
        WriteByteRecord(a);
        mouseType = typeOf(b.code & 0xff);
        b.code = (b.code & 0xff) | 0x20000000u;
        WriteByteRecord(b);
    } else if (mouseType != 3 && (n == 2 || int(n) < length)) {
        const int64_t at = m_packet.front().start;
        AddRecord(0x16000000, at);
        for (const ByteCollector &b : m_packet)
            AddRecord((b.code & 0xff) | 0xd1000000u, at);
        AddRecord(0x17000000, at);
        AddRecord(kIdle, m_packet.back().end);
    } else if (mouseType == 3) {
        return; // no type yet: the bytes wait
    } else {
        static const uint32_t kTag[5] = {0x10000000, 0x11000000, 0x12000000, 0, 0xd0000000};
        const int64_t at = m_packet.front().start;
        AddRecord(0x16000000, at);
        for (int k = 0; k < length; ++k)
            AddRecord((m_packet[size_t(k)].code & 0xff) | kTag[mouseType], at);
        AddRecord(0x17000000, at);
        AddRecord(kIdle, m_packet[size_t(length) - 1].end);
        // Bytes beyond the packet length are written one by one outside the group: of four bytes
        // from a standard mouse, the fourth becomes 0x40000000 | byte.
        for (size_t k = size_t(length); k < n; ++k) {
            ByteCollector b = m_packet[k];
            b.code = (b.code & 0xff) | 0x40000000u;
            WriteByteRecord(b);
        }
    }
    m_packet.clear();
}

// Follows the same scheme as DecodeKeyboard, but the gap that ends a packet depends on the report
// rate, and identifier replies set the packet length.
void PS2_Analysis::DecodeMouse(SampleCursor &cursor)
{
    Direction dir = kDeviceToHost;
    int mouseType = int((m_cfg->dwSettings[kWord] >> 22) & 3);
    uint64_t reportRate = 100;
    int32_t pending = kNone;
    int responses = 0;
    bool rateParameter = false, resolutionParameter = false;
    m_packet.clear();
    auto ack = [](uint32_t nn) {
        return nn == 0xfa ? 0x610000fau : nn == 0xfe ? 0x1b0000feu : nn == 0xfc ? 0x630000fcu : nn | 0x62000000u;
    };
    // Here an unknown identifier counts as a standard mouse, while FlushMousePacket turns it into
    // type 4.
    auto typeOfId = [](uint32_t id) { return id == 3 ? 1 : id == 4 ? 2 : 0; };
    const bool finished = walk(cursor, [&](const Edge &e) {
        if (m_frameBits == 0) {
            // At 100 reports per second the period is 10 ms, so a gap of 8 ms ends the packet; at
            // 200 it is 4 ms. The comparison is multiplied out to avoid rounding.
            if (!e.rising) {
                dir = kDeviceToHost;
                // 80 % of one report period: gap x 10^6 / rate >= 0.8 x 10^6 / report rate.
                if ((unsigned __int128)e.gap * 1000000u * reportRate >= (unsigned __int128)800000u * m_rate)
                    FlushMousePacket(mouseType);
            } else if (gapAtLeastUs(e.gap, 80)) {
                FlushMousePacket(mouseType);
                dir = kHostToDevice;
            }
        }
        if (dir == kDeviceToHost) {
            if (!e.rising) {
                FrameBitStep(e.data, dir, e.position);
            } else if (m_previous == 4 && m_state == 1 && m_frameBits != 0) {
                m_frameBits = 0;
                m_collector.end = e.position;
                const uint32_t nn = m_collector.code & 0xff;
                uint32_t code = 0;
                bool write = true;
                switch (pending) {
                case kNone:
                    m_packet.push_back(m_collector);
                    write = false;
                    break;
                case 0xf2:
                    if (responses == 0) {
                        code = ack(nn);
                    } else {
                        code = nn | 0x20000000u;
                        mouseType = typeOfId(nn);
                        pending = kNone;
                    }
                    break;
                case 0xfe:
                    code = nn | 0x1a000000u;
                    pending = kNone;
                    break;
                // Reset has three replies: FA, then the self-test result, then the identifier,
                // which sets the type for later packets.
                case 0xff:
                    if (responses == 0) {
                        code = ack(nn);
                    } else if (responses == 1) {
                        code = nn == 0xaa ? 0x300000aau : nn == 0xfc ? 0x310000fcu : nn | 0x40000000u;
                    } else {
                        code = nn | 0x20000000u;
                        mouseType = typeOfId(nn);
                        pending = kNone;
                    }
                    break;
                default:
                    code = ack(nn);
                    pending = kNone;
                    break;
                }
                ++responses;
                if (write) {
                    m_collector.code = code;
                    WriteByteRecord(m_collector);
                }
                m_collector.Reset();
            }
            return;
        }
        if (!e.rising) {
            if (m_state == 5)
                FrameBitStep(e.data, dir, e.position);
            return;
        }
        if (!(m_previous == 5 && m_state == 1)) {
            FrameBitStep(e.data, dir, e.position);
            return;
        }
        m_frameBits = 0;
        m_previous = 1;
        m_collector.end = e.position;
        const uint32_t nn = m_collector.code & 0xff;
        uint32_t code;
        if (rateParameter) {
            // A rate of 0 reports nothing: the previous rate stays the packet clock.
            if (nn != 0)
                reportRate = nn;
            code = nn | 0x14000000u;
            pending = 0xffff;
        } else if (resolutionParameter) {
            code = nn | 0x15000000u;
            pending = 0xfffe;
        } else {
            code = nn | 0xc0000000u;
            pending = int32_t(nn);
            // Set Defaults and Reset return the mouse to 100 reports per second, so the packet gap
            // goes back to 8 ms.
            if (nn == 0xf6 || nn == 0xff)
                reportRate = 100;
        }
        const bool wasParameter = rateParameter || resolutionParameter;
        rateParameter = !wasParameter && nn == 0xf3;
        resolutionParameter = !wasParameter && nn == 0xe8;
        m_collector.code = code;
        WriteByteRecord(m_collector);
        m_collector.Reset();
        responses = 0;
    });
    if (!finished)
        return;
    FlushMousePacket(mouseType);
    AddRecord(kIdle, m_last);
}

// Uses the states of FrameBitStep but writes a record for each part of the frame: start bit, data
// byte, parity, stop bit and, for the host, acknowledge. The bit's level picks the code, so
// unexpected levels remain visible.
void PS2_Analysis::RawBitStep(int data, Direction dir, int64_t position)
{
    const int32_t before = m_state;
    ++m_frameBits;
    // The record goes at the collector's start if one is set, otherwise at this bit. The reset
    // afterwards makes the data byte start at its first data bit, not at the start bit.
    auto write = [&](uint32_t code) {
        AddRecord(code, m_collector.start == -1 ? position : m_collector.start);
        m_collector.Reset();
    };
    switch (m_state) {
    case 1:
        if (data == 0) {
            m_inFrame = true;
            m_collector.start = position;
            write(0xb0000000u);
            m_idleWritten = false;
            m_state = 2;
        } else {
            // This was no start bit, so the count goes back to 0 and the next edge may choose the
            // direction anew.
            --m_frameBits;
        }
        break;
    case 2:
        if (m_collector.start == -1)
            m_collector.start = position;
        m_ones += data;
        m_collector.code |= uint32_t(data) << m_collector.bits;
        if (++m_collector.bits == 8) {
            write((dir == kHostToDevice ? 0xc0000000u : 0xd0000000u) | m_collector.code);
            m_state = 3;
        }
        break;
    case 3:
        // Odd parity gives 0x80000000, even 0x70000000. Byte 0x1c has three ones: parity bit 0
        // keeps the sum odd, parity bit 1 makes it 4 and gives 0x70000001.
        write(uint32_t(data) | ((m_ones + data) % 2 == 1 ? 0x80000000u : 0x70000000u));
        m_ones = 0;
        m_state = 4;
        break;
    case 4:
        write(data ? 0xa0000001u : 0xa1000000u);
        if (dir == kDeviceToHost) {
            m_state = 1;
            m_inFrame = false;
        } else {
            m_state = 5;
        }
        break;
    default:
        write(data ? 0x50000001u : 0x60000000u);
        m_state = 1;
        m_inFrame = false;
        break;
    }
    m_previous = before;
}

// Treats each frame by itself, with no packets or command replies. One idle record follows each
// completed frame, and m_idleWritten blocks a second until the next start bit clears it.
void PS2_Analysis::DecodeRaw(SampleCursor &cursor)
{
    Direction dir = kDeviceToHost;
    const bool finished = walk(cursor, [&](const Edge &e) {
        if (m_frameBits == 0) {
            if (!e.rising)
                dir = kDeviceToHost;
            else if (gapAtLeastUs(e.gap, 80))
                dir = kHostToDevice;
        }
        if (dir == kDeviceToHost) {
            if (!e.rising)
                RawBitStep(e.data, dir, e.position);
            else if (m_previous == 4 && m_state == 1 && !m_idleWritten && m_frameBits != 0) {
                AddRecord(kIdle, e.position);
                m_frameBits = 0;
                m_idleWritten = true;
            }
            return;
        }
        if (!e.rising) {
            if (m_state == 5)
                RawBitStep(e.data, dir, e.position);
            return;
        }
        // This rising edge ends the acknowledge pulse and carries no bit, so it must not reach
        // RawBitStep.
        if (m_previous == 5 && m_state == 1 && !m_idleWritten) {
            AddRecord(kIdle, e.position);
            m_frameBits = 0;
            m_idleWritten = true;
            m_previous = 1;
            return;
        }
        RawBitStep(e.data, dir, e.position);
    });
    if (finished)
        AddRecord(kIdle, m_last);
}

// Nothing is published after a refused decode. Otherwise the result is the number of stored codes,
// which can be 0.
int64_t PS2_Analysis::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (!decoded)
        return 0;
    PublishStores(cfg);
    return Codes().Count();
}

} // namespace Ps2
