#include "apps/mixscope/files/pattern/PatternExport.h"

#include "core/data/CaptureLists.h"

#include <QSaveFile>

uint64_t PatternStepTime(const PatternExportSettings &s)
{
    if (s.u64DataRate == 0 || !(s.dbTimeRatio > 0))
        return 0;
    const double step = 1e12 / double(s.u64DataRate) / s.dbTimeRatio;
    return step >= 1 && step < 1.8e19 ? uint64_t(step) : 0;
}

int64_t PatternStartIndex(const CaptureLists &lists, uint64_t startTime)
{
    const uint64_t n = lists.EntryCount();
    if (n == 0 || lists.TimeStamp(n - 1) < startTime)
        return -1;
    uint64_t lo = 0, hi = n; // first index with a time stamp after startTime
    while (lo < hi) {
        const uint64_t mid = lo + (hi - lo) / 2;
        if (lists.TimeStamp(mid) <= startTime)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo == 0 ? 0 : int64_t(lo - 1);
}

uint64_t PatternSteps(uint64_t duration, uint64_t step)
{
    return uint64_t((static_cast<unsigned __int128>(duration) * 2 + step) / (static_cast<unsigned __int128>(step) * 2));
}

bool BeginPatternExport(const CaptureLists &lists, const PatternExportSettings &settings, PatternExportResult *result,
                        QSaveFile &file, uint64_t *step, uint64_t *first)
{
    if (result)
        *result = PatternExportResult();
    *step = PatternStepTime(settings);
    const int64_t start = PatternStartIndex(lists, settings.u64StartTime);
    if (*step == 0 || start < 0)
        return false;
    *first = uint64_t(start);
    return file.open(QIODevice::WriteOnly);
}
