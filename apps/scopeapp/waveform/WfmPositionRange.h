// The range a new acquisition opens for the horizontal position: far enough back to reach the
// record's first sample and far enough forward to reach past its trigger point, so that
// panning a stopped record can show all of it.
#pragma once

#include "common/scope/wave/WaveRecords.h"

#include <cstdint>

struct WfmPositionRange
{
    int64_t lower = 0;   // ps
    int64_t upper = 0;   // ps
};

constexpr int64_t kWfmPositionLower = -50000000000000;   // -50 s

// The sample period in whole picoseconds of a rate in samples per second (truncated); 0 for a
// rate of 0 or below.
int64_t WfmSamplePeriod(int64_t sampleRate);

// The position range of an acquisition. A record without timing (rate 0) gets the range that
// just holds its own horizontal position and 0.
WfmPositionRange WfmPositionRangeOf(const WAVE_DATA &wave);
