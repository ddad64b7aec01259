#include "plugins/framework/report/ReportWalk.h"

#include "core/seams/ProgramClock.h"

namespace ReportWalk {

namespace {

// A host streams records far faster than a report is read: a short look is enough.
constexpr qint64 kWaitMs = 2;

} // namespace

bool WaitForRecords(const _PLUGINCFG *cfg)
{
    if (PluginStopRequested(cfg))
        return false;
    programClock().sleepMs(kWaitMs);
    return !PluginStopRequested(cfg);
}

} // namespace ReportWalk
