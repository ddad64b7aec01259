#pragma once
// The waveform cursors "A" to "Z" as the waveform area keeps them; report delegates and cursor
// panels only read the table.

#include <cstdint>

inline constexpr int kCursorCount = 26;

struct CURSOR_INFO
{
    uint8_t fValid[kCursorCount];  // non-zero: the cursor exists
    int64_t i64Position[kCursorCount]; // ps
};
using LPCURSOR_INFO = CURSOR_INFO *;
