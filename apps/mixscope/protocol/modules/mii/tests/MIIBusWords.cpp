/*
 * Builds Ethernet frames with a matching FCS and writes them as capture words for the reader under
 * test. EthernetFrame makes the bytes, Frame turns them into words, and Word and CarrierExtend
 * append to the same stream. The mode has to be set before the first Frame call, since it decides
 * whether the preamble is written.
 */
#include "apps/mixscope/protocol/modules/mii/tests/MIIBusWords.h"

#include "apps/mixscope/protocol/modules/mii/cPAMII_FWData.h"

#include <zlib.h>

namespace miitest {

std::vector<uint8_t> EthernetFrame(const uint8_t dst[6], const uint8_t src[6], uint16_t type,
                                   const std::vector<uint8_t> &payload)
{
    std::vector<uint8_t> f;
    f.reserve(18 + payload.size());
    for (int i = 0; i < 6; ++i)
        f.push_back(dst[i]);
    for (int i = 0; i < 6; ++i)
        f.push_back(src[i]);
    f.push_back(uint8_t(type >> 8));
    f.push_back(uint8_t(type));
    f.insert(f.end(), payload.begin(), payload.end());
    const uLong crc = crc32(0L, f.data(), uInt(f.size()));
    for (int i = 0; i < 4; ++i)
        f.push_back(uint8_t(crc >> (8 * i)));
    return f;
}

std::vector<uint8_t> SizedFrame(int counted, uint16_t type, uint8_t firstDst)
{
    const uint8_t dst[6] = {firstDst, 0x11, 0x22, 0x33, 0x44, 0x55};
    const uint8_t src[6] = {0x00, 0x1B, 0x21, 0x3C, 0x4D, 0x5E};
    // Header and FCS take 18 bytes, so 64 leaves 46 of payload; anything below 18 still gives an
    // 18-byte frame.
    std::vector<uint8_t> payload(size_t(counted > 18 ? counted - 18 : 0));
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = uint8_t(i * 7 + 1);
    return EthernetFrame(dst, src, type, payload);
}

BusWords &BusWords::Word(uint32_t data, bool trigger)
{
    stream.Add(1, trigger, data);
    return *this;
}

BusWords &BusWords::Frame(const std::vector<uint8_t> &frame, bool rx, bool end)
{
    std::vector<uint8_t> bytes;
    if (mode == kRgmii)
        bytes = {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0xD5};
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    const uint32_t dir = rx ? MIIWord::kRx : 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        Word(dir | (i == 0 ? MIIWord::kFrameStart : 0) | MIIWord::Byte(bytes[i]), i == 0 && triggerOnStart);
    if (end)
        Word(dir | MIIWord::kFrameEnd | MIIWord::ErrCode(errorCode));
    // The code serves one frame only; with end false it is dropped unused.
    errorCode = 0;
    return *this;
}

BusWords &BusWords::CarrierExtend(bool rx) { return Word(MIIWord::kCarrierExt | (rx ? MIIWord::kRx : 0)); }

} // namespace miitest
