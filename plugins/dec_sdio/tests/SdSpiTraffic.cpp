/*
 * Builds a four-line SPI waveform in memory. A running sample position advances as bytes are
 * clocked out, level changes collect in one list, and finishing turns that list into a Capture.
 * Commands, answers and busy share one byte routine, so calls must follow the order wanted on the
 * bus.
 */
#include "SdSpiTraffic.h"

#include "common/crc/CrcSdBus.h"

namespace sdiotest {

SdSpiTraffic::SdSpiTraffic(int64_t period, int64_t lead) : m_period(period), m_t(lead)
{
    set(kSpiCs, true, 0);
    set(kSpiClk, false, 0);
    set(kSpiMosi, true, 0);
    set(kSpiMiso, true, 0);
}

void SdSpiTraffic::set(int channel, bool level, int64_t at)
{
    // Repeated levels add no change, except at sample 0, where the starting levels match the
    // defaults and must still be recorded.
    if (m_level[channel] == level && at != 0)
        return;
    m_level[channel] = level;
    m_changes.push_back({at, channel, level});
}

void SdSpiTraffic::Select(bool low)
{
    set(kSpiCs, !low, m_t);
    m_t += m_period;
}

void SdSpiTraffic::CsPulse(int64_t samples)
{
    set(kSpiCs, true, m_t);
    set(kSpiCs, false, m_t + samples);
    m_t += samples + m_period;
}

int64_t SdSpiTraffic::Byte(uint8_t mosi, uint8_t miso)
{
    // Data changes at the start of the bit and the clock rises half a period later: position 100
    // and period 10 give 105.
    const int64_t first = m_t + m_period / 2;
    for (int b = 7; b >= 0; --b) {
        set(kSpiMosi, (mosi >> b) & 1, m_t);
        set(kSpiMiso, (miso >> b) & 1, m_t);
        set(kSpiClk, true, m_t + m_period / 2);
        set(kSpiClk, false, m_t + m_period);
        m_t += m_period;
    }
    return first;
}

std::vector<uint8_t> SdSpiTraffic::CommandBytes(int index, uint32_t argument)
{
    // Index 17 gives 0x51; an index above 63 would spill into the two top bits.
    std::vector<uint8_t> b = {uint8_t(0x40 | index), uint8_t(argument >> 24), uint8_t(argument >> 16),
                              uint8_t(argument >> 8), uint8_t(argument)};
    b.push_back(CrcSdBus::Crc7EndByte(b.data(), 5));
    return b;
}

int64_t SdSpiTraffic::Command(int index, uint32_t argument, bool badCrc)
{
    std::vector<uint8_t> b = CommandBytes(index, argument);
    // Flips the lowest CRC7 bit and leaves the end bit in bit 0 intact.
    if (badCrc)
        b[5] ^= 0x02;
    return Send(b);
}

int64_t SdSpiTraffic::Answer(const std::vector<uint8_t> &bytes)
{
    // Stays -1 when there are no bytes.
    int64_t first = -1;
    for (uint8_t v : bytes) {
        const int64_t t = Byte(0xFF, v);
        if (first < 0)
            first = t;
    }
    return first;
}

int64_t SdSpiTraffic::Send(const std::vector<uint8_t> &bytes)
{
    int64_t first = -1;
    for (uint8_t v : bytes) {
        const int64_t t = Byte(v, 0xFF);
        if (first < 0)
            first = t;
    }
    return first;
}

void SdSpiTraffic::Busy(int bytes)
{
    for (int i = 0; i < bytes; ++i)
        Byte(0xFF, 0x00);
}

Capture SdSpiTraffic::Finish(int64_t tail)
{
    set(kSpiMosi, true, m_t);
    set(kSpiMiso, true, m_t);
    return Capture::FromLevels(m_changes, m_t + tail);
}

std::vector<uint8_t> WithCrc16(const std::vector<uint8_t> &data)
{
    std::vector<uint8_t> b = data;
    const uint16_t crc = CrcSdBus::Ccitt(data.data(), data.size());
    b.push_back(uint8_t(crc >> 8));
    b.push_back(uint8_t(crc));
    return b;
}

} // namespace sdiotest
