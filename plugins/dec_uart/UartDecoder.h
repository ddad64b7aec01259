#pragma once
// The UART decoder object: the shared UART engine over the plug-in's settings. Channel 0 (the
// line "Decode" names) goes to the stores Analysis publishes; channel 1 only feeds the report.
// Analysis always writes the report: a capture without characters still gets its header and the
// frame summary.

#include "plugins/framework/engines/uart/VoUart.h"
#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

class UartDecoder : public PluginDecoder
{
public:
    UartDecoder() { m_engine.UseStores(0, &Codes(), &Positions()); }

    // Detects the format when asked, decodes with it and writes the bit scale; false when the host
    // has no capture or the format cannot be decoded (a bit rate of 0).
    bool RunDecode(_PLUGINCFG *cfg) override;
    // Replaces the previous report with the one of the last decode.
    void BuildReport(_PLUGINCFG *cfg) override;
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *, int64_t) const override { return true; }

private:
    void writeReport(ReportWriter *w, _PLUGINCFG *cfg);

    VoUart m_engine;
    UartFrameParams m_params; // the format of the last decode, for its report
};
