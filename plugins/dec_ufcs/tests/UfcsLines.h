#pragma once
// UFCS Tx (channel 0) and Rx (channel 1) written as 8N1 lines at 50 MS/s, and the frames of the
// protocol's public layout: sync 0xAA, the two header bytes, the message bytes and a check byte.

#include "plugins/framework/engines/uart/tests/UartLineGenerator.h"

#include <cstdint>
#include <vector>

namespace UfcsTest {

constexpr uint64_t kRate = 50000000;
constexpr double kBaud = 115200;

inline UartLineFormat Format(double baud = kBaud, bool idleHigh = true, uint64_t rate = kRate)
{
    UartLineFormat f;
    f.sampleRate = rate;
    f.bitRate = baud;
    f.idleHigh = idleHigh;
    return f;
}

// The frame's check byte (CRC-8, polynomial 0x29, over the header and message bytes); the decoder
// takes the last byte as the CRC without checking it.
inline uint32_t CheckByte(const std::vector<uint32_t> &bytes)
{
    uint8_t crc = 0;
    for (size_t i = 1; i < bytes.size(); ++i) {
        crc ^= uint8_t(bytes[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 0x80) ? uint8_t(crc << 1 ^ 0x29) : uint8_t(crc << 1);
    }
    return crc;
}

// Header: address (3 bits), message number (4), version (6), message type (3).
inline std::vector<uint32_t> Header(int address, int number, int version, int type)
{
    const uint32_t h = uint32_t(address & 7) << 13 | uint32_t(number & 15) << 9 | uint32_t(version & 63) << 3 |
                       uint32_t(type & 7);
    return {h >> 8, h & 0xFF};
}

inline std::vector<uint32_t> Frame(const std::vector<uint32_t> &header, const std::vector<uint32_t> &message)
{
    std::vector<uint32_t> f{0xAA};
    f.insert(f.end(), header.begin(), header.end());
    f.insert(f.end(), message.begin(), message.end());
    f.push_back(CheckByte(f));
    return f;
}

inline std::vector<uint32_t> Control(uint32_t command) { return Frame(Header(1, 1, 1, 0), {command}); }

inline std::vector<uint32_t> DataMessage(uint32_t command, const std::vector<uint32_t> &payload)
{
    std::vector<uint32_t> m{command, uint32_t(payload.size())};
    m.insert(m.end(), payload.begin(), payload.end());
    return Frame(Header(1, 2, 1, 1), m);
}

inline std::vector<uint32_t> Vendor(uint32_t id, const std::vector<uint32_t> &payload)
{
    std::vector<uint32_t> m{id >> 8, id & 0xFF, uint32_t(payload.size())};
    m.insert(m.end(), payload.begin(), payload.end());
    return Frame(Header(0, 3, 1, 2), m);
}

// Bytes on a line: the first `firstGap` bit times after what came before, the others 1 apart.
inline void AddFrame(UartLineGenerator &line, const std::vector<uint32_t> &bytes, double firstGap)
{
    for (size_t i = 0; i < bytes.size(); ++i)
        line.Add({bytes[i], i ? 1.0 : firstGap});
}

// Bit times of `seconds` at `baud`.
inline double BitsOf(double seconds, double baud = kBaud) { return seconds * baud; }

struct Lines {
    explicit Lines(double bitRate = kBaud, bool idleHigh = true, uint64_t sampleRate = kRate)
        : rate(sampleRate), baud(bitRate), idle(idleHigh), tx(Format(bitRate, idleHigh, sampleRate), 0),
          rx(Format(bitRate, idleHigh, sampleRate), 1)
    {
    }
    uint64_t rate;
    double baud;
    bool idle;
    UartLineGenerator tx;
    UartLineGenerator rx;

    std::vector<LevelChange> RxChanges(double tailBits) const
    {
        std::vector<LevelChange> more = rx.Changes();
        more.insert(more.begin(), LevelChange{0, 1, idle});
        const double bit = double(rate) / baud;
        if (rx.Position() > tx.Position() && tailBits > 0)
            more.push_back({rx.Position() + int64_t(tailBits * bit), 1, idle});
        return more;
    }
    // The capture ends the tail after whichever line ends last.
    Capture Build(double tailBits = 40) const { return tx.Build(tailBits, RxChanges(tailBits)); }
    std::vector<uint8_t> Raw(double tailBits = 40) const { return tx.RawBytes(tailBits, RxChanges(tailBits)); }
};

} // namespace UfcsTest
