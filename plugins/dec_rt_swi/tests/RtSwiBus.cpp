/*
 * Builds line traffic pulse by pulse; each call appends to the shared train and returns the
 * writer, so calls chain in bus order.
 */
#include "RtSwiBus.h"

namespace RtSwiBus {

Writer &Writer::Idle(uint64_t ns)
{
    m_train.Space(ns);
    return *this;
}

Writer &Writer::Break()
{
    m_train.Mark(m_t.breakLow).Space(m_t.recovery);
    return *this;
}

Writer &Writer::Write(uint8_t byte, uint64_t lastHigh)
{
    for (int b = 7; b >= 0; --b) {
        m_train.Mark((byte >> b) & 1 ? m_t.one : m_t.zero);
        // Only the high after bit 0 can be stretched.
        m_train.Space(b == 0 && lastHigh ? lastHigh : m_t.between);
    }
    return *this;
}

Writer &Writer::Turn()
{
    m_train.Mark(m_t.turn).Space(m_t.between);
    return *this;
}

Writer &Writer::Read(uint8_t byte)
{
    for (int b = 7; b >= 0; --b) {
        if ((byte >> b) & 1)
            m_train.Mark(m_t.readOneLow).Space(m_t.readOneHigh);
        else
            m_train.Mark(m_t.readZeroLow).Space(m_t.readZeroHigh);
    }
    return *this;
}

Writer &Writer::Transaction(const std::vector<uint8_t> &bytes, uint64_t idleNs)
{
    Break();
    // The idle time is the last byte's final high, so an empty list ends after the recovery with
    // no idle added.
    for (size_t i = 0; i < bytes.size(); ++i)
        Write(bytes[i], i + 1 == bytes.size() ? idleNs : 0);
    return *this;
}

} // namespace RtSwiBus
