/*
 * Turns bus operations into a list of level changes, advancing a running sample time as it goes.
 * Read and Write frame their bits between Select and Release, and the bits go out through Clock.
 * Chip select and data levels pass through set, which drops a change to the level a line already
 * has. Build and RawSamples turn the list into samples, ending 20 past the current time.
 */
#include "plugins/dec_microwire/tests/MicrowireBusGenerator.h"

MicrowireBusGenerator::MicrowireBusGenerator(bool csActiveHigh, int64_t shift) : m_high(csActiveHigh), m_shift(shift)
{
    if (!csActiveHigh)
        m_changes.push_back({0, CS, true});
    // Must match the idle level: with an active-low select, a stored false would make set drop the
    // falling edge in Select.
    m_levels[CS] = !csActiveHigh;
}

void MicrowireBusGenerator::set(int32_t channel, bool level)
{
    if (m_levels[channel] == level)
        return;
    m_levels[channel] = level;
    // The data lines may move against the clock (shift) to test the other sampling edge.
    const int64_t at = channel == DI || channel == DO ? m_t + m_shift : m_t;
    // A shift can leave the list out of time order: with shift 5, Release queues DI at m_t + 5
    // before CS at m_t + 2.
    m_changes.push_back({at, channel, level});
}

void MicrowireBusGenerator::Select()
{
    set(CS, m_high);
    m_t += kPeriod;
}

void MicrowireBusGenerator::Release()
{
    set(DI, false);
    set(DO, false);
    // Chip select goes inactive just after the last clock edge.
    m_t += 2;
    set(CS, !m_high);
    m_t += 3 * kPeriod;
}

void MicrowireBusGenerator::Clock(bool di, bool dout)
{
    set(DI, di);
    set(DO, dout);
    m_changes.push_back({m_t + 5, CLK, true});
    // The clock falls exactly where the next period starts, so with no shift DI and DO change on
    // the falling edge and are stable at the rise.
    m_changes.push_back({m_t + 10, CLK, false});
    m_t += kPeriod;
}

void MicrowireBusGenerator::Di(uint32_t value, int n)
{
    for (int b = n - 1; b >= 0; --b)
        Clock((value >> b) & 1, false);
}

void MicrowireBusGenerator::Do(uint32_t value, int n)
{
    for (int b = n - 1; b >= 0; --b)
        Clock(false, (value >> b) & 1);
}

void MicrowireBusGenerator::Instruction(uint32_t opcode, uint32_t address, int addressBits, int dummyBit, bool dummyValue)
{
    Di(1, 1);
    Di(opcode, 2);
    if (dummyBit)
        Di(dummyValue, 1);
    Di(address, addressBits);
}

void MicrowireBusGenerator::Read(uint32_t address, int addressBits, const std::vector<uint32_t> &words, int dataBits,
                                 int dummyBit)
{
    Select();
    Instruction(2, address, addressBits, dummyBit);
    Do(0, 1); // the EEPROM's dummy 0
    for (uint32_t w : words)
        Do(w, dataBits);
    Release();
}

void MicrowireBusGenerator::Write(uint32_t address, int addressBits, uint32_t data, int dataBits, int dummyBit)
{
    Select();
    Instruction(1, address, addressBits, dummyBit);
    Di(data, dataBits);
    Release();
}

Capture MicrowireBusGenerator::Build()
{
    return Capture::FromLevels(m_changes, m_t + 20);
}

QByteArray MicrowireBusGenerator::RawSamples() const
{
    return Capture::FromLevels(m_changes, m_t + 20).ToRaw(1);
}
