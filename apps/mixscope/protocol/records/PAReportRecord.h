#pragma once
// A decoded protocol record as the capture-word reader hands it to the window's record lists:
// its time, the record table it belongs to, its trigger mark and the module's cells. The
// protocol record store keeps these in memory or in record-list files.

#include "apps/mixscope/data/jXListBase.h"

#include <cstdint>
#include <cstring>

struct PAReportRecord
{
    uint64_t u64Time = 0;       // ps since the start of the capture
    uint64_t u64Duration = 0;   // ps
    uint32_t uType = 0;         // the module's record type number
    uint8_t u8Table = 0;        // record table (0 or 1), set when the record is appended
    uint8_t u8Trigger = 0;      // the trigger condition was met in this record
    uint8_t u8Pad[2] = {};
    uint32_t uCells[8] = {};    // the module's cell values

    bool operator==(const PAReportRecord &o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};
static_assert(sizeof(PAReportRecord) == 56, "records are kept as byte images");

using PARecordStore = jXListBase<PAReportRecord>;
