#pragma once
// Single-wire buses written onto a PulseTrain from their public definitions, for the decoders'
// generated captures: the Microchip SWI (bit tokens of low pulses, wake) and UNI/O (Manchester
// bits with standby, start header and the MAK/SAK acknowledge). Both lines idle high, so the
// train's marks are the low pulses: build it as PulseTrain(rate, true).

#include "testing/decodehost/PulseTrain.h"

#include <cstdint>
#include <vector>

namespace SingleWireBus {

// One SWI timing set in nanoseconds: a token is a low start pulse, and for a 0 a high gap and a
// low zero pulse, then high to the token's length.
struct SwiTiming {
    uint64_t startPulse;
    uint64_t zeroGap;
    uint64_t zeroPulse;
    uint64_t tokenLength;
    uint64_t packetGap; // high time after a packet's last token
};
// Bytes the device sends (4.34 µs pulses, 38 µs tokens) and bytes sent to it (6 µs, 47 µs).
constexpr SwiTiming kSwiFromDevice = {4340, 4340, 4340, 38000, 100000};
constexpr SwiTiming kSwiToDevice = {6000, 6000, 6000, 47000, 120000};

// A wake: the line low for lowNs (at least 60 µs), then high for highNs.
void SwiWake(PulseTrain &train, uint64_t lowNs = 80000, uint64_t highNs = 2500000);
// One byte as eight tokens, least significant bit first.
void SwiByte(PulseTrain &train, uint8_t byte, const SwiTiming &timing);
// The bytes of a packet (flag byte first), then the packet gap.
void SwiPacket(PulseTrain &train, const std::vector<uint8_t> &bytes, const SwiTiming &timing);
// A command packet: flag 0x77, then count, opcode, param 1, param 2 (low byte first), data and
// the checksum word (low byte first) over count to the last data byte.
std::vector<uint8_t> SwiCommand(uint8_t opcode, uint8_t param1, uint16_t param2, const std::vector<uint8_t> &data);

// UNI/O: each bit is two half-bits; 1 rises in the middle of its bit, 0 falls, and a bit nobody
// drives stays high.
enum class UnioAck { kAck, kNoAck };
class UnioWriter
{
public:
    UnioWriter(PulseTrain &train, uint64_t bitNs) : m_train(train), m_half(bitNs / 2) {}
    // The line high for ns (a standby pulse is at least 600 µs).
    UnioWriter &Standby(uint64_t ns = 700000);
    // The header: low for lowNs, then 0x55 with MAK and NoSAK.
    UnioWriter &Header(uint64_t lowNs = 10000);
    // A byte, most significant bit first, then the master's and the slave's acknowledge bit.
    UnioWriter &Byte(uint8_t byte, UnioAck master, UnioAck slave);
    // A frame: every byte with MAK and SAK, the last with NoMAK and SAK.
    UnioWriter &Frame(const std::vector<uint8_t> &bytes);
    // High for ns after the frame (idle).
    UnioWriter &Idle(uint64_t ns);
    // Ends the half-bits written so far onto the train.
    void Flush();
    ~UnioWriter() { Flush(); }

private:
    void bit(int value); // 0, 1, or -1 for an undriven bit
    PulseTrain &m_train;
    uint64_t m_half;
    std::vector<bool> m_levels; // pending half-bit levels, true = high
};

} // namespace SingleWireBus
