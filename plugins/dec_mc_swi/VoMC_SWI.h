#pragma once
// The SWI decoder object: the decoding core's records in its two stores, published by Analysis
// with n - 1 as the host's count (the closing record is not a field), and the report of them.

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

class VoMC_SWI : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Published only after a decode that ran; n - 1 either way (-1 after a refused one).
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool) const override
    {
        return records > 0 && !PluginStopRequested(cfg);
    }

private:
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);
};
