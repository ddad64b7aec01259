#pragma once
// What the MCTP record builders and detail decoders share about a message: the name of its
// message type and the SMBus packet error code over its bytes.

#include <cstdint>

// The name of a 7-bit message type; "Reserved" for every value outside the assigned ones.
const char *MctpMessageTypeName(unsigned type);

// The SMBus PEC over `count` bytes: CRC-8, polynomial 07h, starting at 0, most significant bit
// first, no final inversion; 0 for count <= 0.
uint8_t PecCrc8(const uint8_t *bytes, int count);
