#include "apps/mixscope/protocol/modules/i2s/tests/I2SBusWords.h"

#include "apps/mixscope/protocol/modules/i2s/cPAI2S_FWData.h"

#include <algorithm>

namespace i2stest {

BusWords &BusWords::Word(uint32_t data, uint64_t at)
{
    uint64_t delta = at > m_u64Now ? at - m_u64Now : 0;
    m_u64Now += delta;
    // Pauses beyond the data word's 5-bit period field go into gap words first.
    while (delta > 31) {
        const uint64_t gap = std::min<uint64_t>(delta - 31, 0xFFFFFF);
        words.push_back(0x80000000u | uint32_t(gap));
        delta -= gap;
    }
    words.push_back(uint32_t(delta) << 24 | (data & 0xFFFFFF));
    return *this;
}

BusWords &BusWords::Byte(uint8_t value, int channel, uint64_t at, bool wsEdge)
{
    return Word(value | I2SWord::kByteValid | (channel ? I2SWord::kChannel : 0) | (wsEdge ? I2SWord::kWsEdge : 0), at);
}

BusWords &BusWords::Edge(uint64_t at) { return Word(I2SWord::kWsEdge, at); }

BusWords &BusWords::Sample(uint32_t value, int channel, int bits, uint64_t at, uint64_t spacing)
{
    for (int done = 0; done < bits; done += 8) {
        const int k = std::min(8, bits - done);
        const uint32_t part = (uint64_t(value) >> (bits - done - k)) & ((1u << k) - 1);
        Byte(uint8_t(part), channel, at);
        at += spacing;
    }
    return *this;
}

I2SStream &I2SStream::Fill(int count, uint32_t seed)
{
    uint32_t x = seed ? seed : 1;
    const uint64_t mask = bits >= 32 ? 0xFFFFFFFFull : (uint64_t(1) << bits) - 1;
    for (int i = 0; i < count; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        Add(i % 2 == 0 ? 1 : 0, uint32_t(x & mask));
    }
    return *this;
}

BusWords I2SStream::Words() const
{
    struct Event
    {
        uint64_t at;
        uint32_t data;
    };
    std::vector<Event> events;
    const uint64_t cell = uint64_t(2 * halfBit);
    for (size_t k = 0; k < samples.size(); ++k) {
        const uint64_t first = uint64_t(kLead) + k * uint64_t(bits);
        // WS turns to this word's level at the start of the clock before its first bit, which
        // is the previous word's last bit.
        if (k == 0 || samples[k].channel != samples[k - 1].channel)
            events.push_back({(first - 1) * cell, I2SWord::kWsEdge});
        // Each byte is complete at the rising edge of its last bit.
        for (int done = 0; done < bits; done += 8) {
            const int n = std::min(8, bits - done);
            const uint32_t part = uint32_t((uint64_t(samples[k].value) >> (bits - done - n)) & ((1u << n) - 1));
            const uint64_t last = first + uint64_t(done + n - 1);
            events.push_back({last * cell + uint64_t(halfBit),
                              part | I2SWord::kByteValid | (samples[k].channel ? I2SWord::kChannel : 0)});
        }
    }
    std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) { return a.at < b.at; });
    BusWords w;
    for (const Event &e : events)
        w.Word(e.data, e.at);
    return w;
}

std::vector<uint8_t> I2SStream::LogicTrace(int64_t *firstSample) const
{
    std::vector<uint8_t> out;
    const auto level = [](int channel) { return channel ? 0 : 1; };
    std::vector<Sample> all;
    // sigrok starts a word at a WS edge and takes its WS as high at first: a stream that begins
    // with a word of WS high gets a leading word of WS low.
    const bool lead = !samples.empty() && level(samples[0].channel) == 1;
    if (lead)
        all.push_back({1, 0});
    all.insert(all.end(), samples.begin(), samples.end());
    const int leadCells = kLead - 1;
    const size_t cells = size_t(leadCells + int(all.size()) * bits + 3);
    std::vector<int> ws(cells, 1), sd(cells, 0);
    for (size_t k = 0; k < all.size(); ++k) {
        const size_t first = size_t(leadCells) + 1 + k * size_t(bits);
        for (int j = 0; j < bits; ++j) {
            sd[first + size_t(j)] = int((uint64_t(all[k].value) >> (bits - 1 - j)) & 1);
            ws[first + size_t(j) - 1] = level(all[k].channel);
        }
    }
    // After the last word WS takes the other level, so that the last word is closed.
    const size_t end = size_t(leadCells) + all.size() * size_t(bits);
    for (size_t c = end; c < cells; ++c)
        ws[c] = all.empty() ? 1 : 1 - level(all.back().channel);
    for (size_t c = 0; c < cells; ++c) {
        const uint8_t base = uint8_t(ws[c] << 1 | sd[c] << 2);
        out.insert(out.end(), size_t(halfBit), base);
        out.insert(out.end(), size_t(halfBit), uint8_t(base | 1));
    }
    if (firstSample)
        *firstSample = int64_t((size_t(leadCells) + 1 + (lead ? size_t(bits) : 0)) * size_t(2 * halfBit));
    return out;
}

} // namespace i2stest
