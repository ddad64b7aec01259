#pragma once
// LIN bus events written as the capture words of the instrument's LIN engine, framed as trace
// words (periods since the previous word in bits 24-28, the data word below; gap words for long
// idle stretches), and the same bus as UART samples, for the module tests and the benchmark.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace lintest {

// The protected identifier of a 6-bit identifier (its two parity bits above).
uint8_t LinPid(uint8_t id);
// The classic checksum (data only) or, enhanced, the one over the protected identifier too.
uint8_t LinChecksum(uint8_t pid, const std::vector<uint8_t> &data, bool enhanced);

struct BusWords
{
    std::vector<uint32_t> words;
    uint32_t periods = 1;   // sample periods between words

    BusWords &Break();
    // A byte word, with a status code (0-4) and the frame-end bit as given.
    BusWords &Byte(uint8_t value, uint32_t status = 0, bool frameEnd = false);
    // A word carrying only a status code.
    BusWords &Status(uint32_t code);
    // A word with only the frame-end bit.
    BusWords &FrameEnd();
    // A word with only the engine's uninterpreted field set (the reader sees a data word).
    BusWords &Tick();
    // Idle time: gap words worth this many sample periods.
    BusWords &Idle(uint64_t samplePeriods);
    // A whole frame as the engine reports it: break, sync 0x55, the protected identifier, the
    // data and the checksum; LIN 1.3 ends the frame on the checksum word, the later versions
    // with one more byte word (a zero byte, not on the bus) that carries the frame end.
    BusWords &Frame(uint8_t pid, std::initializer_list<uint8_t> data, uint8_t checksum, bool lin13 = false);
    BusWords &Frame(uint8_t pid, const std::vector<uint8_t> &data, uint8_t checksum, bool lin13 = false);

    // The same bus as UART samples on channel 0 (one byte a sample), idle high, `bit` samples a
    // bit: a break is 13 low bits and a one-bit delimiter, a byte 8N1 LSB first, one idle bit
    // between bytes. The zero byte of a frame-end word is not sent.
    std::vector<uint8_t> LogicTrace(int bit = 10) const;

    const uint8_t *Data() const { return reinterpret_cast<const uint8_t *>(words.data()); }
    int64_t Length() const { return int64_t(words.size() * 4); }

private:
    BusWords &Word(uint32_t data);

    enum class Op : uint8_t { Break, Byte };
    struct Step
    {
        Op op;
        uint8_t value;
    };
    std::vector<Step> m_steps;
};

} // namespace lintest
