#pragma once
// The CSI-2 packet layer over the shared D-PHY low-power decoder: the camera link's data types
// (short packets below 0x10, long ones from 0x10), one table for both directions.

#include "plugins/framework/dphy/DphyLpDecoder.h"

// The name of a data type's six bits; "Reserved" for a type the link does not define.
const char *CsiDataTypeName(uint32_t type);
// The checksum of a CSI-2 long packet's payload.
inline uint16_t CsiCrc16(const uint8_t *bytes, int64_t count) { return Dphy::PacketCrc(bytes, count); }
inline uint8_t CsiReverseByte(uint8_t byte) { return Dphy::ReverseBits(byte); }

class CsiLpDecoder : public DphyLpDecoder
{
public:
    const Dphy::DataTypeRow *FindDataType(uint32_t type, bool peripheralToHost) const override;
};
