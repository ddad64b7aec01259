// The SMBus exchange the analog self test plays: SCL and SDA as an oscilloscope would sample
// them (3.3 V logic, linear 160 ns edges, one sample per 2 ns), built operation by operation so
// that both traces always have the same length.
#pragma once

#include <QVector>

#include <cstdint>

class SmbusTraceSim
{
public:
    static constexpr int16_t kHigh = 3300;  // mV of an idle line
    static constexpr int kRampSamples = 80; // 160 ns

    // Appends `count` samples holding both current levels.
    void Hold(int count);
    // Moves SCL (scl set) or SDA linearly to `target` in 80 samples; the other line holds.
    void Ramp(bool scl, int16_t target);
    // Eight bit clocks of `value`, most significant bit first.
    void WriteByte(int value);
    // The acknowledge clock after a byte: SDA driven low for one clock.
    void AckClock();
    // A repeated START: SDA released during SCL low, then pulled low while SCL is high.
    void RepeatedStart();
    // START, 0xE0, 0x22, repeated START, 0xE0, STOP, START, 0xE1, STOP, each byte acknowledged.
    void BuildTransaction();

    const QVector<int16_t> &scl() const { return m_scl; }
    const QVector<int16_t> &sda() const { return m_sda; }
    int16_t sclLevel() const { return m_sclLevel; }
    int16_t sdaLevel() const { return m_sdaLevel; }

private:
    // One clock with SDA at `level` while SCL is low (the shape of data and acknowledge bits).
    void Clock(int16_t level);

    QVector<int16_t> m_scl;
    QVector<int16_t> m_sda;
    int16_t m_sclLevel = kHigh;
    int16_t m_sdaLevel = kHigh;
};
