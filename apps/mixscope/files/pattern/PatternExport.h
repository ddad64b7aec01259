#pragma once
// What a pattern-generator export is asked to do and what it covered: the records the window
// fills from the export wizard and the writers fill in return.

#include <cstddef>
#include <cstdint>

struct PatternExportSettings
{
    uint64_t u64StartTime = 0;      // ps, within the capture
    uint64_t u64EndTime = ~0ull;    // ps, within the capture
    uint64_t u64DataRate = 0;       // the generator's output rate, Hz
    double dbTimeRatio = 1.0;       // capture rate / data rate when rates are matched, else 1
    int32_t iBitCount = 0;          // channels exported
    int32_t iLineBudget = 0;        // the generator's depth, 0 = unlimited
    int32_t iLoopThreshold = -1;    // us; -1 = no loops
    bool fJump = false;             // end with a jump to the start
    bool fRepeat = false;           // long steady stretches as repeat lines
    bool fReserved = false;
    int32_t iBitOffset = 0;
    int32_t iTargetModel = 0;       // the generator's model number
};
static_assert(sizeof(PatternExportSettings) == 56);
static_assert(offsetof(PatternExportSettings, iBitCount) == 32 && offsetof(PatternExportSettings, fJump) == 44);
static_assert(offsetof(PatternExportSettings, iBitOffset) == 48);

// The range an export really covered; all zero when nothing was exported.
struct PatternExportResult
{
    uint64_t u64StartTime = 0;
    uint64_t u64EndTime = 0;
    uint64_t u64FirstIndex = 0;
    uint64_t u64LastIndex = 0;
};

// The step time of an export in whole ps (10^12 / data rate / time ratio); 0 when the settings
// give none (rate 0, ratio 0 or below, or a step below 1 ps), and such an export is refused.
uint64_t PatternStepTime(const PatternExportSettings &settings);

class CaptureLists;

// The last sample at or before startTime (0 when it lies before the first); -1 when every
// sample lies before it or the lists are empty.
int64_t PatternStartIndex(const CaptureLists &lists, uint64_t startTime);
// A duration in whole steps, half a step rounding up.
uint64_t PatternSteps(uint64_t duration, uint64_t step);

class QSaveFile;

// What every pattern writer checks first: zeroes result, finds the step time and the start
// index and opens file; false (nothing written) when any of them fails.
bool BeginPatternExport(const CaptureLists &lists, const PatternExportSettings &settings, PatternExportResult *result,
                        QSaveFile &file, uint64_t *step, uint64_t *first);
