/*
 * Builds sensor transactions as pulses: the steps append to the caller's train and return the
 * writer, so calls chain in line order. End appends only a low, so the Idle after it supplies the
 * closing rise.
 */
#include "HtSensorBus.h"

namespace HtSensorBus {

const Timing kPresetTimings[4] = {
    {10000000, 30000, 80000, 80000, 51000, 26000, 71000, 50000},
    {10000000, 30000, 80000, 80000, 51000, 26000, 71000, 50000},
    {10000000, 30000, 80000, 80000, 51000, 26000, 71000, 50000},
    {20000000, 15000, 83000, 86000, 54000, 25000, 71000, 54000},
};

Writer &Writer::Idle(uint64_t ns)
{
    m_train.Space(ns);
    return *this;
}

Writer &Writer::Start()
{
    m_train.Mark(m_t.startLow).Space(m_t.startHigh);
    return *this;
}

Writer &Writer::Echo()
{
    m_train.Mark(m_t.echoLow).Space(m_t.echoHigh);
    return *this;
}

Writer &Writer::Bit(int bit, uint64_t highNs)
{
    // A highNs of 0 means "not given"; another value replaces the bit's own high, as 48000 does to
    // land between both windows.
    m_train.Mark(m_t.bitLow).Space(highNs ? highNs : bit ? m_t.oneHigh : m_t.zeroHigh);
    return *this;
}

Writer &Writer::Bits(uint64_t value, int count)
{
    for (int b = count - 1; b >= 0; --b)
        Bit(int((value >> b) & 1));
    return *this;
}

Writer &Writer::End()
{
    m_train.Mark(m_t.endLow);
    return *this;
}

Writer &Writer::Transaction(const Reading &r, uint64_t idleNs)
{
    Start().Echo().Bits(r.humidity, 16).Bits(r.temperature, 16).Bits(r.Checksum(), 8).End();
    return Idle(idleNs);
}

} // namespace HtSensorBus
