#pragma once
// Ethernet frames written as the capture words of the instrument's MII engine, for the module
// tests, the end-to-end window test and the benchmark: a start word with the first byte, one
// word per further byte, an end word (which carries no byte); RGMII frames start with the
// seven preamble bytes and the SFD. Frames are built with their FCS (CRC-32, low byte first).

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <cstdint>
#include <vector>

namespace miitest {

enum Mode : int { kMii = 0, kRmii = 1, kRgmii = 2 };

// Destination, source, EtherType or length, payload, then the FCS of all that.
std::vector<uint8_t> EthernetFrame(const uint8_t dst[6], const uint8_t src[6], uint16_t type,
                                   const std::vector<uint8_t> &payload);
// A frame of `counted` bytes in all (FCS included) with a fixed pattern payload.
std::vector<uint8_t> SizedFrame(int counted, uint16_t type, uint8_t firstDst = 0x02);

struct BusWords
{
    patest::CaptureStreamWriter stream;
    Mode mode = kMii;
    uint32_t errorCode = 0;   // status code put on the next frame's end word
    bool triggerOnStart = false;

    // The whole frame in direction rx; end = false leaves it open.
    BusWords &Frame(const std::vector<uint8_t> &frame, bool rx, bool end = true);
    BusWords &Word(uint32_t data, bool trigger = false);
    BusWords &CarrierExtend(bool rx);

    const uint8_t *Data() const { return stream.Data(); }
    int64_t Length() const { return stream.Length(); }
};

} // namespace miitest
