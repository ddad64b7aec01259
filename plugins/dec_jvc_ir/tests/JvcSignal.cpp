/*
 * Writes JVC frames into a PulseTrain by turning each byte, high bit first, into bit periods that
 * AppendJvcBits lays down as marks and spaces.
 */
#include "plugins/dec_jvc_ir/tests/JvcSignal.h"

uint64_t AppendJvcFrame(PulseTrain &train, uint8_t first, uint8_t second, bool leader, const JvcTiming &t)
{
    if (leader)
        train.Mark(t.leaderMarkNs).Space(t.leaderSpaceNs);
    const uint64_t start = train.Duration();
    std::vector<uint64_t> periods;
    for (uint32_t byte : {uint32_t(first), uint32_t(second)})
        for (int b = 7; b >= 0; --b)
            periods.push_back((byte >> b) & 1 ? t.bit1Ns : t.bit0Ns);
    AppendJvcBits(train, periods, t);
    return start;
}

void AppendJvcBits(PulseTrain &train, const std::vector<uint64_t> &periods, const JvcTiming &t)
{
    // A period must be at least markNs, because the difference is unsigned.
    for (uint64_t period : periods)
        train.Mark(t.markNs).Space(period - t.markNs);
    // Without this mark the last bit's period would have no falling edge to end it.
    train.Mark(t.markNs);
}

void IdleUntil(PulseTrain &train, uint64_t ns)
{
    if (ns > train.Duration())
        train.Space(ns - train.Duration());
}
