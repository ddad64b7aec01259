#pragma once
// HDMI CEC written onto a PulseTrain from its public definition, for the decoder's generated
// captures: the line idles high (build the train as PulseTrain(rate, true)); a start bit is low
// 3.7 ms of 4.5 ms; a data bit is 2.4 ms from fall to fall, low 1.5 ms for a 0 and 0.6 ms for a 1;
// a block is eight data bits (most significant first), the EOM bit and the ACK bit, which the
// initiator sends as a 1 and a follower that accepts a directly addressed block (or rejects a
// broadcast one) pulls to a 0. The writer keeps every field it wrote with its time, so a test can
// say what a decoder should find.

#include "testing/decodehost/PulseTrain.h"

#include <cstdint>
#include <vector>

namespace CecBus {

constexpr uint64_t kStartLow = 3700000, kStartPeriod = 4500000;
constexpr uint64_t kBit = 2400000, kZeroLow = 1500000, kOneLow = 600000;
// The signal-free time before a new message: seven bit periods.
constexpr uint64_t kFreeTime = 7 * kBit;

struct Field {
    enum Kind { kStart, kByte, kEom, kAck } kind;
    uint32_t value; // the byte, the EOM bit, or the ACK bit as the line shows it (1 = high)
    uint64_t ns;    // where it begins (its falling edge)
};

class Writer
{
public:
    explicit Writer(PulseTrain &train) : m_train(train) {}

    Writer &Idle(uint64_t ns);
    // A low pulse of lowNs in a cell of periodNs.
    Writer &Pulse(uint64_t lowNs, uint64_t periodNs);
    Writer &Start(uint64_t lowNs = kStartLow, uint64_t periodNs = kStartPeriod);
    Writer &Bit(bool one) { return Pulse(one ? kOneLow : kZeroLow, kBit); }
    // Eight data bits, EOM and ACK; ackLow: a follower pulls the ACK bit low.
    Writer &Block(uint8_t byte, bool eom, bool ackLow);
    // A start bit, the blocks (EOM on the last, ackLow[i] for block i, false past its end), then
    // the signal-free time.
    Writer &Message(const std::vector<uint8_t> &bytes, const std::vector<bool> &ackLow, uint64_t idleNs = kFreeTime);

    const std::vector<Field> &Fields() const { return m_fields; }
    uint64_t Now() const { return m_train.Duration(); }

private:
    PulseTrain &m_train;
    std::vector<Field> m_fields;
};

} // namespace CecBus
