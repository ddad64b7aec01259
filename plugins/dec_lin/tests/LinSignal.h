#pragma once
// LIN traffic as level changes of one capture channel, with the asynchronous line generator
// under it: break, break delimiter, sync 0x55, the protected identifier with its two parity
// bits, data bytes and the classic or enhanced checksum.

#include "plugins/framework/engines/uart/tests/UartLineGenerator.h"

#include <cstdint>
#include <vector>

// The identifier with its parity bits P0 (bit 6) and P1 (bit 7).
uint8_t LinPid(uint8_t id);
// The checksum over the data bytes (classic) or the PID and the data bytes (enhanced): the
// inverted 8-bit sum with end-around carry.
uint8_t LinChecksum(uint8_t pid, const std::vector<uint8_t> &data, bool enhanced);

struct LinFrameSpec {
    uint8_t id = 0x10;
    std::vector<uint8_t> data;
    bool enhanced = false;
    double breakBits = 13;
    double delimiterBits = 1;
    double gapBits = 12;        // idle before the break
    double byteSpaceBits = 0.5; // idle between the characters
    int checksumOffset = 0;     // added to the right checksum (a wrong one when not 0)
    bool noResponse = false;    // header only
    int sync = 0x55;
};

class LinBus
{
public:
    LinBus(uint64_t sampleRate, double bitRate, int32_t channel = 0, double leadBits = 20);
    // One frame; returns the sample index of its break's falling edge.
    int64_t Frame(const LinFrameSpec &f);
    // A lone break.
    int64_t Break(double bits, double gapBits = 12);
    // Characters without a break (the middle of a frame).
    void Bytes(const std::vector<uint8_t> &bytes, double gapBits = 1);
    UartLineGenerator &Line() { return m_line; }
    Capture Build(double tailBits = 20) const { return m_line.Build(tailBits); }
    std::vector<uint8_t> RawBytes(double tailBits = 20) const { return m_line.RawBytes(tailBits); }

private:
    UartLineGenerator m_line;
};
