#pragma once
// SDQ traffic written onto a PulseTrain (built as PulseTrain(rate, true): the line idles high,
// marks are its low pulses). The reset-framed devices (BQ2024, BQ2026) time it as their data
// sheets' 1-Wire interface: a reset of at least 480 µs, the device's presence pulse, then time
// slots of 70 µs, least significant bit first, whose low pulse is short for a 1 (the host's 6 µs,
// or the device leaving the host's pulse alone) and long for a 0. The gap-framed BQ2025 sends
// bits in 10 µs cells (a 1 low for 2 µs, a 0 for 7 µs), bytes back to back, frames between idle
// gaps.

#include "testing/decodehost/PulseTrain.h"

#include <cstdint>
#include <vector>

namespace SdqBus {

class ResetWriter
{
public:
    explicit ResetWriter(PulseTrain &train) : m_train(train) {}
    ResetWriter &Idle(uint64_t ns = 200000);
    // Reset low, the wait before the presence, the presence low, the recovery after it.
    ResetWriter &Reset(uint64_t lowNs = 500000, uint64_t waitNs = 30000, uint64_t presenceNs = 100000,
                       uint64_t recoveryNs = 300000);
    // Bytes the host writes, and bytes the device sends in read slots.
    ResetWriter &Write(const std::vector<uint8_t> &bytes);
    ResetWriter &Read(const std::vector<uint8_t> &bytes);

private:
    PulseTrain &m_train;
};

class GapWriter
{
public:
    explicit GapWriter(PulseTrain &train) : m_train(train) {}
    GapWriter &Idle(uint64_t ns);
    // A frame: every byte's bits in 10 µs cells, then the line high for gapNs.
    GapWriter &Frame(const std::vector<uint8_t> &bytes, uint64_t gapNs = 100000);

private:
    PulseTrain &m_train;
};

// The 1-Wire CRC-8 of the bytes (x^8 + x^5 + x^4 + 1, least significant bit first), for the
// CRC bytes the generated devices send.
uint8_t OneWireCrc(const std::vector<uint8_t> &bytes);

} // namespace SdqBus
