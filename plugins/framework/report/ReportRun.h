#pragma once
// The report driver most decoders share: nothing when the host asked for no report; else the
// mapping of the previous report is let go, a writer is opened for the decoder's position count
// (into the named mapping, or a temporary file copied there at the end), the decoder's pass
// fills it when it opened, and the finished report's handle is kept.

#include "plugins/framework/export/paBuildReport.h"
#include "plugins/framework/report/ReportWriter.h"

template <typename Pass>
void RunReport(paBuildReport &decoder, _PLUGINCFG *cfg, bool tempFile, Pass pass)
{
    if (cfg->dwFlags & kCfgNoReport)
        return;
    decoder.CloseReport();
    ReportWriter w;
    if (w.Open(cfg, decoder.Positions().Count(), tempFile))
        pass(w);
    decoder.KeepReport(w.Finish());
}
