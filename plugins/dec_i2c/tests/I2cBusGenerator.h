#pragma once
// Builds I2C bus captures for the tests: SCL and SDA level changes of starts, repeated starts,
// address and data bytes with their acknowledge bits, stops, clock stretching and glitches.
// Every bit: SDA changes in the middle of the SCL low phase; SCL is low and high for `half`
// samples each, or for the two lengths that Phases sets.

#include "testing/decodehost/Capture.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

class I2cBusGenerator
{
public:
    I2cBusGenerator(int32_t scl = 0, int32_t sda = 1, int64_t half = 50, int64_t lead = 100);

    // SCL low and high phase lengths in samples from here on (a bit lasts low + high samples).
    void Phases(int64_t low, int64_t high);

    void Start();         // SDA falls while SCL is high, then SCL falls
    // SDA rises, SCL rises (and stays high `extraHigh` samples more), SDA falls, SCL falls.
    void RepeatedStart(int64_t extraHigh = 0);
    void Stop();          // SDA low, SCL rises, SDA rises
    // A START and at once a STOP, with no clock between (acknowledge polling that gives up):
    // after a bit SDA rises and SCL rises; then SDA falls and rises again while SCL stays high.
    void StartStop();
    // Eight bits, most significant first, then the acknowledge bit (SDA low for ACK).
    void Byte(uint8_t value, bool ack = true);
    void Address7(uint8_t address, bool read, bool ack = true) { Byte(uint8_t((address << 1) | (read ? 1 : 0)), ack); }
    void Address10(uint16_t address, bool read, bool ack = true);
    // The next SCL low phase lasts `extra` samples longer (the slave holds the clock).
    void StretchNext(int64_t extra) { m_stretch = extra; }
    // A pulse of `width` samples on a line, `offset` samples from now (does not move time).
    void Glitch(int32_t channel, int64_t offset, int64_t width);
    void Idle(int64_t samples) { m_now += samples; }
    // One clock whose high phase lasts `extraHigh` samples longer.
    void ClockBit(bool value, int64_t extraHigh);

    int64_t Now() const { return m_now; }
    // SCL rising edge of the last bit written (for expected positions).
    const std::vector<int64_t> &SclRises() const { return m_rises; }
    // STOP edges of the START-STOP pairs written.
    const std::vector<int64_t> &PairStops() const { return m_pairStops; }
    int64_t LastSdaFall() const { return m_lastSdaFall; }
    int64_t LastSdaRise() const { return m_lastSdaRise; }

    Capture Build(int64_t tail = 200) const;
    // One byte per sample (bit n = channel n), for sigrok-cli's binary input.
    QByteArray Raw(int64_t tail = 200) const;

private:
    void set(int32_t channel, bool level, int64_t at);
    void bit(bool value, int64_t extraHigh = 0);
    // SDA takes a level in the middle of the SCL low phase, then SCL rises.
    void raiseClock(bool sda);

    int32_t m_scl, m_sda;
    int64_t m_low, m_high;
    int64_t m_now;
    int64_t m_stretch = 0;
    bool m_sclLevel = true, m_sdaLevel = true;
    std::vector<LevelChange> m_changes;
    struct Pulse { int64_t at; int32_t channel; int64_t width; };
    std::vector<Pulse> m_glitches;
    std::vector<int64_t> m_rises;
    std::vector<int64_t> m_pairStops;
    int64_t m_lastSdaFall = -1, m_lastSdaRise = -1;
};
