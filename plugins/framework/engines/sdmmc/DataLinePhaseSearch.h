#pragma once
// One data line's block of the SD and MMC buses checked against its CRC16 while the sampling
// instant is moved: attempt v (0, -1, +1, ... up to the limit) picks the alignment of the start
// bit from v / P and shifts the line's edges later by |v| mod P samples, P being the search step
// (the MMC decoder's 2.5 ns in samples, the SD decoder's fixed 20). The first passing attempt
// gives the line's phase delay; when none passes the delay is the limit.

#include <cstdint>

namespace sdmmc {

struct DataLineBlock {
    const int64_t *lineEdges = nullptr; // the line's edges as offsets from the block start, [0] the start bit
    int lineEdgeCount = 0;
    const int64_t *sampleOffsets = nullptr; // the clock edges that sample it, offsets from the block start
    int sampleCount = 0;
    int dataBits = 0; // D: data bits of the line before its 16 CRC bits
};

struct PhaseResult {
    bool passed = false;
    int delay = 0; // the passing attempt's v, or the limit
};

// The line's level at offset t with its edges shifted later by `shift`: low after an odd number.
bool LineLevelAt(const DataLineBlock &block, int64_t t, int64_t shift);

// Bit k (1 ... D + 17) of the block read with that shift; bits past the sample list are 1.
bool LineBit(const DataLineBlock &block, int k, int64_t shift);

// Whether the data and CRC bits that follow the start bit at alignment a (0, 1 or 2) agree.
bool LineCrcPasses(const DataLineBlock &block, int alignment, int64_t shift);

// The attempt order's alignment and shift for attempt value v with step P.
void AttemptPlacement(int v, int step, int *alignment, int64_t *shift);

// The search: limit = 3 x step when `search` is on, else the single attempt 0.
PhaseResult SearchLinePhase(const DataLineBlock &block, int step, bool search);

} // namespace sdmmc
