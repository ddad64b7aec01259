#pragma once
// What a save of a decode report needs of the window's save options: which rows (all, a row or
// cursor range, the block of one part file), which columns, the header and the time-stamp form.

#include "common/labels/CursorInfo.h"

#include <cstdint>

struct DecodeReportSaveOptions {
    int32_t rowCount = 0;       // the model's rows when the options were made
    bool split = false;         // part files: begin and end are the part's rows
    bool rangeSelected = false;
    bool noHeader = false;
    // Bit 0 times in seconds, bit 1 with their unit, bit 6 the time-stamp column.
    uint8_t formatFlags = 84;
    const CURSOR_INFO *cursors = nullptr;
    // Low four bits 0: begin and end are cursor letters ('A'..'Z', 0 the first / last row);
    // otherwise row numbers. Bit 4: the end is the begin plus duration.
    uint32_t rangeMode = 1;
    int64_t begin = -1;
    int64_t end = -1;
    int32_t firstColumn = -1;   // -1: from the first
    int32_t lastColumn = -1;    // -1: to the last
    uint64_t duration = 0;      // ps

    static constexpr uint8_t kSeconds = 1u << 0;
    static constexpr uint8_t kWithUnit = 1u << 1;
    static constexpr uint8_t kTimestampColumn = 1u << 6;
    static constexpr uint32_t kEndIsDuration = 1u << 4;
    bool ByCursors() const { return (rangeMode & 0xF) == 0; }
};
