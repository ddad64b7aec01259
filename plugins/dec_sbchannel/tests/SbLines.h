#pragma once
// SBTX (channel 0) and SBRX (channel 1) written as 1 Mbit/s 8N1 lines, idle high, at 50 MS/s, and
// the transactions' bytes with their CRC-16/MODBUS (a bitwise model, apart from the plug-in's
// table).

#include "plugins/framework/engines/uart/tests/UartLineGenerator.h"

#include <cstdint>
#include <vector>

namespace SbTest {

constexpr uint64_t kRate = 50000000;

inline UartLineFormat Format(uint64_t rate = kRate)
{
    UartLineFormat f;
    f.sampleRate = rate;
    f.bitRate = 1000000;
    return f;
}

inline uint16_t Modbus(const std::vector<uint8_t> &bytes)
{
    uint16_t crc = 0xFFFF;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

// DLE, the STX and payload (a payload 0xFE sent twice), the given CRC low byte first, DLE ETX.
inline std::vector<uint32_t> TransactionWithCrc(uint8_t stx, const std::vector<uint8_t> &payload, uint16_t crc)
{
    std::vector<uint32_t> out{0xFE, stx};
    for (uint8_t b : payload) {
        out.push_back(b);
        if (b == 0xFE)
            out.push_back(0xFE);
    }
    out.push_back(crc & 0xFF);
    out.push_back(crc >> 8);
    out.push_back(0xFE);
    out.push_back(0x40);
    return out;
}

// A wrong CRC differs from the right one in both bytes, so neither half can match by chance.
constexpr uint16_t kCrcSpoil = 0x0101;

// The transaction with its CRC-16/MODBUS over STX and payload, or that CRC spoiled.
inline std::vector<uint32_t> Transaction(uint8_t stx, const std::vector<uint8_t> &payload, bool rightCrc = true)
{
    std::vector<uint8_t> covered{stx};
    covered.insert(covered.end(), payload.begin(), payload.end());
    const uint16_t crc = Modbus(covered);
    return TransactionWithCrc(stx, payload, rightCrc ? crc : uint16_t(crc ^ kCrcSpoil));
}

// Bytes on a line: the first `firstGap` bit times after what came before, the others 2 apart.
inline void AddRun(UartLineGenerator &line, const std::vector<uint32_t> &bytes, double firstGap)
{
    for (size_t i = 0; i < bytes.size(); ++i)
        line.Add({bytes[i], i ? 2.0 : firstGap});
}

struct Lines {
    explicit Lines(uint64_t sampleRate = kRate) : rate(sampleRate), tx(Format(sampleRate), 0), rx(Format(sampleRate), 1) {}
    uint64_t rate;
    UartLineGenerator tx;
    UartLineGenerator rx;

    Capture Build(double tailBits = 40) const
    {
        std::vector<LevelChange> more = rx.Changes();
        more.push_back({0, 1, true});
        // The capture ends the tail after whichever line ends last (SBRX held idle to there).
        const double bit = double(rate) / 1000000.0; // samples a bit at 1 Mbit/s
        if (rx.Position() > tx.Position() && tailBits > 0)
            more.push_back({rx.Position() + int64_t(tailBits * bit), 1, true});
        return tx.Build(tailBits, more);
    }
};

} // namespace SbTest
