#pragma once
// DisplayPort AUX traffic from the AUX definition, as one logic channel: a transaction is a
// preamble of 16 zeros, the SYNC END pattern (two bit periods high, two low), its bits in
// Manchester-II (a 1 high then low, a 0 low then high, most significant bit first) and the STOP
// pattern (the same as SYNC END); the line rests low between transactions. The bit period is
// 1 us (1 Mbit/s). HPD and power lines are levels held for given times.

#include "testing/decodehost/PulseTrain.h"

#include <cstdint>
#include <vector>

constexpr uint64_t kAuxHalfNs = 500;

struct AuxBits {
    std::vector<bool> bits;
    AuxBits &Add(uint32_t value, int count)
    {
        for (int b = count - 1; b >= 0; --b)
            bits.push_back((value >> b) & 1);
        return *this;
    }
};

// A native request: command (8 write, 9 read), 20-bit address, length byte (count - 1), data.
AuxBits NativeRequest(uint32_t command, uint32_t address, uint32_t count, const std::vector<uint8_t> &data = {});
// An I2C-over-AUX request: command (0 write, 1 read, 4/5 with MOT), 20-bit address (the I2C
// address), and, when `length` is not negative, the length byte and the data.
AuxBits I2cRequest(uint32_t command, uint32_t address, int length = -1, const std::vector<uint8_t> &data = {});
// A reply: the 4-bit reply command, four zero bits, the data.
AuxBits Reply(uint32_t command, const std::vector<uint8_t> &data = {});

class AuxLine
{
public:
    // halfNs: the half-bit time (500 ns at 1 Mbit/s).
    explicit AuxLine(uint64_t rate, uint64_t halfNs = kAuxHalfNs) : m_train(rate, false), m_half(halfNs) {}

    // The half-bit time from here on.
    AuxLine &Half(uint64_t ns)
    {
        m_half = ns;
        return *this;
    }
    // The line low for ns nanoseconds.
    AuxLine &Silence(uint64_t ns);
    // One transaction: `preambleZeros` preamble zeros, SYNC END, the bits, STOP (unless cut).
    AuxLine &Transaction(const AuxBits &bits, int preambleZeros = 16, bool stop = true);
    // The AUX_PHY_WAKE pattern after a preamble: pulses of 2 (high), 4, 2 and 4 half-bits, then
    // a high of 2 that ends the last.
    AuxLine &PhyWake();

    // Half-bits of the line from its start (the times the transaction parts begin).
    uint64_t Now() const { return m_train.Duration(); }
    const PulseTrain &Train() const { return m_train; }
    Capture ToCapture(int32_t channel = 0) const { return m_train.ToCapture(channel, 2000); }

private:
    void half(bool level, int count = 1);

    PulseTrain m_train;
    uint64_t m_half;
};
