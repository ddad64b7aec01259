/*
 * Builds input for CAN decoding from a Frame that describes one bus frame. FrameBytes lays it out
 * in the byte positions cPACAN_FWData reads, and BusWords::Add wraps those bytes in marked capture
 * words; RenderClassicLine instead draws a classic frame as line samples. Neither path computes a
 * CRC: f.crc is sent as given, and ClassicCrc15 yields a matching one from the bits of
 * ClassicFrameBits.
 */
#include "apps/mixscope/protocol/modules/can/tests/CANBusWords.h"

#include "apps/mixscope/protocol/modules/can/cPACAN_FWData.h"

namespace cantest {

namespace {
constexpr int kFdLength[8] = {8, 12, 16, 20, 24, 32, 48, 64};
// The inverse of the reader's table: 5 becomes 7 here, and 7 is read back as 5.
constexpr int kGrayIndex[8] = {0, 1, 3, 2, 6, 7, 5, 4};   // stuff count -> bits 3..1
} // namespace

int LengthOf(int dlc, bool fd)
{
    dlc &= 15;
    // Code 13 has low bits 5 and gives 32 bytes in an FD frame; without FD the code itself is
    // returned.
    return fd && dlc > 8 ? kFdLength[dlc & 7] : dlc;
}

std::vector<uint8_t> FrameBytes(const Frame &f)
{
    std::vector<uint8_t> b;
    const uint32_t id11 = f.extended ? (f.id >> 18) & 0x7FF : f.id & 0x7FF;
    b.push_back(uint8_t((id11 >> 6) & 0x1F));
    if (!f.extended) {
        b.push_back(uint8_t((id11 & 0x3F) << 2 | (f.remote ? 2 : 0)));
        b.push_back(uint8_t(f.fd ? 1 : 0));
        b.push_back(uint8_t(f.dlc & 15));
    } else {
        const uint32_t low = f.id & 0x3FFFF;
        b.push_back(uint8_t((id11 & 0x3F) << 2 | 2 | 1));   // SRR and IDE recessive
        b.push_back(uint8_t(low >> 10));
        b.push_back(uint8_t(low >> 2));
        // Bits 4 to 2 of the identifier go out twice, here and in the byte before, matching the
        // reader's positions.
        b.push_back(uint8_t((low & 0x1F) << 3 | (f.remote ? 4 : 0) | (f.fd ? 1 : 0)));
        b.push_back(uint8_t(f.dlc & 15));
    }
    if (!f.remote) {
        // Missing data are filled with 0xA0, 0xA1 and so on, so a frame can give a length without
        // data.
        const int n = LengthOf(f.dlc, f.fd);
        for (int i = 0; i < n; ++i)
            b.push_back(i < int(f.data.size()) ? f.data[size_t(i)] : uint8_t(0xA0 + i));
    }
    if (!f.fd) {
        const uint32_t field = (f.crc & 0x7FFF) << 1 | 1;   // the delimiter after the 15 bits
        b.push_back(uint8_t(field >> 8));
        b.push_back(uint8_t(field));
    } else {
        if (f.isoCrc)
            b.push_back(uint8_t(kGrayIndex[f.stuffCount & 7] << 1));
        const int n = LengthOf(f.dlc, f.fd);
        if (n <= 16) {
            b.push_back(uint8_t(f.crc >> 9));
            b.push_back(uint8_t(f.crc >> 1));
            b.push_back(uint8_t((f.crc & 1) << 1));
        } else {
            b.push_back(uint8_t(f.crc >> 13));
            b.push_back(uint8_t(f.crc >> 5));
            b.push_back(uint8_t((f.crc & 0x1F) << 1));
        }
    }
    b.push_back(uint8_t(f.ack ? 0x80 : 0));
    return b;
}

void PushBits(std::vector<int> &bits, uint32_t value, int n)
{
    for (int i = n - 1; i >= 0; --i)
        bits.push_back(int((value >> i) & 1));
}

// Shifts the bits through a 15-bit register that starts at 0. The input must be the unstuffed bits
// from the start of frame to the last data bit.
uint32_t ClassicCrc15(const std::vector<int> &bits)
{
    uint32_t crc = 0;
    for (int b : bits) {
        const int next = b ^ int((crc >> 14) & 1);
        crc = (crc << 1) & 0x7FFF;
        if (next)
            crc ^= 0x4599;
    }
    return crc;
}

std::vector<int> ClassicFrameBits(const Frame &f)
{
    // The braces make one element of value 0, the dominant start-of-frame bit.
    std::vector<int> b{0};
    if (!f.extended) {
        PushBits(b, f.id & 0x7FF, 11);
        b.push_back(f.remote ? 1 : 0);
        b.push_back(0);   // IDE
        b.push_back(0);   // r0
    } else {
        PushBits(b, (f.id >> 18) & 0x7FF, 11);
        b.push_back(1);   // SRR
        b.push_back(1);   // IDE
        PushBits(b, f.id & 0x3FFFF, 18);
        b.push_back(f.remote ? 1 : 0);
        b.push_back(0);   // r1
        b.push_back(0);   // r0
    }
    PushBits(b, uint32_t(f.dlc), 4);
    if (!f.remote)
        for (int i = 0; i < LengthOf(f.dlc, false); ++i)
            PushBits(b, i < int(f.data.size()) ? f.data[size_t(i)] : uint8_t(0xA0 + i), 8);
    return b;
}

void RenderClassicLine(std::vector<uint8_t> &samples, const Frame &f, int perBit)
{
    std::vector<int> bits = ClassicFrameBits(f);
    PushBits(bits, f.crc, 15);
    std::vector<int> line;
    int run = 0, last = -1;
    for (int b : bits) {
        line.push_back(b);
        run = b == last ? run + 1 : 1;
        last = b;
        // After five equal bits one opposite bit goes in, and it counts as the first of the next
        // run: 00000 becomes 000001, and four more 1s call for a 0. The CRC is stuffed as well;
        // the delimiter and what follows are not.
        if (run == 5) {
            line.push_back(1 - b);
            last = 1 - b;
            run = 1;
        }
    }
    line.push_back(1);                  // CRC delimiter
    line.push_back(f.ack ? 0 : 1);      // ACK slot
    for (int i = 0; i < 1 + 7 + 3; ++i) // ACK delimiter, EOF, interframe space
        line.push_back(1);
    for (int b : line)
        samples.insert(samples.end(), size_t(perBit), uint8_t(b));
}

BusWords &BusWords::Word(uint32_t data, bool trigger)
{
    stream.AddWide(4, trigger, data);
    return *this;
}

BusWords &BusWords::Add(const Frame &f)
{
    std::vector<uint8_t> bytes = FrameBytes(f);
    // Cut before the marks are set, so the end mark moves to the last byte kept; a cut to 0 adds
    // no word.
    if (f.cutAfter >= 0 && size_t(f.cutAfter) < bytes.size())
        bytes.resize(size_t(f.cutAfter));
    for (size_t i = 0; i < bytes.size(); ++i) {
        uint32_t w = CANWord::Byte(bytes[i]);
        if (i == 0)
            w |= CANWord::kStart;
        if (f.end && i + 1 == bytes.size())
            w |= CANWord::kEnd;
        if (int(i) == f.errorAt)
            w |= CANWord::Error(uint32_t(f.errorCode));
        Word(w);
    }
    return *this;
}

BusWords DemoCapture()
{
    BusWords w;
    Frame a;
    a.id = 0x123;
    a.dlc = 2;
    a.data = {0x11, 0x22};
    a.crc = 0x1A2B;
    w.Add(a);
    Frame b;
    b.id = 0x1ABCDE12;
    b.extended = true;
    b.dlc = 8;
    b.crc = 0x7FFF;
    w.Add(b);
    Frame c;
    c.id = 0x7FF;
    c.remote = true;
    c.dlc = 4;
    c.crc = 0x0101;
    w.Add(c);
    Frame d;
    d.id = 0x55;
    d.fd = true;
    d.dlc = 13;
    d.crc = 0x1FFFFF;
    d.stuffCount = 5;
    w.Add(d);
    Frame e;
    e.id = 0x42;
    e.dlc = 1;
    e.crc = 0x100;
    // Byte 5 is the upper CRC byte here, after four header bytes and one data byte, so the frame
    // is complete yet its record is flagged as cut.
    e.errorAt = 5;
    e.errorCode = 5;
    w.Add(e);
    return w;
}

} // namespace cantest
