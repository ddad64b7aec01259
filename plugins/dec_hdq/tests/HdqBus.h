#pragma once
// HDQ traffic written onto a PulseTrain (built as PulseTrain(rate, true): the line idles high,
// marks are its low pulses), as the gauges' interface description times it: a break of at least
// 190 µs and its recovery, a command byte of seven address bits and the read/write bit (1 =
// write), least significant bit first, in bit cells of 190 µs whose low pulse is short for a 1
// and long for a 0, and a data byte the host writes or the gauge answers in the same way.

#include "testing/decodehost/PulseTrain.h"

#include <cstdint>

namespace HdqBus {

// Nanoseconds of one side's bits: the low pulse of a 1 and of a 0 and the bit cell.
struct BitTiming {
    uint64_t one, zero, cell;
};
// Host bits (a 1 also inside the gauge's data window, since data bits are read with it).
constexpr BitTiming kHost = {40000, 120000, 190000};
constexpr BitTiming kGauge = {40000, 110000, 200000};

class Writer
{
public:
    explicit Writer(PulseTrain &train) : m_train(train) {}
    Writer &Idle(uint64_t ns = 500000);
    Writer &Break(uint64_t lowNs = 200000, uint64_t recoveryNs = 60000);
    // The command byte; the read/write bit's cell (to the first data bit) is `turnNs`.
    Writer &Command(uint8_t address, bool write, uint64_t turnNs = 250000);
    // One bit of the given width in a cell.
    Writer &Bit(uint64_t lowNs, uint64_t cellNs);
    // A data byte, least significant bit first.
    Writer &Byte(uint8_t value, const BitTiming &timing);
    // A host write of one register byte, or a read the gauge answers.
    Writer &WriteRegister(uint8_t address, uint8_t value) { return Command(address, true).Byte(value, kHost); }
    Writer &ReadRegister(uint8_t address, uint8_t value) { return Command(address, false).Byte(value, kGauge); }

private:
    PulseTrain &m_train;
};

} // namespace HdqBus
