#pragma once
// Writes CODEC SSI control-port traffic as a capture: CLK on channel 0 and DATA on channel 1, one
// bit per clock period, DATA set in the middle of the low half so that each rising edge samples
// it. Transfers follow the port's field order: the sync bit, the read/write bit (1 read), nine
// address bits (most significant first), then for a read a turnaround of low bits ended by a high
// one and eight data bits, for a write the eight data bits at once. With each transfer the
// generator notes the records the decoder gives and the edges they close on.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace SsiGen {

struct Expected {
    uint32_t code;
    size_t edge; // index of the rising edge that closes the record
};

class Traffic
{
public:
    explicit Traffic(int64_t period = 10) : m_period(period) {}
    void Idle(int clocks); // DATA low
    void Read(uint32_t address, uint32_t data, int turnaround = 2);
    void Write(uint32_t address, uint32_t data);

    // The capture, and the records with their positions (the closing Idle record at `end`).
    Capture Build(int64_t tail = 20) const;
    std::vector<std::pair<uint32_t, int64_t>> Records() const;
    int64_t EdgeAt(size_t edge) const { return m_lead + int64_t(edge) * m_period + m_period / 2; }
    int64_t End(int64_t tail = 20) const { return m_lead + int64_t(m_bits.size()) * m_period + tail; }

private:
    void bit(int b) { m_bits.push_back(b); }
    void bits(uint32_t value, int n);
    int64_t m_period;
    int64_t m_lead = 10;
    std::vector<int> m_bits; // the DATA level sampled at each rising edge
    std::vector<Expected> m_expected;
};

} // namespace SsiGen
