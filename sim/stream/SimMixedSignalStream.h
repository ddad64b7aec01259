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
    // Logic inputs at a logic sample counted from the trigger sample.
    using Logic = std::function<uint16_t(int64_t)>;
    // Converter code of analog channel `channel` at its sample counted from the trigger sample.
    using Analog = std::function<uint16_t(int, int64_t)>;

    // The trigger sample falls in the first period that begins at or after data word
    // `triggerWord` of the stream.
    SimMixedSignalStream(const uint32_t *registers, Logic logic, Analog analog, uint64_t triggerWord);

    int periodNibbles() const { return periodNibbles_; }
    // Data words `first` to `first + count - 1` of the stream.
    void fill(uint64_t first, uint32_t *out, size_t count);

private:
    struct Slot
    {
        int entry;       // 0 logic word, c + 1 analog channel c, kPad a padding slot
        int64_t sample;  // logic sample, or converter round, within the period
    };
    static constexpr int kPad = 1001;
    void buildPeriod(int64_t period);

    Logic logic_;
    Analog analog_;
    std::vector<int> logicChannels_;
    int logicNibbles_ = 1;
    std::vector<Slot> slots_;
    int64_t logicPerPeriod_ = 0;
    int64_t roundsPerPeriod_ = 0;
    int periodNibbles_ = 0;
    int64_t triggerPeriod_ = 0;
    int64_t builtPeriod_ = INT64_MIN;
    std::vector<uint8_t> nibbles_;     // the period built last
};

} // namespace sim
