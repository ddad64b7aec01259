// The mixed-signal stream an LA-mode family-4 analyser delivers in its frames, laid out from the
// capture registers the run time wrote: the channel mask (register 3: logic channels in bits
// 0-15, converter channels in bits 16-31), the logic divider (register 4) and the converter
// divider (register 5, for the converter's whole round of slots). One period of 4-bit units
// (nibbles, the low half of a byte first, eight to a little-endian data word) holds logic words
// (one nibble per four enabled channels, the lowest enabled channel in bit 0) and 12-bit analog
// samples (low nibble first): each converter (channels 0-7, 8-15) has its channels padded to 1,
// 2, 4 or 8 slots, the two converters are given the same number of slots and interleaved, and
// every analog sample comes before the first logic sample it does not follow in time (the
// converter's slots 5 ns apart). A padding slot samples no channel.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace sim {

class SimMixedSignalStream
{
public:
    // Logic inputs at `count` logic samples from `first`, counted from the trigger sample. The
    // stream asks for whole stretches: one call per sample would cost more than the stream.
    using Logic = std::function<void(int64_t first, uint16_t *out, size_t count)>;
    // Converter codes of analog channel `channel` at `count` of its samples from `first`,
    // counted from the trigger sample.
    using Analog = std::function<void(int channel, int64_t first, uint16_t *out, size_t count)>;

    // The trigger sample falls in the first period that begins at or after data word
    // `triggerWord` of the stream.
    SimMixedSignalStream(const uint32_t *registers, Logic logic, Analog analog, uint64_t triggerWord);

    int periodNibbles() const { return periodNibbles_; }
    // Data words `first` to `first + count - 1` of the stream (any words, in any order).
    void fill(uint64_t first, uint32_t *out, size_t count);

private:
    struct Slot
    {
        int entry;       // 0 logic word, c + 1 analog channel c, kPad a padding slot
        int64_t sample;  // logic sample, or converter round, within the period
        int channel = 0; // an analog slot's place in analogChannels_
    };
    static constexpr int kPad = 1001;
    // The inputs' samples of `periods` periods from `period` into the buffers.
    void fetch(int64_t period, int64_t periods);

    Logic logic_;
    Analog analog_;
    std::vector<int> logicChannels_;
    int logicNibbles_ = 1;
    // The enabled logic channels packed from an input word's low and high byte.
    uint16_t packLow_[256] = {};
    uint16_t packHigh_[256] = {};
    std::vector<int> analogChannels_;  // the channels the slots sample, each once
    std::vector<Slot> slots_;
    int64_t logicPerPeriod_ = 0;
    int64_t roundsPerPeriod_ = 0;
    int periodNibbles_ = 0;
    int64_t triggerPeriod_ = 0;
    // The samples fetched last: logic, then each of analogChannels_ in turn (analogStride_ apart).
    std::vector<uint16_t> logicSamples_;
    std::vector<uint16_t> analogSamples_;
    size_t analogStride_ = 0;
};

} // namespace sim
