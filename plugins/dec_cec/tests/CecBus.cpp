/*
 * Each call appends levels to the train it shares with the caller and returns the writer, so
 * chained calls lay out the bus in time order. A field is logged before its pulse, while the
 * train's duration still equals its falling edge.
 */
#include "plugins/dec_cec/tests/CecBus.h"

namespace CecBus {

Writer &Writer::Idle(uint64_t ns)
{
    m_train.Space(ns);
    return *this;
}

Writer &Writer::Pulse(uint64_t lowNs, uint64_t periodNs)
{
    m_train.Mark(lowNs);
    // The subtraction is unsigned: without this test a period shorter than the low time would wrap
    // to a huge space.
    if (periodNs > lowNs)
        m_train.Space(periodNs - lowNs);
    return *this;
}

Writer &Writer::Start(uint64_t lowNs, uint64_t periodNs)
{
    m_fields.push_back({Field::kStart, 0, Now()});
    return Pulse(lowNs, periodNs);
}

Writer &Writer::Block(uint8_t byte, bool eom, bool ackLow)
{
    m_fields.push_back({Field::kByte, byte, Now()});
    for (int bit = 7; bit >= 0; --bit)
        Bit(((byte >> bit) & 1) != 0);
    m_fields.push_back({Field::kEom, eom ? 1u : 0u, Now()});
    Bit(eom);
    m_fields.push_back({Field::kAck, ackLow ? 0u : 1u, Now()});
    return Bit(!ackLow);
}

Writer &Writer::Message(const std::vector<uint8_t> &bytes, const std::vector<bool> &ackLow, uint64_t idleNs)
{
    Start();
    for (size_t i = 0; i < bytes.size(); ++i)
        Block(bytes[i], i + 1 == bytes.size(), i < ackLow.size() && ackLow[i]);
    return Idle(idleNs);
}

} // namespace CecBus
