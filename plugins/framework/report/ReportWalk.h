#pragma once
// The record loop of a report pass. It reads only records below the store's count (less the
// records a report leaves out at its end). While the host's continuation word (offset 216) is
// set, records may still be arriving: at the count it asks the count again, waiting through the
// program's clock between looks, until more arrive or the host's stop word is set. Without the
// word the loop ends at the count. The body returns false to end the pass.

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace ReportWalk {

// Waits before the count is asked again; false once the host's stop word is set.
bool WaitForRecords(const _PLUGINCFG *cfg);

// count(): records in the store now; body(i): record i, false ends the walk.
template <typename Count, typename Body>
void ForEachRecord(const _PLUGINCFG *cfg, int64_t leftAtEnd, Count count, Body body)
{
    // A store's count only grows: it is asked again only once the walk reaches what it said.
    int64_t known = count();
    for (int64_t i = 0;; ++i) {
        if (PluginStopRequested(cfg))
            return;
        while (i >= known - leftAtEnd && i >= (known = count()) - leftAtEnd) {
            if (cfg->u64Continue == 0 || !cfg->pStopWord || !WaitForRecords(cfg))
                return;
        }
        if (!body(i))
            return;
    }
}

} // namespace ReportWalk
