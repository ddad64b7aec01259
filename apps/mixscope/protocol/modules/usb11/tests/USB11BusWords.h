#pragma once
// USB 1.1 traffic written two ways from one list of packets: as the capture words of the
// instrument's USB receiver (one word per byte, the first with the packet start, the last with
// the packet end and the receiver's error code) and as D+ (bit 0) and D- (bit 1) samples with
// SYNC, NRZI, bit stuffing and end of packet, for the module tests, the window test, the fuzz
// seeds and the benchmark. Tokens and data packets get their CRCs from the shared CRC routines.

#include "apps/mixscope/protocol/modules/common/testing/CaptureStreamWriter.h"

#include <cstdint>
#include <vector>

namespace usb11test {

struct Packet
{
    std::vector<uint8_t> bytes;   // the PID first
    int error = 0;                // the receiver's error code on the last word
    bool end = true;              // the packet end is reported
    uint32_t idleBits = 12;       // idle bits before the packet
};

Packet Sof(uint32_t frame);
Packet Token(uint8_t pid, uint32_t address, uint32_t endpoint);
// A data packet with its CRC-16 (crcXor != 0 spoils it).
Packet Data(uint8_t pid, const std::vector<uint8_t> &payload, uint16_t crcXor = 0);
Packet Handshake(uint8_t pid);
Packet Raw(std::vector<uint8_t> bytes);

// A control read: SETUP, DATA0 with the request, ACK; then the data stage in packets of
// `packetSize` (DATA1, DATA0 ... each ACKed after an IN), then the status stage (OUT, empty
// DATA1, ACK).
std::vector<Packet> ControlRead(uint32_t address, const std::vector<uint8_t> &setup,
                                const std::vector<uint8_t> &response, size_t packetSize = 8);

struct Traffic
{
    bool low = false;             // low speed: 1.5 Mbit/s, J is D- high
    std::vector<Packet> packets;

    // The receiver's words, samplesPerBit sample periods a bit.
    patest::CaptureStreamWriter Words(uint32_t samplesPerBit = 16) const;
    // Samples at `rate` per second, one byte a sample. After a PRE packet the next packet is
    // sent at low speed with full-speed levels, as a hub repeats it.
    std::vector<uint8_t> Lines(uint64_t rate) const;
};

} // namespace usb11test
