#pragma once
// The one interface the Analysis sequence and the outside-host entries call on a plug-in's
// decoder object. A decoder decodes the block's capture into its result stores (paBuildReport)
// and writes the report of what it decoded; the steps around them have defaults that most
// decoders keep.

#include "plugins/framework/export/paBuildReport.h"

#include <cstdint>

class PluginDecoder : public paBuildReport
{
public:
    // Decodes the capture of the block into the result stores. False when there is nothing to
    // decode (no capture, settings that cannot be decoded).
    virtual bool RunDecode(_PLUGINCFG *cfg) = 0;
    // Writes the report of the records the last decode left in the stores.
    virtual void BuildReport(_PLUGINCFG *cfg) = 0;

    // Publishes the stores' views in the block after a decode and returns the record count
    // Analysis reports to the host.
    virtual int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded)
    {
        (void)decoded;
        PublishStores(cfg);
        return Positions().Count();
    }
    // Whether Analysis writes a report after this decode: records and a report name.
    virtual bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const
    {
        return records != 0 && cfg->szReportName[0] != 0;
    }
    // Whether Analysis ends the progress at 1000 after this decode and its report (reported: a
    // report was written): after a decode with records, unless the host asked to stop.
    virtual bool CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool reported) const
    {
        (void)reported;
        return records != 0 && !PluginStopRequested(cfg);
    }

    // The outside host's DecodeProc and ReportProc, over stores bound to its streams.
    virtual int32_t DecodeRoutine(_PLUGINCFG *cfg) { return RunDecode(cfg) ? 1 : 0; }
    virtual void ReportRoutine(_PLUGINCFG *cfg) { BuildReport(cfg); }
};
