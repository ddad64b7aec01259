/*
 * Builds LIN traffic character by character on a UART line generator, which turns it into level
 * changes or raw bytes. A frame is a break, the sync, the PID from LinPid and, unless it is
 * header-only, data and a LinChecksum over them. Characters join the line in call order, so the
 * calls set the order on the bus.
 */
#include "plugins/dec_lin/tests/LinSignal.h"

uint8_t LinPid(uint8_t id)
{
    // Bits above the six of the identifier are dropped, as the parity goes there: 0x10 has only
    // bit 4 set, so P0 is 1, P1 is 0 and the PID is 0x50.
    id &= 0x3F;
    auto b = [id](int n) { return (id >> n) & 1; };
    const int p0 = b(0) ^ b(1) ^ b(2) ^ b(4);
    const int p1 = !(b(1) ^ b(3) ^ b(4) ^ b(5));
    return uint8_t(id | p0 << 6 | p1 << 7);
}

uint8_t LinChecksum(uint8_t pid, const std::vector<uint8_t> &data, bool enhanced)
{
    unsigned sum = enhanced ? pid : 0;
    for (uint8_t d : data) {
        sum += d;
        // Subtracting 255 drops the carry out of bit 7 and adds it back at bit 0: 0xFF + 0x01 =
        // 256 becomes 1, and the checksum is 0xFE.
        if (sum > 255)
            sum -= 255;
    }
    return uint8_t(~sum & 0xFF);
}

namespace {

UartLineFormat format(uint64_t sampleRate, double bitRate)
{
    UartLineFormat f;
    f.sampleRate = sampleRate;
    f.bitRate = bitRate;
    return f;
}

} // namespace

LinBus::LinBus(uint64_t sampleRate, double bitRate, int32_t channel, double leadBits)
    : m_line(format(sampleRate, bitRate), channel, leadBits)
{
}

int64_t LinBus::Break(double bits, double gapBits)
{
    m_line.AddBreak(bits, gapBits);
    return m_line.StartOf(m_line.Count() - 1);
}

void LinBus::Bytes(const std::vector<uint8_t> &bytes, double gapBits)
{
    for (uint8_t b : bytes) {
        UartChar c;
        c.value = b;
        c.gapBits = gapBits;
        m_line.Add(c);
    }
}

int64_t LinBus::Frame(const LinFrameSpec &f)
{
    const int64_t start = Break(f.breakBits, f.gapBits);
    UartChar c;
    c.value = uint32_t(f.sync);
    c.gapBits = f.delimiterBits;
    m_line.Add(c);
    const uint8_t pid = LinPid(f.id);
    c.value = pid;
    c.gapBits = f.byteSpaceBits;
    m_line.Add(c);
    if (f.noResponse)
        return start;
    for (uint8_t d : f.data) {
        c.value = d;
        m_line.Add(c);
    }
    c.value = uint8_t(LinChecksum(pid, f.data, f.enhanced) + f.checksumOffset);
    m_line.Add(c);
    return start;
}
