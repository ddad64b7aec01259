#pragma once
// A third-order CIC (Hogenauer) decimator, differential delay 1: the PDM-to-PCM step of every
// audio decoder that receives a one-bit stream. A bit 1 enters as +1 and a bit 0 as -1; after
// every R inputs the combs give one output in -R^3..+R^3.
//
// The integrators and combs wrap as two's-complement registers do. They are 64 bits wide, so the
// modular arithmetic gives the true output for every R up to 2048 (R^3 = 2^33 needs 35 bits);
// where a 32-bit register would also have held it the results are the same.
//
// The 16-bit sample: for R^3 up to 32767 the output itself (its low 16 bits, which hold it after
// the start-up); above that the output scaled by 32767 / R^3, rounded toward zero, and held
// inside +-32767, so that a full-scale line gives 32767 instead of wrapping to -32768.

#include <cstdint>

class Cic3
{
public:
    explicit Cic3(int32_t rate = 16) { SetRate(rate); }

    // A rate below 1 decimates by 1.
    void SetRate(int32_t rate)
    {
        m_rate = rate < 1 ? 1 : rate;
        m_cube = int64_t(m_rate) * m_rate * m_rate;
        Reset();
    }
    int32_t Rate() const { return m_rate; }
    // Back to the zero state of a fresh filter.
    void Reset()
    {
        m_i1 = m_i2 = m_i3 = 0;
        m_d1 = m_d2 = m_d3 = 0;
        m_counter = 0;
    }
    // Inputs since the last output.
    int32_t Counter() const { return m_counter; }

    // One input bit; true when an output is due, with the raw comb output and the 16-bit sample.
    bool Step(int bit, int64_t *raw, int16_t *sample)
    {
        const uint64_t x = bit ? 1u : uint64_t(-1);
        m_i1 += x;
        m_i2 += m_i1;
        m_i3 += m_i2;
        if (++m_counter < m_rate)
            return false;
        m_counter = 0;
        const uint64_t c1 = m_i3 - m_d1;
        m_d1 = m_i3;
        const uint64_t c2 = c1 - m_d2;
        m_d2 = c1;
        const uint64_t c3 = c2 - m_d3;
        m_d3 = c2;
        const int64_t out = int64_t(c3);
        if (raw)
            *raw = out;
        if (sample)
            *sample = Reduce(out);
        return true;
    }

    // The 16-bit sample of a raw output at this rate.
    int16_t Reduce(int64_t out) const
    {
        if (m_cube <= 32767)
            return int16_t(uint16_t(uint64_t(out) & 0xFFFF));
        // |out| <= 2^33 and 32767 < 2^15: the product fits in 64 bits; '/' rounds toward zero.
        int64_t v = out * 32767 / m_cube;
        if (v > 32767)
            v = 32767;
        if (v < -32767)
            v = -32767;
        return int16_t(v);
    }

private:
    int32_t m_rate = 16;
    int64_t m_cube = 4096;
    uint64_t m_i1 = 0, m_i2 = 0, m_i3 = 0;
    uint64_t m_d1 = 0, m_d2 = 0, m_d3 = 0;
    int32_t m_counter = 0;
};
