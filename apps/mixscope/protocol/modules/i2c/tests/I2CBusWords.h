#pragma once
// I2C bus transactions written as the capture words of the instrument's I2C protocol engine,
// framed as trace words (periods since the previous word in bits 24-28, the data word below),
// for the module tests and the benchmark.

#include <cstdint>
#include <vector>

namespace i2ctest {

struct BusWords
{
    std::vector<uint32_t> words;
    uint32_t periods = 1;   // sample periods between words

    BusWords &Start();
    BusWords &Restart();
    BusWords &Stop();
    BusWords &Byte(uint8_t value, bool nack = false);
    BusWords &Bytes(std::initializer_list<uint8_t> values);
    // A word carrying only an event code (12-14).
    BusWords &Event(uint32_t code);
    // One whole frame: START, address and data bytes ACKed, STOP.
    BusWords &Frame(std::initializer_list<uint8_t> bytes);

    // The same bus as SCL (bit 0) and SDA (bit 1) samples, one byte a sample, each phase of a
    // clock (data set-up, SCL high, SCL low) `phase` samples long, idle before and after.
    std::vector<uint8_t> LogicTrace(int phase = 4) const;

    const uint8_t *Data() const { return reinterpret_cast<const uint8_t *>(words.data()); }
    int64_t Length() const { return int64_t(words.size() * 4); }

private:
    BusWords &Word(uint32_t data);

    // What was put on the bus, in order, for the logic trace (events carry no bus level).
    enum class Op : uint8_t { Start, Restart, Stop, Byte };
    struct Step
    {
        Op op;
        uint8_t value;
        bool nack;
    };
    std::vector<Step> m_steps;
};

} // namespace i2ctest
