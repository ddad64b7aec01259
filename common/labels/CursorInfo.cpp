/*
 * Gives a new cursor record its starting visibility and evenly spaced positions.
 */
#include "common/labels/CursorInfo.h"

CURSOR_INFO::CURSOR_INFO() : reserved{}
{
    for (int k = 0; k < kCursorCount; ++k) {
        fShow[k] = k < kDefaultShownCursors ? 1 : 0;
        // The 64-bit constant keeps the product wide: cursor 25 stands at 12500000000, beyond 32
        // bits.
        i64Position[k] = k * kDefaultCursorSpacing;
    }
}
