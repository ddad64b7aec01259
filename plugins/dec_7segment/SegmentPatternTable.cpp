/*
 * Holds the sixteen digit shapes as seven-bit masks and finds the digit that belongs to a set of
 * lit segments.
 */
#include "plugins/dec_7segment/SegmentPatternTable.h"

namespace SevenSeg {

namespace {

// Segment A goes to bit 0 and G to bit 6: the digit 1 lights B and C, giving 2 | 4 = 6.
constexpr uint8_t segs(int a, int b, int c, int d, int e, int f, int g)
{
    return uint8_t(a | b << 1 | c << 2 | d << 3 | e << 4 | f << 5 | g << 6);
}

} // namespace

// A row's index is the digit's value, which labels and report rely on, so the order must stay.
const SegmentPattern kSegmentPatternTable[16] = {
    {segs(1, 1, 1, 1, 1, 1, 0), '0'}, {segs(0, 1, 1, 0, 0, 0, 0), '1'}, {segs(1, 1, 0, 1, 1, 0, 1), '2'},
    {segs(1, 1, 1, 1, 0, 0, 1), '3'}, {segs(0, 1, 1, 0, 0, 1, 1), '4'}, {segs(1, 0, 1, 1, 0, 1, 1), '5'},
    {segs(1, 0, 1, 1, 1, 1, 1), '6'}, {segs(1, 1, 1, 0, 0, 0, 0), '7'}, {segs(1, 1, 1, 1, 1, 1, 1), '8'},
    {segs(1, 1, 1, 1, 0, 1, 1), '9'}, {segs(1, 1, 1, 0, 1, 1, 1), 'A'}, {segs(0, 0, 1, 1, 1, 1, 1), 'B'},
    {segs(1, 0, 0, 1, 1, 1, 0), 'C'}, {segs(0, 1, 1, 1, 1, 0, 1), 'D'}, {segs(1, 0, 0, 1, 1, 1, 1), 'E'},
    {segs(1, 0, 0, 0, 1, 1, 1), 'F'},
};

int MatchPattern(uint32_t lit)
{
    // Bit 7 is masked off: 0x86 still matches 0x06, the digit 1.
    for (int i = 0; i < 16; ++i)
        if (kSegmentPatternTable[i].lit == (lit & 0x7F))
            return i;
    // No segment lit ends here too, as no row is 0.
    return 16;
}

} // namespace SevenSeg
