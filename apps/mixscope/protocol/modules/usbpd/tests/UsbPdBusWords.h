#pragma once
// USB PD packets as the BMC receiver's symbol words (one per 5-bit line symbol, start and end of
// packet and the instrument's error code marked), for the module tests, the window tests, the
// fuzz seeds and the benches.

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace usbpdtest {

struct Packet
{
    std::vector<uint8_t> symbols;
    int error = 0;       // the instrument's error code on the last word
    bool eop = true;

    Packet &kcodes(std::initializer_list<uint8_t> k);
    // count symbols of value, low nibble first.
    Packet &nibbles(uint32_t value, int count);
};

extern const std::initializer_list<uint8_t> kSop;
extern const std::initializer_list<uint8_t> kSopPrime;

uint16_t Header(int type, int objects, int id = 0, int rev = 1, bool dfp = true, bool src = true, bool ext = false);
Packet Message(std::initializer_list<uint8_t> set, uint16_t header, const std::vector<uint32_t> &objects,
               uint32_t crc = 0x12345678);
Packet Extended(uint16_t header, uint16_t ext, const std::vector<uint8_t> &payload, uint32_t crc = 0xCAFEF00D);
// Wide capture records, three sample periods a symbol, forty periods between packets.
patest::CaptureStreamWriter WordsOf(const std::vector<Packet> &packets);

} // namespace usbpdtest
