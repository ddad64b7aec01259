#pragma once
// IST Manchester lines for the tests, the benchmark and the fuzz seeds: frames of bits (a 1 high
// then low, a 0 low then high, each half `half` samples) on capture channel 0, on a line that
// idles low or high between them.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace IstLine {

// The bits of a frame: SYNC (1, 1), R/W, the address (7 bits), for a read frame two dummy bits,
// the data byte and the CRC (3 bits), each field most significant bit first.
std::vector<int> FrameBits(bool read, uint32_t address, uint32_t data, uint32_t crc);

class Line
{
public:
    explicit Line(int idleLevel) : m_idle(idleLevel), m_level(idleLevel) {}

    // The line at its idle level for `samples`.
    Line &Idle(int64_t samples);
    // The bits, each two cells of `half` samples; the line goes back to idle after them. The
    // first sample of every bit is kept (BitStart).
    Line &Bits(const std::vector<int> &bits, int64_t half);
    // Cells of the given levels, `half` samples each (for coding errors).
    Line &Cells(const std::vector<int> &levels, int64_t half);

    int64_t Now() const { return m_now; }
    const std::vector<int64_t> &BitStarts() const { return m_bits; }
    // The first change of the line at or after `from`.
    int64_t FirstEdgeFrom(int64_t from) const;
    Capture ToCapture(int64_t tail = 0) const;

private:
    void level(int l);

    int m_idle;
    int m_level;
    int64_t m_now = 0;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_bits;
};

} // namespace IstLine
