#pragma once
// The frame checks of the two framed IrDA layers: the HDLC FCS-16 of the 1.152 Mbit/s layer
// (reflected polynomial 0x8408, start 0xFFFF, complemented, sent low byte first) and the IEEE
// 802.3 CRC-32 of the 4 Mbit/s layer (the shared Crc32::Ieee, sent low byte first).

#include <cstddef>
#include <cstdint>

uint16_t IrdaFcs16(const uint8_t *bytes, size_t count);
