#pragma once
// An SWP line writer for the tests and the benchmarks, from the physical and data-link layers: S1
// (channel 0) is a clock cell a bit, rising at the cell's start, high for three quarters of the
// cell for a 1 and one quarter for a 0; S2 (channel 1) is the UICC's load modulation, a pulse
// while S1 is high for a 1. A frame is the start flag 0111 1110 (after a 0 on S1, after a 1 on
// S2), the bytes and their CRC-16/XMODEM (high byte first) with a 0 stuffed after every five 1
// bits, and the end flag 0111 1111; bits are sent most significant first.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace SwpBus {

uint16_t Crc(const std::vector<uint8_t> &bytes);

class Writer
{
public:
    explicit Writer(int64_t period = 100);
    // One cell: the S1 bit, its high time (0: 75 % or 25 % of the cell), and an S2 pulse
    // (s2: 1 for a pulse while S1 is high; `early` starts it while S1 is still low before the
    // cell, `width` samples long, 0 for half the high time).
    void Cell(int s1, int s2 = 0, int64_t high = 0, int64_t length = 0, bool early = false, int64_t width = 0);
    void Idle(int cells);
    // A frame from the front end on S1, or from the UICC on S2 (S1 sending 1s meanwhile).
    void S1Frame(const std::vector<uint8_t> &bytes, bool wrongCrc = false);
    void S2Frame(const std::vector<uint8_t> &bytes, bool wrongCrc = false);
    // The frame's line bits with stuffing, from the start flag to the end flag.
    static std::vector<int> FrameBits(const std::vector<uint8_t> &bytes, bool wrongCrc);
    Capture Finish();

    int64_t Now() const { return m_t; }
    int64_t Period() const { return m_period; }
    // The start of every cell written, in order.
    const std::vector<int64_t> &Cells() const { return m_cells; }

private:
    int64_t m_period;
    int64_t m_t = 50;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_cells;
};

} // namespace SwpBus
