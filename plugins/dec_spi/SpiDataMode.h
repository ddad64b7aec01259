#pragma once
// The bit collectors of the SPI decoder: they see each visited sample word and build words from
// the data line(s) at the sampling clock edge. One data line (SDA), optionally in a
// write/latency/read cycle, or two (SDI and SDO); the Delay variants sample the data a few
// samples after the clock edge.

#include "plugins/framework/samples/SampleCursor.h"

#include <cstdint>

class SPIDataMode
{
public:
    enum Phase { kPhaseWrite = 2, kPhaseLatency = 3, kPhaseRead = 4 };

    virtual ~SPIDataMode() = default;
    // A visited sample word at position p; true when a word was completed.
    virtual bool ClockEvent(int64_t p) = 0;
    virtual bool ClockEventSwapped(int64_t p) { return ClockEvent(p); }
    // The decoder's current sample word and the channels to read from it (sdo -1: none).
    virtual void SetChannels(const uint8_t *word, int32_t clock, int32_t data, int32_t sdo);
    // The clock level at which each line is sampled.
    virtual void SetActiveLevels(bool data, bool sdo) = 0;
    virtual uint64_t FirstValue() const = 0;
    virtual uint64_t FirstValueReversed() const = 0;
    virtual uint64_t SecondValue() const { return 0; }
    virtual uint64_t SecondValueReversed() const { return 0; }
    virtual void ResetWord() = 0;
    virtual int32_t PendingBits() const = 0;
    virtual void SetCycle(int32_t writeBits, int32_t readBits, int32_t latencyBits) { (void)writeBits, (void)readBits, (void)latencyBits; }
    // The phase in which the last word was collected (0 without the cycle).
    virtual int32_t TakeStatus() { return 0; }
    virtual int32_t TakeStatusSwapped() { return 0; }
    virtual void RestartCycle() {}
    // Before a frame closes at p: takes the bits whose data became valid by then (the Delay
    // variants wait for a later change to take a bit). True when that completed a word.
    virtual bool Settle(int64_t p) { (void)p; return false; }

    void Configure(int32_t wordSize, bool msbFirst, int32_t delay, bool externalClock)
    {
        m_wordSize = wordSize < 1 ? 1 : (wordSize > 64 ? 64 : wordSize);
        m_msbFirst = msbFirst;
        m_delay = delay;
        m_externalClock = externalClock;
    }
    int32_t Kind() const { return m_kind; }
    int32_t WordSize() const { return m_wordSize; }
    int64_t WordStart() const { return m_wordStart; }
    int64_t WordEnd() const { return m_wordEnd; }
    void SetLastClock(bool level) { m_lastClock = level; }
    bool ClockBit() const;

protected:
    explicit SPIDataMode(int32_t kind) : m_kind(kind) {}
    bool bit(int32_t channel) const;
    // Shifts one bit into a register in the configured bit order.
    void shiftIn(uint64_t &reg, bool value) const;
    static uint64_t reversed(uint64_t value, int32_t bits);

    int32_t m_kind;                 // 1 one data line, 2 two
    int32_t m_wordSize = 8;         // bits per word
    int32_t m_count = 0;            // bits of the word in progress
    int64_t m_wordStart = 0;        // position of the word's first bit
    int64_t m_wordEnd = 0;          // position of its last bit
    int32_t m_clock = -1;           // clock channel
    ChannelBit m_clockBit;          // its bit
    bool m_msbFirst = true;
    bool m_cycle = false;           // write/latency/read cycle
    bool m_externalClock = false;   // every visited sample is one clock edge
    const uint8_t *m_word = nullptr; // the decoder's current sample word
    bool m_lastClock = false;
    int32_t m_delay = 0;            // data valid this many samples after the edge
};

class SPI1WireDataMode : public SPIDataMode
{
public:
    SPI1WireDataMode() : SPIDataMode(1) {}
    bool ClockEvent(int64_t p) override;
    bool ClockEventSwapped(int64_t p) override;
    void SetChannels(const uint8_t *word, int32_t clock, int32_t data, int32_t sdo) override;
    void SetActiveLevels(bool data, bool) override { m_level = data; }
    uint64_t FirstValue() const override { return m_value; }
    uint64_t FirstValueReversed() const override;
    void ResetWord() override;
    int32_t PendingBits() const override { return m_count; }
    void SetCycle(int32_t writeBits, int32_t readBits, int32_t latencyBits) override;
    int32_t TakeStatus() override;
    int32_t TakeStatusSwapped() override;
    void RestartCycle() override;

protected:
    // Shifts a sampled bit in and advances the word or the cycle; word end at p.
    bool takeBit(bool value, int64_t p);

    bool m_level = true;       // sampled at this clock level
    int32_t m_data = -1;       // data channel
    ChannelBit m_dataBit;      // its bit
    uint64_t m_register = 0;
    uint64_t m_value = 0;      // the completed word
    uint16_t m_readBits = 8, m_writeBits = 8, m_latencyBits = 0;
    uint16_t m_readCount = 0, m_writeCount = 0, m_latencyCount = 0;
    int32_t m_phase = kPhaseWrite;
    int32_t m_lastPhase = kPhaseWrite;
};

class SPI1WireDataModeDelay : public SPI1WireDataMode
{
public:
    bool ClockEvent(int64_t p) override;
    void ResetWord() override;
    bool Settle(int64_t p) override;

private:
    int64_t m_edge = -1;       // pending clock edge, -1 none
    bool m_sampled = false;    // data bit sampled for it
};

class SPI2WireDataMode : public SPIDataMode
{
public:
    SPI2WireDataMode() : SPIDataMode(2) {}
    bool ClockEvent(int64_t p) override;
    void SetChannels(const uint8_t *word, int32_t clock, int32_t data, int32_t sdo) override;
    void SetActiveLevels(bool sdi, bool sdo) override
    {
        m_sdiLevel = sdi;
        m_sdoLevel = sdo;
    }
    uint64_t FirstValue() const override { return m_sdiValue; }
    uint64_t FirstValueReversed() const override { return reversed(m_sdiValue, m_wordSize); }
    uint64_t SecondValue() const override { return m_sdoValue; }
    uint64_t SecondValueReversed() const override { return reversed(m_sdoValue, m_wordSize); }
    void ResetWord() override;
    int32_t PendingBits() const override { return m_sdiCount | m_sdoCount; }

protected:
    // Takes one sampled bit of a line (0 SDI, 1 SDO) at position p; true when the word is whole.
    bool takeBit(int line, bool value, int64_t p);

    bool m_sdiLevel = true, m_sdoLevel = true;
    int32_t m_sdi = -1, m_sdo = -1;
    ChannelBit m_sdiBit, m_sdoBit; // their bits
    uint64_t m_sdiRegister = 0, m_sdoRegister = 0;
    uint64_t m_sdiValue = 0, m_sdoValue = 0;
    int32_t m_sdiCount = 0, m_sdoCount = 0;
};

// Two data lines sampled `delay` samples after their clock edge, each line with its own count.
class SPI2WireDataModeDelay : public SPI2WireDataMode
{
public:
    bool ClockEvent(int64_t p) override;
    void ResetWord() override;
    bool Settle(int64_t p) override;

private:
    bool commit(int line, int64_t p);
    int64_t m_edge[2] = {-1, -1};
    bool m_sampled[2] = {false, false};
};

// The per-change calls, inline: the decoder calls them on the collector type of its pass.

inline bool SPIDataMode::bit(int32_t channel) const
{
    return m_word && channel >= 0 && channel < 128 && ((m_word[channel >> 3] >> (channel & 7)) & 1);
}

inline bool SPIDataMode::ClockBit() const { return m_word && m_clockBit.In(m_word); }

inline void SPIDataMode::shiftIn(uint64_t &reg, bool value) const
{
    if (m_msbFirst) {
        reg = (reg << 1) | (value ? 1u : 0u);
    } else {
        reg >>= 1;
        if (value)
            reg |= uint64_t(1) << (m_wordSize - 1);
    }
}

[[gnu::always_inline]] inline bool SPI1WireDataMode::ClockEvent(int64_t p)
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
    return takeBit(m_word && m_dataBit.In(m_word), p);
}

inline bool SPI1WireDataMode::takeBit(bool value, int64_t p)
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

[[gnu::always_inline]] inline bool SPI2WireDataMode::takeBit(int line, bool value, int64_t p)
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

[[gnu::always_inline]] inline bool SPI2WireDataMode::ClockEvent(int64_t p)
{
    const bool clock = ClockBit();
    if (clock == m_lastClock && !m_externalClock)
        return false;
    m_lastClock = clock;
    bool done = false;
    if (m_externalClock || clock == m_sdiLevel)
        done |= takeBit(0, m_word && m_sdiBit.In(m_word), p);
    if (m_externalClock || clock == m_sdoLevel)
        done |= takeBit(1, m_word && m_sdoBit.In(m_word), p);
    return done;
}
