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

// Frames on Tx at 1 Mbit/s whose bytes follow one another a bit apart, so that a range that
// begins inside one of their characters finds no quiet before the detection's changes run out.
inline std::vector<std::vector<uint32_t>> PackedFrames()
{
    return {Control(0x13), DataMessage(0x07, {0x00, 0x00, 0x40, 0x01, 0x5A, 0xC3, 0x11, 0x80}),
            Vendor(0x1234, {0x42, 0x99}), Control(0x05)};
}

inline Lines PackedLine()
{
    Lines l(1000000);
    const double gaps[4] = {20, 30, 25, 40};
    const std::vector<std::vector<uint32_t>> frames = PackedFrames();
    for (size_t f = 0; f < frames.size(); ++f)
        AddFrame(l.tx, frames[f], gaps[f]);
    return l;
}

// Ranges that begin inside a character of PackedLine's Tx (its index among all the line's
// characters and the samples after its start edge) and the first frame wholly inside them. In
// each the first format tried (8 data bits, no parity, idle high) reads the first changes
// without an error, while the level at the range start is a data bit at the idle-low level.
struct InsideCharacter {
    size_t character;
    int64_t offset;
    size_t firstFrame;
};
inline const std::vector<InsideCharacter> &InsideCharacterStarts()
{
    static const std::vector<InsideCharacter> starts = {{10, 100, 2}, {11, 300, 2}, {17, 50, 2}, {24, 200, 3}};
    return starts;
}

} // namespace UfcsTest
