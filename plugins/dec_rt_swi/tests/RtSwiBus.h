#pragma once
// RT SWI traffic written onto a PulseTrain (built as PulseTrain(rate, true): the line idles high,
// marks are its low pulses): the break and its recovery, bytes most significant bit first as
// low pulses of two widths, the turn to the device's read phase and the device's answer bits.

#include "testing/decodehost/PulseTrain.h"

#include <cstdint>
#include <vector>

namespace RtSwiBus {

// Nanoseconds of one speed, each inside the decoder's window of the same name (a standard 1 is
// kept clear of the high-speed break window, which the decoder tests first).
struct Timing {
    uint64_t breakLow, recovery;
    uint64_t one, zero, between; // write phase: low pulse of a 1 and a 0, the high after a bit
    uint64_t turn;               // a low pulse no bit window takes: the host hands the line over
    uint64_t readOneLow, readOneHigh, readZeroLow, readZeroHigh;
};
constexpr Timing kStandard = {110000, 55000, 50000, 70000, 40000, 10000, 20000, 40000, 70000, 20000};
constexpr Timing kHighSpeed = {35000, 17500, 7000, 21000, 10000, 1000, 5000, 15000, 21000, 15000};

class Writer
{
public:
    Writer(PulseTrain &train, const Timing &timing) : m_train(train), m_t(timing) {}
    // The line high for ns (an idle line is longer than 1 ms).
    Writer &Idle(uint64_t ns = 2000000);
    Writer &Break();
    // A byte the host writes; the high after its last bit is `lastHigh` (the between time when 0).
    Writer &Write(uint8_t byte, uint64_t lastHigh = 0);
    // The turn to the read phase, then a byte the device sends.
    Writer &Turn();
    Writer &Read(uint8_t byte);
    // Break, recovery, the bytes written, then an idle line.
    Writer &Transaction(const std::vector<uint8_t> &bytes, uint64_t idleNs = 2000000);

private:
    PulseTrain &m_train;
    Timing m_t;
};

} // namespace RtSwiBus
