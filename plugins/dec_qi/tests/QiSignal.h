#pragma once
// Qi communication packets (power receiver to power transmitter) written onto a PulseTrain from
// the public definition, for the decoder's generated captures: differential bi-phase at
// 2 kbit/s (a transition at every bit boundary, one more in the middle of a 1), each interval
// stretched or shrunk by up to the writer's jitter; a packet is a preamble of ones, then 11-bit
// byte frames (start 0, eight data bits least significant first, odd parity, stop 1): the header,
// the message of the header's length and the checksum, the XOR of header and message. The
// writer keeps every packet it wrote with its times, so a test can say what a decoder should
// find.

#include "testing/decodehost/PulseTrain.h"

#include <cstdint>
#include <vector>

namespace QiSignal {

constexpr uint64_t kBitNs = 500000, kHalfNs = 250000;

// The message length a header byte announces.
int MessageLength(uint8_t header);

struct Packet {
    std::vector<uint8_t> bytes; // header, message, checksum as written
    bool checksumOk = true;
    int badParity = -1;         // index of the byte written with even parity, -1 none
    uint64_t startNs = 0;       // the header's start bit
    uint64_t headerNs = 0;      // the header's first data bit
    uint64_t endNs = 0;         // the end of the checksum's stop bit
};

class Writer
{
public:
    // jitter: the largest relative change of an interval (0.05 = ±5 %); seed: the jitter's
    // repeatable sequence.
    explicit Writer(PulseTrain &train, double jitter = 0.0, uint32_t seed = 1) : m_train(train), m_jitter(jitter), m_seed(seed) {}

    // The line held for ns (a gap when longer than 4.5 half bits).
    Writer &Idle(uint64_t ns);
    // One interval of the line before a change.
    Writer &Interval(uint64_t ns);
    Writer &Bit(bool one);
    Writer &Ones(int count);
    // A byte frame; evenParity writes the wrong parity bit; startBit/stopBit as given.
    Writer &Byte(uint8_t byte, bool evenParity = false, bool startBit = false, bool stopBit = true);
    // A packet of the header and message (as many bytes as given), the checksum (its XOR, or
    // XOR ^ 0x5A with badChecksum), after a preamble of `preamble` ones, then `gapNs` of line.
    Writer &Send(uint8_t header, const std::vector<uint8_t> &message, int preamble = 11, bool badChecksum = false,
                 int badParity = -1, uint64_t gapNs = 5000000);

    const std::vector<Packet> &Packets() const { return m_packets; }
    uint64_t Now() const { return m_train.Duration(); }

private:
    uint64_t jittered(uint64_t ns);

    PulseTrain &m_train;
    double m_jitter;
    uint32_t m_seed;
    bool m_mark = true; // the next interval's level: the line starts at its idle level
    uint64_t m_dataNs = 0; // the last byte's first data bit
    std::vector<Packet> m_packets;
};

} // namespace QiSignal
