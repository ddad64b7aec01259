/*
 * Builds a test capture as a run of channel words, where Words appends each at the running end and
 * hands the finished list to Capture.
 */
#include "plugins/dec_adc/tests/AdcBus.h"

namespace AdcBus {

uint64_t DataBits(uint32_t value, int width, int first, bool msbFirst)
{
    uint64_t bits = 0;
    for (int i = 0; i < width; ++i) {
        // With width 4 and first 2, value 1 lands on channel 5 if msbFirst, otherwise on channel
        // 2.
        const int bit = msbFirst ? width - 1 - i : i;
        if ((value >> bit) & 1)
            bits |= uint64_t(1) << (first + i);
    }
    return bits;
}

Words &Words::Hold(uint64_t word, int64_t samples)
{
    m_words.push_back(word);
    m_starts.push_back(m_end);
    m_end += samples;
    return *this;
}

Words &Words::Clocked(uint64_t data, uint64_t clockBit, uint64_t extra, int64_t half)
{
    Hold(data | extra, half);
    return Hold(data | extra | clockBit, half);
}

Capture Words::ToCapture(int64_t tail) const
{
    return Capture::FromSteps(m_words, m_starts, m_end + tail);
}

QByteArray Words::ToRaw(int unitSize, int64_t tail) const
{
    return ToCapture(tail).ToRaw(unitSize);
}

} // namespace AdcBus
