/*
 * Builds USB packets with their checksums and renders one list of them either as receiver words or
 * as sampled line levels, so both forms describe the same traffic. The builders put the PID first
 * and the CRC last, low byte first. Words and Lines walk the list in order and add idle time, SYNC
 * and end of packet themselves, so a packet's bytes must not contain them. A packet's error code
 * and end flag affect the words alone; the PRE rule affects the lines alone.
 */
#include "apps/mixscope/protocol/modules/usb11/tests/USB11BusWords.h"

#include "apps/mixscope/protocol/modules/usb11/cPAUSB11_FWData.h"
#include "common/crc/CrcUsb.h"

#include <cmath>

namespace usb11test {

namespace {

constexpr uint8_t kPre = 0x3C, kSetup = 0x2D, kIn = 0x69, kOut = 0xE1, kData0 = 0xC3, kData1 = 0x4B, kAck = 0xD2;

// The 16 bits after the PID of a token: 11 bits of value, then the CRC-5 with its first bit on
// the line in bit 11.
Packet fiveBitToken(uint8_t pid, uint32_t value11)
{
    const uint8_t crc = CrcUsb::Reverse5(CrcUsb::Crc5Of11(value11));
    const uint32_t v = (value11 & 0x7FF) | uint32_t(crc) << 11;
    return Packet{{pid, uint8_t(v), uint8_t(v >> 8)}};
}

} // namespace

Packet Sof(uint32_t frame) { return fiveBitToken(0xA5, frame); }

Packet Token(uint8_t pid, uint32_t address, uint32_t endpoint)
{
    // Address 5 and endpoint 1 give 5 | 0x80 = 0x85; larger values are cut to 7 and 4 bits.
    return fiveBitToken(pid, (address & 0x7F) | (endpoint & 0xF) << 7);
}

Packet Data(uint8_t pid, const std::vector<uint8_t> &payload, uint16_t crcXor)
{
    Packet p{{pid}};
    p.bytes.insert(p.bytes.end(), payload.begin(), payload.end());
    const uint16_t crc = uint16_t(CrcUsb::Crc16(payload.data(), payload.size()) ^ crcXor);
    p.bytes.push_back(uint8_t(crc));
    p.bytes.push_back(uint8_t(crc >> 8));
    return p;
}

Packet Handshake(uint8_t pid) { return Packet{{pid}}; }

Packet Raw(std::vector<uint8_t> bytes) { return Packet{std::move(bytes)}; }

std::vector<Packet> ControlRead(uint32_t address, const std::vector<uint8_t> &setup, const std::vector<uint8_t> &response,
                                size_t packetSize)
{
    std::vector<Packet> out{Token(kSetup, address, 0), Data(kData0, setup), Handshake(kAck)};
    // The data stage starts with DATA1, because the request itself went out as DATA0, and
    // alternates from there.
    bool one = true;
    // 18 bytes in packets of 8 give 8, 8 and 2; an empty response goes straight to the status
    // stage. The packet size must be above 0, or the loop would not advance.
    for (size_t at = 0; at < response.size(); at += packetSize) {
        const size_t n = std::min(packetSize, response.size() - at);
        out.push_back(Token(kIn, address, 0));
        out.push_back(Data(one ? kData1 : kData0, std::vector<uint8_t>(response.begin() + long(at), response.begin() + long(at + n))));
        out.push_back(Handshake(kAck));
        one = !one;
    }
    out.push_back(Token(kOut, address, 0));
    out.push_back(Data(kData1, {}));
    out.push_back(Handshake(kAck));
    return out;
}

patest::CaptureStreamWriter Traffic::Words(uint32_t samplesPerBit) const
{
    patest::CaptureStreamWriter w;
    // Sample periods since the last word. With the default 12 idle bits and 16 samples a bit, the
    // first word gets (12 + 8 + 8) * 16 = 448 and each later byte 128.
    uint64_t pending = 0;
    for (const Packet &p : packets) {
        pending += uint64_t(p.idleBits + 8) * samplesPerBit;   // idle, then the SYNC
        for (size_t k = 0; k < p.bytes.size(); ++k) {
            pending += 8ull * samplesPerBit;
            const bool last = k + 1 == p.bytes.size();
            w.AddWide(pending, false, USB11Word::Byte(p.bytes[k], k == 0, last && p.end, last ? p.error : 0));
            pending = 0;
        }
        // A packet without bytes still yields one word, a start event that may also carry the end
        // and the error.
        if (p.bytes.empty())
            w.AddWide(pending, false, USB11Word::Event(true, p.end, p.error));
        // Carried into the first word of the next packet; after the last packet it is dropped.
        pending += 3ull * samplesPerBit;   // end of packet
    }
    return w;
}

std::vector<uint8_t> Traffic::Lines(uint64_t rate) const
{
    std::vector<uint8_t> out;
    // The ideal end time in samples, kept as a fraction. At 100 MHz a full-speed bit is 8.33
    // samples, so bits come out 8 or 9 samples long and the rounding error does not add up.
    double t = 0;
    bool slow = low;        // the bit rate of the packet being sent
    bool fullLevels = !low; // J is D+ high
    auto put = [&](char state, double bits) {
        const uint8_t j = fullLevels ? 1 : 2, k = fullLevels ? 2 : 1;
        // Any state other than J and K drives both lines low.
        const uint8_t v = state == 'J' ? j : state == 'K' ? k : 0;
        const double bit = double(rate) / (slow ? 1.5e6 : 12e6);
        t += bits * bit;
        while (double(out.size()) < std::round(t))
            out.push_back(v);
    };
    bool afterPre = false;
    put('J', 16);
    for (const Packet &p : packets) {
        slow = low || afterPre;
        put('J', p.idleBits);
        // The SYNC pattern, sent as KJKJKJKK from the idle J level.
        std::vector<int> bits = {0, 0, 0, 0, 0, 0, 0, 1};
        for (uint8_t b : p.bytes)
            for (int i = 0; i < 8; ++i)
                bits.push_back((b >> i) & 1);
        char level = 'J';
        int ones = 0;
        // NRZI: a 0 changes the level and a 1 holds it.
        for (size_t i = 0; i < bits.size(); ++i) {
            if (bits[i] == 0)
                level = level == 'J' ? 'K' : 'J';
            put(level, 1);
            ones = bits[i] ? ones + 1 : 0;
            // After six ones a 0 is stuffed in to force a level change. The count includes the
            // last bit of the SYNC, so five ones at the start of the PID are enough.
            if (ones == 6) {
                level = level == 'J' ? 'K' : 'J';
                put(level, 1);
                ones = 0;
            }
        }
        // PRE matters only on a full-speed bus; in low-speed traffic the byte is sent as an
        // ordinary packet.
        const bool pre = !p.bytes.empty() && p.bytes[0] == kPre && !low;
        if (pre) {
            // The hub turns to low speed after four idle bits; no end of packet.
            put('J', 4);
            afterPre = true;
            continue;
        }
        put('S', 2);
        put('J', 1);
        // One PRE covers one packet, so each further low-speed packet needs its own.
        afterPre = false;
    }
    // The closing idle runs at the bus's own rate, even if the last packet was a slow one after a
    // PRE.
    slow = low;
    put('J', 16);
    return out;
}

} // namespace usb11test
