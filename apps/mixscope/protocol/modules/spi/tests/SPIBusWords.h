#pragma once
// SPI traffic written two ways from one description: as the capture words of the instrument's
// SPI engine (a frame-start word, one data word per SDI/SDO word pair, a frame-end word) and as
// CLK (bit 0), CS (bit 1), SDI (bit 2) and SDO (bit 3) samples, for the module tests, the
// window test and the benchmark.

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <cstdint>
#include <vector>

namespace spitest {

struct Word
{
    uint8_t sdi = 0, sdo = 0;   // the values as the bus carries them (in the stream's bit order)
};

struct Frame
{
    std::vector<Word> words;
    bool closed = true;   // false: the capture ends inside the frame (no chip-select end)
};

struct SPIStream
{
    int bits = 8;
    bool lsbFirst = false;
    bool csActiveHigh = false;
    bool fallingEdge = false;
    int halfBit = 2;              // sample periods of each clock half
    std::vector<Word> before;     // words clocked before the first chip-select edge
    std::vector<Frame> frames;

    SPIStream &Add(std::vector<Word> words, bool closed = true)
    {
        frames.push_back({std::move(words), closed});
        return *this;
    }
    // count frames of 1 to 12 words of pseudo-random values.
    SPIStream &Fill(int count, uint32_t seed = 1);

    // The engine's words: the data word of each word pair carries the bits first on the wire in
    // its highest positions (the engine shifts MSB first whatever the bit order).
    patest::CaptureStreamWriter Words() const;
    // One byte a sample.
    std::vector<uint8_t> LogicTrace() const;
    // The word's value as the engine delivers it.
    uint32_t EngineValue(uint8_t value) const;
};

} // namespace spitest
