#pragma once
// The A/D converter decoder: an n-bit parallel bus (4 to 32 consecutive capture channels) read at
// every change of its value (no clock), at every sampling edge of a clock, or at the sampling
// edges while a chip select is active. Unclocked values go to their own pair of stores (the
// outside host's streams 4 and 3), clocked ones to the contract's pair (streams 1 and 0), with an
// idle record at the range start and after each chip-select stretch.

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class ReportWriter;
class SampleCursor;
struct HostStreams;

namespace Adc {

class CJxADCAnalysis : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;
    // After records: the 100 ms pause, then the progress at its end.
    bool CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool reported) const override;

    void BindHostStreams(const HostStreams *streams);
    void ReleaseStores();

    // The pair of the block's mode: the unclocked values or the contract's pair.
    CodeStore &ValueStore(const _PLUGINCFG *cfg) { return Clocked(cfg) ? Codes() : m_freeCodes; }
    PositionStore &PositionsOf(const _PLUGINCFG *cfg) { return Clocked(cfg) ? Positions() : m_freePositions; }

private:
    static bool Clocked(const _PLUGINCFG *cfg) { return (cfg->dwSettings[1] & 1) != 0; }
    bool decodeFree(SampleCursor &cursor);
    bool decodeClocked(SampleCursor &cursor, bool select);
    void writeLines(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    int32_t m_clock = -1, m_select = -1, m_first = 0; // capture channels
    int m_width = 8;
    bool m_msb = false, m_signed = false, m_rising = false, m_selectHigh = false;
    int64_t m_start = 0, m_end = 0;
    CodeStore m_freeCodes;         // unclocked values (stream 4)
    PositionStore m_freePositions; // their positions (stream 3)
};

} // namespace Adc
