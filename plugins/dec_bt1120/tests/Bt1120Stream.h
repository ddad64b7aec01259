#pragma once
// One 8-bit BT.1120 stream (the luma or the multiplexed colour-difference words) as a source
// drives it, written from ITU-R BT.1120: a word a clock period taken at the rising edge, timing
// references FF 00 00 XY, after every EAV the line number (LN0, LN1) and the line's CRC (CR0,
// CR1), blanking, then the SAV and the active words. The words are the eight most significant
// bits of the 10-bit interface words. Clock on capture channel 0, Data 0 .. Data 7 on 1 .. 8.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace Bt1120Stream {

// LN0 and LN1 of line `line` (11 bits), 8-bit forms.
uint8_t Ln0(uint32_t line);
uint8_t Ln1(uint32_t line);
// BT.1120's CRC-18 (x^18 + x^5 + x^4 + 1, register 0) over 10-bit words.
uint32_t Crc18(const std::vector<uint32_t> &words10);

class Stream
{
public:
    explicit Stream(int period = 4) : m_period(period < 2 ? 2 : period) {}
    Stream &Word(uint8_t w);
    Stream &Words(const std::vector<uint8_t> &words);
    Stream &Sav(bool v = false) { return Reference(v ? 0xAB : 0x80); }
    // EAV, then LN0 LN1 of `line` and CR0 CR1 over the active words sent since the last SAV,
    // the EAV and the line number.
    Stream &Eav(uint32_t line, bool v = false);
    Stream &Reference(uint8_t xy);
    Stream &Active(int words, std::vector<uint8_t> *out = nullptr, uint32_t seed = 0x21);
    Stream &Blanking(int words);
    Stream &Idle(int samples);
    // The rising edge of every word sent so far.
    const std::vector<int64_t> &Edges() const { return m_edges; }
    const std::vector<uint8_t> &Sent() const { return m_sent; }
    Capture ToCapture(int64_t tail = 16) const;

private:
    int m_period;
    uint8_t m_last = 0;
    int64_t m_now = 8;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_edges;
    std::vector<uint8_t> m_sent;
    std::vector<uint32_t> m_crcWords; // the 10-bit words the next CRC covers
};

} // namespace Bt1120Stream
