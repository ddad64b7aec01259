#pragma once
// A SoundWire PDM port's words into 16-bit PCM: the bits of each word, least significant first,
// through a third-order CIC decimator per audio channel (the shared Cic3 with its scaling rule,
// so that a full-scale stream at a large decimation saturates instead of wrapping). The channel
// of a word is chosen by a cursor that advances with every output sample, not with every word.
// The output is offset binary (32768 is silence), one position per output sample: the position
// of the word in which the output fell due.

#include "plugins/framework/audio/Cic3.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace SoundWire {

class PdmConverter
{
public:
    // The largest decimation whose outputs (up to R^3) the CIC and its 16-bit scaling hold
    // exactly; a larger ratio of PDM rate to audio rate (a block the dialog did not write) gives
    // no audio.
    static constexpr int32_t kMaxDecimation = 65535;

    // False when there is nothing to convert: no words, an audio rate of 0, a decimation above
    // kMaxDecimation or no channel 0-7 (channel numbers outside 0-7 are passed over).
    bool Convert(const std::vector<uint32_t> &words, const std::vector<int64_t> &positions, uint32_t bitsPerWord,
                 uint32_t pdmKhz, uint32_t audioRate, const std::vector<int> &channelList)
    {
        m_samples.clear();
        m_positions.clear();
        std::vector<int> channels;
        for (int c : channelList)
            if (c >= 0 && c <= 7)
                channels.push_back(c);
        if (words.empty() || audioRate == 0 || channels.empty())
            return false;
        const double r = double(pdmKhz) * 1000.0 / double(audioRate);
        if (r > double(kMaxDecimation))
            return false;
        const int32_t rate = int32_t(r);
        Cic3 filters[8];
        for (Cic3 &f : filters)
            f.SetRate(rate);
        const uint32_t bits = bitsPerWord > 32 ? 32 : bitsPerWord;
        size_t k = 0;
        const size_t n = std::min(words.size(), positions.size());
        for (size_t i = 0; i < n; ++i) {
            if (k >= channels.size())
                k = 0;
            Cic3 &f = filters[channels[k]];
            for (uint32_t b = 0; b < bits; ++b) {
                int16_t sample = 0;
                if (f.Step(int(words[i] >> b & 1), nullptr, &sample)) {
                    m_samples.push_back((uint32_t(uint16_t(sample)) + 32768u) & 0xFFFF);
                    m_positions.push_back(positions[i]);
                    ++k;
                }
            }
        }
        return true;
    }
    const std::vector<uint32_t> &Samples() const { return m_samples; }
    const std::vector<int64_t> &Positions() const { return m_positions; }
    // The offset-binary sample as the signed 16-bit value the WAV file and the drawing take.
    static uint32_t ToSigned(uint32_t offsetBinary) { return (offsetBinary ^ 0x8000u) & 0xFFFF; }

private:
    std::vector<uint32_t> m_samples;
    std::vector<int64_t> m_positions;
};

} // namespace SoundWire
