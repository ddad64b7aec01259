#pragma once
// M-PESTI traffic on the UART engine's line generator: 250,000 baud, 8 data bits, odd parity, one
// stop bit, breaks of a given length and payload reads with their CRC-8.

#include "plugins/framework/engines/uart/tests/UartLineGenerator.h"

#include <cstdint>
#include <vector>

constexpr uint64_t kMPestiRate = 10000000; // 40 samples a bit

inline UartLineFormat MPestiFormat(uint64_t sampleRate = kMPestiRate)
{
    UartLineFormat f;
    f.sampleRate = sampleRate;
    f.bitRate = 250000;
    f.dataBits = 8;
    f.parity = 1;
    f.stopBits = 1;
    return f;
}

// CRC-8 x^8 + x^2 + x + 1 from 0, bit by bit, for the generator's checksums.
inline uint8_t MPestiCrc(const std::vector<uint32_t> &bytes)
{
    uint8_t crc = 0;
    for (uint32_t b : bytes) {
        crc = uint8_t(crc ^ b);
        for (int i = 0; i < 8; ++i)
            crc = uint8_t(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

class MPestiTraffic
{
public:
    explicit MPestiTraffic(uint64_t sampleRate = kMPestiRate) : m_line(MPestiFormat(sampleRate), 0) {}
    // A low time of us microseconds (50: an initiator break).
    void Break(double us = 50) { m_line.AddBreak(us * 0.25, 4); }
    void Bytes(const std::vector<uint32_t> &bytes, double gapBits = 2) { m_line.AddBytes(bytes, gapBits); }
    void Add(const UartChar &c) { m_line.Add(c); }
    // A payload read's bytes after the request 00h: 12 header bytes (byte 2 the size in eights,
    // byte 3 the virtual-wire counts, byte 10 the end-point descriptor count), five bytes per
    // descriptor, two destination wire bytes, padding to the size, the checksum of all of them
    // and the request (wrong when badChecksum).
    static std::vector<uint32_t> Payload(uint32_t sizeInEights, uint32_t vwCounts, int descriptors,
                                         bool badChecksum = false, uint32_t deviceClass = 0)
    {
        std::vector<uint32_t> b = {0x01, deviceClass, sizeInEights, vwCounts, 0x12, 0x34, 0x80, 0x86, 0x02, 0x21, 0, 0};
        b[10] = uint32_t(descriptors);
        for (int d = 0; d < descriptors; ++d)
            for (uint32_t x : {0x21u, 0x05u, 0x81u, 0x13u, 0x24u})
                b.push_back(x);
        b.push_back(0xF8);
        b.push_back(0x55);
        while (b.size() + 1 < sizeInEights * 8)
            b.push_back(0);
        std::vector<uint32_t> withRequest = {0x00};
        withRequest.insert(withRequest.end(), b.begin(), b.end());
        b.push_back(uint32_t(MPestiCrc(withRequest) ^ (badChecksum ? 1 : 0)));
        return b;
    }
    Capture Build() const { return m_line.Build(40); }

private:
    UartLineGenerator m_line;
};
