/*
 * Turns bus calls into a list of level changes stamped with absolute sample times. The byte
 * methods move a running time forward by half cells and place their edges through one setter that
 * knows each channel's current level, so calls must come in bus order: select, bytes, deselect.
 * The times of SCK edges from the single-rate and host DTR bytes are kept as well, for tests that
 * check record positions. Build() hands over the list with some idle time after the last call.
 */
#include "plugins/dec_spi_nand/tests/SpiNandBusGenerator.h"

SpiNandBusGenerator::SpiNandBusGenerator(int64_t half, int64_t lead) : m_half(half), m_now(lead)
{
    // Idle bus: CS# and HOLD# high from the first sample.
    m_changes.push_back({0, 0, true});
    m_changes.push_back({0, 5, true});
}

void SpiNandBusGenerator::set(int32_t channel, bool level, int64_t at)
{
    // An unchanged level adds no entry, so repeated data bits leave no false edges.
    if (m_level[channel] == level)
        return;
    m_level[channel] = level;
    m_changes.push_back({at, channel, level});
}

void SpiNandBusGenerator::setLines(uint32_t value, int lines, int64_t at, bool device)
{
    // On one line the host drives SI (channel 2) and the device SO (channel 3); on more lines both
    // sides use channel 2 upwards, with bit i on channel 2 + i.
    if (lines == 1) {
        set(device ? 3 : 2, value & 1, at);
        return;
    }
    for (int i = 0; i < lines; ++i)
        set(2 + i, (value >> i) & 1, at);
}

void SpiNandBusGenerator::Select()
{
    set(0, false, m_now);
    m_now += m_half;
}

void SpiNandBusGenerator::Deselect(int64_t gap)
{
    m_now += m_half;
    set(0, true, m_now);
    // HOLD# is released with the command.
    set(5, true, m_now);
    m_now += gap;
}

void SpiNandBusGenerator::HostByte(uint8_t byte, int lines)
{
    // With four lines, 5Ah goes out as 5h at shift 4 and then Ah at shift 0.
    for (int shift = 8 - lines; shift >= 0; shift -= lines) {
        setLines(uint32_t(byte >> shift) & ((1u << lines) - 1), lines, m_now, false);
        m_now += m_half;
        set(1, true, m_now);
        m_rises.push_back(m_now);
        m_now += m_half;
        set(1, false, m_now);
        m_falls.push_back(m_now);
    }
}

void SpiNandBusGenerator::DeviceByte(uint8_t byte, int lines)
{
    // The device drives each bit just after the falling edge before its cell, so that it is
    // valid tCLQV after that edge and at the cell's rising edge.
    for (int shift = 8 - lines; shift >= 0; shift -= lines) {
        setLines(uint32_t(byte >> shift) & ((1u << lines) - 1), lines, m_now + 1, true);
        m_now += m_half;
        set(1, true, m_now);
        m_rises.push_back(m_now);
        m_now += m_half;
        set(1, false, m_now);
        m_falls.push_back(m_now);
    }
}

void SpiNandBusGenerator::Duplex(uint8_t host, uint8_t device)
{
    for (int shift = 7; shift >= 0; --shift) {
        set(2, (host >> shift) & 1, m_now);
        set(3, (device >> shift) & 1, m_now + 1);
        m_now += m_half;
        set(1, true, m_now);
        m_rises.push_back(m_now);
        m_now += m_half;
        set(1, false, m_now);
        m_falls.push_back(m_now);
    }
}

void SpiNandBusGenerator::HostBytes(std::initializer_list<uint8_t> bytes, int lines)
{
    for (uint8_t b : bytes)
        HostByte(b, lines);
}

void SpiNandBusGenerator::HostByteDtr(uint8_t byte, int lines)
{
    bool high = false;
    for (int shift = 8 - lines; shift >= 0; shift -= lines) {
        setLines(uint32_t(byte >> shift) & ((1u << lines) - 1), lines, m_now, false);
        m_now += m_half;
        high = !high;
        set(1, high, m_now);
        (high ? m_rises : m_falls).push_back(m_now);
    }
    if (high) {
        m_now += m_half;
        set(1, false, m_now);
    }
}

void SpiNandBusGenerator::DeviceByteDtr(uint8_t byte, int lines)
{
    // Starts from the tracked SCK level, since each group of bits costs only one edge.
    bool high = m_level[1];
    for (int shift = 8 - lines; shift >= 0; shift -= lines) {
        setLines(uint32_t(byte >> shift) & ((1u << lines) - 1), lines, m_now + 1, true);
        m_now += m_half;
        high = !high;
        set(1, high, m_now);
    }
}

void SpiNandBusGenerator::HeldCells(int cells, uint8_t bits)
{
    set(5, false, m_now);
    for (int i = cells - 1; i >= 0; --i) {
        set(2, (bits >> i) & 1, m_now);
        m_now += m_half;
        set(1, true, m_now);
        m_now += m_half;
        set(1, false, m_now);
    }
    set(5, true, m_now);
}

void SpiNandBusGenerator::CsPulse(int64_t width)
{
    // Written past set(), so m_level still has CS# low and m_now stays put. Later calls may add
    // changes with earlier times than the pulse's end.
    m_changes.push_back({m_now + 1, 0, true});
    m_changes.push_back({m_now + 1 + width, 0, false});
}

Capture SpiNandBusGenerator::Build(int64_t tail) const
{
    return Capture::FromLevels(m_changes, m_now + tail);
}
