/*
 * Builds simulated AUX captures for tests. BusWords turns transactions into the sync, byte and
 * stop words the reader takes, and keeps the same bytes in a list from which Pcap writes a capture
 * file. The free functions make request and reply bytes, and EdidRead and DemoCapture chain them
 * into longer traffic. Requests and replies must alternate, since the reader tells them apart by
 * their order.
 */
#include "apps/mixscope/protocol/modules/dpaux/tests/DPAuxBusWords.h"

#include "apps/mixscope/protocol/modules/dpaux/cPADP_AUX_FWData.h"

#include <cstring>

namespace dpauxtest {

namespace W = DPAuxWord;

BusWords &BusWords::Word(uint32_t data, uint64_t gapBefore)
{
    stream.AddWide(gapBefore, false, data);
    return *this;
}

BusWords &BusWords::Idle(uint64_t periods)
{
    stream.IdleWide(periods);
    return *this;
}

// Also records the transaction, because Pcap works from that list and not from the word stream.
BusWords &BusWords::Send(const std::vector<uint8_t> &bytes, bool request, uint64_t gapBefore)
{
    Word(W::kSync, gapBefore);
    for (uint8_t b : bytes)
        Word(W::Byte(b), 10);
    Word(W::kStop, 10);
    transactions.push_back({request, bytes});
    return *this;
}

// The reply comes one microsecond after the request, far below the 400 us gap after which the
// reader expects a request again.
BusWords &BusWords::Pair(const std::vector<uint8_t> &request, const std::vector<uint8_t> &reply, uint64_t gapBefore)
{
    Send(request, true, gapBefore);
    return Send(reply, false, kPeriodsPerUs);
}

BusWords &BusWords::Wake(uint64_t gapBefore) { return Word(W::kWake, gapBefore); }

BusWords &BusWords::Hpd(bool high, uint64_t gapBefore) { return Word(W::kHpdEdge | (high ? W::kHpdHigh : 0), gapBefore); }

// Writes the classic pcap layout in the host's byte order, which pcap readers detect from the
// magic number. Times are set at 100 us per transaction and do not follow the gaps in the word
// stream.
QByteArray BusWords::Pcap() const
{
    QByteArray out;
    const auto put32 = [&out](uint32_t v) { out.append(reinterpret_cast<const char *>(&v), 4); };
    const auto put16 = [&out](uint16_t v) { out.append(reinterpret_cast<const char *>(&v), 2); };
    put32(0xA1B2C3D4);
    put16(2);
    put16(4);
    put32(0);
    put32(0);
    put32(65535);
    put32(275);
    uint32_t t = 0;
    for (const Transaction &x : transactions) {
        // Two bytes go before the transaction data: a zero and the direction, 1 for a request.
        const uint32_t n = uint32_t(x.bytes.size() + 2);
        put32(t / 1000000);
        put32(t % 1000000);
        put32(n);
        put32(n);
        out.append(char(0)).append(char(x.request ? 1 : 0));
        out.append(reinterpret_cast<const char *>(x.bytes.data()), int(x.bytes.size()));
        t += 100;
    }
    return out;
}

// The last byte holds length - 1, so length must be at least 1: reading 2 bytes at 0x00202 gives
// 90 02 02 01.
std::vector<uint8_t> NativeRead(uint32_t address, int length)
{
    return {uint8_t(0x90 | ((address >> 16) & 0xF)), uint8_t(address >> 8), uint8_t(address), uint8_t(length - 1)};
}

std::vector<uint8_t> NativeWrite(uint32_t address, const std::vector<uint8_t> &data)
{
    std::vector<uint8_t> b = {uint8_t(0x80 | ((address >> 16) & 0xF)), uint8_t(address >> 8), uint8_t(address),
                              uint8_t(data.size() - 1)};
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::vector<uint8_t> I2CWrite(uint8_t device, const std::vector<uint8_t> &data, bool mot)
{
    std::vector<uint8_t> b = {uint8_t(mot ? 0x40 : 0x00), 0x00, device};
    // Without data the length byte is left out too, which makes a three-byte request with the
    // address only.
    if (!data.empty()) {
        b.push_back(uint8_t(data.size() - 1));
        b.insert(b.end(), data.begin(), data.end());
    }
    return b;
}

std::vector<uint8_t> I2CRead(uint8_t device, int length, bool mot)
{
    std::vector<uint8_t> b = {uint8_t(mot ? 0x50 : 0x10), 0x00, device};
    if (length > 0)
        b.push_back(uint8_t(length - 1));
    return b;
}

std::vector<uint8_t> Reply(uint8_t code, const std::vector<uint8_t> &data)
{
    std::vector<uint8_t> b = {code};
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

namespace {
// Packs three capitals into 5 bits each, A being 1, high byte first: JXS is 10, 24 and 19, which
// gives 0x2B13.
std::vector<uint8_t> name(const char *letters)
{
    const unsigned v = unsigned(letters[0] - 64) << 10 | unsigned(letters[1] - 64) << 5 | unsigned(letters[2] - 64);
    return {uint8_t(v >> 8), uint8_t(v)};
}
// Makes an 18-byte descriptor. Text shorter than 13 characters ends in 0x0A and is filled up with
// spaces; longer text is cut.
std::vector<uint8_t> text(uint8_t tag, const char *s)
{
    std::vector<uint8_t> d = {0, 0, 0, tag, 0};
    const size_t n = std::strlen(s);
    for (size_t i = 0; i < 13; ++i)
        d.push_back(i < n ? uint8_t(s[i]) : i == n ? 0x0A : 0x20);
    return d;
}
} // namespace

std::vector<uint8_t> DemoEdid()
{
    std::vector<uint8_t> e = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    const std::vector<uint8_t> m = name("JXS");
    e.insert(e.end(), m.begin(), m.end());
    e.insert(e.end(), {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 12, 30, 1, 4, 0xA5, 60, 34, 120, 0x3A});
    // Chromaticity (sRGB-like), established timings, eight standard timings.
    e.insert(e.end(), {0xEE, 0x91, 0xA3, 0x54, 0x4C, 0x99, 0x26, 0x0F, 0x50, 0x54, 0x21, 0x08, 0x00});
    e.insert(e.end(), {0x81, 0xC0, 0x81, 0x80, 0x95, 0x00, 0xA9, 0xC0, 0xD1, 0xC0, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01});
    // 1920 x 1080 at 148.5 MHz.
    e.insert(e.end(), {0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58, 0x2C, 0x45, 0x00, 0x56, 0x50, 0x21, 0x00,
                       0x00, 0x1E});
    // Range limits: 50-75 Hz, 30-83 kHz, 170 MHz, default GTF.
    e.insert(e.end(), {0, 0, 0, 0xFD, 0, 50, 75, 30, 83, 17, 0, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20});
    const std::vector<uint8_t> n = text(0xFC, "JX DISPLAY");
    e.insert(e.end(), n.begin(), n.end());
    const std::vector<uint8_t> s = text(0xFF, "SN0001");
    e.insert(e.end(), s.begin(), s.end());
    e.push_back(0);
    unsigned sum = 0;
    for (uint8_t b : e)
        sum += b;
    // Brings the sum of the 128 bytes to 0 modulo 256, as an EDID block requires.
    e.push_back(uint8_t((256 - sum % 256) % 256));
    return e;
}

// Stray bytes shift the block against the 16-byte reads: with 8 of them, 136 bytes take nine reads
// and the header starts in the middle of the first. The closing read carries no data and has mot
// off.
BusWords &EdidRead(BusWords &w, const std::vector<uint8_t> &block, const std::vector<uint8_t> &stray)
{
    w.Pair(I2CWrite(0x50, {0x00}, true), Reply(0x00));
    std::vector<uint8_t> data = stray;
    data.insert(data.end(), block.begin(), block.end());
    for (size_t at = 0; at < data.size(); at += 16) {
        const size_t n = std::min<size_t>(16, data.size() - at);
        w.Pair(I2CRead(0x50, int(n), true), Reply(0x00, std::vector<uint8_t>(data.begin() + long(at), data.begin() + long(at + n))));
    }
    return w.Pair(I2CRead(0x50, 0, false), Reply(0x00));
}

BusWords DemoCapture()
{
    BusWords w;
    std::vector<uint8_t> caps = {0x14, 0x1E, 0xC4, 0x81, 0x01, 0x00, 0x01, 0xC0, 0x02, 0x00, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x00};
    w.Pair(NativeRead(0x00000, 16), Reply(0x00, caps));
    w.Pair(NativeWrite(0x00100, {0x14, 0x84}), Reply(0x00));
    w.Pair(NativeWrite(0x00108, {0x01}), Reply(0x00));
    // This reply has a code but no data, so the next pair repeats the read.
    w.Pair(NativeRead(0x00202, 2), Reply(0x20));
    w.Pair(NativeRead(0x00202, 2), Reply(0x00, {0x77, 0x77}));
    EdidRead(w, DemoEdid(), {1, 2, 3, 4, 5, 6, 7, 8});
    std::vector<uint8_t> sideband = {0x10, 0x07, 0xD0, 0x20, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00};
    sideband.resize(80, 0x5A);
    for (size_t at = 0; at < 80; at += 16)
        w.Pair(NativeWrite(0x01000 + uint32_t(at), std::vector<uint8_t>(sideband.begin() + long(at), sideband.begin() + long(at + 16))),
               Reply(0x00));
    w.Pair(I2CRead(0x37, 1, false), Reply(0x40));
    w.Pair(NativeRead(0x12345, 1), Reply(0x10));
    // The reader lists a wake only once a second mark follows, hence the pair.
    w.Wake(500 * kPeriodsPerUs).Wake(10 * kPeriodsPerUs);
    return w;
}

} // namespace dpauxtest
