#include "plugins/dec_hdq/HDQ_Analysis.h"

#include "plugins/framework/export/PluginInfo.h"

int64_t HDQ_Analysis::PublishRecords(_PLUGINCFG *cfg, bool decoded)
{
    if (decoded)
        PublishStores(cfg);
    return Positions().Count() - 1;
}

bool HDQ_Analysis::WantsReport(const _PLUGINCFG *cfg, int64_t records) const
{
    // records is positions - 1: a pass that wrote nothing still reports its header.
    return records != 0 && cfg->szReportName[0] != 0;
}

bool HDQ_Analysis::CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool reported) const
{
    (void)reported;
    return records > 0 && !PluginStopRequested(cfg);
}
