// The USB 1.1 plug-in on 50 million samples (fewer with a shorter JX_BENCH_SAMPLES): full speed at
// 48 MS/s (a SOF each millisecond, bulk IN transactions of 64 bytes back to back) and low speed at
// 12 MS/s (interrupt IN transactions of 8 bytes, keep-alives), against sigrok-cli's usb_signalling
// and usb_packet on the same bytes.
#include "bench/decode/DecodeBench.h"

#include "common/crc/CrcUsb.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Packets on D+ (channel 0) and D- (channel 1): NRZI, bit stuffing, SYNC, EOP of two bits.
class UsbTraffic
{
public:
    // One bit lasts 4 samples at 48 MS/s full speed and 8 at 12 MS/s low speed. The zero-length J
    // puts a first change at sample 0, so the line has a level from the start.
    UsbTraffic(uint64_t rate, bool low) : m_bit(double(rate) / (low ? 1.5e6 : 12e6)), m_low(low) { line(kJ, 0); }

    int64_t Now() const { return int64_t(std::llround(m_t)); }
    void Idle(double bits) { line(kJ, bits); }
    void KeepAlive()
    {
        line(kSe0, 2);
        line(kJ, 1);
    }
    // Gathers the unstuffed bits in sending order, then plays them through emitBit. The line must
    // be at J on entry, because the NRZI level starts there. A nonzero crc5Bits only selects the
    // token form, whose field is always the low 11 bits of value.
    void Packet(uint8_t pid, const std::vector<uint8_t> &payload, bool withCrc16, int crc5Bits = 0, uint32_t value = 0)
    {
        std::vector<int> bits;
        const auto put = [&](uint32_t v, int n) {
            for (int i = 0; i < n; ++i)
                bits.push_back(int((v >> i) & 1));
        };
        // Sent low bit first, this is seven zeros and a one: the line toggles seven times, then
        // holds.
        put(0x80, 8);
        // The high nibble is the PID's complement: 0x9 goes out as 0x69.
        put(uint32_t(pid | (~pid & 0xF) << 4), 8);
        if (crc5Bits) {
            put(value, 11);
            const uint8_t crc = CrcUsb::Crc5Of11(value);
            // The CRC5 goes out from bit 4 down, unlike the other fields, which put sends low bit
            // first.
            for (int i = 4; i >= 0; --i)
                bits.push_back((crc >> i) & 1);
        }
        for (uint8_t b : payload)
            put(b, 8);
        if (withCrc16)
            put(CrcUsb::Crc16(payload.data(), payload.size()), 16);
        int level = kJ, ones = 0;
        for (int b : bits) {
            emitBit(b, level, ones);
            // The stuffed 0 forces a transition and resets ones. The check follows the last bit
            // too, so a run of six ending the packet is still stuffed before SE0.
            if (ones == 6)
                emitBit(0, level, ones);
        }
        line(kSe0, 2);
        line(kJ, 1);
    }
    Capture Finish(int64_t end)
    {
        Capture c;
        for (const auto &ch : m_changes) {
            uint8_t word[16] = {};
            word[0] = ch.second;
            c.Append(ch.first, word);
        }
        c.Finish(end);
        return c;
    }

private:
    enum { kJ = 1, kK = 2, kSe0 = 0 };
    void emitBit(int bit, int &level, int &ones)
    {
        if (bit) {
            ++ones;
        } else {
            level = level == kJ ? kK : kJ;
            ones = 0;
        }
        line(level, 1);
    }
    void line(int state, double bits)
    {
        // J is D+ high at full speed, D- high at low speed.
        uint8_t word = state == kSe0 ? 0 : (state == kJ) != m_low ? 1 : 2;
        const int64_t at = Now();
        if (m_changes.empty() || m_changes.back().second != word) {
            // A state that took no time is replaced, so no two changes share a sample.
            if (!m_changes.empty() && m_changes.back().first == at)
                m_changes.back().second = word;
            else
                m_changes.emplace_back(at, word);
        }
        // Time adds up unrounded and only Now rounds, so a fractional bit length would not drift.
        m_t += bits * m_bit;
    }

    double m_t = 0;
    double m_bit;
    bool m_low;
    std::vector<std::pair<int64_t, uint8_t>> m_changes;
};

int64_t samples() { return std::min<int64_t>(kBenchSamples, 50000000); }

void fill(std::vector<uint8_t> &data, uint32_t &seed)
{
    for (uint8_t &b : data) {
        seed = seed * 1103515245u + 12345u;
        // Bits 16 to 23 are used because the low bits of such a generator repeat quickly; seed
        // carries on into the next packet.
        b = uint8_t(seed >> 16);
    }
}

Capture fullSpeed()
{
    const uint64_t rate = 48000000;
    UsbTraffic t(rate, false);
    std::vector<uint8_t> data(64);
    uint32_t frame = 0, seed = 7;
    int64_t nextFrame = 0;
    t.Idle(20);
    while (t.Now() < samples() - 20000) {
        if (t.Now() >= nextFrame) {
            t.Packet(0x5, {}, false, 11, frame++ & 0x7FF);
            t.Idle(20);
            // Stepping from the due time, 48000 samples on, keeps a SOF delayed by a transaction
            // from shifting later ones.
            nextFrame += int64_t(rate / 1000);
        }
        // Address 5 in the low seven bits, endpoint 1 above them.
        t.Packet(0x9, {}, false, 11, 5 | 1u << 7);
        t.Idle(4);
        fill(data, seed);
        t.Packet(0xB, data, true);
        t.Idle(4);
        t.Packet(0x2, {}, false);
        t.Idle(20);
    }
    return t.Finish(samples() - 1);
}

Capture lowSpeed()
{
    UsbTraffic t(12000000, true);
    std::vector<uint8_t> data(8);
    uint32_t seed = 3;
    t.Idle(20);
    while (t.Now() < samples() - 40000) {
        // Two bits of SE0 and one of J, a packet's ending with no packet before it.
        t.KeepAlive();
        t.Idle(10);
        t.Packet(0x9, {}, false, 11, 3 | 1u << 7);
        t.Idle(4);
        fill(data, seed);
        t.Packet(0x3, data, true);
        t.Idle(4);
        t.Packet(0x2, {}, false);
        t.Idle(40);
    }
    return t.Finish(samples() - 1);
}

void automatic(DecodeHost &host) { host.DefaultSettings(); }

void low(DecodeHost &host)
{
    host.DefaultSettings();
    host.Cfg().wDecoderFlags = 0;
}

// Registration runs during static initialization; the second case is registered only if the first
// call returns true.
const bool registered =
    RegisterDecodeCase({"dec_usb", "full_speed", 48000000, 0x03, fullSpeed, automatic,
                        {"-P", "usb_signalling,usb_packet", "-A", "usb_packet"}}) &&
    RegisterDecodeCase({"dec_usb", "low_speed", 12000000, 0x03, lowSpeed, low,
                        {"-P", "usb_signalling:signalling=low-speed,usb_packet:signalling=low-speed", "-A",
                         "usb_packet"}});

} // namespace
