// What a simulated long capture delivers: its length, the rate at which the instrument makes it
// available on the USB clock, its sample words, where it triggers and where a status block
// falls in the read that follows a status request.
#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>

namespace sim {

struct SimStreamPlan
{
    uint64_t totalBytes = 0;           // data bytes of the capture (a multiple of 4)
    uint64_t bytesPerSecond = 0;       // made available at this rate from the run; 0: all at once
    // Bursts instead of a rate: burstBytes at the run and burstBytes more every burstGapMs.
    uint64_t burstBytes = 0;
    uint32_t burstGapMs = 0;
    // Data word at a word index of the stream.
    std::function<uint32_t(uint64_t)> word = [](uint64_t i) {
        return static_cast<uint32_t>(i * 2654435761u) ^ static_cast<uint32_t>(i >> 7);
    };
    // Samples at an index counted from the trigger sample, for a stream packed as the instrument
    // packs its memory (SimCapture::packedSampleBits of the run's parameter block): words of
    // 32 / bits samples, the first in the top bits, the trigger sample the first of word
    // triggerWord. Empty, or a capture that packs nothing: `word` gives the words.
    std::function<uint32_t(int64_t)> sample;
    int64_t triggerWord = -1;          // word index of the trigger; -1: none
    bool markTriggerWord = false;      // bit 30 set on the trigger word only (families 3 and 4)
    // Data bytes before the status block's marker in the first read after a status request
    // (a multiple of 4, 0-1020); the block's rest comes at the start of the next read. The
    // instrument holds those bytes in its memory, so they come even in a pause of the stream.
    uint32_t statusOffset = 0;
    bool frames = false;               // LA-mode family 4: 32 KB frames, each with a 4-word trailer
    // Trace words for the runs whose parameter block asks for transitional storage (bit 4 of
    // byte 46): layout A, the trigger mark already on its word; empty: `word` serves them too.
    std::function<uint32_t(uint64_t)> traceWord;
    // The frames of the LA-mode runs, which the run time arms through capture register 0 and
    // reads from area 3: a source of their data words made at the run from the capture registers
    // and the data word the trigger falls on (the registers' pre-trigger count); empty: such
    // runs keep to the capture side.
    using FrameFill = std::function<void(uint64_t first, uint32_t *out, size_t count)>;
    std::function<FrameFill(const uint32_t *registers, uint64_t triggerWord)> laModeFrames;
    // The runs of the data-rate detection (pure logic-analyser mode, bit 5 of byte 46, with no
    // protocol engine configured): the words of one channel's changes (trace words of layout A),
    // from a source made at the run for the lowest channel of the parameter block's channel mask;
    // detectionBytes of them a run. Empty: such runs keep to the capture side.
    std::function<std::function<uint32_t(uint64_t)>(int channel)> detectionRun;
    uint64_t detectionBytes = 65536;
    // Streams only the runs whose parameter block asks for the stream to the PC (bit 15 of the
    // 16-bit word at byte 138); the other runs keep their capture in device memory.
    bool whenAsked = false;
    uint32_t frameBytes = 32768;

    // The samples of word i packed `bits` to a sample, the first in the top bits.
    uint32_t packedWord(uint64_t i, int bits) const
    {
        const int perWord = 32 / bits;
        const uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
        const int64_t first = (static_cast<int64_t>(i) - (triggerWord >= 0 ? triggerWord : 0)) * perWord;
        uint32_t w = 0;
        for (int j = 0; j < perWord; ++j)
            w |= bits >= 32 ? sample(first) : (sample(first + j) & mask) << (32 - bits * (j + 1));
        return w;
    }

    // The data word as delivered (the trigger bit applied): `word`'s, or with `sample` and a
    // packing of `bits` bits a sample, the packed samples.
    uint32_t dataWord(uint64_t i, int bits = 0) const
    {
        uint32_t w = sample && bits > 0 ? packedWord(i, bits) : word(i);
        if (markTriggerWord) {
            w &= ~0x40000000u;
            if (static_cast<int64_t>(i) == triggerWord)
                w |= 0x40000000u;
        }
        return w;
    }
};

// An order-sensitive checksum over a byte stream that may arrive in pieces of any length.
class StreamChecksum
{
public:
    void add(const uint8_t *data, uint64_t length);
    void addWord(uint32_t w) { hash_ = (hash_ ^ w) * 0x100000001B3ull; ++words_; }
    uint64_t value() const { return hash_; }
    uint64_t bytes() const { return words_ * 4 + pending_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
    uint64_t words_ = 0;
    uint32_t partial_ = 0;
    uint32_t pending_ = 0;   // bytes of partial_ filled
};

} // namespace sim
