#pragma once
// A PECI line writer for the tests and the benchmarks, from the bus's timing: the line idles low;
// every bit begins with a rising edge and stays high for a quarter of the bit (0) or three
// quarters (1). A frame is the timing pair (two 0 bits), the client address, the message timing
// bit, write and read lengths, the write bytes and their FCS (CRC-8, x^8 + x^2 + x + 1), then the
// client's read bytes and their FCS. Channel 0.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace PeciBus {

uint8_t Crc8(const std::vector<uint8_t> &bytes);

struct Frame {
    uint8_t address = 0x30;
    std::vector<uint8_t> write;       // the write bytes, the command first
    std::vector<uint8_t> read;        // the client's bytes (completion code first where it has one)
    int readLength = -1;              // -1: read.size()
    int writeLength = -1;             // -1: write.size()
    bool silentClient = false;        // no read phase at all
    bool badWriteFcs = false;
    bool badReadFcs = false;
    int flipAddressBit = -1;          // 0..7: that address bit is sent inverted after the FCS is made
};

class Writer
{
public:
    Writer(uint64_t rate, uint64_t bitsPerSecond);
    void Idle(int bits);
    void Bit(int b);
    void Byte(uint8_t v);
    void Write(const Frame &f);
    Capture Finish(int idleBits = 20);
    int64_t Now() const { return m_t; }
    int64_t BitSamples() const { return m_bit; }
    // The first sample of each bit written since the last Write began.
    const std::vector<int64_t> &Starts() const { return m_starts; }

private:
    int64_t m_bit;
    int64_t m_t = 0;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_starts;
};

} // namespace PeciBus
