/*
 * Builds the two byte streams of a TC6 transaction, SDI and SDO, and clocks them out together on
 * the SPI bus generator. Header and footer words are assembled from their fields and given odd
 * parity last, since the parity covers the other bits. Control transactions place the MAC-PHY's
 * answer one word behind the request, and data transactions interleave header, payload and footer.
 * Both kinds end in Transaction, which frames the bytes with chip select, so successive calls
 * append to one bus in call order.
 */
#include "plugins/dec_oatc6/tests/Tc6LinkGenerator.h"

#include <zlib.h>

#include <algorithm>

namespace Tc6 {

namespace {

void putBe32(std::vector<uint8_t> &b, uint32_t w)
{
    // The counter is signed because the loop ends by going below zero.
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(uint8_t(w >> s));
}

// The register words on the line: in protected mode each value is followed by its complement.
std::vector<uint32_t> registerWords(const std::vector<uint32_t> &values, bool protectedMode)
{
    std::vector<uint32_t> words;
    for (uint32_t v : values) {
        words.push_back(v);
        // 0x11223344 is followed by 0xEEDDCCBB, so n values take 2n words on the line while LEN
        // still counts n.
        if (protectedMode)
            words.push_back(~v);
    }
    return words;
}

} // namespace

uint32_t WithParity(uint32_t word)
{
    // Bit 0 is cleared first, so whatever parity the caller passed in has no effect: 0x00001000
    // has one bit set and stays as it is, while 0 becomes 1.
    word &= ~1u;
    return __builtin_popcount(word) % 2 == 0 ? word | 1 : word;
}

uint32_t ControlHeader(bool write, uint32_t mms, uint32_t address, uint32_t len)
{
    // Each field is masked to its width, so an oversized value is cut and cannot spill into its
    // neighbour. A write to 0x10 with len 1 gives 0x20001002, whose three set bits need no parity
    // bit.
    return WithParity(uint32_t(write) << 29 | (mms & 0xF) << 24 | (address & 0xFFFF) << 8 | (len & 0x7F) << 1);
}

uint32_t ChunkFlags::Bits() const
{
    // Header and footer share these bit positions, which lets one ChunkFlags serve either line.
    // The top bits, which differ between the two, are added by the callers.
    return uint32_t(dv) << 21 | uint32_t(sv) << 20 | (swo & 0xF) << 16 | uint32_t(fd) << 15 | uint32_t(ev) << 14 |
           (ebo & 0x3F) << 8;
}

uint32_t DataHeader(const ChunkFlags &f, bool seq)
{
    return WithParity(1u << 31 | uint32_t(seq) << 30 | f.Bits());
}

uint32_t DataFooter(const ChunkFlags &f)
{
    return WithParity(1u << 29 | f.Bits()); // SYNC set: the MAC-PHY is configured
}

std::vector<uint8_t> WithFcs(const std::vector<uint8_t> &frame)
{
    // The inner call with Z_NULL returns zlib's starting value for a CRC.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), frame.data(), uInt(frame.size()));
    std::vector<uint8_t> b = frame;
    for (int k = 0; k < 4; ++k)
        b.push_back(uint8_t(crc >> (8 * k)));
    return b;
}

std::vector<uint8_t> MakeFrame(size_t length, uint8_t seed)
{
    std::vector<uint8_t> f = {0x01, 0x80, 0xC2, 0x00, 0x00, 0x0E, 0x02, 0x11, 0x22, 0x33, 0x44, 0x55, 0x08, 0x00};
    for (size_t i = f.size(); i < length; ++i)
        f.push_back(uint8_t(seed + i * 13));
    // Needed for lengths below 14, where the fixed header itself has to be cut.
    f.resize(length);
    return f;
}

std::vector<Chunk> FrameChunks(const std::vector<uint8_t> &bytes, int payload, bool receive)
{
    std::vector<Chunk> chunks;
    const size_t p = size_t(payload);
    // A frame of 104 bytes with a payload of 32 gives chunks at 0, 32, 64 and 96. The payload must
    // be above zero or the loop would not advance, and empty input gives no chunks.
    for (size_t at = 0; at < bytes.size(); at += p) {
        Chunk c;
        std::vector<uint8_t> data(bytes.begin() + std::ptrdiff_t(at),
                                  bytes.begin() + std::ptrdiff_t(std::min(bytes.size(), at + p)));
        ChunkFlags f;
        f.dv = true;
        f.sv = at == 0;
        f.ev = at + p >= bytes.size();
        // Taken before the padding below, while data still has its real length: 8 bytes in the
        // last chunk give an end offset of 7.
        f.ebo = f.ev ? uint32_t(data.size() - 1) : 0;
        data.resize(p, 0);
        const ChunkFlags none;
        c.header = DataHeader(receive ? none : f);
        c.footer = DataFooter(receive ? f : none);
        c.transmit = receive ? std::vector<uint8_t>(p, 0) : data;
        c.receive = receive ? data : std::vector<uint8_t>(p, 0);
        chunks.push_back(c);
    }
    return chunks;
}

LinkGenerator::LinkGenerator(int64_t half) : m_bus(kLines, 0, 0, half, true, 20) {}

void LinkGenerator::Transaction(const std::vector<uint8_t> &sdi, const std::vector<uint8_t> &sdo)
{
    m_bus.Select();
    // The shorter line is filled with zeros, as both lines share one clock.
    const size_t n = std::max(sdi.size(), sdo.size());
    for (size_t i = 0; i < n; ++i)
        m_bus.Word(i < sdi.size() ? sdi[i] : 0, i < sdo.size() ? sdo[i] : 0, 8);
    m_bus.Deselect();
    m_bus.Idle(20);
}

void LinkGenerator::ControlWrite(uint32_t mms, uint32_t address, const std::vector<uint32_t> &values,
                                 bool protectedMode, uint32_t header)
{
    const std::vector<uint32_t> words = registerWords(values, protectedMode);
    // LEN holds the count less one, so `values` must not be empty.
    const uint32_t len = uint32_t(values.size() - 1);
    // A nonzero `header` replaces the built one on both lines, which lets a test send a header of
    // its own making.
    const uint32_t h = header ? header : ControlHeader(true, mms, address, len);
    std::vector<uint8_t> sdi, sdo;
    putBe32(sdi, h);
    for (uint32_t w : words)
        putBe32(sdi, w);
    putBe32(sdi, 0);  // the MAC clocks on while the MAC-PHY echoes the last word
    putBe32(sdo, 0);  // ignored
    putBe32(sdo, h);  // the echoed header
    for (uint32_t w : words)
        putBe32(sdo, w);
    Transaction(sdi, sdo);
}

void LinkGenerator::ControlRead(uint32_t mms, uint32_t address, const std::vector<uint32_t> &values,
                                bool protectedMode, uint32_t header)
{
    const std::vector<uint32_t> words = registerWords(values, protectedMode);
    const uint32_t len = uint32_t(values.size() - 1);
    const uint32_t h = header ? header : ControlHeader(false, mms, address, len);
    std::vector<uint8_t> sdi, sdo;
    putBe32(sdi, h);
    putBe32(sdo, 0);
    putBe32(sdo, h);
    for (uint32_t w : words)
        putBe32(sdo, w);
    // SDI stays at zero after the header until the last word has been read.
    sdi.resize(sdo.size(), 0);
    Transaction(sdi, sdo);
}

void LinkGenerator::Data(const std::vector<Chunk> &chunks, size_t extra)
{
    std::vector<uint8_t> sdi, sdo;
    for (const Chunk &c : chunks) {
        putBe32(sdi, c.header);
        sdi.insert(sdi.end(), c.transmit.begin(), c.transmit.end());
        // On SDO the payload comes first and the footer after it, while SDI begins with the
        // header, so both lines grow by the payload and four bytes per chunk and stay aligned.
        sdo.insert(sdo.end(), c.receive.begin(), c.receive.end());
        putBe32(sdo, c.footer);
    }
    sdi.resize(sdi.size() + extra, 0);
    sdo.resize(sdo.size() + extra, 0);
    Transaction(sdi, sdo);
}

} // namespace Tc6
