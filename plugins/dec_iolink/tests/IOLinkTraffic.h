#pragma once
// IO-Link M-sequences on the C/Q line as level changes of one capture channel (IEC 61131-9: UART
// 8E1 at COM1, COM2 or COM3): a master message (MC, CKT with its check sum, its octets) and the
// device's reply (its octets, CKS with its check sum) after the response time, a master cycle
// after the transmission timeout; wake-up requests and wrong parities where a case wants them.

#include "plugins/framework/engines/uart/tests/UartLineGenerator.h"

#include <cstdint>
#include <vector>

namespace IOLinkTest {

constexpr double kCom1 = 4800, kCom2 = 38400, kCom3 = 230400;

// The six-bit check sum of IEC 61131-9 over the octets (check bits taken as 0 by the caller).
uint8_t Checksum6(const std::vector<uint8_t> &octets);
// MC: read (bit 7), channel (bits 5-6: 0 process, 1 page, 2 diagnosis, 3 ISDU), address (bits 0-4).
inline uint8_t Mc(bool read, int channel, int address)
{
    return uint8_t((read ? 0x80 : 0) | (channel & 3) << 5 | (address & 0x1F));
}

struct Exchange {
    uint8_t mc = 0;
    int type = 0;                       // M-sequence type, CKT bits 6-7
    std::vector<uint8_t> master;        // the master's octets after MC and CKT
    std::vector<uint8_t> device;        // the device's octets before CKS
    bool reply = true;                  // the device answers (with at least CKS)
    bool event = false, pdInvalid = false; // CKS bits 7 and 6
    uint8_t cktXor = 0, cksXor = 0;     // XORed into the check sums (wrong ones)
    std::vector<size_t> badParity;      // master octets (0 = MC) sent with a wrong parity bit
    std::vector<size_t> badDeviceParity;
    double cycleGapBits = 40;           // idle before MC
    double charGapBits = 0.5;           // idle between the octets of a message
    double responseGapBits = 14;        // idle before the device's first octet
};

struct SentExchange {
    std::vector<uint8_t> masterOctets, deviceOctets; // as on the line, check sums included
    std::vector<int64_t> masterStarts, deviceStarts; // each octet's start edge
};

class IOLinkTraffic
{
public:
    explicit IOLinkTraffic(double bitRate, uint64_t sampleRate = 10000000, int32_t channel = 0, bool idleHigh = true);

    const SentExchange &Add(const Exchange &e);
    // A wake-up request: the line held at the start-bit level for `bits` bit times.
    void WakeUp(double bits = 12, double gapBits = 40);
    // Octets on the line with a gap before the first (a message of the case's own).
    void Octets(const std::vector<uint8_t> &octets, double gapBits, double charGapBits = 0.5);

    const std::vector<SentExchange> &Sent() const { return m_sent; }
    const UartLineFormat &Format() const { return m_format; }
    const UartLineGenerator &Line() const { return m_line; }
    Capture Build(double tailBits = 40) const { return m_line.Build(tailBits); }
    std::vector<uint8_t> RawBytes(double tailBits = 40) const { return m_line.RawBytes(tailBits); }

private:
    UartLineFormat m_format;
    UartLineGenerator m_line;
    std::vector<SentExchange> m_sent;
};

} // namespace IOLinkTest
