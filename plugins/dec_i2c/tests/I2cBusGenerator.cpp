/*
 * Turns bus operations into a list of level changes placed on a running sample clock, m_now.
 * Start, RepeatedStart and each bit leave SCL low with m_now at its fall, where the next bit
 * begins; Stop and StartStop leave both lines high. Build and Raw make the capture from the list
 * and change nothing, so they can be called repeatedly.
 */
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"

#include <algorithm>

I2cBusGenerator::I2cBusGenerator(int32_t scl, int32_t sda, int64_t half, int64_t lead)
    : m_scl(scl), m_sda(sda), m_low(half), m_high(half), m_now(lead)
{
    // Idle bus: both lines high from the first sample.
    m_changes.push_back({0, m_scl, true});
    m_changes.push_back({0, m_sda, true});
}

void I2cBusGenerator::set(int32_t channel, bool level, int64_t at)
{
    bool &current = channel == m_scl ? m_sclLevel : m_sdaLevel;
    // Setting a line to the level it already has adds no change and leaves the last SDA edge
    // positions alone.
    if (current == level)
        return;
    current = level;
    m_changes.push_back({at, channel, level});
    if (channel == m_sda)
        (level ? m_lastSdaRise : m_lastSdaFall) = at;
}

void I2cBusGenerator::Phases(int64_t low, int64_t high)
{
    m_low = low;
    m_high = high;
}

void I2cBusGenerator::Start()
{
    set(m_sda, false, m_now);
    m_now += m_high;
    set(m_scl, false, m_now);
}

void I2cBusGenerator::raiseClock(bool sda)
{
    set(m_sda, sda, m_now + m_low / 2);
    m_now += m_low;
    set(m_scl, true, m_now);
    m_rises.push_back(m_now);
}

void I2cBusGenerator::RepeatedStart(int64_t extraHigh)
{
    raiseClock(true);
    m_now += extraHigh;
    set(m_sda, false, m_now + m_high);
    m_now += 2 * m_high;
    set(m_scl, false, m_now);
}

void I2cBusGenerator::Stop()
{
    raiseClock(false);
    m_now += m_high;
    set(m_sda, true, m_now);
    m_now += m_high;
}

void I2cBusGenerator::StartStop()
{
    // On an idle bus SCL is already high, so the pair adds no clock rise; after a bit SDA must go
    // high while SCL is low, or it could not fall for the START.
    if (!m_sclLevel)
        raiseClock(true);
    m_now += m_high;
    set(m_sda, false, m_now);
    m_now += m_high;
    set(m_sda, true, m_now);
    m_pairStops.push_back(m_now);
    m_now += m_high;
}

void I2cBusGenerator::ClockBit(bool value, int64_t extraHigh)
{
    bit(value, extraHigh);
}

void I2cBusGenerator::bit(bool value, int64_t extraHigh)
{
    set(m_sda, value, m_now + m_low / 2);
    m_now += m_low + m_stretch;
    // A stretch lasts for one bit; raiseClock does not use it, so one requested before a Stop
    // waits for the next bit.
    m_stretch = 0;
    set(m_scl, true, m_now);
    m_rises.push_back(m_now);
    m_now += m_high + extraHigh;
    set(m_scl, false, m_now);
}

void I2cBusGenerator::Byte(uint8_t value, bool ack)
{
    for (int i = 7; i >= 0; --i)
        bit((value >> i) & 1);
    bit(!ack);
}

void I2cBusGenerator::Address10(uint16_t address, bool read, bool ack)
{
    // Address bits 9 and 8 land in bits 2 and 1: 0x2C5 >> 7 is 5, masked to 4, giving 0xF4 for a
    // write.
    Byte(uint8_t(0xF0 | ((address >> 7) & 0x6) | (read ? 1 : 0)), ack);
    Byte(uint8_t(address & 0xFF), ack);
}

void I2cBusGenerator::Glitch(int32_t channel, int64_t offset, int64_t width)
{
    m_glitches.push_back({m_now + offset, channel, width});
}

Capture I2cBusGenerator::Build(int64_t tail) const
{
    if (m_glitches.empty())
        return Capture::FromLevels(m_changes, m_now + tail);
    // A glitch flips the line it finds, whatever the bus put there at that time.
    const Capture clean = Capture::FromLevels(m_changes, m_now + tail);
    std::vector<LevelChange> changes = m_changes;
    for (const Pulse &p : m_glitches) {
        const bool level = clean.Level(p.at, p.channel);
        changes.push_back({p.at, p.channel, !level});
        changes.push_back({p.at + p.width, p.channel, level});
    }
    return Capture::FromLevels(changes, m_now + tail);
}

QByteArray I2cBusGenerator::Raw(int64_t tail) const
{
    return Build(tail).ToRaw(1);
}
