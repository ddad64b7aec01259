#pragma once
// The humidity and temperature sensor decoder object: the decoding core's records in its two
// stores, published by Analysis with the positions less one as the host's count (the closing
// record is not a field), and the report of them.

#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

class VoHTSensor : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // The stores are published after every pass, a refused one too (empty); positions - 1.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool) const override
    {
        return records > 0 && !PluginStopRequested(cfg);
    }

private:
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);
};
