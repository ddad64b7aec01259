#pragma once
// Writes IrDA pulse trains as level changes of one capture channel (a pulse is the high level):
// SIR characters, HDLC frames of the 1.152 Mbit/s layer (flags, bit stuffing, the given FCS) and
// 4PPM frames of the 4 Mbit/s layer (preamble, flags, the given CRC-32).

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

class IrdaGenerator
{
public:
    IrdaGenerator(uint64_t sampleRate, double bitRate, int32_t channel = 0, double startBits = 20);

    // One SIR character (start, eight data bits, stop); pulseFraction of a bit (3/16 normally).
    void SirChar(uint8_t value, double pulseFraction = 3.0 / 16, double gapBits = 1);
    // One HDLC frame: two opening flags, the stuffed bits of the bytes, the FCS low byte first,
    // a closing flag.
    void HdlcFrame(const std::vector<uint8_t> &bytes, uint16_t fcs, double gapBits = 16);
    // One 4PPM frame: 16 preamble symbols, start flag, the bytes, the CRC-32 low byte first, stop flag.
    void FirFrame(const std::vector<uint8_t> &bytes, uint32_t crc, double gapBits = 16);
    void Idle(double bits) { m_time += bits; }

    // Sample index of the given time in bits.
    int64_t Sample(double bits) const;
    double Time() const { return m_time; }
    Capture Build(double tailBits = 40) const;
    // The sample at which each SIR character began (its start-bit cell).
    const std::vector<int64_t> &Starts() const { return m_starts; }

private:
    void pulse(double startBits, double lengthBits);
    void hdlcBit(int bit, int *ones, bool stuff);

    uint64_t m_rate;
    double m_bitRate;
    int32_t m_channel;
    double m_time;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_starts;
};
