/*
 * Builds test traffic from one SPIStream, either as capture words or as a sampled logic trace.
 * Both writers walk the words before the first frame and then the frames, and both take the bit
 * order from the same settings, so a decoder of either form can be checked against the same
 * values.
 */
#include "apps/mixscope/protocol/modules/spi/tests/SPIBusWords.h"

#include "apps/mixscope/protocol/modules/spi/cPASPI_FWData.h"

namespace spitest {

SPIStream &SPIStream::Fill(int count, uint32_t seed)
{
    // A zero state would stay zero under these shifts and give nothing but zeros, so seed 0 counts
    // as 1.
    uint32_t x = seed ? seed : 1;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    const uint32_t mask = (1u << bits) - 1;
    for (int f = 0; f < count; ++f) {
        Frame frame;
        // Seed 1 first yields 0x42021, which makes a frame of 10 words.
        const int n = int(next() % 12) + 1;
        for (int i = 0; i < n; ++i)
            frame.words.push_back({uint8_t(next() & mask), uint8_t(next() & mask)});
        frames.push_back(frame);
    }
    return *this;
}

// Mirrors the value within its word length: 0x01 becomes 0x80 at 8 bits and 0x08 at 4 bits.
uint32_t SPIStream::EngineValue(uint8_t value) const
{
    if (!lsbFirst)
        return value;
    uint32_t r = 0;
    for (int i = 0; i < bits; ++i)
        if (value & (1u << i))
            r |= 1u << (bits - 1 - i);
    return r;
}

patest::CaptureStreamWriter SPIStream::Words() const
{
    patest::CaptureStreamWriter w;
    // Sample periods per word: 32 with the default half bit of 2 and 8 bits.
    const uint64_t word = uint64_t(2 * halfBit * bits);
    for (const Word &x : before)
        w.AddWide(word, false, SPIWord::Data(EngineValue(x.sdi), EngineValue(x.sdo)));
    for (const Frame &f : frames) {
        w.AddWide(8, false, SPIWord::kFrameStart);
        for (const Word &x : f.words)
            w.AddWide(word, false, SPIWord::Data(EngineValue(x.sdi), EngineValue(x.sdo)));
        // An open frame gets no end word, yet frames after it are still written; LogicTrace stops
        // there.
        if (f.closed)
            w.AddWide(4, false, SPIWord::kFrameEnd);
    }
    return w;
}

std::vector<uint8_t> SPIStream::LogicTrace() const
{
    std::vector<uint8_t> out;
    // CS is bit 1, so the two levels are 0 and 2 and the active one is whatever the idle one is
    // not.
    const uint8_t csIdle = csActiveHigh ? 0 : 2;
    const uint8_t csActive = uint8_t(2 - csIdle);
    auto put = [&out](uint8_t v, int n) { out.insert(out.end(), size_t(n), v); };
    // Each bit: data set with the clock at the level before the latching edge, then the edge.
    const uint8_t lead = fallingEdge ? 1 : 0;
    const uint8_t latch = uint8_t(1 - lead);
    // One closed frame with one 8-bit word takes 8 + 8 + 6 + 32 + 4 + 8 = 66 samples at the
    // default half bit.
    auto clockWord = [&](const Word &x, uint8_t cs) {
        for (int i = 0; i < bits; ++i) {
            const int bit = lsbFirst ? i : bits - 1 - i;
            const uint8_t data = uint8_t(((x.sdi >> bit) & 1) << 2 | ((x.sdo >> bit) & 1) << 3);
            put(uint8_t(cs | data | lead), halfBit);
            put(uint8_t(cs | data | latch), halfBit);
        }
    };
    put(uint8_t(csIdle | lead), 8);
    for (const Word &x : before)
        clockWord(x, csIdle);
    put(uint8_t(csIdle | lead), 8);
    for (const Frame &f : frames) {
        put(uint8_t(csActive | (fallingEdge ? 1 : 0)), 6);
        for (const Word &x : f.words)
            clockWord(x, csActive);
        put(uint8_t(csActive | (fallingEdge ? 1 : 0)), 4);
        if (!f.closed)
            break;
        put(uint8_t(csIdle | (fallingEdge ? 1 : 0)), 8);
    }
    return out;
}

} // namespace spitest
