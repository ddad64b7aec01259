/*
 * Turns calls such as IoRead or DmaWrite into timed level changes on six channels, as input for
 * decoder tests. A cycle method is a fixed sequence of Start, Nibbles, Tar, Sync and DataBytes,
 * and all of these end in Clock, which writes the levels and moves time forward. Calls therefore
 * append in bus order, and ToCapture hands out what has been written so far.
 */
#include "plugins/dec_lpc/tests/LpcSignal.h"

int64_t LpcSignal::Clock(bool frameLow, uint32_t nibble)
{
    // Falling edge with the new levels, rising edge half a period later.
    m_levels.Set(m_time, 0, false);
    // m_frame is the line's level while frameLow asks for a low one, so equal values mean the
    // level must flip. A second START clock in a row thus stores no frame change.
    if (m_frame == frameLow) {
        m_frame = !frameLow;
        m_levels.Set(m_time, 1, m_frame);
    }
    for (int b = 0; b < 4; ++b) {
        const bool bit = (nibble >> b) & 1;
        if (bit != (((m_lad >> b) & 1) != 0))
            m_levels.Set(m_time, 2 + b, bit);
    }
    m_lad = nibble & 0xF;
    const int64_t rising = m_time + m_half;
    m_levels.Set(rising, 0, true);
    m_rising.push_back(rising);
    // With the default half period of 4, the first clock falls at 8 and rises at 12, and the next
    // one falls at 16.
    m_time += 2 * m_half;
    return rising;
}

void LpcSignal::Idle(int clocks)
{
    for (int i = 0; i < clocks; ++i)
        Clock(false, 0xF);
}

void LpcSignal::Sync(int waits, uint32_t waitNibble)
{
    for (int i = 0; i < waits; ++i)
        Clock(false, waitNibble);
    Clock(false, 0x0);
}

void LpcSignal::Nibbles(uint64_t value, int count)
{
    // 0x0080 with a count of 4 goes out as 0, 0, 8, 0; bits above the counted nibbles are dropped.
    for (int i = count - 1; i >= 0; --i)
        Clock(false, uint32_t(value >> (4 * i)) & 0xF);
}

void LpcSignal::DataBytes(const std::vector<uint8_t> &bytes)
{
    for (uint8_t b : bytes) {
        Clock(false, b & 0xF);
        Clock(false, b >> 4);
    }
}

void LpcSignal::Start(uint32_t start, int clocks)
{
    for (int i = 0; i < clocks; ++i)
        Clock(true, start);
}

void LpcSignal::IoRead(uint16_t address, uint8_t data, int waits, uint32_t start)
{
    Start(start);
    Clock(false, 0x0);
    Nibbles(address, 4);
    Tar();
    Sync(waits);
    DataBytes({data});
    Tar();
}

void LpcSignal::IoWrite(uint16_t address, uint8_t data, int waits)
{
    Start(0x0);
    Clock(false, 0x2);
    Nibbles(address, 4);
    DataBytes({data});
    Tar();
    Sync(waits);
    Tar();
}

void LpcSignal::MemoryRead(uint32_t address, uint8_t data, int waits)
{
    Start(0x0);
    Clock(false, 0x4);
    Nibbles(address, 8);
    Tar();
    Sync(waits);
    DataBytes({data});
    Tar();
}

void LpcSignal::MemoryWrite(uint32_t address, uint8_t data, int waits, uint32_t waitNibble)
{
    Start(0x0);
    Clock(false, 0x6);
    Nibbles(address, 8);
    DataBytes({data});
    Tar();
    Sync(waits, waitNibble);
    Tar();
}

namespace {

// The results 2, 4 and 8 equal the data clocks of 1, 2 and 4 bytes at two nibbles each. DmaRead
// uses them for both turnarounds; DmaWrite keeps the default two clocks.
int turnaroundClocks(uint32_t size) { return size == 0 ? 2 : size == 1 ? 4 : 8; }

} // namespace

void LpcSignal::DmaRead(uint32_t channel, uint32_t size, const std::vector<uint8_t> &data)
{
    Start(0x0);
    Clock(false, 0x8);
    Clock(false, channel);
    Clock(false, size);
    DataBytes(data);
    Tar(turnaroundClocks(size));
    Sync();
    Tar(turnaroundClocks(size));
}

void LpcSignal::DmaWrite(uint32_t channel, uint32_t size, const std::vector<uint8_t> &data)
{
    Start(0x0);
    Clock(false, 0xA);
    Clock(false, channel);
    Clock(false, size);
    Tar();
    Sync();
    DataBytes(data);
    Tar();
}

void LpcSignal::BusMaster(uint32_t start, int kind, uint32_t address, uint32_t size, const std::vector<uint8_t> &data)
{
    Start(start);
    Clock(false, 0xF);
    Clock(false, 0x0);
    // Kinds 0 to 3 become the nibbles 0, 2, 4 and 6, the same codes the plain I/O and memory
    // cycles send.
    Clock(false, uint32_t(kind) << 1);
    Nibbles(address, kind < 2 ? 4 : 8);
    Clock(false, size);
    // Even kinds are reads: the bus turns around before the data, where a write sends its data
    // first.
    if (kind % 2 == 0) {
        Tar();
        Sync();
        DataBytes(data);
        Tar();
    } else {
        DataBytes(data);
        Tar();
        Sync();
        Tar();
    }
}

void LpcSignal::FirmwareRead(uint32_t idsel, uint32_t address, uint32_t msize, const std::vector<uint8_t> &data)
{
    Start(0xD);
    Clock(false, idsel);
    Nibbles(address, 7);
    Clock(false, msize);
    Tar();
    Sync();
    DataBytes(data);
    Tar();
}

void LpcSignal::FirmwareWrite(uint32_t idsel, uint32_t address, uint32_t msize, const std::vector<uint8_t> &data)
{
    Start(0xE);
    Clock(false, idsel);
    Nibbles(address, 7);
    Clock(false, msize);
    DataBytes(data);
    Tar();
    Sync();
    Tar();
}

void LpcSignal::Abort(int clocks)
{
    Start(0xF, clocks);
}

Capture LpcSignal::ToCapture() const
{
    // m_time is already the next falling edge, so the time passed lies two whole clock periods
    // beyond it.
    return m_levels.ToCapture(m_time + 4 * m_half);
}
