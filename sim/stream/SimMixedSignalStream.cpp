/*
 * Builds the repeating pattern of a mixed stream of logic and analog samples from register words,
 * then packs requested ranges of its 32-bit words. The constructor fixes one period: the order of
 * its logic, analog and pad slots, its length in nibbles and the tables that close the gaps
 * between enabled logic channels. fill() turns word numbers into periods, has fetch() get their
 * samples from the two callbacks, and gathers the slots' nibbles into words. Its place in the
 * stream comes from the word number alone, but the sample buffers are members that each batch
 * overwrites.
 */
#include "sim/stream/SimMixedSignalStream.h"

#include <algorithm>
#include <utility>

namespace sim {

namespace {

constexpr int64_t kRegisterBase = 200000000;   // the dividers count this clock

// A divider register's rate: 0x80000000 (or any larger word) runs at the base clock itself.
int64_t RateOf(uint32_t divider)
{
    // Divider 0 gives 100 MHz and 6 gives 25 MHz; dividers from 199999999 up to 0x7FFFFFFF round
    // down to a rate of 0.
    return divider >= 0x80000000u ? kRegisterBase : kRegisterBase / (static_cast<int64_t>(divider) + 2);
}

// The largest 2^i x 5^j dividing both rates.
int64_t CommonFactor(int64_t a, int64_t b)
{
    int64_t g = 1;
    // A rate of 0 ends the loop; two zeros would otherwise divide for ever. Other shared factors
    // stay in: 30 and 60 give 10, not 30.
    while (a > 0 && b > 0) {
        if (a % 2 == 0 && b % 2 == 0) {
            a /= 2, b /= 2, g *= 2;
        } else if (a % 5 == 0 && b % 5 == 0) {
            a /= 5, b /= 5, g *= 5;
        } else {
            break;
        }
    }
    return g;
}

// Three channels take four slots and five to seven take eight. An empty list stays empty, so an
// unused converter gets no slots.
void PadConverter(std::vector<int> &slots, int pad)
{
    const size_t n = slots.size();
    slots.resize(n == 3 ? 4 : n >= 5 && n <= 7 ? 8 : n, pad);
}

} // namespace

SimMixedSignalStream::SimMixedSignalStream(const uint32_t *registers, Logic logic, Analog analog, uint64_t triggerWord)
    : logic_(std::move(logic)), analog_(std::move(analog))
{
    const uint32_t mask = registers[3];
    for (int c = 0; c < 16; ++c)
        if (mask & (1u << c))
            logicChannels_.push_back(c);
    // A logic sample takes whole nibbles: 5 channels need (5 + 3) / 4 = 2.
    logicNibbles_ = std::max<int>(1, (static_cast<int>(logicChannels_.size()) + 3) / 4);
    std::vector<int> first, second;
    // Entries are the channel number plus one, because 0 marks a logic slot.
    for (int c = 0; c < 16; ++c)
        if (mask & (1u << (16 + c)))
            (c < 8 ? first : second).push_back(c + 1);
    PadConverter(first, kPad);
    PadConverter(second, kPad);
    const size_t slotsPerConverter = std::max(first.size(), second.size());
    // Converters used together need lists of equal length, as the round is later divided evenly
    // between them. Channels 0-2 and 8 give the round 1, 9, 2, pad, 3, pad, pad, pad.
    while (!first.empty() && !second.empty() && first.size() != second.size())
        (first.size() < second.size() ? first : second).push_back(kPad);
    std::vector<int> round;   // one converter round: the converters' slots interleaved
    for (size_t k = 0; k < 8; ++k) {
        if (k < first.size())
            round.push_back(first[k]);
        if (k < second.size())
            round.push_back(second[k]);
    }
    const int converters = (first.empty() ? 0 : 1) + (second.empty() ? 0 : 1);

    if (logicChannels_.empty()) {
        for (int e : round)
            slots_.push_back({e, 0});
        logicPerPeriod_ = 0;
        roundsPerPeriod_ = 1;
    } else if (round.empty()) {
        slots_.push_back({0, 0});
        logicPerPeriod_ = 1;
        roundsPerPeriod_ = 0;
    } else {
        const int64_t laRate = RateOf(registers[4]);
        // A converter visits its slots in turn, so each channel gets the rate divided by the slot
        // count, pads included.
        const int64_t analogRate = RateOf(registers[5]) / static_cast<int64_t>(std::max<size_t>(slotsPerConverter, 1));
        const int64_t g = CommonFactor(laRate, analogRate);
        // Logic at 100 MHz and analog at 25 MHz share 25 MHz, so a period holds 4 logic samples
        // and 1 round.
        roundsPerPeriod_ = std::max<int64_t>(1, analogRate / g);
        logicPerPeriod_ = std::max<int64_t>(1, laRate / g);
        const int64_t analogNs = 1000000000 / std::max<int64_t>(1, analogRate);
        const int64_t logicNs = 1000000000 / std::max<int64_t>(1, laRate);
        const int64_t perConverter = static_cast<int64_t>(round.size()) / converters;
        // The time of every analog slot of the period, in slot order.
        std::vector<int64_t> times;
        for (int64_t r = 0; r < roundsPerPeriod_; ++r)
            for (int64_t s = 0; s < perConverter; ++s)
                for (int k = 0; k < converters; ++k)
                    times.push_back(r * analogNs + 5 * s);
        size_t next = 0;
        auto analogSlot = [&] {
            slots_.push_back({round[next % round.size()], static_cast<int64_t>(next / round.size())});
            ++next;
        };
        for (int64_t l = 0; l < logicPerPeriod_;) {
            // Slots go in order of time, analog first on a tie: one channel every 40 ns with logic
            // every 10 ns gives analog, then logic 0 to 3.
            if (next < times.size() && times[next] <= l * logicNs) {
                analogSlot();
            } else {
                slots_.push_back({0, l});
                ++l;
            }
        }
        // Analog slots later than the last logic sample still belong to the period, as when the
        // converters run faster than the logic.
        while (next < times.size())
            analogSlot();
    }
    for (const Slot &s : slots_)
        periodNibbles_ += s.entry == 0 ? logicNibbles_ : 3;
    const uint64_t F = static_cast<uint64_t>(periodNibbles_);
    // Rounded up to the first period that starts at or after the trigger word; sample 0 of both
    // callbacks is its first. With 19 nibbles a period and trigger word 10, that is (80 + 18) / 19
    // = 5.
    triggerPeriod_ = static_cast<int64_t>((8 * triggerWord + F - 1) / F);

    // With channels 0, 2 and 9 enabled, sample 0x0204 packs to 2 from the low table and 4 from the
    // high one, together 6.
    for (int b = 0; b < 256; ++b)
        for (size_t k = 0; k < logicChannels_.size(); ++k) {
            const int c = logicChannels_[k];
            if (c < 8)
                packLow_[b] = static_cast<uint16_t>(packLow_[b] | ((b >> c) & 1) << k);
            else
                packHigh_[b] = static_cast<uint16_t>(packHigh_[b] | ((b >> (c - 8)) & 1) << k);
        }
    // Each channel gets one row in the sample buffer, numbered by first appearance in the slots;
    // pads get none.
    for (Slot &s : slots_) {
        if (s.entry == 0 || s.entry == kPad)
            continue;
        auto at = std::find(analogChannels_.begin(), analogChannels_.end(), s.entry - 1);
        if (at == analogChannels_.end())
            at = analogChannels_.insert(at, s.entry - 1);
        s.channel = static_cast<int>(at - analogChannels_.begin());
    }
}

// Periods before the trigger period ask for negative sample numbers. Analog samples lie channel
// after channel, analogStride_ apart.
void SimMixedSignalStream::fetch(int64_t period, int64_t periods)
{
    const int64_t from = period - triggerPeriod_;
    logicSamples_.resize(static_cast<size_t>(periods * logicPerPeriod_));
    if (!logicSamples_.empty())
        logic_(from * logicPerPeriod_, logicSamples_.data(), logicSamples_.size());
    analogStride_ = static_cast<size_t>(periods * roundsPerPeriod_);
    analogSamples_.resize(analogStride_ * analogChannels_.size());
    for (size_t j = 0; j < analogChannels_.size() && analogStride_ > 0; ++j)
        analog_(analogChannels_[j], from * roundsPerPeriod_, analogSamples_.data() + j * analogStride_, analogStride_);
}

void SimMixedSignalStream::fill(uint64_t first, uint32_t *out, size_t count)
{
    if (periodNibbles_ <= 0 || count == 0)
        return;
    // Whole periods at a time, as many as keep the sample buffers small: their samples fetched
    // in stretches, then the nibbles of their slots gathered into words.
    constexpr int64_t kBatchSamples = 1 << 16;
    const uint64_t F = static_cast<uint64_t>(periodNibbles_);
    int64_t period = static_cast<int64_t>(8 * first / F);
    // At 19 nibbles a period, word 5 starts at nibble 40: period 2, with 2 nibbles to skip.
    uint64_t skip = 8 * first % F;   // nibbles of the first period before word `first`
    const int64_t last = static_cast<int64_t>((8 * (first + count) - 1) / F);
    const int64_t perPeriod = logicPerPeriod_ + roundsPerPeriod_ * static_cast<int64_t>(analogChannels_.size());
    const int64_t batch = std::max<int64_t>(1, kBatchSamples / std::max<int64_t>(1, perPeriod));
    uint64_t bits = 0;   // nibbles gathered for the next word, the first in the low bits
    int held = 0;        // and how many bits of them
    size_t w = 0;
    while (w < count) {
        const int64_t periods = std::min(batch, last - period + 1);
        fetch(period, periods);
        for (int64_t p = 0; p < periods && w < count; ++p) {
            const uint16_t *logic = logicSamples_.data() + p * logicPerPeriod_;
            const uint16_t *analog = analogSamples_.data() + p * roundsPerPeriod_;
            for (const Slot &s : slots_) {
                uint64_t value;
                uint64_t nibbles;
                if (s.entry == 0) {
                    const uint16_t v = logic[s.sample];
                    value = static_cast<uint64_t>(packLow_[v & 0xFF] | packHigh_[v >> 8]);
                    nibbles = static_cast<uint64_t>(logicNibbles_);
                } else {
                    value = s.entry == kPad ? 0x800u
                                            : analog[static_cast<size_t>(s.channel) * analogStride_ + static_cast<size_t>(s.sample)] & 0xFFFu;
                    nibbles = 3;
                }
                if (skip > 0) {
                    if (skip >= nibbles) {
                        skip -= nibbles;
                        continue;
                    }
                    // The range may start inside a slot; its low nibbles belong to the word
                    // before, so they are shifted out.
                    value >>= 4 * skip;
                    nibbles -= skip;
                    skip = 0;
                }
                // At most 28 bits are held here and a slot adds at most 16, so 64 bits suffice and
                // a slot completes at most one word.
                bits |= value << held;
                held += static_cast<int>(4 * nibbles);
                if (held >= 32) {
                    out[w++] = static_cast<uint32_t>(bits);
                    bits >>= 32;
                    held -= 32;
                    if (w == count)
                        break;
                }
            }
        }
        period += periods;
    }
}

} // namespace sim
