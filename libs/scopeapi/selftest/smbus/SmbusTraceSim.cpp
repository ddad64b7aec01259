/*
 * Builds two sample traces of a bus exchange from level holds and linear ramps. The line levels
 * carry over between calls, so each operation starts where the last one ended and call order
 * shapes the waveform. BuildTransaction expects a new object with both lines high and appends
 * 199260 samples.
 */
#include "libs/scopeapi/selftest/smbus/SmbusTraceSim.h"

void SmbusTraceSim::Hold(int count)
{
    if (count <= 0)
        return;
    m_scl.reserve(m_scl.size() + count);
    m_sda.reserve(m_sda.size() + count);
    for (int k = 0; k < count; ++k) {
        m_scl.append(m_sclLevel);
        m_sda.append(m_sdaLevel);
    }
}

void SmbusTraceSim::Ramp(bool scl, int16_t target)
{
    // A reference, so the appends below see each step. From 0 to 3300 the samples run 41, 82 and
    // so on, and the 80th is exactly the target.
    int16_t &line = scl ? m_sclLevel : m_sdaLevel;
    const int start = line;
    const int d = int(target) - start;
    for (int k = 1; k <= kRampSamples; ++k) {
        // C++ integer division truncates toward zero, as the edge shape asks.
        line = int16_t(start + (d * k) / kRampSamples);
        m_scl.append(m_sclLevel);
        m_sda.append(m_sdaLevel);
    }
}

void SmbusTraceSim::Clock(int16_t level)
{
    Ramp(true, 0);
    Hold(160);
    // An unchanged SDA still takes a ramp's 80 samples, keeping each clock at 5050.
    if (m_sdaLevel == level)
        Hold(kRampSamples);
    else
        Ramp(false, level);
    Hold(2080);
    Ramp(true, kHigh);
    Hold(2570);
}

void SmbusTraceSim::WriteByte(int value)
{
    for (int bit = 7; bit >= 0; --bit)
        Clock((value >> bit) & 1 ? kHigh : 0);
}

void SmbusTraceSim::AckClock() { Clock(0); }

void SmbusTraceSim::RepeatedStart()
{
    Ramp(true, 0);
    Hold(160);
    Ramp(false, kHigh);
    Hold(2160);
    Ramp(true, kHigh);
    Hold(2500);
    Ramp(false, 0);
    Hold(2400);
}

void SmbusTraceSim::BuildTransaction()
{
    Hold(1000);
    Ramp(false, 0); // START
    Hold(2400);
    WriteByte(0xE0);
    AckClock();
    WriteByte(0x22);
    AckClock();
    RepeatedStart();
    WriteByte(0xE0);
    AckClock();
    Hold(100);
    Ramp(false, kHigh); // STOP
    Hold(2600);
    Ramp(false, 0); // START
    Hold(2400);
    WriteByte(0xE1);
    AckClock();
    Hold(100);
    Ramp(false, kHigh); // STOP
    Hold(1000);
}
