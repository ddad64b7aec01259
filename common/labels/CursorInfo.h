// The cursor record of a waveform view: cursors A to Z, each with a show flag and a position in
// the view's position unit. The analyser's signals carry it by pointer (LPCURSOR_INFO) and its
// users copy it whole, so its 240 bytes are fixed.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kCursorCount = 26;                        // A .. Z; cursor A is 0
constexpr int kDefaultShownCursors = 5;                 // A .. E
constexpr int64_t kDefaultCursorSpacing = 500000000;    // cursor k stands at k x this

struct CURSOR_INFO
{
    // A new record: cursors A to E shown, F to Z hidden, cursor k at k x 500000000.
    CURSOR_INFO();

    uint8_t fShow[kCursorCount];      // 1 = the cursor is shown
    uint8_t reserved[6];              // zero in a new record
    int64_t i64Position[kCursorCount];
};
using LPCURSOR_INFO = CURSOR_INFO *;

static_assert(sizeof(CURSOR_INFO) == 240);
static_assert(offsetof(CURSOR_INFO, reserved) == 26);
static_assert(offsetof(CURSOR_INFO, i64Position) == 32);
