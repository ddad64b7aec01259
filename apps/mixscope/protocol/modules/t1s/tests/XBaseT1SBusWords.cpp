/*
 * Turns a described frame into bytes and then into capture words appended to a stream. FrameBytes
 * joins the addresses, type, body and FCS; Add writes one word per byte, then the ESD events and
 * the end word. The BusWords methods return the object, so calls chain in bus order.
 */
#include "apps/mixscope/protocol/modules/t1s/tests/XBaseT1SBusWords.h"

#include "apps/mixscope/protocol/modules/t1s/cPAXBaseT1S_FWData.h"

namespace t1stest {

uint32_t EthernetFcs(const std::vector<uint8_t> &bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

std::vector<uint8_t> Ipv4(uint8_t protocol, const uint8_t src[4], const uint8_t dst[4], int optionBytes, int payload)
{
    const int header = 20 + optionBytes;
    const int total = header + payload;
    std::vector<uint8_t> h(size_t(total), 0);
    // The low nibble counts 4-byte units, so optionBytes must be a multiple of 4: 8 option bytes
    // give a 28-byte header and 0x47.
    h[0] = uint8_t(0x40 | (header / 4));
    h[2] = uint8_t(total >> 8);
    h[3] = uint8_t(total);
    h[8] = 64;
    h[9] = protocol;
    for (int i = 0; i < 4; ++i) {
        h[size_t(12 + i)] = src[i];
        h[size_t(16 + i)] = dst[i];
    }
    for (int i = 20; i < header; ++i)
        h[size_t(i)] = 1;   // NOP options
    // One's-complement sum over the header while the checksum field is still zero; carries are
    // folded back into the low 16 bits.
    uint32_t sum = 0;
    for (int i = 0; i < header; i += 2)
        sum += uint32_t(h[size_t(i)] << 8 | h[size_t(i + 1)]);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    h[10] = uint8_t(~sum >> 8);
    h[11] = uint8_t(~sum);
    for (int i = header; i < total; ++i)
        h[size_t(i)] = uint8_t(i);
    return h;
}

std::vector<uint8_t> FrameBytes(const Frame &f)
{
    std::vector<uint8_t> b(f.dest, f.dest + 6);
    b.insert(b.end(), f.src, f.src + 6);
    if (f.withType) {
        b.push_back(uint8_t(f.type >> 8));
        b.push_back(uint8_t(f.type));
        b.insert(b.end(), f.body.begin(), f.body.end());
    }
    // The FCS covers everything appended so far, so it must come last; its low byte is sent first.
    if (f.withFcs) {
        const uint32_t fcs = EthernetFcs(b);
        for (int k = 0; k < 4; ++k)
            b.push_back(uint8_t(fcs >> (8 * k)));
    }
    return b;
}

BusWords &BusWords::Word(uint32_t data, bool trigger)
{
    stream.AddWide(4, trigger, data);
    return *this;
}

BusWords &BusWords::Event(uint32_t code) { return Word(XBaseT1SWord::EventCode(code)); }

BusWords &BusWords::Add(const Frame &f)
{
    const std::vector<uint8_t> bytes = FrameBytes(f);
    for (size_t i = 0; i < bytes.size(); ++i) {
        uint32_t w = XBaseT1SWord::Byte(bytes[i]);
        if (i == 0)
            w |= XBaseT1SWord::kSof;
        // An error whose index lies past the last byte marks no word.
        for (const auto &e : f.errors)
            if (size_t(e.first) == i)
                w |= XBaseT1SWord::Error(e.second);
        Word(w, f.trigger && i == 0);
    }
    for (uint32_t e : f.esd)
        Event(e);
    Word(XBaseT1SWord::kEof);
    return *this;
}

// Three items in order: an IPv4 frame with protocol 17, a beacon, and a plain frame with eight
// body bytes.
BusWords DemoCapture()
{
    BusWords w;
    const uint8_t a[4] = {192, 168, 1, 10}, b[4] = {10, 0, 0, 1};
    Frame ip;
    ip.type = 0x0800;
    ip.body = Ipv4(17, a, b, 0, 12);
    w.Add(ip);
    w.Event(XBaseT1SWord::Beacon);
    Frame plain;
    plain.body = {1, 2, 3, 4, 5, 6, 7, 8};
    w.Add(plain);
    return w;
}

} // namespace t1stest
