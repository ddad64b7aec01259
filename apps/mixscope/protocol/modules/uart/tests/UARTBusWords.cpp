/*
 * Turns a list of timed characters into test input. Add places characters on a line by bit time;
 * Words then sorts the frame ends and idle events into delta-coded capture words, while Lines
 * draws the same frames as levels, one bit per line in each sample byte.
 */
#include "apps/mixscope/protocol/modules/uart/tests/UARTBusWords.h"

#include "apps/mixscope/protocol/modules/uart/cPAUART_FWData.h"

#include <algorithm>

namespace uarttest {

Traffic &Traffic::Add(int line, std::vector<uint32_t> values, uint64_t at, uint64_t gapBits)
{
    for (uint32_t v : values) {
        chars.push_back({line, v, 0, at});
        at += uint64_t(FrameBits()) + gapBits;
    }
    return *this;
}

patest::CaptureStreamWriter Traffic::Words() const
{
    struct Event
    {
        uint64_t sample;
        uint32_t data;
    };
    std::vector<Event> events;
    const uint32_t mask = (1u << dataBits) - 1;
    // The word falls at the end of the frame: a start at bit 0 with eight data bits, no parity and
    // one stop bit gives (0 + 10) * 10 = sample 100.
    for (const Char &c : chars)
        events.push_back({(c.at + uint64_t(FrameBits())) * uint64_t(samplesPerBit),
                          UARTWord::Char(c.value & mask, c.line, c.error)});
    for (const auto &i : idles)
        events.push_back({i.second * uint64_t(samplesPerBit), UARTWord::Idle(i.first)});
    // At an equal sample the stable sort keeps characters ahead of idle events, as they were
    // appended.
    std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) { return a.sample < b.sample; });
    patest::CaptureStreamWriter w;
    uint64_t now = 0;
    for (const Event &e : events) {
        w.AddWide(e.sample - now, false, e.data);
        now = e.sample;
    }
    return w;
}

std::vector<uint8_t> Traffic::Lines() const
{
    uint64_t end = 0;
    for (const Char &c : chars)
        end = std::max(end, c.at + uint64_t(FrameBits()) + 4);
    std::vector<uint8_t> bits(size_t(end) + 4, 3);   // both lines idle high
    for (const Char &c : chars) {
        const uint8_t m = uint8_t(1u << c.line);
        auto put = [&](uint64_t at, int level) {
            // Only this line's bit changes, so overlapping Tx and Rx frames share a byte.
            bits[size_t(at)] = uint8_t(level ? (bits[size_t(at)] | m) : (bits[size_t(at)] & ~m));
        };
        uint64_t t = c.at;
        put(t++, 0);
        int ones = 0;
        for (int i = 0; i < dataBits; ++i) {
            const int b = (c.value >> i) & 1;
            ones += b;
            put(t++, b);
        }
        if (parity) {
            int p = 0;
            switch (parity) {
            // Odd parity makes the total odd: 0x41 has two ones, so the bit is 1.
            case 1: p = (ones & 1) ? 0 : 1; break;
            case 2: p = ones & 1; break;
            case 3: p = 1; break;
            default: p = 0; break;
            }
            put(t++, c.error == 1 ? 1 - p : p);
        }
        for (int s = 0; s < stopBits; ++s)
            put(t++, c.error == 2 && s == 0 ? 0 : 1);
    }
    std::vector<uint8_t> out;
    out.reserve(bits.size() * size_t(samplesPerBit));
    for (uint8_t b : bits)
        out.insert(out.end(), size_t(samplesPerBit), b);
    return out;
}

} // namespace uarttest
