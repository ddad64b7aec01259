#pragma once
// 10BASE-T1S frames written as the capture words of the instrument's front end, for the module
// tests, the end-to-end window test, the fuzz seeds and the benchmark: a start-of-frame word
// with the first byte, one word per further byte (addresses, EtherType/Length, body, FCS), the
// ESD events and the end-of-frame word.

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <cstdint>
#include <vector>

namespace t1stest {

struct Frame
{
    uint8_t dest[6] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB};
    uint8_t src[6] = {0x02, 0x00, 0x00, 0x00, 0x00, 0x01};
    bool withType = true;          // false: the frame ends after the addresses
    uint16_t type = 0x88B5;
    std::vector<uint8_t> body;     // after the EtherType/Length, FCS not included
    bool withFcs = true;           // the Ethernet FCS (CRC-32) of the frame follows the body
    std::vector<std::pair<int, uint32_t>> errors;   // (byte index, error code)
    std::vector<uint32_t> esd = {4, 5};             // event codes after the last byte (HB, OK)
    bool trigger = false;          // the first word carries the trigger mark
};

// The Ethernet FCS of the bytes (CRC-32, reflected), in the order it is sent.
uint32_t EthernetFcs(const std::vector<uint8_t> &bytes);
// An IPv4 header of 20 + options bytes (protocol, total length, source, destination), then payload bytes.
std::vector<uint8_t> Ipv4(uint8_t protocol, const uint8_t src[4], const uint8_t dst[4], int optionBytes, int payload);
// The frame's bytes as sent: addresses, EtherType/Length, body, FCS.
std::vector<uint8_t> FrameBytes(const Frame &f);

struct BusWords
{
    patest::CaptureStreamWriter stream;

    BusWords &Add(const Frame &f);
    BusWords &Event(uint32_t code);
    BusWords &Word(uint32_t data, bool trigger = false);
    const uint8_t *Data() const { return stream.Data(); }
    int64_t Length() const { return stream.Length(); }
};

BusWords DemoCapture();

} // namespace t1stest
