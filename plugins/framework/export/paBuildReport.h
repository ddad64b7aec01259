#pragma once
// Base of the decoder objects: the code store, the position store and the report mapping kept
// from the last report. Analysis publishes the finished stores in _PLUGINCFG.

#include "common/plugin/PluginContract.h"
#include "plugins/framework/report/ReportMapping.h"
#include "plugins/framework/samples/SampleStore.h"

class paBuildReport
{
public:
    virtual ~paBuildReport() = default;

    CodeStore &Codes() { return m_codes; }
    PositionStore &Positions() { return m_positions; }

    // Appends one record (code and the position where it begins); false when the stores refused it.
    bool AddRecord(uint32_t code, int64_t position)
    {
        const bool c = m_codes.Append(code) >= 0;
        const bool p = m_positions.Append(position) >= 0;
        return c && p;
    }
    // Appends n records (a few) that begin at one position, as n AddRecord calls would.
    bool AddRecords(const uint32_t *codes, int n, int64_t position)
    {
        const bool c = m_codes.AppendEach(codes, n);
        const bool p = m_positions.AppendCopies(position, n);
        return c && p;
    }
    void ResetStores()
    {
        m_codes.Reset();
        m_positions.Reset();
    }
    // Finishes both stores and publishes their views at offsets 296 and 304.
    void PublishStores(_PLUGINCFG *cfg)
    {
        m_codes.Finish();
        cfg->pCodes = m_codes.View();
        m_positions.Finish();
        cfg->pPositions = m_positions.View();
    }
    void BindHostStreams(const HostStreams *streams)
    {
        m_positions.BindHostStream(streams, kHostStreamPositions);
        m_codes.BindHostStream(streams, kHostStreamCodes);
    }
    void ReleaseStores()
    {
        m_codes.Release();
        m_positions.Release();
    }
    // Closes the mapping of the previous report (its name is unlinked) before the next one.
    void CloseReport() { m_report.reset(); }
    void KeepReport(ReportHandle handle) { m_report = std::move(handle); }

private:
    CodeStore m_codes;
    PositionStore m_positions;
    ReportHandle m_report;
};
