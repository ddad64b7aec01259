#pragma once
// Segment lines of a seven-segment digit for the tests and the benchmark: a list of line words
// (bit k: the line of segment A + k, bit 7 the point) each held for a number of samples, on
// capture channels 0-7, as the decode host's capture and the raw bytes sigrok-cli reads.

#include "testing/decodehost/Capture.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace SegmentLines {

// The line word that lights the shape `lit` (bit k segment A + k, bit 7 the point) on a display
// of common cathode (lit high) or common anode (lit low).
inline uint8_t Lines(uint8_t lit, bool anode) { return anode ? uint8_t(~lit) : lit; }

class Digits
{
public:
    // Holds the lines at `word` for `samples` samples.
    Digits &Hold(uint8_t word, int64_t samples);

    // Sample where step k begins.
    int64_t Start(size_t k) const { return m_starts[k]; }
    size_t Steps() const { return m_words.size(); }
    Capture ToCapture(int64_t tail = 10) const;
    QByteArray ToRaw(int64_t tail = 10) const;

private:
    std::vector<uint8_t> m_words;
    std::vector<int64_t> m_starts;
    int64_t m_end = 0;
};

} // namespace SegmentLines
