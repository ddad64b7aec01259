#pragma once
// CRC-16/MODBUS in the serial-line form: two 256-entry tables, one for each CRC byte, both bytes
// starting at FFh. The frame carries the low-order byte first.

#include <cstddef>
#include <cstdint>

namespace CrcModbus {

// The CRC of `count` bytes as (high-order byte << 8) | low-order byte.
uint16_t Compute(const uint8_t *bytes, size_t count);

// Whether the last two of `count` bytes are the CRC of those before them (low-order byte
// first); false for fewer than two bytes.
bool FrameMatches(const uint8_t *bytes, size_t count);

} // namespace CrcModbus
