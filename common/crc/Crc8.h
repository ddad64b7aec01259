#pragma once
// CRC-8 of the eSPI packets: polynomial x^8 + x^2 + x + 1 (07h), register starting at 0, bits
// most significant first, no final inversion. Command and response phases each end with it.
// The reflected form (bytes taken least significant bit first, the result reversed) is the one
// some LTPI links send.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Crc8 {

constexpr uint8_t kEspiPolynomial = 0x07;

// The CRC of `count` bytes, continuing from `crc` (0 to start).
uint8_t Espi(const uint8_t *bytes, size_t count, uint8_t crc = 0);

// The CRC of the bytes gathered for one packet; the buffer is emptied for the next packet.
uint8_t EspiCrc8(std::vector<uint8_t> &packet);

// The SMBus packet error code (PEC) is the same CRC over every byte of a transaction since its
// START, address bytes included.
inline uint8_t SmbusPec(const uint8_t *bytes, size_t count, uint8_t crc = 0) { return Espi(bytes, count, crc); }

// The SMBus check as the bus decoders hold a transaction: `count` bytes, one in the low byte of
// each word, the last of them the received PEC; true when the CRC of the others equals it.
bool PecCrc8Check(const uint32_t *bytes, size_t count);

// The reflected form of the same CRC: each byte bit-reversed before it enters the register and
// the result bit-reversed, continuing from `crc` (0 to start).
uint8_t Reflected(const uint8_t *bytes, size_t count, uint8_t crc = 0);

// The 1-Wire CRC-8 of the single-wire identification and memory devices: x^8 + x^5 + x^4 + 1,
// bytes least significant bit first (the reflected polynomial 8Ch), register starting at 0, no
// final inversion. The CRC over a block followed by its CRC byte is 0.
uint8_t OneWire(const uint8_t *bytes, size_t count, uint8_t crc = 0);

} // namespace Crc8
