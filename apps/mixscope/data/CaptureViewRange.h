#pragma once
// The data side of a view's update: where the display window sits in the capture, the first
// and last entry it touches, and the column table (the entry in force at the start of every
// pixel column), so that a repaint costs one table look-up per column.

#include <cstdint>
#include <vector>

class CaptureLists;

struct CaptureViewRange {
    static constexpr int kMaxColumns = 40959;

    uint64_t m_i64DisplayStart = 0;  // ps at the left edge
    uint64_t m_i64DisplaySpan = 1;   // ps across the width
    uint64_t m_i64ColumnStart = 0;   // display start the indexes were taken for
    uint64_t m_i64CaptureEnd = 0;    // time stamp of the last entry; 0 when empty
    uint64_t m_iFirstIndex = 0;      // first entry the window touches
    uint64_t m_iLastIndex = 0;       // last entry the window touches
    uint64_t m_i64LastSeenStart = 0;
    uint64_t m_i64LastSeenSpan = 0;
    bool m_fRangeChanged = false;
    std::vector<uint64_t> m_piColumnIndex; // width + 1 entries; the last holds the entry count

    // Takes new data in for a waveform width in pixels: keeps the display start inside the
    // capture, finds the first and last entries and rebuilds the column table when the range,
    // span or width changed. Returns true when the display start moved (the view then tells
    // its window the new time).
    bool Update(CaptureLists &lists, int width);
};

// The column table for a window [start, start + span) of width columns, searching from first
// to last: column k holds the entry in force at start + span * k / width; columns at or past
// the capture end hold the last entry; element width holds the entry count.
std::vector<uint64_t> BuildColumnIndex(CaptureLists &lists, uint64_t start, uint64_t span, int width, uint64_t first,
                                       uint64_t last, uint64_t captureEnd);
