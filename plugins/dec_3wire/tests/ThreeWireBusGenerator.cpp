/*
 * Records bus traffic as a list of level changes while a running time, m_t, moves forward with
 * each call. Data lines go through set(), which drops repeats, and clock pulses are appended
 * directly. A frame is Select, then bits, then Release, and Build can be called at any point, with
 * more traffic added afterwards.
 */
#include "plugins/dec_3wire/tests/ThreeWireBusGenerator.h"

ThreeWireBusGenerator::ThreeWireBusGenerator(bool csActiveLow) : m_low(csActiveLow)
{
    // An active-low CS idles high, so it is raised at sample 0 and the remembered level below
    // agrees.
    if (csActiveLow)
        m_changes.push_back({0, CS, true});
    m_levels[CS] = csActiveLow;
}

void ThreeWireBusGenerator::set(int32_t channel, bool level)
{
    if (m_levels[channel] == level)
        return;
    m_levels[channel] = level;
    m_changes.push_back({m_t, channel, level});
}

void ThreeWireBusGenerator::clock(int32_t channel)
{
    // The pulse ends low, so the remembered level of the channel stays right without an update.
    m_changes.push_back({m_t + 5, channel, true});
    m_changes.push_back({m_t + 10, channel, false});
    m_t += kPeriod;
}

void ThreeWireBusGenerator::Select()
{
    set(CS, !m_low);
    m_t += kPeriod;
}

void ThreeWireBusGenerator::Release()
{
    // Lets the last falling clock edge pass before CS changes.
    m_t += 2;
    set(CS, m_low);
    set(DATA, false);
    set(RD, false);
    m_t += 3 * kPeriod;
}

void ThreeWireBusGenerator::Bits(uint32_t value, int n)
{
    for (int b = n - 1; b >= 0; --b) {
        set(DATA, (value >> b) & 1);
        clock(WR);
    }
}

void ThreeWireBusGenerator::Nibble(uint32_t value)
{
    for (int b = 0; b < 4; ++b) {
        set(DATA, (value >> b) & 1);
        clock(WR);
    }
}

void ThreeWireBusGenerator::ReadBits(uint32_t value, int n)
{
    for (int b = n - 1; b >= 0; --b) {
        set(DATA, (value >> b) & 1);
        clock(RD);
    }
}

void ThreeWireBusGenerator::DoBits(uint32_t value, int n)
{
    set(DATA, false);
    for (int b = n - 1; b >= 0; --b) {
        set(RD, (value >> b) & 1);
        clock(WR);
    }
}

Capture ThreeWireBusGenerator::Build() const
{
    return Capture::FromLevels(m_changes, m_t + 20);
}

QByteArray ThreeWireBusGenerator::RawSamples() const
{
    return Build().ToRaw(1);
}
