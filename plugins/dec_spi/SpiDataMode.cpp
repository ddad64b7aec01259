/*
 * Builds words from the sampled levels of the clock and data lines, bit by bit. A collector is
 * bound to the decoder's sample buffer once, then gets a ClockEvent call for a visited sample and
 * answers true when that sample finished a word. The Delay variants keep a sampling edge pending
 * and take its bit at a later visit, so Settle has to run before a frame is closed and ResetWord
 * before the next one begins.
 */
#include "plugins/dec_spi/SpiDataMode.h"

#include <utility>

// ---- common -------------------------------------------------------------------------------

void SPIDataMode::SetChannels(const uint8_t *word, int32_t clock, int32_t, int32_t)
{
    m_word = word;
    m_clock = clock;
    m_clockBit = ChannelBit(clock);
}

// Mirrors the low bits of value and drops what lies above them: 0x06 over 8 bits has bits 1 and 2
// set, which move to 6 and 5 and give 0x60.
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
    m_dataBit = ChannelBit(data);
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

// takeBit moves m_phase on as soon as a phase has its last bit, so m_lastPhase still holds the
// phase of the word just finished. With 8 write bits and no latency, the eighth bit sets m_phase
// to read, this call returns 2 and the next one 4. Call it once per finished word.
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
    // m_lastPhase names the finished word's phase only until TakeStatus runs, so in the cycle the
    // reversed value has to be asked for first.
    if (m_cycle)
        bits = m_lastPhase == kPhaseRead ? m_readBits : m_writeBits;
    return reversed(m_value, bits > 32 ? 32 : bits);
}

bool SPI1WireDataMode::ClockEventSwapped(int64_t p)
{
    // takeBit compares its counts with these lengths, so exchanging them makes the first phase run
    // for the read length; they must be back before the next plain call.
    std::swap(m_readBits, m_writeBits);
    const bool done = ClockEvent(p);
    std::swap(m_readBits, m_writeBits);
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
    // The bit is placed at edge plus delay, not at this visit: an edge at 100 with delay 2 gives
    // 102, even when the visit comes at 105.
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
        // The clock left the sampling level. A pending bit is taken now even if the delay has not
        // run out, since the next edge would overwrite it: an edge at 100 with delay 3 and the
        // clock back at 102 still gives a bit at 103.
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
    m_sdiBit = ChannelBit(data);
    m_sdoBit = ChannelBit(sdo);
}

void SPI2WireDataMode::ResetWord()
{
    m_sdiRegister = m_sdoRegister = 0;
    m_sdiValue = m_sdoValue = 0;
    m_sdiCount = m_sdoCount = 0;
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
    // Kept for both lines, because m_lastClock is already updated when the loop runs. With
    // opposite levels, one clock change opens an edge on one line and takes the pending bit of the
    // other.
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
