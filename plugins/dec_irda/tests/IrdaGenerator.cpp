/*
 * Turns bytes into timed light pulses for the decoder tests. A single cursor, m_time, counts in
 * bits; each writer adds its gap, lays its pulses from the cursor and moves it past what it wrote,
 * so frames follow one another in call order. Pulses are stored as pairs of level changes already
 * converted to samples, and Build hands them over with an idle tail.
 */
#include "plugins/dec_irda/tests/IrdaGenerator.h"

#include <cmath>

IrdaGenerator::IrdaGenerator(uint64_t sampleRate, double bitRate, int32_t channel, double startBits)
    : m_rate(sampleRate), m_bitRate(bitRate), m_channel(channel), m_time(startBits)
{
}

int64_t IrdaGenerator::Sample(double bits) const
{
    // Each time is converted from the absolute bit position, so rounding errors do not add up: at
    // 16 MHz and 115200 bit/s, bit 1 falls on sample 139 and bit 9 on exactly 1250.
    return int64_t(std::llround(bits * double(m_rate) / m_bitRate));
}

void IrdaGenerator::pulse(double startBits, double lengthBits)
{
    m_changes.push_back({Sample(startBits), m_channel, true});
    m_changes.push_back({Sample(startBits + lengthBits), m_channel, false});
}

void IrdaGenerator::SirChar(uint8_t value, double pulseFraction, double gapBits)
{
    m_time += gapBits;
    m_starts.push_back(Sample(m_time));
    const int bits[10] = {0, value & 1, (value >> 1) & 1, (value >> 2) & 1, (value >> 3) & 1, (value >> 4) & 1,
                          (value >> 5) & 1, (value >> 6) & 1, (value >> 7) & 1, 1};
    // With the usual 3/16 width a pulse covers 0.40625 to 0.59375 of its cell; a 1 leaves the cell
    // dark.
    for (int bit : bits) {
        if (!bit) // a 0 is a pulse in the middle of its cell
            pulse(m_time + 0.5 - pulseFraction / 2, pulseFraction);
        m_time += 1;
    }
}

void IrdaGenerator::hdlcBit(int bit, int *ones, bool stuff)
{
    if (!bit)
        pulse(m_time + 0.375, 0.25);
    m_time += 1;
    if (!stuff)
        return;
    // The run of ones is held by the caller and carries over from byte to byte. 0xFF goes out as
    // 11111, a stuffed 0, then 111, and two more ones in the next byte bring another 0.
    if (bit) {
        if (++*ones == 5) {
            pulse(m_time + 0.375, 0.25); // the stuffed 0
            m_time += 1;
            *ones = 0;
        }
    } else {
        *ones = 0;
    }
}

void IrdaGenerator::HdlcFrame(const std::vector<uint8_t> &bytes, uint16_t fcs, double gapBits)
{
    m_time += gapBits;
    int ones = 0;
    // Flags are sent unstuffed, since their six ones in a row are what sets them apart from data.
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < 8; ++i)
            hdlcBit((0x7E >> i) & 1, &ones, false);
    std::vector<uint8_t> all = bytes;
    all.push_back(uint8_t(fcs));
    all.push_back(uint8_t(fcs >> 8));
    for (uint8_t b : all)
        for (int i = 0; i < 8; ++i)
            hdlcBit((b >> i) & 1, &ones, true);
    for (int i = 0; i < 8; ++i)
        hdlcBit((0x7E >> i) & 1, &ones, false);
}

void IrdaGenerator::FirFrame(const std::vector<uint8_t> &bytes, uint32_t crc, double gapBits)
{
    m_time += gapBits;
    // A chip is half a bit; chips are written first chip first.
    auto chips = [&](uint32_t word, int count) {
        for (int i = count - 1; i >= 0; --i) {
            if ((word >> i) & 1)
                pulse(m_time, 0.5);
            m_time += 0.5;
        }
    };
    for (int i = 0; i < 16; ++i)
        chips(0x80A8, 16);
    chips(0x0C0C6060, 32);
    std::vector<uint8_t> all = bytes;
    for (int i = 0; i < 4; ++i)
        all.push_back(uint8_t(crc >> (8 * i)));
    for (uint8_t b : all)
        for (int k = 0; k < 4; ++k) {
            // Pairs go out low bits first, and the pair's value picks which of four chips is lit:
            // 0 gives 1000, 3 gives 0001. The byte 0x99 starts with pair 1, or 0100, then pair 2,
            // or 0010.
            const int pair = (b >> (2 * k)) & 3;
            chips(0x8u >> pair, 4);
        }
    chips(0x0C0C0606, 32);
}

Capture IrdaGenerator::Build(double tailBits) const
{
    return Capture::FromLevels(m_changes, Sample(m_time + tailBits));
}
