#pragma once
// A parallel A/D converter's output for the tests and the benchmark: the capture's channel words
// (channels 0-63) each held for a number of samples, with the helpers that put a value on n
// consecutive data channels (LSB or MSB first) and clock it out: the data is set while the clock
// is low and held through the whole high half, so the rising edge finds it
// at the middle of the value, the falling edge at its end.

#include "testing/decodehost/Capture.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace AdcBus {

// The channel bits of an n-bit value whose first data channel is `first`.
uint64_t DataBits(uint32_t value, int width, int first, bool msbFirst);

class Words
{
public:
    Words &Hold(uint64_t word, int64_t samples);
    // One clocked value: the data (with `extra`, e.g. the chip select's bit) for `half` samples
    // with the clock low, then `half` samples with it high.
    Words &Clocked(uint64_t data, uint64_t clockBit, uint64_t extra, int64_t half);

    int64_t Start(size_t k) const { return m_starts[k]; }
    int64_t End() const { return m_end; }
    Capture ToCapture(int64_t tail = 10) const;
    QByteArray ToRaw(int unitSize, int64_t tail = 10) const;

private:
    std::vector<uint64_t> m_words;
    std::vector<int64_t> m_starts;
    int64_t m_end = 0;
};

} // namespace AdcBus
