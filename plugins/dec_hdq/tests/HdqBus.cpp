/*
 * Turns HDQ breaks, bits and bytes into low pulses and high spaces on the pulse train, each call
 * returning the writer so traffic can be chained.
 */
#include "HdqBus.h"

namespace HdqBus {

Writer &Writer::Idle(uint64_t ns)
{
    m_train.Space(ns);
    return *this;
}

Writer &Writer::Break(uint64_t lowNs, uint64_t recoveryNs)
{
    m_train.Mark(lowNs).Space(recoveryNs);
    return *this;
}

Writer &Writer::Bit(uint64_t lowNs, uint64_t cellNs)
{
    // A cell no longer than its pulse gets 1000 ns high, as the unsigned subtraction would wrap.
    m_train.Mark(lowNs).Space(cellNs > lowNs ? cellNs - lowNs : 1000);
    return *this;
}

Writer &Writer::Command(uint8_t address, bool write, uint64_t turnNs)
{
    for (int b = 0; b < 7; ++b)
        Bit((address >> b) & 1 ? kHost.one : kHost.zero, kHost.cell);
    return Bit(write ? kHost.one : kHost.zero, turnNs);
}

Writer &Writer::Byte(uint8_t value, const BitTiming &timing)
{
    for (int b = 0; b < 8; ++b)
        Bit((value >> b) & 1 ? timing.one : timing.zero, timing.cell);
    return *this;
}

} // namespace HdqBus
