#pragma once
// The sixteen hexadecimal digit shapes of a seven-segment display: which of the segments A-G are
// lit for each, and the character shown. The decoder, its labels, its report and the dialog's
// picture read this one table.

#include <cstdint>

namespace SevenSeg {

struct SegmentPattern {
    uint8_t lit;    // bit k: segment A + k lit
    char character;
};

extern const SegmentPattern kSegmentPatternTable[16];

// The first entry whose seven segments are exactly `lit` (bit k segment A + k); 16 when none.
int MatchPattern(uint32_t lit);

} // namespace SevenSeg
