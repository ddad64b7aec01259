#include "plugins/dec_spi/SpiDataMode.h"

#include <utility>

// ---- common -------------------------------------------------------------------------------

void SPIDataMode::SetChannels(const uint8_t *word, int32_t clock, int32_t, int32_t)
{
    m_word = word;
    m_clock = clock;
}

bool SPIDataMode::bit(int32_t channel) const
{
    return m_word && channel >= 0 && channel < 128 && ((m_word[channel >> 3] >> (channel & 7)) & 1);
}

bool SPIDataMode::ClockBit() const { return bit(m_clock); }

void SPIDataMode::shiftIn(uint64_t &reg, bool value) const
{
    if (m_msbFirst) {
        reg = (reg << 1) | (value ? 1u : 0u);
    } else {
        reg >>= 1;
        if (value)
            reg |= uint64_t(1) << (m_wordSize - 1);
    }
}

uint64_t SPIDataMode::reversed(uint64_t value, int32_t bits)
{
    uint64_t r = 0;
    for (int32_t i = 0; i < bits && i < 64; ++i)
        if (value & (uint64_t(1) << i))
            r |= uint64_t(1) << (bits - 1 - i);
    return r;
}

// ---- one data line ------------------------------------------------------------------------

void SPI1WireDataMode::SetChannels(const uint8_t *word, int32_t clock, int32_t data, int32_t sdo)
{
    SPIDataMode::SetChannels(word, clock, data, sdo);
    m_data = data;
}

void SPI1WireDataMode::ResetWord()
{
    m_count = 0;
    m_register = 0;
    m_value = 0;
}

void SPI1WireDataMode::SetCycle(int32_t writeBits, int32_t readBits, int32_t latencyBits)
{
    m_cycle = true;
    m_writeBits = uint16_t(writeBits);
    m_readBits = uint16_t(readBits);
    m_latencyBits = uint16_t(latencyBits);
    RestartCycle();
}

void SPI1WireDataMode::RestartCycle()
{
    m_phase = kPhaseWrite;
    m_lastPhase = kPhaseWrite;
    m_writeCount = m_readCount = m_latencyCount = 0;
}

int32_t SPI1WireDataMode::TakeStatus()
{
    const int32_t phase = m_lastPhase;
    m_lastPhase = m_phase;
    return phase;
}

int32_t SPI1WireDataMode::TakeStatusSwapped()
{
    const int32_t phase = TakeStatus();
    return phase == kPhaseWrite ? kPhaseRead : (phase == kPhaseRead ? kPhaseWrite : phase);
}

uint64_t SPI1WireDataMode::FirstValueReversed() const
{
    int32_t bits = m_wordSize;
    if (m_cycle)
        bits = m_lastPhase == kPhaseRead ? m_readBits : m_writeBits;
    return reversed(m_value, bits > 32 ? 32 : bits);
}

bool SPI1WireDataMode::ClockEventSwapped(int64_t p)
{
    std::swap(m_readBits, m_writeBits);
    const bool done = ClockEvent(p);
    std::swap(m_readBits, m_writeBits);
    return done;
}

bool SPI1WireDataMode::ClockEvent(int64_t p)
{
    if (!m_externalClock) {
        const bool clock = ClockBit();
        if (clock == m_lastClock)
            return false;
        m_lastClock = clock;
        if (clock != m_level)
            return false;
    }
    if (m_count == 0)
        m_wordStart = p;
    return takeBit(bit(m_data), p);
}

bool SPI1WireDataMode::takeBit(bool value, int64_t p)
{
    shiftIn(m_register, value);
    ++m_count;
    auto complete = [&] {
        m_wordEnd = p;
        m_value = m_register;
        m_count = 0;
        m_register = 0;
    };
    if (!m_cycle) {
        if (m_count == m_wordSize) {
            complete();
            return true;
        }
        return false;
    }
    bool done = false;
    switch (m_phase) {
    case kPhaseWrite:
        ++m_writeCount;
        if (m_writeCount == m_writeBits || m_count == m_wordSize) {
            complete();
            done = true;
        }
        if (m_writeCount == m_writeBits) {
            if (m_latencyBits) {
                m_phase = kPhaseLatency;
                m_latencyCount = 0;
            } else {
                m_phase = kPhaseRead;
                m_readCount = 0;
            }
        }
        break;
    case kPhaseLatency:
        ++m_latencyCount;
        if (m_latencyCount == m_latencyBits || m_count == m_wordSize) {
            // The latency bits carry no value: the word before stays.
            m_wordEnd = p;
            m_count = 0;
            m_register = 0;
            done = true;
        }
        if (m_latencyCount == m_latencyBits) {
            m_phase = kPhaseRead;
            m_readCount = 0;
        }
        break;
    default:
        ++m_readCount;
        if (m_readCount == m_readBits || m_count == m_wordSize) {
            complete();
            done = true;
        }
        if (m_readCount == m_readBits) {
            m_phase = kPhaseWrite;
            m_writeCount = 0;
        }
        break;
    }
    return done;
}

void SPI1WireDataModeDelay::ResetWord()
{
    SPI1WireDataMode::ResetWord();
    m_edge = -1;
}

bool SPI1WireDataModeDelay::Settle(int64_t p)
{
    if (m_externalClock || m_edge < 0 || p - m_edge < m_delay)
        return false;
    if (p - m_edge == m_delay)
        m_sampled = bit(m_data);
    const int64_t at = m_edge + m_delay;
    m_edge = -1;
    if (m_count == 0)
        m_wordStart = at;
    return takeBit(m_sampled, m_cycle ? p : at);
}

bool SPI1WireDataModeDelay::ClockEvent(int64_t p)
{
    if (m_externalClock) // every sample is an edge: nothing to wait for
        return SPI1WireDataMode::ClockEvent(p);
    const bool clock = ClockBit();
    if (clock == m_lastClock) {
        if (m_edge < 0 || p - m_edge < m_delay)
            return false;
        if (p - m_edge == m_delay)
            m_sampled = bit(m_data);
    } else {
        m_lastClock = clock;
        if (clock == m_level) {
            m_edge = p;
            m_sampled = bit(m_data);
            return false;
        }
        if (m_edge < 0)
            return false;
    }
    const int64_t at = m_edge + m_delay;
    m_edge = -1;
    if (m_count == 0)
        m_wordStart = at;
    return takeBit(m_sampled, m_cycle ? p : at);
}

// ---- two data lines -----------------------------------------------------------------------

void SPI2WireDataMode::SetChannels(const uint8_t *word, int32_t clock, int32_t data, int32_t sdo)
{
    SPIDataMode::SetChannels(word, clock, data, sdo);
    m_sdi = data;
    m_sdo = sdo;
}

void SPI2WireDataMode::ResetWord()
{
    m_sdiRegister = m_sdoRegister = 0;
    m_sdiValue = m_sdoValue = 0;
    m_sdiCount = m_sdoCount = 0;
}

bool SPI2WireDataMode::takeBit(int line, bool value, int64_t p)
{
    int32_t &count = line ? m_sdoCount : m_sdiCount;
    // With different edges for the two lines, a line that has its word waits for the other.
    if (count >= m_wordSize)
        return false;
    if (m_sdiCount + m_sdoCount == 0)
        m_wordStart = p;
    shiftIn(line ? m_sdoRegister : m_sdiRegister, value);
    ++count;
    if (m_sdiCount == m_wordSize && m_sdoCount == m_wordSize) {
        m_wordEnd = p;
        m_sdiValue = m_sdiRegister;
        m_sdoValue = m_sdoRegister;
        m_sdiRegister = m_sdoRegister = 0;
        m_sdiCount = m_sdoCount = 0;
        return true;
    }
    return false;
}

bool SPI2WireDataMode::ClockEvent(int64_t p)
{
    const bool clock = ClockBit();
    if (clock == m_lastClock && !m_externalClock)
        return false;
    m_lastClock = clock;
    bool done = false;
    if (m_externalClock || clock == m_sdiLevel)
        done |= takeBit(0, bit(m_sdi), p);
    if (m_externalClock || clock == m_sdoLevel)
        done |= takeBit(1, bit(m_sdo), p);
    return done;
}

void SPI2WireDataModeDelay::ResetWord()
{
    SPI2WireDataMode::ResetWord();
    m_edge[0] = m_edge[1] = -1;
}

bool SPI2WireDataModeDelay::commit(int line, int64_t p)
{
    if (m_edge[line] < 0 || p - m_edge[line] < m_delay)
        return false;
    if (p - m_edge[line] == m_delay)
        m_sampled[line] = bit(line ? m_sdo : m_sdi);
    const int64_t at = m_edge[line] + m_delay;
    m_edge[line] = -1;
    return takeBit(line, m_sampled[line], at);
}

bool SPI2WireDataModeDelay::Settle(int64_t p)
{
    if (m_externalClock)
        return false;
    bool done = false;
    for (int line = 0; line < 2; ++line)
        done |= commit(line, p);
    return done;
}

bool SPI2WireDataModeDelay::ClockEvent(int64_t p)
{
    if (m_externalClock)
        return SPI2WireDataMode::ClockEvent(p);
    const bool clock = ClockBit();
    const bool changed = clock != m_lastClock;
    if (changed)
        m_lastClock = clock;
    bool done = false;
    for (int line = 0; line < 2; ++line) {
        const bool level = line ? m_sdoLevel : m_sdiLevel;
        const int32_t channel = line ? m_sdo : m_sdi;
        if (changed && clock == level) {
            m_edge[line] = p;
            m_sampled[line] = bit(channel);
            continue;
        }
        if (m_edge[line] < 0)
            continue;
        if (!changed) {
            done |= commit(line, p);
            continue;
        }
        // The clock left this line's level: the bit is taken as sampled so far.
        const int64_t at = m_edge[line] + m_delay;
        m_edge[line] = -1;
        done |= takeBit(line, m_sampled[line], at);
    }
    return done;
}
