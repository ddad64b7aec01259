#pragma once
// I2S bus traffic written as the capture words of the instrument's I2S engine, framed as trace
// words (periods since the previous word in bits 24-28, the data word below; longer pauses as
// gap words), and the same traffic as CLK (bit 0), WS (bit 1) and Data (bit 2) samples, for the
// module tests, the window test and the benchmark.

#include <cstdint>
#include <vector>

namespace i2stest {

// Capture words placed on a time line of sample periods.
struct BusWords
{
    std::vector<uint32_t> words;

    // A raw data word `at` sample periods after the start (never before the previous word).
    BusWords &Word(uint32_t data, uint64_t at);
    // A valid data byte of channel (0 or 1), with the word-select edge flag when asked.
    BusWords &Byte(uint8_t value, int channel, uint64_t at, bool wsEdge = false);
    // A word-select edge alone.
    BusWords &Edge(uint64_t at);
    // The bytes of one sample word of `bits` bits as the engine splits it (earlier bits in the
    // higher positions, the last partial byte in its low bits), spaced `spacing` periods apart
    // from `at`.
    BusWords &Sample(uint32_t value, int channel, int bits, uint64_t at, uint64_t spacing = 1);

    uint64_t Now() const { return m_u64Now; }
    const uint8_t *Data() const { return reinterpret_cast<const uint8_t *>(words.data()); }
    int64_t Length() const { return int64_t(words.size() * 4); }

private:
    uint64_t m_u64Now = 0;
};

// A stream of sample words in I2S framing: word k on the bus for `bits` bit clocks, WS at the
// word's level one clock before its first bit (the word's channel: 0 Right with WS high, 1 Left
// with WS low), data changing on the falling edge and latched on the rising edge of the clock.
struct I2SStream
{
    struct Sample
    {
        int channel;
        uint32_t value;
    };

    int bits = 16;
    int halfBit = 2;   // sample periods of each clock half
    std::vector<Sample> samples;

    I2SStream &Add(int channel, uint32_t value)
    {
        samples.push_back({channel, value});
        return *this;
    }
    // Alternating Left and Right words of values from a simple generator, `count` in all.
    I2SStream &Fill(int count, uint32_t seed = 1);

    // The engine's words: each byte when its last bit is latched, and a word-select edge word at
    // every WS transition.
    BusWords Words() const;
    // One byte a sample: CLK bit 0, WS bit 1, Data bit 2; a leading word that the stream does not
    // carry may precede the first one (so that sigrok sees its start), and a clock of the next
    // level follows the last one. first: the sample of the first real word's first bit.
    std::vector<uint8_t> LogicTrace(int64_t *first = nullptr) const;

private:
    // Cells (bit clocks) before the first word's first bit.
    static constexpr int kLead = 4;
};

} // namespace i2stest
