#pragma once
// The packet fields of one DUZ3 condition as the two packet editors hold them (a value and a
// mask per field, mask bit 1 = the bit was given) and the 32-bit value and mask words the
// condition hands to the analyser. An SVD condition uses bits 0-23, an SVT condition bits
// 0-31; a field counts as given when its mask is not 0 and is then compared whole.

#include <cstdint>

struct DUZ3_SVDFields
{
    uint8_t u8PacketType = 0; // 0 ... 7
    uint8_t u8Address = 0, u8AddressMask = 0;
    uint16_t u16VID = 0, u16VIDMask = 0;
    uint8_t u8PSI = 0, u8PSIMask = 0;
    uint8_t u8Mfg = 0, u8MfgMask = 0;
    uint16_t u16RegOfs = 0, u16RegOfsMask = 0;
    uint16_t u16Data = 0, u16DataMask = 0;
    uint8_t u8RegType = 0, u8RegTypeMask = 0;
    uint8_t u8GCmd = 0, u8GCmdMask = 0;
    uint8_t u8VoltType1 = 0;
};

struct DUZ3_SVTFields
{
    uint8_t u8PacketType = 0; // 0 ... 5
    uint8_t u8Address = 0, u8AddressMask = 0;
    uint8_t u8RegIdx = 0, u8RegIdxMask = 0;
    uint16_t u16TeleData = 0, u16TeleDataMask = 0;
    uint8_t u8Mfg = 0, u8MfgMask = 0;
    uint8_t u8RegOfs = 0, u8RegOfsMask = 0;
    uint8_t u8RegData = 0, u8RegDataMask = 0;
    uint8_t u8AckResp = 0, u8AckRespMask = 0;
    uint8_t u8VoltType1 = 0;
};

namespace jx::triggers::duz3 {

constexpr int kSvdPacketTypes = 8;
constexpr int kSvtPacketTypes = 6;

struct PacketWord
{
    uint32_t value = 0;
    uint32_t mask = 0;
};

// The words of the SVD or SVT fields' packet type.
PacketWord EncodeSvd(const DUZ3_SVDFields &fields);
PacketWord EncodeSvt(const DUZ3_SVTFields &fields);
// The words back into the fields of that packet type; a type beyond the list leaves the fields.
void DecodeSvd(int type, const PacketWord &word, DUZ3_SVDFields &fields);
void DecodeSvt(int type, const PacketWord &word, DUZ3_SVTFields &fields);

// Offsets the bus reserves in voltage type 2 (21h, 28h, 2Dh), and FFh, are no register offsets.
bool IsRegOffsetValid(bool voltType1, int offset);

} // namespace jx::triggers::duz3
