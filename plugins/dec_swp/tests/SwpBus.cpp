/*
 * Builds a two-channel capture from bits: Cell turns a bit on each line into level changes at the
 * running time m_t and moves it on by one cell, the frame methods feed it the stuffed bits from
 * FrameBits, and Finish hands the collected changes to Capture. Cells follow the order of the
 * calls, so idle time and frames are written as they should appear on the line.
 */
#include "plugins/dec_swp/tests/SwpBus.h"

#include "common/crc/CrcXmodem.h"

namespace SwpBus {

uint16_t Crc(const std::vector<uint8_t> &bytes) { return CrcXmodem::Bytes(bytes.data(), bytes.size()); }

Writer::Writer(int64_t period) : m_period(period) {}

void Writer::Cell(int s1, int s2, int64_t high, int64_t length, bool early, int64_t width)
{
    const int64_t cell = length > 0 ? length : m_period;
    const int64_t h = high > 0 ? high : (s1 ? cell * 3 / 4 : cell / 4);
    m_cells.push_back(m_t);
    m_changes.push_back({m_t, 0, true});
    m_changes.push_back({m_t + h, 0, false});
    if (s2) {
        const int64_t w = width > 0 ? width : (h / 2 > 1 ? h / 2 : 1);
        // With a 75-sample high time the pulse is 37 long and rises 19 after S1; an early one
        // rises 3 before S1, so m_changes is not in time order.
        const int64_t rise = early ? m_t - 3 : m_t + (h - w) / 2;
        m_changes.push_back({rise, 1, true});
        m_changes.push_back({rise + w, 1, false});
    }
    m_t += cell;
}

void Writer::Idle(int cells)
{
    for (int i = 0; i < cells; ++i)
        Cell(1);
}

std::vector<int> Writer::FrameBits(const std::vector<uint8_t> &bytes, bool wrongCrc)
{
    std::vector<uint8_t> all = bytes;
    const uint16_t crc = uint16_t(Crc(bytes) ^ (wrongCrc ? 0x0100 : 0));
    all.push_back(uint8_t(crc >> 8));
    all.push_back(uint8_t(crc));
    std::vector<int> bits{0, 1, 1, 1, 1, 1, 1, 0};
    int ones = 0;
    for (uint8_t b : all)
        for (int i = 7; i >= 0; --i) {
            const int bit = (b >> i) & 1;
            bits.push_back(bit);
            ones = bit ? ones + 1 : 0;
            // The run of 1s carries over byte borders and into the CRC; the flags stay outside
            // this loop because their six and seven 1s must go unstuffed.
            if (ones == 5) {
                bits.push_back(0);
                ones = 0;
            }
        }
    for (int bit : {0, 1, 1, 1, 1, 1, 1, 1})
        bits.push_back(bit);
    return bits;
}

void Writer::S1Frame(const std::vector<uint8_t> &bytes, bool wrongCrc)
{
    Cell(0);
    for (int bit : FrameBits(bytes, wrongCrc))
        Cell(bit);
    Idle(8);
}

void Writer::S2Frame(const std::vector<uint8_t> &bytes, bool wrongCrc)
{
    Cell(1, 1);
    for (int bit : FrameBits(bytes, wrongCrc))
        Cell(1, bit);
    Idle(8);
}

Capture Writer::Finish()
{
    Idle(4);
    return Capture::FromLevels(m_changes, m_t + m_period);
}

} // namespace SwpBus
